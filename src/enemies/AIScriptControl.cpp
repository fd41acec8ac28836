/*
 * Gives a script-control movement its per-tick script. Update forwards to Step, which counts the
 * run in mTimer and executes the script with this movement pushed as the active object, popping it
 * afterwards. Named properties are kept in a vector that is searched from the front. It is seeded
 * with the timer entry, and DefineProperty only appends, so when a name is defined twice the
 * earlier definition wins. The owner is fixed by the first non-null SetOwner.
 */
#include "enemies/AIScriptControl.h"

#include "core/GlobalState.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/ScriptArgs.h"

#include <cstring>

AIScriptControl::AIScriptControl() : AIMovement(MovementKind::ScriptControl)
{
    // The timer entry is placed first, so a later DefineProperty("Timer", ...) is never found.
    mProperties.push_back({kTimerName, std::nullopt, true});
}

void AIScriptControl::SetOwner(Enemy *owner)
{
    if (!rScriptOwner && owner)
        rScriptOwner = owner;
}

void AIScriptControl::SetScript(const char *path)
{
    if (path)
        mScript = path;
    else
        mScript.reset();
}

void AIScriptControl::Update(HitboxRect &box)
{
    Step(box);
}

void AIScriptControl::Step(HitboxRect &)
{
    LuaManager *lua = Global().rLuaManager;
    DataLibrary *library = Global().rDataLibrary;
    if (!mScript || !lua || !library)
        return;
    // The timer is read as unsigned: past its top it wraps to 0, never overflows.
    mTimer = static_cast<int32_t>(static_cast<uint32_t>(mTimer) + 1u);
    // A copy: the script may replace the path while it runs.
    const std::string path = *mScript;
    // The push and pop bracket the run so that AISC_* calls inside the script resolve to this
    // movement.
    library->PushActiveEntity(this);
    lua->ExecuteFile(path.c_str());
    library->PopActiveEntity();
}

const AIScriptControl::Property *AIScriptControl::Find(const char *name) const
{
    if (!name)
        return nullptr;
    for (const Property &property : mProperties)
        if (property.name == name)
            return &property;
    return nullptr;
}

int AIScriptControl::PushProperty(lua_State *L, const char *name) const
{
    const Property *property = Find(name);
    if (property && property->isTimer)
    {
        // The timer is pushed as unsigned, so a count past INT32_MAX still reads as positive.
        lua_pushinteger(L, static_cast<uint32_t>(mTimer));
        return 1;
    }
    if (!property || !property->cell)
    {
        lua_pushnil(L);
        return 1;
    }
    return property->cell->Push(L);
}

void AIScriptControl::SetProperty(lua_State *L, const char *name, int valueIndex)
{
    const Property *found = Find(name);
    if (!found)
        return;
    auto &property = const_cast<Property &>(*found);
    if (property.isTimer)
        mTimer = ScriptArgs::Integer(L, valueIndex);
    else if (property.cell)
        property.cell->Set(L, valueIndex);
}

void AIScriptControl::DefineProperty(lua_State *L, const char *name, int letterIndex, int valueIndex)
{
    // A null name is stored as an empty string.
    Property property{name ? name : "", std::nullopt, false};
    TypedPropertyCell cell = TypedPropertyCell::Make(L, letterIndex, valueIndex);
    // An unknown type letter leaves the cell empty. The property is still appended, reads back as
    // nil and ignores sets.
    if (cell.GetCode() != TypedPropertyCell::None)
        property.cell = std::move(cell);
    mProperties.push_back(std::move(property));
}
