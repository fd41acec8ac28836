/*
 * Checks the script function families through a live ScriptWorld. A table-driven suite runs calls
 * with wrong arguments and pins the exact standard-error text and the first result of each.
 * Further tests cover the silence flag, option definition and conversion, debug print blocks,
 * control rebinding, and a sweep that calls every registered function with odd arguments under
 * pcall. The file ends with the shared helpers beneath the families: DispatchProperty picks the
 * first table entry that matches both name and argument count, and TypedPropertyCell builds a
 * typed value from a type letter and reads it back as a Lua value.
 */
#include "ScriptWorld.h"
#include "support/CallCaseName.h"

#include "core/DebugLog.h"
#include "scripting/PropertyDispatch.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/TypedPropertyCell.h"

#include <cctype>
#include <gmock/gmock.h>

namespace
{
// One rejected call: the Lua expression, the exact text it must print to standard error (empty
// when it prints nothing), and tostring of its first result.
struct MisuseCase
{
    const char *call;     // a Lua expression
    const char *stderrText;
    const char *result;   // tostring of the first result
};

// The exact words of each rejected call, and what it returns.
const MisuseCase kMisuse[] = {
    {"LM_GetRandomNumber(1)", "LM_GetRandomNumber: Failed, invalid argument list\n", "0"},
    {"LM_ExecuteScript()", "LM_ExecuteScript: Failed, invalid argument list\n", "nil"},
    {"LM_GetScriptArgument()", "LM_GetScriptArgument: Failed, invalid argument list\n", "NULL"},
    {"LM_NewMacro('m')", "LM_NewMacro: Failed, invalid argument list\n", "nil"},
    {"LM_AppendMacro('m')", "LM_AppendMacro: Failed, invalid argument list\n", "nil"},
    {"LM_Call()", "LM_Call: Failed, invalid argument list\n", "nil"},
    {"LM_GetCallStack(99)", "", "nil"},
    {"OM_DefineOption('x', 'B')", "OM_DefineOption: Failed, invalid argument list\n", "nil"},
    {"OM_DefineOption('x', 'Q', 1)", "", "nil"},
    {"OM_GetOption()", "OM_GetOption:  Failed, invalid argument list\n", "-700"},
    {"OM_GetOption('NoSuchOption')", "OM_GetOption:  Failed, option NoSuchOption not found\n", "-700"},
    {"OM_SetOption('WinSizeX')", "OM_SetOption:  Failed, invalid argument list\n", "nil"},
    {"OM_SetOption('NoSuchOption', 1)", "OM_SetOption:  Failed, option NoSuchOption not found\n", "nil"},
    {"DM_GetEnumeration()", "DM_GetEnumeration: Failed, invalid argument list\n", "0"},
    {"DM_GetEnumeration('GL_CLAMP')", "Error locating enumeration GL_CLAMP\n", "0"},
    {"DM_GetEnumeration('GL_REPEAT')", "", "10497"},
    {"CM_Rebind('Jump', 'NULL')", "CM_Rebind: Failed, invalid argument list\n", "nil"},
    {"CM_Rebind('NoSuchControl', 'JOYBTN1', 'NULL')", "", "nil"},
    {"Debug_PushPrint(true)", "", "nil"},
    {"Debug_Print()", "", "nil"},
    {"Debug_ForcePrint('100%s %n%d\\n')", "100%s %n%d\n", "nil"},
    {"Door_Create()", "Door_Create: Failed, invalid argument list\n", "nil"},
    {"Door_Create('Gate', 1)", "Door_Create: Failed, invalid argument list\n", "nil"},
    {"Door_SetProperty()", "Door_SetProperty: Failed, invalid argument list\n", "nil"},
    {"Door_SetProperty('RenderPos', 1, 2)", "Door_SetProperty: Failed, rActiveObject was wrong type, or NULL.\n", "nil"},
    {"MovingContainer_Create()", "MovingContainer_Create: Failed, invalid argument list\n", "nil"},
    {"MovingContainer_PushPropertyAsActiveObject()",
     "MovingContainer_PushPropertyAsActiveObject: Failed, invalid argument list\n", "nil"},
    {"MovingContainer_PushPropertyAsActiveObject('AIMovementHandler')",
     "MovingContainer_PushPropertyAsActiveObject: Failed, rActiveObject was wrong type, or NULL.\n", "nil"},
    {"MovingContainer_IsPlayerOnPlatform()",
     "MovingContainer_IsPlayerOnPlatform: Failed, rActiveObject was wrong type, or NULL.\n", "nil"},
    {"MovingContainer_IsEnemyOnPlatform()",
     "MovingContainer_IsEnemyOnPlatform: Failed, rActiveObject was wrong type, or NULL.\n", "nil"},
    {"MovingContainer_SetMovementData(1)", "MovingContainer_SetMovementData: Failed, invalid argument list\n", "nil"},
    {"MovingContainer_SetMovementData(1, 2)",
     "MovingContainer_SetMovementData: Failed, rActiveObject was wrong type, or NULL.\n", "nil"},
    {"MapBGM_CreatePack()", "MapBGM_CreatePack: Failed, invalid argument list\n", "nil"},
    {"MapBGM_SetPackProperty()", "MapBGM_SetPackProperty: Failed, invalid argument list\n", "nil"},
    {"MapBGM_SetPackProperty('Depth', 1)", "MapBGM_SetPackProperty: Failed, rActiveObject was wrong type, or NULL.\n",
     "nil"},
};

// An empty fixture; it exists only so TEST_P can run once per row of kMisuse.
class ScriptFamilies : public testing::TestWithParam<MisuseCase>
{
};

TEST_P(ScriptFamilies, RejectedCallsPrintTheirWordsAndReturnTheirFailureResult)
{
    ScriptWorld world;
    const MisuseCase &misuse = GetParam();
    // The depth is taken first so the test can show that a rejected call leaves the debug print
    // stack as it found it.
    const int depth = DebugGetStackDepth();
    // The extra parentheses keep only the call's first result, so the row's result is tostring of
    // that one value; no result at all reads as "nil".
    const std::string err = world.Run(std::string("result = tostring((") + misuse.call + "))");
    EXPECT_EQ(err, misuse.stderrText) << misuse.call;
    EXPECT_EQ(world.Eval("result"), misuse.result) << misuse.call;
    EXPECT_EQ(DebugGetStackDepth(), depth) << misuse.call;
}

// CallCaseName<MisuseCase> is passed as the name generator for the instances.
INSTANTIATE_TEST_SUITE_P(Table, ScriptFamilies, testing::ValuesIn(kMisuse), CallCaseName<MisuseCase>);
} // namespace

// With the flag on, the shared "invalid argument list" reports of LM_Call, CM_Rebind and
// DM_GetEnumeration print nothing. OM_GetOption's text, with its two spaces, prints anyway.
// Turning the flag off makes LM_Call report again.
TEST(ScriptFamiliesSilence, MutesTheSharedReportersButNotTheFixedTexts)
{
    ScriptWorld world;
    EXPECT_EQ(world.Run("LM_SetSilenceFlag(true)\nLM_Call()\nCM_Rebind()\nDM_GetEnumeration()"), "");
    EXPECT_EQ(world.Run("OM_GetOption()"), "OM_GetOption:  Failed, invalid argument list\n");
    EXPECT_EQ(world.Run("LM_SetSilenceFlag(false)\nLM_Call()"), "LM_Call: Failed, invalid argument list\n");
}

TEST(ScriptFamiliesOptions, DefinitionsNeverReplaceAndValuesConvertToTheOptionType)
{
    ScriptWorld world;
    // WinSizeX already exists, so defining it with 3.5 leaves 800. The second Debug_Test
    // definition, false, is ignored, so the value stays true. Gravity is new and takes 0.25. The
    // set calls convert to the option's type: Fullscreen 0 becomes true, and WinSizeY 720.9 is cut
    // to 720.
    world.Run("OM_DefineOption('WinSizeX', 'N', 3.5)\n"
              "OM_DefineOption('Debug_Test', 'B', true)\n"
              "OM_DefineOption('Debug_Test', 'B', false)\n"
              "OM_DefineOption('Gravity', 'N', 0.25)\n"
              "OM_SetOption('Fullscreen', 0)\n"
              "OM_SetOption('WinSizeY', 720.9)\n");
    EXPECT_EQ(world.Eval("OM_GetOption('WinSizeX')"), "800");
    EXPECT_EQ(world.Eval("OM_GetOption('Debug_Test')"), "true");
    EXPECT_EQ(world.Eval("OM_GetOption('Gravity')"), "0.25");
    EXPECT_EQ(world.Eval("OM_GetOption('Fullscreen')"), "true"); // a Lua number is true
    EXPECT_EQ(world.Eval("OM_GetOption('WinSizeY')"), "720");
    // Reads the same option from the C++ side, so the script definition is shown to reach the
    // manager rather than a Lua copy.
    EXPECT_TRUE(Global().rOptionsManager->GetOptionBool("Debug_Test"));
}

TEST(ScriptFamiliesDebug, ScriptTextIsPrintedAsTextInsideItsBlock)
{
    ScriptWorld world;
    const int depth = DebugGetStackDepth();
    // Debug_Script is switched on, so its block prints. The push text comes out verbatim (its %s
    // is not expanded), a print inside the block gains one leading space, and the closing pop
    // prints at the outer level. The Debug_Undefined block hides its push, its print and its pop,
    // yet the stack still returns to the starting depth.
    const std::string err = world.Run("OM_DefineOption('Debug_Script', 'B', true)\n"
                                      "Debug_PushPrintS('Debug_Script', '[Block] %s Begin\\n')\n"
                                      "Debug_Print('50% done\\n')\n"
                                      "Debug_PushPrintS('Debug_Undefined', 'hidden\\n')\n"
                                      "Debug_Print('hidden too\\n')\n"
                                      "Debug_PopPrint('hidden end\\n')\n"
                                      "Debug_PopPrint('[Block] Done\\n')\n");
    EXPECT_EQ(err, "[Block] %s Begin\n 50% done\n[Block] Done\n");
    EXPECT_EQ(DebugGetStackDepth(), depth);
}

TEST(ScriptFamiliesControls, RebindReplacesBothBindings)
{
    ScriptWorld world;
    world.Run("CM_Rebind('Jump', 'JOYBTN12', 'NULL')");
    const ControlState &jump = Global().rControlManager->GetControlState("Jump");
    // The pad text replaces the pad part only; the key beside it (Z, 26) stays.
    EXPECT_EQ(jump.primary, (ControlBinding{26, kUnbound, 12}));
    // The 'NULL' text clears the secondary binding back to a default ControlBinding.
    EXPECT_EQ(jump.secondary, ControlBinding{});
}

// Every registered function, called with odd counts and odd types, reports and
// returns: never a Lua error, never a crash.
TEST(ScriptFamiliesRobustness, EveryFunctionSurvivesWrongCountsAndTypes)
{
    // The argument lists cover no arguments, nil, a table, a function, booleans, format specifiers
    // beside extreme numbers, NaN, 2^53, an integer below the int32 range, and malformed
    // control-name prefixes.
    ScriptWorld world;
    const char *argumentLists[] = {
        "",
        "nil",
        "{}",
        "function() end",
        "true, false",
        "'%s%n%d', 1e308, -1e308",
        "0/0, 2^53, -2^31 - 1, 'JOYSTK_9_9_Q'",
        "'JOYBTN', 'JOYSTKxx', 'KEY', 'MOS', 'X|', '..'",
    };
    const int depth = DebugGetStackDepth();
    testing::internal::CaptureStderr();
    int calls = 0;
    for (const ScriptFamily &family : RegisteredScriptFamilies())
        for (const ScriptFunction &function : family.functions)
        {
            if (std::string(function.name) == "LM_SetSilenceFlag")
                continue; // would hide the others' messages; covered above
            for (const char *arguments : argumentLists)
            {
                // pcall turns any raised Lua error into ok == false. For LM_Call with the empty
                // list, the chunk is "ok, message = pcall(LM_Call)", with no comma after the name.
                const std::string chunk = std::string("ok, message = pcall(") + function.name +
                                          (arguments[0] ? ", " : "") + arguments + ")";
                world.Lua().ExecuteString(chunk.c_str());
                lua_getglobal(world.State(), "ok");
                EXPECT_TRUE(lua_toboolean(world.State(), -1)) << chunk;
                lua_pop(world.State(), 1);
                calls++;
            }
        }
    testing::internal::GetCapturedStderr();
    // Debug_PushPrint and its kin may leave blocks open under these arguments, so they are popped
    // back to the recorded depth before later tests run.
    while (DebugGetStackDepth() > depth)
        DebugPopPrint(nullptr);
    // Guards against an empty registry, which would let the loop pass without calling anything.
    EXPECT_GT(calls, 0);
}

namespace
{
// A plain target for DispatchProperty. `last` records which entry ran.
struct Box
{
    int width = 0;
    int height = 0;
    std::string last;
};

// Counts include the property name itself, so {"Size", "4"} matches the 2-argument entry. The
// second "Size"/3 entry sits behind the first and is never reached.
const ScriptProperty<Box> kBoxProperties[] = {
    {"Size", 2, [](lua_State *L, Box &b) { b.width = b.height = ScriptArgs::Integer(L, 2); b.last = "Size/2"; return 0; }},
    {"Size", 3, [](lua_State *L, Box &b) {
         b.width = ScriptArgs::Integer(L, 2);
         b.height = ScriptArgs::Integer(L, 3);
         b.last = "Size/3";
         return 0;
     }},
    {"Size", 3, [](lua_State *, Box &b) { b.last = "shadowed"; return 0; }},
    {"Width", 1, [](lua_State *L, Box &b) { return ScriptArgs::PushInteger(L, b.width); }},
};
} // namespace

TEST(PropertyDispatch, TheFirstEntryMatchingNameAndCountWins)
{
    ScriptWorld world;
    Box box;
    lua_State *L = world.State();
    // Pushes each argument as a string, dispatches on a clean stack, and returns the number of
    // results together with whatever was written to standard error.
    auto call = [&](std::initializer_list<const char *> arguments, PropertyCall kind) {
        lua_settop(L, 0);
        for (const char *a : arguments)
            lua_pushstring(L, a);
        testing::internal::CaptureStderr();
        const int results = DispatchProperty<Box>(L, "Box_SetProperty", box, kBoxProperties, kind);
        return std::make_pair(results, testing::internal::GetCapturedStderr());
    };
    // The string "4" is read as an integer, so width and height both become 4.
    EXPECT_EQ(call({"Size", "4"}, PropertyCall::Setter).first, 0);
    EXPECT_EQ(box.last, "Size/2");
    call({"Size", "5", "6"}, PropertyCall::Setter);
    EXPECT_EQ(box.last, "Size/3");
    EXPECT_EQ(box.height, 6);

    // No entry takes "Size" with 4 arguments, so the dispatcher reports with the caller's name and
    // returns no results.
    auto missing = call({"Size", "1", "2", "3"}, PropertyCall::Setter);
    EXPECT_EQ(missing, std::make_pair(0, std::string("Box_SetProperty: Failed, cannot resolve Size with 4 args.\n")));
    // "size" matches no entry because case counts. Called as a getter, it still hands back one
    // result, a nil.
    auto caseMatters = call({"size", "1"}, PropertyCall::Getter);
    EXPECT_EQ(caseMatters.first, 1);
    EXPECT_TRUE(lua_isnil(L, -1));
    // Width is 5, left by the earlier "Size", "5", "6" call.
    EXPECT_EQ(call({"Width"}, PropertyCall::Getter).first, 1);
    EXPECT_EQ(lua_tointeger(L, -1), 5);
    lua_settop(L, 0);
}

TEST(TypedPropertyCell, LettersMakeTypedValuesThatReadBackAsLuaTypes)
{
    ScriptWorld world;
    lua_State *L = world.State();
    // Puts the type letter at index 1 and the value at index 2, then builds the cell from those
    // two slots.
    auto make = [&](const char *letter, double value) {
        lua_settop(L, 0);
        lua_pushstring(L, letter);
        lua_pushnumber(L, value);
        return TypedPropertyCell::Make(L, 1, 2);
    };
    TypedPropertyCell number = make("N", 1.5);
    EXPECT_EQ(number.GetCode(), TypedPropertyCell::Number);
    lua_pushnumber(L, 2.75);
    number.Set(L, -1);
    number.Push(L);
    EXPECT_EQ(lua_tonumber(L, -1), 2.0); // setting goes through an integer read
    // "UI" gives Unsigned, while the unknown "IN" gives None.
    EXPECT_EQ(make("UI", 7).GetCode(), TypedPropertyCell::Unsigned);
    EXPECT_EQ(make("IN", 7).GetCode(), TypedPropertyCell::None);

    lua_settop(L, 0);
    lua_pushstring(L, "S");
    lua_pushstring(L, "wave");
    TypedPropertyCell text = TypedPropertyCell::Make(L, 1, 2);
    text.Push(L);
    EXPECT_STREQ(lua_tostring(L, -1), "wave");
    // A default-built cell pushes nil.
    TypedPropertyCell().Push(L);
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_settop(L, 0);
}
