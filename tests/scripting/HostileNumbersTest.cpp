// Numbers a hostile or careless script hands the engine: NaN, infinities and
// values past 32 bits reach every property of every family without undefined
// behaviour (the sanitizer build reports any), and the counts and loops they
// drive stay bounded.
#include "core/DebugLog.h"
#include "entities/RootSprite.h"
#include "resources/TindleAnimation.h"
#include "scripting/ScriptRegistry.h"
#include "scripting/ScriptWorld.h"
#include "world/AsciiWorld.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// A room with a floor, the managers the families act on and every family registered.
class HostileWorld
{
  public:
    // Each test builds a HostileWorld, which points the global camera manager at its own cameras
    // while it lives and then puts the old pointer back, so camera families act on a camera the
    // test can read. The sweep lists every registered function, builds calls from the function's
    // quoted property names and hostile values, runs each call under pcall and requires it not to
    // raise. The remaining tests replay single cases and check what must hold afterwards: a
    // clamped player start, counts above 4096 refused by name with the old value kept, and a
    // lifetime held at INT32_MIN.
    HostileWorld()
        : mLevel({
              "########################################", //
              "#......................................#", //
              "#......................................#", //
              "#......................................#", //
              "#......................................#", //
              "#......................................#", //
              "########################################", //
          }),
          mSavedCameras(Global().rCameraManager)
    {
        // Members are initialised before this body runs, so mSavedCameras already holds the
        // previous manager when it is replaced here.
        Global().rCameraManager = &mCameras;
    }
    // Restoring the pointer keeps later worlds and other tests from reaching this destroyed
    // manager.
    ~HostileWorld() { Global().rCameraManager = mSavedCameras; }

    ScriptWorld &Scripts() { return mScripts; }
    MapManager &Map() { return mLevel.Map(); }
    EntityManager &Entities() { return mLevel.Entities(); }
    Camera &ActiveCamera() { return *mCameras.GetActiveCamera(); }

  private:
    ScriptWorld mScripts;
    AsciiWorld mLevel;
    CameraManager mCameras;
    CameraManager *mSavedCameras;
};

// The quoted words of a function's argument forms: its property names.
std::vector<std::string> QuotedWords(const ScriptFunction &function)
{
    std::vector<std::string> words;
    // A function with no argument text yields no words.
    const std::string forms = function.arguments ? function.arguments : "";
    // Takes the text between each pair of quotes: "Damage", n / "RenderScript" gives Damage and
    // RenderScript. A lone final quote ends the loop at the break below.
    for (size_t open = forms.find('"'); open != std::string::npos;)
    {
        const size_t close = forms.find('"', open + 1);
        if (close == std::string::npos)
            break;
        words.push_back(forms.substr(open + 1, close - open - 1));
        open = forms.find('"', close + 1);
    }
    return words;
}

// Returns the text before the first underscore, as Anim from Anim_SetProperty; a name with no
// underscore is its own family.
std::string FamilyOf(const std::string &name)
{
    return name.substr(0, name.find('_'));
}

// Every function, with each of its property names (or none) first and then one
// hostile number in every other place, at every count from 1 to 8. Functions of
// a family that creates objects run with a fresh one of them active.
TEST(HostileNumbers, EveryPropertyOfEveryFamilyTakesNaNInfinitiesAndHugeNumbers)
{
    HostileWorld world;
    ScriptWorld &scripts = world.Scripts();
    // Lua expressions for NaN, plus and minus infinity, one past the int32 maximum, one below its
    // minimum, a double far past any integer, and -1.
    const char *values[] = {"0/0", "1/0", "-1/0", "2^31", "-2^31 - 1", "1e300", "-1"};
    std::vector<ScriptFunction> functions;
    for (const ScriptFamily &family : RegisteredScriptFamilies())
        for (const ScriptFunction &function : family.functions)
            if (std::string(function.name) != "LM_SetSilenceFlag" && std::string(function.name) != "DL_Purge")
                functions.push_back(function);

    // The depth is recorded so that debug prints left open by failing calls can be popped back to
    // it at the end.
    const int depth = DebugGetStackDepth();
    // Captured only to keep the thousands of failure reports out of the test output; the text is
    // thrown away below.
    testing::internal::CaptureStderr();
    // Adds the path under which Anim_Create makes its object A below.
    scripts.Lua().ExecuteString("DL_AddPath('Root/Anims/Sweep/Test/')");
    for (const ScriptFunction &function : functions)
    {
        std::string create;
        // Finds the family's _Create function, if it has one. Anim creation takes that path and
        // the other families take a name and four numbers; if several functions match, the last
        // one wins.
        for (const ScriptFunction &other : functions)
            if (FamilyOf(other.name) == FamilyOf(function.name) && std::string(other.name).ends_with("_Create"))
                create = std::string(other.name) + (FamilyOf(function.name) == "Anim" ? "('Root/Anims/Sweep/Test/A')\n"
                                                                                      : "('Sweep', 40, 20, 16, 16)\n");
        std::vector<std::string> firsts = QuotedWords(function);
        // One empty first lets a function with no property names still run, with values only.
        if (firsts.empty())
            firsts.push_back("");
        for (const std::string &first : firsts)
            for (const char *value : values)
                for (int count = 1; count <= 8; count++)
                {
                    // For first "Damage", value "1/0" and count 3 this builds 'Damage', 1/0, 1/0.
                    std::string arguments;
                    for (int i = 0; i < count; i++)
                    {
                        if (i > 0)
                            arguments += ", ";
                        arguments += i == 0 && !first.empty() ? "'" + first + "'" : value;
                    }
                    const std::string call = std::string(function.name) + "(" + arguments + ")";
                    // pcall catches any error the call raises. Popping the created object stops
                    // the active-object stack from growing across thousands of calls.
                    const std::string chunk = create + "ok, message = pcall(" + function.name + ", " + arguments +
                                              ")\n" + (create.empty() ? "" : "DL_PopActiveObject()\n");
                    // Unlocked, so that the camera's steering calls run too.
                    if (Camera *camera = Global().rCameraManager->GetActiveCamera())
                        camera->SetLockedToPlayer(false);
                    scripts.Lua().ExecuteString(chunk.c_str());
                    lua_getglobal(scripts.State(), "ok");
                    EXPECT_TRUE(lua_toboolean(scripts.State(), -1)) << call;
                    lua_pop(scripts.State(), 1);
                }
    }
    testing::internal::GetCapturedStderr();
    // Pops every debug print the sweep left above the recorded depth.
    while (DebugGetStackDepth() > depth)
        DebugPopPrint(nullptr);
}

// The reproductions of what a fuzzer found, each with what must hold after it.
TEST(HostileNumbers, AStartPointPastTheWorldIsHeldToItAndTheSpawnEnds)
{
    struct Case
    {
        const char *call;
        float x, y;
    };
    // Coordinates out of range are held to plus or minus 16777216 and NaN becomes 0, as the third
    // case shows. A start within range is kept as given.
    const Case cases[] = {
        {"MapM_SetPlayerStart(2147483647, 0, 0)", 16777216.0f, 0.0f},
        {"MapM_SetPlayerStart(1/0, 0, 0)", 16777216.0f, 0.0f},
        {"MapM_SetPlayerStart(-1/0, 0/0, 0)", -16777216.0f, 0.0f},
        {"MapM_SetPlayerStart(0, -2^40, 0)", 0.0f, -16777216.0f},
        {"MapM_SetPlayerStart(20, 2, 0)", 20.0f, 2.0f},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.call);
        // A fresh world for each case, so no start carries over from the previous call.
        HostileWorld world;
        world.Scripts().Run(c.call);
        float x = 0.0f, y = 0.0f, z = 0.0f;
        world.Map().GetPlayerStart(x, y, z);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(HostileNumbers, CountsAboveTheirLimitAreRefusedByName)
{
    HostileWorld world;
    ScriptWorld &scripts = world.Scripts();
    scripts.Run(
        "DL_AddPath('Root/Anims/Sweep/Test/')\nAnim_Create('Root/Anims/Sweep/Test/A')\nAnim_SetProperty('TotalFrames', 8)");
    // Anim_Create entered the animation in the library under its path, and each refused call must
    // leave its 8 frames.
    auto *animation = static_cast<TindleAnimation *>(scripts.Library().GetEntry("Root/Anims/Sweep/Test/A"));
    ASSERT_NE(animation, nullptr);
    world.ActiveCamera().SetZoneCount(3);

    struct Case
    {
        const char *call;
        const char *report;
    };
    // Infinity and 2^40 are reported as 2147483647, so the report shows the value after it was
    // held to the int range, not the script's number.
    const Case cases[] = {
        {"Anim_SetProperty('TotalFrames', 2147483647)",
         "Anim_SetProperty:  Failed, TotalFrames of 2147483647 is above its limit of 4096\n"},
        {"Anim_SetProperty('TotalFrames', 4097)",
         "Anim_SetProperty:  Failed, TotalFrames of 4097 is above its limit of 4096\n"},
        {"Anim_SetProperty('TotalFrames', 1/0)",
         "Anim_SetProperty:  Failed, TotalFrames of 2147483647 is above its limit of 4096\n"},
        {"Camera_SetProperty('ZonesTotal', 2147483647)",
         "Camera_SetProperty:  Failed, ZonesTotal of 2147483647 is above its limit of 4096\n"},
        {"Camera_SetProperty('ZonesTotal', 2^40)",
         "Camera_SetProperty:  Failed, ZonesTotal of 2147483647 is above its limit of 4096\n"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(scripts.Run(c.call), c.report);
        EXPECT_EQ(animation->GetFrameCount(), 8);
        EXPECT_EQ(world.ActiveCamera().GetZoneCount(), 3);
    }
    // At the limit they are taken.
    EXPECT_EQ(scripts.Run("Anim_SetProperty('TotalFrames', 4096)\nCamera_SetProperty('ZonesTotal', 4096)"), "");
    EXPECT_EQ(animation->GetFrameCount(), 4096);
    EXPECT_EQ(world.ActiveCamera().GetZoneCount(), 4096);
    // Pops the animation that Anim_Create left active.
    scripts.Run("DL_PopActiveObject()");
}

TEST(HostileNumbers, ALifetimeAtTheTypesEdgeStaysThereAndNeverRunsOut)
{
    HostileWorld world;
    ScriptWorld &scripts = world.Scripts();
    // Each sprite is popped once its lifetime is set; -1/0 ends up at the same edge as
    // -2147483648.
    scripts.Run("Sprite_Create('Edge')\nSprite_SetProperty('Lifetime', -2147483648)\n"
                "DL_PopActiveObject()\n"
                "Sprite_Create('Huge')\nSprite_SetProperty('Lifetime', -1/0)\nDL_PopActiveObject()");
    for (const char *name : {"Edge", "Huge"})
    {
        SCOPED_TRACE(name);
        auto *sprite = dynamic_cast<RootSprite *>(world.Entities().FindByName(name));
        ASSERT_NE(sprite, nullptr);
        // Updates must leave the lifetime at INT32_MIN without wrapping it, and must not mark the
        // sprite for destruction.
        for (int tick = 0; tick < 3; tick++)
            sprite->Update();
        EXPECT_EQ(sprite->GetLifetime(), INT32_MIN);
        EXPECT_FALSE(sprite->GetDestruct());
    }
}
} // namespace
