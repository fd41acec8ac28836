#pragma once
// RootEntity: everything that lives in a level - the heroine, enemies, zones,
// projectiles, cameras, sprites, GUI objects. It carries a name, an enabled flag
// (gating Update only), a strict data list for script-defined values, a drawing
// depth and a destruct flag the entity manager acts on.
#include "entities/HitboxRect.h"
#include "entities/RootObject.h"
#include "scripting/DataList.h"

#include <string>

class RootEntity : public RootObject
{
public:
    RootEntity();
    ~RootEntity() override;

    // Null when none.
    const char *GetName() const { return mHasName ? mName.c_str() : nullptr; }
    void SetName(const char *name);
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    float GetDepth() const { return mDepth; }
    void SetDepth(float depth) { mDepth = depth; }
    bool GetDestruct() const { return mDestruct; }
    void SetDestruct(bool destruct) { mDestruct = destruct; }
    DataList *GetDataList() override { return &mData; }

    // The operations the entity manager and the movement routine call on every entity.
    virtual void GetPosition(float &x, float &y, float &z);
    virtual void GetSize(float &width, float &height);
    virtual bool IsSideBlocked(int side);
    virtual bool IsSolidAt(int x, int y);
    // Whether IsSolidAt may answer true: the entity manager asks IsSolidAt only of
    // the entities that say so. Whoever overrides IsSolidAt overrides this too, and
    // calls PixelClaimRegistry::NoteClaimChange when its answer changes.
    virtual bool ClaimsPixels() const { return false; }
    virtual bool HasHitbox();
    virtual void GetHitbox(HitboxRect &box);
    virtual void SetPositionAutoCenter(float x, float y, float z);
    virtual bool IsSideTouching(int side);
    virtual void ApplyPush(float dx, float dy, float dz);
    virtual void OnDestruct() {}
    virtual void Reset() {}
    virtual void Update() {}
    virtual void EndTick() {}
    virtual void Render() {}
    virtual void RenderDebug() {}
    // Outline of a box at the current transform when "ShowHitboxes" is on.
    virtual void RenderHitbox(const ZoneRect &zone);
    virtual void RenderHitbox(const HitboxRect &box);
    virtual void RenderHitbox(float left, float top, float right, float bottom);

protected:
    static constexpr float kDepthNotSet = -2.0f;

private:
    std::string mName = "Unnamed Entity";
    bool mHasName = true;
    bool mEnabled = true;
    DataList mData;
    float mDepth = kDepthNotSet;
    bool mDestruct = false;
};
