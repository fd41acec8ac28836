#pragma once
// GUIBaseObject: one node of the GUI tree. Each object has a rectangle in its
// parent's coordinates, a visibility flag, an opacity and an owned list of
// children, the first of which is the front-most. Events go to the children
// first, front-most first, and the first object that handles one ends the pass;
// drawing runs the other way, rear-most first, so the front-most lands on top.
#include "core/NamedList.h"
#include "entities/RootEntity.h"

#include <cstdint>
#include <vector>

// Codes of the events the GUI dispatches.
namespace GUIEvent
{
constexpr int32_t kTick = -1;
constexpr int32_t kMouseDown = 0;
constexpr int32_t kMouseUp = 1;
// Sent as a reset notification when a map loads.
constexpr int32_t kMapReset = 255;
} // namespace GUIEvent

// One entry of a menu's navigation grid: its four neighbours, or -1 where there is none.
struct GUINavEntry
{
    static constexpr int32_t kNone = -1;
    int32_t left = kNone, up = kNone, right = kNone, down = kNone;
};

class GUIBaseObject : public RootEntity
{
  public:
    static constexpr int32_t kTypeCode = 3000;

    GUIBaseObject();
    ~GUIBaseObject() override;

    // Inclusive test of the point against the rectangle, all values truncated.
    virtual bool HitTest(float x, float y) const;
    virtual void SetDimensions(float left, float top, float right, float bottom);
    virtual void OnResetNotification(int32_t code) { (void)code; }
    virtual void Show() { mVisible = true; }
    virtual void Hide() { mVisible = false; }
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    // True when the event is handled: the pass stops there.
    virtual bool HandleEvent(int32_t code, float x, float y);
    // Translates to the top-left corner and draws the children. Needs GL.
    virtual void RenderObject();

    // Children. The object takes the child and gives it that name; a null name or
    // child is ignored (and a child that is ignored is destroyed, nobody owns it).
    void AddSubObject(const char *name, GUIBaseObject *child);
    // Depth-first: each child in list order, then its own children.
    GUIBaseObject *FindSubObject(const char *name) const;
    int32_t GetSubObjectCount() const { return mSubObjects.GetCount(); }
    GUIBaseObject *GetSubObject(int32_t index) const;
    // Detaches and destroys the child. During a dispatch the destruction waits until
    // the pass is over, so nothing that is still walking the tree loses its object.
    bool RemoveSubObject(GUIBaseObject *child);
    // Moves the child to the end of the list: drawn first, asked last.
    void SendSubObjectToBack(GUIBaseObject *child);
    NamedList &SubObjects() { return mSubObjects; }
    GUIBaseObject *GetParent() const { return rParent; }
    void SetParent(GUIBaseObject *parent) { rParent = parent; }

    // The event pass over this object and its subtree (x, y in the parent's coordinates).
    bool Dispatch(int32_t code, float x, float y);
    // Draws the object if visible: colour white at its opacity, then RenderObject.
    void RenderIfVisible();

    bool IsVisible() const { return mVisible; }
    bool IsEffectivelyVisible() const;
    void SetVisible(bool visible)
    {
        if (visible)
            Show();
        else
            Hide();
    }
    float GetAlpha() const { return mAlpha; }
    void SetAlpha(float alpha) { mAlpha = alpha; }
    float GetEffectiveAlpha() const;
    bool IsMouseOver() const { return mMouseOver; }

    void GetRectangle(float &left, float &top, float &right, float &bottom) const;
    float GetLeft() const { return mLeft; }
    float GetTop() const { return mTop; }
    float GetCenterX() const { return mCenterX; }
    float GetCenterY() const { return mCenterY; }
    void SetPositionAndSize(float x, float y, float width, float height);

    // Menu navigation: a grid of count entries whose links are entry indices.
    void AllocateNavigation(int32_t count);
    void SetNavEntry(int32_t index, const GUINavEntry &entry);
    int32_t GetNavCount() const { return static_cast<int32_t>(mNavEntries.size()); }
    const GUINavEntry *GetNavEntry(int32_t index) const;
    GUINavEntry *GetNavEntryForEdit(int32_t index);
    void SelectNavEntry(int32_t index);
    // The selected entry's index, or -1.
    int32_t GetNavSelected() const { return mNavSelected; }

    // Destructions held back while a dispatch runs; run when the outermost pass ends.
    static void FlushDiscarded();
    static bool IsDispatching() { return sDispatchDepth > 0; }
    // Destroys a detached object now, or when the running dispatch is over.
    static void Discard(GUIBaseObject *object);

  private:
    static void DeleteObject(void *object);

    float mLeft = 0.0f, mTop = 0.0f, mRight = 0.0f, mBottom = 0.0f;
    float mCenterX = 0.0f, mCenterY = 0.0f;
    bool mVisible = true;
    float mAlpha = 1.0f;
    NamedList mSubObjects{true};
    std::vector<GUINavEntry> mNavEntries;
    int32_t mNavSelected = -1;
    GUIBaseObject *rParent = nullptr;
    bool mMouseOver = false;

    static int32_t sDispatchDepth;
};
