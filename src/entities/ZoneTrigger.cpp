/*
 * Runs a Lua script each update while the player's hitbox overlaps any of the trigger's
 * rectangles, passing the call data to the script as N. Update asks the entity manager for the
 * player, and FindTouched checks the rectangles in order. The mFired flag is cleared whenever no
 * rectangle is touched, and under NoRefire it holds the script back. While the script runs, the
 * trigger is pushed as the data library's active entity. Render outlines the rectangles in red
 * when the ShowHitboxes option is on.
 */
#include "entities/ZoneTrigger.h"

#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "entities/EntityManager.h"
#include "platform/GLEntryPoints.h"
#include "player/PlayerPony.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"

ZoneTrigger::ZoneTrigger()
{
    mType = kTypeCode;
}

bool ZoneTrigger::SetHitboxCount(int32_t count)
{
    if (count > kMaxHitboxes)
        return false;
    // A count of 0 or less leaves the array empty, and the rectangles already set are lost either
    // way.
    mHitboxes.assign(count > 0 ? static_cast<size_t>(count) : 0, FloatBox{0.0f, 0.0f, 0.0f, 0.0f});
    return true;
}

void ZoneTrigger::SetTriggerRect(int32_t index, float left, float top, float right, float bottom)
{
    if (index < 0 || index >= GetHitboxCount())
        return;
    mHitboxes[static_cast<size_t>(index)] = FloatBox{left, top, right, bottom};
}

FloatBox ZoneTrigger::GetTriggerRect(int32_t index) const
{
    if (index < 0 || index >= GetHitboxCount())
        return FloatBox{0.0f, 0.0f, 0.0f, 0.0f};
    return mHitboxes[static_cast<size_t>(index)];
}

void ZoneTrigger::SetScript(const char *path, int32_t callData)
{
    if (path)
        mScript = path;
    else
        mScript.reset();
    mCallData = callData;
}

int32_t ZoneTrigger::FindTouched(const HitboxRect &box) const
{
    // Overlap is judged on FloatBox values, so the player's box is copied into one first.
    const FloatBox heroine{box.left, box.top, box.right, box.bottom};
    for (size_t i = 0; i < mHitboxes.size(); i++)
        if (BoxesOverlap(mHitboxes[i], heroine))
            return static_cast<int32_t>(i);
    return -1;
}

void ZoneTrigger::Update()
{
    if (!mScript)
        return;
    const GlobalState &g = Global();
    PlayerPony *player = g.rEntityManager ? g.rEntityManager->GetPlayer() : nullptr;
    if (!player)
        return;
    HitboxRect box;
    player->GetHitbox(box);
    const int32_t touched = FindTouched(box);
    if (touched == -1)
    {
        // Leaving every rectangle re-arms a NoRefire trigger for the next visit.
        mFired = false;
        return;
    }
    // Recorded even when NoRefire then holds the script back.
    mActiveHitbox = touched;
    if (mNoRefire && mFired)
        return;
    // The script may replace the path it runs from; run a copy.
    const std::string script = *mScript;
    // The push and pop bracket the script so it can reach this trigger as the active entity. Each
    // is skipped on its own when the library is absent.
    if (g.rDataLibrary)
        g.rDataLibrary->PushActiveEntity(this);
    if (g.rLuaManager)
        g.rLuaManager->ExecuteLuaFile(script.c_str(), {{"N", static_cast<double>(mCallData)}});
    if (g.rDataLibrary)
        g.rDataLibrary->PopActiveEntity();
    mFired = true;
}

void ZoneTrigger::Render()
{
    OptionsManager *options = Global().rOptionsManager;
    if (!options || !options->GetOptionBool("ShowHitboxes"))
        return;
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    for (const FloatBox &rect : mHitboxes)
    {
        glBegin(GL_LINE_LOOP);
        glVertex2f(rect.left, rect.top);
        glVertex2f(rect.right, rect.top);
        glVertex2f(rect.right, rect.bottom);
        glVertex2f(rect.left, rect.bottom);
        glEnd();
    }
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
