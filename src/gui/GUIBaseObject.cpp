/*
 * Implements the GUI tree node: its rectangle and centre, owned children in a named list,
 * visibility and opacity followed up the parent chain, and a navigation grid. Dispatch walks a
 * node and its children, shifting coordinates into each child's space, and counts its nesting in
 * sDispatchDepth. While that count is above zero, Discard parks removed objects in a static list
 * instead of deleting them. FlushDiscarded deletes them once the outermost pass has ended. The
 * destructor clears the children, then has the GUI manager drop its references to the object.
 */
#include "gui/GUIBaseObject.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "gui/GUIManager.h"
#include "platform/DisplayManager.h"
#include "platform/GLEntryPoints.h"

#include <cstring>
#include <string>

// Nesting count of the running Dispatch calls, shared by every object.
int32_t GUIBaseObject::sDispatchDepth = 0;

namespace
{
std::vector<GUIBaseObject *> &Discarded()
{
    // Objects waiting for FlushDiscarded to delete them.
    static std::vector<GUIBaseObject *> objects;
    return objects;
}
} // namespace

GUIBaseObject::GUIBaseObject()
{
    mType = kTypeCode;
}

GUIBaseObject::~GUIBaseObject()
{
    // Children first, while they can still reach their parent.
    mSubObjects.Clear();
    // After this, the manager's modal stack and animations no longer point at the object.
    if (GUIManager *gui = Global().rGUIManager)
        gui->ForgetObject(this);
}

void GUIBaseObject::DeleteObject(void *object)
{
    delete static_cast<GUIBaseObject *>(object);
}

void GUIBaseObject::Discard(GUIBaseObject *object)
{
    if (sDispatchDepth > 0)
        Discarded().push_back(object);
    else
        delete object;
}

void GUIBaseObject::FlushDiscarded()
{
    if (sDispatchDepth > 0)
        return;
    std::vector<GUIBaseObject *> objects;
    // The static list is emptied before any delete runs, and it stays empty afterwards.
    objects.swap(Discarded());
    for (GUIBaseObject *object : objects)
        delete object;
}

bool GUIBaseObject::HitTest(float x, float y) const
{
    // Truncation is toward zero: a point at x = -0.5 becomes 0 and so hits a rectangle whose left
    // edge is 0, and x = 10.9 hits one whose right edge is 10.5.
    const auto ix = static_cast<int32_t>(x), iy = static_cast<int32_t>(y);
    return ix >= static_cast<int32_t>(mLeft) && ix <= static_cast<int32_t>(mRight) &&
           iy >= static_cast<int32_t>(mTop) && iy <= static_cast<int32_t>(mBottom);
}

void GUIBaseObject::SetDimensions(float left, float top, float right, float bottom)
{
    mLeft = left;
    mTop = top;
    mRight = right;
    mBottom = bottom;
    // For left 10 and right 30, the centre x is 20.
    mCenterX = (left + right) / 2.0f;
    mCenterY = (top + bottom) / 2.0f;
}

void GUIBaseObject::SetPositionAndSize(float x, float y, float width, float height)
{
    SetDimensions(x, y, x + width, y + height);
}

void GUIBaseObject::GetRectangle(float &left, float &top, float &right, float &bottom) const
{
    left = mLeft;
    top = mTop;
    right = mRight;
    bottom = mBottom;
}

bool GUIBaseObject::HandleEvent(int32_t, float, float)
{
    return false;
}

void GUIBaseObject::RenderObject()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Children are placed relative to this corner, which matches the offset Dispatch subtracts.
    glTranslatef(mLeft, mTop, 0.0f);
    // From the last index down to 0, so the front-most child is drawn last, on top.
    for (int32_t i = mSubObjects.GetCount() - 1; i >= 0; i--)
        static_cast<GUIBaseObject *>(mSubObjects.GetDataAt(i))->RenderIfVisible();
    glPopMatrix();
}

void GUIBaseObject::RenderIfVisible()
{
    if (!mVisible)
        return;
    // Only this object's own alpha is set here; the parent's alpha is not multiplied in.
    glColor4f(1.0f, 1.0f, 1.0f, mAlpha);
    RenderObject();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void GUIBaseObject::AddSubObject(const char *name, GUIBaseObject *child)
{
    if (!child)
        return;
    if (!name)
    {
        delete child;
        return;
    }
    child->SetName(name);
    child->rParent = this;
    mSubObjects.AddTailWithDeleter(name, child, DeleteObject);
}

GUIBaseObject *GUIBaseObject::FindSubObject(const char *name) const
{
    if (!name)
        return nullptr;
    for (int32_t i = 0; i < mSubObjects.GetCount(); i++)
    {
        auto *child = static_cast<GUIBaseObject *>(mSubObjects.GetDataAt(i));
        if (std::strcmp(mSubObjects.GetNameAt(i), name) == 0)
            return child;
        // A match deep under an earlier child is returned before a later sibling with the same
        // name.
        if (GUIBaseObject *found = child->FindSubObject(name))
            return found;
    }
    return nullptr;
}

GUIBaseObject *GUIBaseObject::GetSubObject(int32_t index) const
{
    return static_cast<GUIBaseObject *>(mSubObjects.GetDataAt(index));
}

bool GUIBaseObject::RemoveSubObject(GUIBaseObject *child)
{
    const int32_t index = mSubObjects.GetIndexOfData(child);
    if (index < 0)
        return false;
    // Taken out without the list's deleter; Discard decides when it goes.
    mSubObjects.SetOwnsData(false);
    mSubObjects.RemoveAt(index);
    mSubObjects.SetOwnsData(true);
    // Cleared so the detached child no longer takes visibility or alpha from this object.
    child->rParent = nullptr;
    Discard(child);
    return true;
}

void GUIBaseObject::SendSubObjectToBack(GUIBaseObject *child)
{
    const int32_t index = mSubObjects.GetIndexOfData(child);
    if (index < 0)
        return;
    const char *listName = mSubObjects.GetNameAt(index);
    // Copied into a string before the entry is removed, so the name added again does not come from
    // the removed entry. An entry without a name gets "X".
    const std::string name = listName ? listName : "X";
    mSubObjects.SetOwnsData(false);
    mSubObjects.RemoveAt(index);
    mSubObjects.SetOwnsData(true);
    mSubObjects.AddTailWithDeleter(name.c_str(), child, DeleteObject);
}

bool GUIBaseObject::IsEffectivelyVisible() const
{
    for (const GUIBaseObject *object = this; object; object = object->rParent)
        if (!object->mVisible)
            return false;
    return true;
}

float GUIBaseObject::GetEffectiveAlpha() const
{
    // The product up the chain: an alpha of 0.5 under a parent at 0.5 gives 0.25.
    return rParent ? mAlpha * rParent->GetEffectiveAlpha() : mAlpha;
}

bool GUIBaseObject::Dispatch(int32_t code, float x, float y)
{
    const char *name = GetName();
    DebugPushPrint(false, "%s updates\n", name ? name : "(null)");
    // Updated before the visibility check, so even a hidden object tracks whether the pointer is
    // over it.
    mMouseOver = HitTest(x, y);
    if (!mVisible)
    {
        DebugPopPrint("Was invisible\n");
        return false;
    }
    // Both returns below decrement again, which keeps the count balanced.
    sDispatchDepth++;
    // Walk a copy: a child's handler may hide, re-order or remove its siblings.
    // Removed children wait in the discard list, so their addresses stay unused.
    std::vector<GUIBaseObject *> children;
    children.reserve(static_cast<size_t>(mSubObjects.GetCount()));
    for (int32_t i = 0; i < mSubObjects.GetCount(); i++)
        children.push_back(GetSubObject(i));
    bool handled = false;
    for (GUIBaseObject *child : children)
    {
        if (!mSubObjects.ContainsData(child))
            continue;
        DebugPrint("Check object %s\n", child->GetName() ? child->GetName() : "(null)");
        // The child gets the point relative to this object's top-left corner, while this object's
        // own HandleEvent below gets it unshifted.
        if (child->Dispatch(code, x - mLeft, y - mTop))
        {
            handled = true;
            break;
        }
    }
    if (handled)
    {
        sDispatchDepth--;
        DebugPopPrint("Sub object handled the event\n");
        return true;
    }
    handled = HandleEvent(code, x, y);
    sDispatchDepth--;
    DebugPopPrint("Event handling status: %i\n", handled ? 1 : 0);
    return handled;
}

void GUIBaseObject::AllocateNavigation(int32_t count)
{
    // A count of 0 or less leaves no entries, and any previous selection is dropped.
    mNavEntries.assign(static_cast<size_t>(count > 0 ? count : 0), GUINavEntry{});
    mNavSelected = -1;
}

void GUIBaseObject::SetNavEntry(int32_t index, const GUINavEntry &entry)
{
    if (index >= 0 && index < GetNavCount())
        mNavEntries[static_cast<size_t>(index)] = entry;
}

const GUINavEntry *GUIBaseObject::GetNavEntry(int32_t index) const
{
    return index >= 0 && index < GetNavCount() ? &mNavEntries[static_cast<size_t>(index)] : nullptr;
}

GUINavEntry *GUIBaseObject::GetNavEntryForEdit(int32_t index)
{
    return index >= 0 && index < GetNavCount() ? &mNavEntries[static_cast<size_t>(index)] : nullptr;
}

void GUIBaseObject::SelectNavEntry(int32_t index)
{
    // An index outside the grid, such as 5 with 3 entries, clears the selection to -1.
    mNavSelected = index >= 0 && index < GetNavCount() ? index : -1;
}
