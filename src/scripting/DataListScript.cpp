// DataList_*: named values on the active object. Objects without a data list
// (animations, AI handlers) are refused rather than written into.
#include "scripting/DataListScript.h"

#include "core/GlobalState.h"
#include "entities/RootObject.h"
#include "scripting/DataLibrary.h"
#include "scripting/DataList.h"
#include "scripting/ScriptArgs.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptReport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
using namespace ScriptArgs;

// The active object's data list, or null after printing why there is none.
DataList *ActiveDataList(const char *name)
{
    // Reports "no active object" also when an object is active but has no data list.
    DataLibrary *library = Global().rDataLibrary;
    RootObject *active = library ? library->GetActiveObject() : nullptr;
    DataList *list = active ? active->GetDataList() : nullptr;
    if (!list)
        std::fprintf(stderr, "%s:  Failed, no active object\n", name);
    return list;
}

int Store(lua_State *L, const char *name, bool define)
{
    if (Count(L) != 3)
    {
        ReportFixedInvalidArgs(L, name);
        return 0;
    }
    DataList *list = ActiveDataList(name);
    if (!list)
        return 0;
    // Only "N" and "S" are understood; any other type is reported and nothing is stored.
    const char *entry = String(L, 1);
    const char *type = String(L, 2);
    if (!entry)
    {
        ReportFixedInvalidArgs(L, name);
        return 0;
    }
    // Under "S" a value that is not text gives String null, and AddText then stores nothing.
    if (type && std::strcmp(type, "N") == 0)
        list->AddFloat(entry, Number(L, 3), define);
    else if (type && std::strcmp(type, "S") == 0)
        list->AddText(entry, String(L, 3), define);
    else
        std::fprintf(stderr, "%s:  Failed, cannot resolve type %s\n", name, type ? type : "(null)");
    return 0;
}

int DataList_Define(lua_State *L)
{
    return Store(L, "DataList_Define", true);
}

int DataList_SetData(lua_State *L)
{
    return Store(L, "DataList_SetData", false);
}

// A value reads back as the type asked for: numbers as their text, texts as the
// number they spell (0 when they spell none).
int DataList_GetData(lua_State *L)
{
    if (Count(L) != 2)
    {
        ReportFixedInvalidArgs(L, "DataList_GetData");
        return PushInteger(L, 0);
    }
    DataList *list = ActiveDataList("DataList_GetData");
    if (!list)
        return PushInteger(L, 0);
    const char *entry = String(L, 1);
    const char *type = String(L, 2);
    // The type asked for only chooses how the stored value is converted; it does not have to match
    // the stored kind.
    const bool asNumber = type && std::strcmp(type, "N") == 0;
    if (!asNumber && !(type && std::strcmp(type, "S") == 0))
    {
        std::fprintf(stderr, "DataList_GetData:  Failed, cannot resolve type %s\n", type ? type : "(null)");
        return PushInteger(L, 0);
    }
    DataKind kind;
    // A missing name gives the integer 0 without a message.
    if (!list->GetKind(entry, kind))
        return PushInteger(L, 0);
    void *data = list->GetData(entry);
    switch (kind)
    {
    case DataKind::Float:
        lua_pushnumber(L, *static_cast<float *>(data));
        break;
    case DataKind::Integer:
        lua_pushinteger(L, *static_cast<int32_t *>(data));
        break;
    case DataKind::String:
        if (asNumber)
            return PushNumber(L, std::strtod(static_cast<const char *>(data), nullptr));
        return PushString(L, static_cast<const char *>(data));
    // Opaque values are native data, never exposed to scripts, and read back as 0.
    default:
        return PushInteger(L, 0);
    }
    if (!asNumber)
        lua_tolstring(L, -1, nullptr); // the number's own text
    return 1;
}

const ScriptFunction kFunctions[] = {
    {"DataList_Define", DataList_Define, "name, type (\"N\" or \"S\"), value",
     "Defines a named value on the active object (allowed even on strict objects)."},
    {"DataList_SetData", DataList_SetData, "name, type (\"N\" or \"S\"), value",
     "Replaces a named value; strict objects (entities) only accept names defined first."},
    {"DataList_GetData", DataList_GetData, "name, type (\"N\" or \"S\")",
     "A named value of the active object as a number or text; 0 when missing."},
};
} // namespace

void RegisterDataListScripts(lua_State *L)
{
    RegisterScriptFamily(L, "DataList", kFunctions);
}
