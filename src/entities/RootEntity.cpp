/*
 * Supplies the fallback behaviour every entity inherits: a strict data list, names where null
 * means none, and virtual answers of no size, no blocking, no solidity, no touching and no hitbox.
 * GetPosition, GetHitbox and SetPositionAutoCenter write a warning to stderr instead. RenderHitbox
 * draws a red outline at the current transform while "ShowHitboxes" is on, then turns texturing
 * back on and sets white.
 */
#include "entities/RootEntity.h"

#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "platform/GLEntryPoints.h"

#include <cstdio>

RootEntity::RootEntity()
{
    // Scripts must define an entry before they can set it: misspelt names show up.
    mData.SetStrict(true);
}

RootEntity::~RootEntity() = default;

void RootEntity::SetName(const char *name)
{
    // A null name is stored as empty text with mHasName false, so GetName can tell "no name" apart
    // from an empty name.
    mHasName = name != nullptr;
    mName = name ? name : "";
}

void RootEntity::GetPosition(float &x, float &y, float &z)
{
    std::fprintf(stderr, "Warning:  Entity of type %i does not have a position function\n", GetType());
    std::fprintf(stderr, "Id of this object is %i\n", GetID());
    // Zeros are written after the warning, so callers never read unset values.
    x = y = z = 0.0f;
}

void RootEntity::GetSize(float &width, float &height)
{
    width = height = 0.0f;
}

bool RootEntity::IsSideBlocked(int)
{
    return false;
}

bool RootEntity::IsSolidAt(int, int)
{
    return false;
}

bool RootEntity::HasHitbox()
{
    return false;
}

void RootEntity::GetHitbox(HitboxRect &)
{
    // The box is left as the caller passed it.
    std::fprintf(stderr, "RootEntity::GetHitbox error, no subclass has implemented this function.\n");
}

void RootEntity::SetPositionAutoCenter(float, float, float)
{
    std::fprintf(stderr, "RootEntity::SetPositionAutoCenter error, no subclass has implemented this function.\n");
}

bool RootEntity::IsSideTouching(int)
{
    return false;
}

void RootEntity::ApplyPush(float, float, float) {}

void RootEntity::RenderHitbox(const ZoneRect &zone)
{
    RenderHitbox(zone.left, zone.top, zone.right, zone.bottom);
}

void RootEntity::RenderHitbox(const HitboxRect &box)
{
    RenderHitbox(box.left, box.top, box.right, box.bottom);
}

void RootEntity::RenderHitbox(float left, float top, float right, float bottom)
{
    OptionsManager *options = Global().rOptionsManager;
    if (!options || !options->GetOptionBool("ShowHitboxes"))
        return;
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(0.0f, 0.0f);
    // The outline starts at 0,0, so the caller must already have translated to left, top; left 10
    // and right 26 give a width of 16.
    glVertex2f(right - left, 0.0f);
    glVertex2f(right - left, bottom - top);
    glVertex2f(0.0f, bottom - top);
    glEnd();
    // Restores texturing and white so that later textured drawing is not tinted red.
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
