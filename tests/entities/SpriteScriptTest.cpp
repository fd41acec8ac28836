// The Sprite_* calls, RunSpriteScript, and the effect and buster scripts that
// start sprites.
#include "SpriteTestSupport.h"
#include "entities/SpriteOverrides.h"
#include "support/CallCaseName.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace
{
// Drives the Lua sprite calls through SpriteWorld, which runs script text and returns what it
// printed to stderr, then checks both the printed text and the entity and sprite state that
// results. Misuse is table-driven: each MisuseCase pairs a call with its exact expected stderr and
// feeds one of two parameterised suites, one with no sprite active and one with a fresh sprite
// active. Later tests cover creation and the saved active-object stack, property setting,
// RunSpriteScript, and the effect and buster scripts. Those scripts load real files from the data
// tree, so those tests switch the working directory for their duration. Each test builds its own
// SpriteWorld and clears the active object before it ends.
struct MisuseCase
{
    // Lua text run as it stands by SpriteWorld::Run; it may hold several statements, as the
    // LM_SetSilenceFlag rows do.
    const char *call;
    // The exact stderr expected from the call, compared whole, so spacing such as the double space
    // after some colons matters; empty means the call must print nothing.
    const char *stderrText;
};

// Nothing active.
const MisuseCase kWithoutSprite[] = {
    {"Sprite_Create()", "Sprite_Create: Failed, invalid argument list\n"},
    {"Sprite_Create('a', 'b', 'c')", "Sprite_Create: Failed, invalid argument list\n"},
    {"Sprite_Create(nil)", "Sprite_Create: Failed, invalid argument list\n"},
    {"Sprite_GetProperty()", "Sprite_GetProperty: Failed, invalid argument list\n"},
    {"Sprite_GetProperty('Position')", "Sprite_GetProperty: Failed, rActiveObject was wrong type, or NULL.\n"},
    {"Sprite_SetProperty()", "Sprite_SetProperty: Failed, cannot function with no args.\n"},
    {"Sprite_SetProperty('Flip', 1)", "Sprite_SetProperty:  Failed, invalid object\n"},
    {"Sprite_SetAnimationProperties(0, 0, 0)", "Sprite_SetAnimationProperties: Failed, invalid argument list\n"},
    {"Sprite_SetAnimationProperties(0, 0, 0, 0)",
     "Sprite_SetAnimationProperties: Failed, rActiveObject was wrong type, or NULL.\n"},
    {"Sprite_UseOverRender(0, 0, 0, 0, 1)", "Sprite_UseOverRender: Failed, invalid argument list\n"},
    {"Sprite_UseOverRender(0, 0, 0, 0, 1, 1)",
     "Sprite_UseOverRender: Failed, rActiveObject was wrong type, or NULL.\n"},
    {"Sprite_HugSurface()", "Sprite_HugSurface: Failed, rActiveObject was wrong type, or NULL.\n"},
};

// A sprite active.
const MisuseCase kWithSprite[] = {
    {"Sprite_GetProperty('Sizes')", "Sprite_GetProperty: Failed, cannot resolve Sizes with 1 args.\n"},
    {"Sprite_SetProperty('Flip', 1, 2)", "Sprite_SetProperty:  Failed, could not resolve Flip with 3 args\n"},
    {"Sprite_SetProperty('flip', 1)", "Sprite_SetProperty:  Failed, could not resolve flip with 2 args\n"},
    {"Sprite_SetProperty('Position', 1)", "Sprite_SetProperty:  Failed, could not resolve Position with 2 args\n"},
    {"Sprite_SetProperty('Animation', 0, 'Root/Images/Test/All/Picture')",
     "Sprite_SetProperty:  Failed, Animation Root/Images/Test/All/Picture was in error\n"},
    {"Sprite_SetProperty('Animation', 0, 'Root/Animations/Test/All/Nothing')",
     "[DataLibrary] GetEntry(N):  Error, Root/Animations/Test/All/Nothing not found\n"
     "Sprite_SetProperty:  Failed, Animation Root/Animations/Test/All/Nothing was in error\n"},
    {"Sprite_SetProperty('AnimationsTotal', 100000000)",
     "RootSprite::SetAnimationsTotal error, 100000000 slots is more than the 65536 a sprite can hold.\n"},
    // Its own texts are never muted.
    {"LM_SetSilenceFlag(true) Sprite_SetProperty('Bogus', 1)",
     "Sprite_SetProperty:  Failed, could not resolve Bogus with 2 args\n"},
    {"LM_SetSilenceFlag(true) Sprite_GetProperty('Bogus')", ""},
};

// Runs each kWithoutSprite row, where no sprite is active.
class SpriteMisuse : public testing::TestWithParam<MisuseCase>
{
};

// Runs each kWithSprite row against a sprite that has one empty animation slot.
class SpriteMisuseOnSprite : public testing::TestWithParam<MisuseCase>
{
};

// An entity of another kind is active: still no sprite.
TEST_P(SpriteMisuse, PrintsItsTextAndChangesNothing)
{
    // Each case runs twice, once with nothing active and once with a BoxEntity active, so the
    // failure text must be the same whether the active object is null or just not a sprite.
    for (bool otherEntity : {false, true})
    {
        SpriteWorld world;
        BoxEntity other(0, 0, 1, 1);
        if (otherEntity)
            world.Activate(&other);
        // Taken before the call, so a failed Sprite_Create that still registered an entity would
        // show up as a changed count.
        const int32_t entities = world.Entities().GetEntityCount();
        EXPECT_EQ(world.Run(GetParam().call), GetParam().stderrText) << GetParam().call;
        EXPECT_EQ(world.Entities().GetEntityCount(), entities) << GetParam().call;
        // Clears the active object before other goes out of scope at the end of the iteration.
        world.Activate(nullptr);
    }
}

TEST_P(SpriteMisuseOnSprite, PrintsItsTextAndLeavesTheSpriteAsItWas)
{
    SpriteWorld world;
    // Registers a plain Bitmap, not an animation, under an images path, so the 'Animation' row
    // naming it finds an entry of the wrong kind and fails, unlike the Nothing row whose path has
    // no entry at all.
    world.Library().AddPath("Root/Images/Test/All/Picture");
    world.Library().Register("Root/Images/Test/All/Picture", new Bitmap(), DeleteBitmap);
    // One slot, so slot 0 exists and starts empty; the checks below then show that no row set an
    // animation, a flip or a position.
    RootSprite *sprite = world.MakeSprite("Puff", "Sprite_SetProperty('AnimationsTotal', 1)");
    world.Activate(sprite);
    EXPECT_EQ(world.Run(GetParam().call), GetParam().stderrText) << GetParam().call;
    EXPECT_EQ(sprite->GetAnimation(0), nullptr);
    EXPECT_EQ(sprite->GetFlip(), 0);
    EXPECT_EQ(sprite->GetBox().x, 0.0f);
    world.Activate(nullptr);
}

// Each table row becomes its own test instance, so a failing call is reported on its own.
INSTANTIATE_TEST_SUITE_P(Table, SpriteMisuse, testing::ValuesIn(kWithoutSprite), CallCaseName<MisuseCase>);
INSTANTIATE_TEST_SUITE_P(Table, SpriteMisuseOnSprite, testing::ValuesIn(kWithSprite), CallCaseName<MisuseCase>);
} // namespace

// A rejected creation has still saved the caller's object: its closing pop
// brings it back.
TEST(SpriteScript, ARejectedCreateStillLeavesOneSavedEntry)
{
    SpriteWorld world;
    BoxEntity caller(0, 0, 1, 1);
    world.Activate(&caller);
    // Three strings are rejected, yet the expectations show the call has already pushed the caller
    // and left nothing active: depth 1, active object null, and no sprite added beside the one
    // existing entity.
    world.Run("Sprite_Create('a', 'b', 'c')");
    EXPECT_EQ(world.Library().GetStackDepth(), 1);
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    EXPECT_EQ(world.Entities().GetEntityCount(), 1); // the heroine alone
    // The pop that a script would do after Sprite_Create restores the caller, so a caller can pop
    // whether or not creation succeeded.
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(world.Library().GetActiveObject(), &caller);
    world.Activate(nullptr);
}

TEST(SpriteScript, CreateRegistersTheSpriteAndRunsItsScriptWhileItIsActive)
{
    SpriteWorld world;
    BoxEntity caller(0, 0, 1, 1);
    world.Activate(&caller);
    // The setup script records its first argument and its argument count, then places the sprite,
    // which works only if it runs with the new sprite active.
    const std::string setup =
        world.Script("Setup.lua", "table.insert(seen, LM_GetScriptArgument(0)) table.insert(seen, LM_GetNumOfArgs()) "
                                  "Sprite_SetProperty('Position', 7, 8)");
    // Empty output means creation printed nothing; the new sprite stays active on top of the
    // pushed caller.
    EXPECT_EQ(world.Run("Sprite_Create('Spark', '" + setup + "')"), "");
    RootSprite *sprite = dynamic_cast<RootSprite *>(world.Library().GetActiveObject());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(world.Library().GetStackDepth(), 1);
    EXPECT_STREQ(sprite->GetName(), "Spark");
    EXPECT_EQ(world.Entities().FindByName("Spark"), sprite);
    // The setup script gets a single argument, 0, formatted as a float, hence "0.000000 1".
    EXPECT_EQ(world.Seen(), "0.000000 1");
    EXPECT_EQ(sprite->GetBox().x, 7.0f);
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(world.Library().GetActiveObject(), &caller);

    // Names need not be unique.
    world.Run("Sprite_Create('Spark') DL_PopActiveObject()");
    // Three entities: the existing one plus two sprites that are both named Spark.
    EXPECT_EQ(world.Entities().GetEntityCount(), 3);
    world.Activate(nullptr);
}

TEST(SpriteScript, PropertiesReachTheSprite)
{
    SpriteWorld world;
    TindleAnimation *puff = world.AddAnimation("Root/Animations/Test/All/Puff", 2);
    // Slots 2 and -1 lie outside a two-slot sprite, and the expectations show that both writes
    // leave every slot as it was; only slot 1 receives puff.
    RootSprite *sprite =
        world.MakeSprite("Puff", "Sprite_SetProperty('AnimationsTotal', 2) "
                                 "Sprite_SetProperty('Animation', 1, 'Root/Animations/Test/All/Puff') "
                                 "Sprite_SetProperty('Animation', 2, 'Root/Animations/Test/All/Puff') "
                                 "Sprite_SetProperty('Animation', -1, 'Root/Animations/Test/All/Puff') "
                                 "Sprite_SetProperty('AnimatePath', 'Draw.lua') "
                                 "Sprite_SetProperty('Flip', 3) Sprite_SetProperty('Rotation', 90) "
                                 "Sprite_SetProperty('Lifetime', 12) Sprite_SetAnimationProperties(1, 5, 7, 9)");
    EXPECT_EQ(sprite->GetSlotCount(), 2);
    EXPECT_EQ(sprite->GetAnimation(0), nullptr);
    EXPECT_EQ(sprite->GetAnimation(1), puff);
    EXPECT_STREQ(sprite->GetAnimateScript(), "Draw.lua");
    EXPECT_EQ(sprite->GetFlip(), 3);
    EXPECT_EQ(sprite->GetLifetime(), 12);
    // Sprite_SetAnimationProperties(1, 5, 7, 9) set slot 1 and frame 5; its last two arguments are
    // not checked here.
    EXPECT_EQ(sprite->GetCurrentSlot(), 1);
    EXPECT_EQ(sprite->GetCurrentFrame(), 5);

    // A new total empties every slot; 0 leaves none.
    world.Activate(sprite);
    // Passing nil as AnimatePath clears the script name to null rather than storing a string.
    world.Run("Sprite_SetProperty('AnimationsTotal', 3) Sprite_SetProperty('AnimatePath', nil)");
    EXPECT_EQ(sprite->GetSlotCount(), 3);
    EXPECT_EQ(sprite->GetAnimation(1), nullptr);
    EXPECT_EQ(sprite->GetAnimateScript(), nullptr);
    world.Run("Sprite_SetProperty('AnimationsTotal', 0)");
    EXPECT_EQ(sprite->GetSlotCount(), 0);
    world.Activate(nullptr);
}

// --- RunSpriteScript and the effect scripts ----------------------------------------

TEST(SpriteEffects, RunSpriteScriptPassesTheTextAndThreeNumbers)
{
    SpriteWorld world;
    const std::string effect = world.Script(
        "Effect.lua", "for i = 0, LM_GetNumOfArgs() - 1 do table.insert(seen, LM_GetScriptArgument(i)) end");
    // The text comes first, then the three floats, each formatted with six decimals: 12.5 becomes
    // 12.500000.
    RunSpriteScript(effect.c_str(), "X", 12.5f, -3.0f, 1.0f);
    EXPECT_EQ(world.Seen(), "X 12.500000 -3.000000 1.000000");

    world.Run("seen = {}");
    // A null script path or a null text makes the call do nothing: nothing is recorded, and the
    // argument count of 4 left by the first call stays.
    RunSpriteScript(nullptr, "X", 1.0f, 2.0f, 0.0f);
    RunSpriteScript(effect.c_str(), nullptr, 1.0f, 2.0f, 0.0f);
    EXPECT_EQ(world.Seen(), "");
    EXPECT_EQ(world.Lua().GetArgumentCount(), 4); // untouched by the calls that did nothing
}

namespace
{
// The content tree of this source checkout; the scripts name their files relative
// to it, as the game does from its game directory. An absolute path from the build,
// not __FILE__: the compiler cache makes that relative to the build directory, and
// the tests must run from anywhere.
const std::filesystem::path kDataDirectory = ZX_SOURCE_DATA_DIR;

// Switches the process working directory for its own lifetime and restores the saved one in its
// destructor. The relative paths from EffectScript and the buster paths therefore resolve against
// kDataDirectory, and later tests see the original directory. Copying is deleted so that no copy
// restores the directory a second time.
class ScopedWorkingDirectory
{
  public:
    // The saved directory is captured in the member initialiser, which runs before the body
    // changes the directory.
    explicit ScopedWorkingDirectory(const std::filesystem::path &directory) : mSaved(std::filesystem::current_path())
    {
        std::filesystem::current_path(directory);
    }
    ~ScopedWorkingDirectory() { std::filesystem::current_path(mSaved); }
    ScopedWorkingDirectory(const ScopedWorkingDirectory &) = delete;
    ScopedWorkingDirectory &operator=(const ScopedWorkingDirectory &) = delete;

  private:
    std::filesystem::path mSaved;
};

// Effect scripts that are expected to create a sprite named after themselves, using the animation
// of the same name under Root/Animations/Effects/All.
const char *const kEffects[] = {"DashKickup",     "DustCloud",       "DustCloudSlide",
                                "BusterMedSpawn", "BusterFullSpawn", "ShotSpark"};

// Builds a path relative to the data directory, e.g. DustCloud gives
// Data/Scripts/Sprites/DustCloud.lua; it resolves only while a ScopedWorkingDirectory is in
// effect.
std::string EffectScript(const char *name)
{
    return std::string("Data/Scripts/Sprites/") + name + ".lua";
}
} // namespace

// Each effect plays its animation once with the frame's top-left at (x, y).
TEST(SpriteEffects, EachEffectPlaysItsAnimationOnceAtThePoint)
{
    // Set once for the whole loop; each case still gets a fresh SpriteWorld.
    ScopedWorkingDirectory here(kDataDirectory);
    for (const char *name : kEffects)
        for (float flag : {0.0f, 1.0f})
        {
            SpriteWorld world;
            world.LoadSetupFuncs();
            BoxEntity caller(0, 0, 1, 1);
            world.Activate(&caller);
            // Four frames at 3 ticks each make a 12-tick loop, which is the lifetime expected
            // below.
            TindleAnimation *animation =
                world.AddAnimation(("Root/Animations/Effects/All/" + std::string(name)).c_str(), 4, 3.0f);
            const std::string said =
                CaptureStderrOf([&] { RunSpriteScript(EffectScript(name).c_str(), "X", 30.5f, -40.0f, flag); });
            EXPECT_EQ(said, "") << name;
            auto *sprite = dynamic_cast<RootSprite *>(world.Entities().FindByName(name));
            ASSERT_NE(sprite, nullptr) << name;
            EXPECT_EQ(sprite->GetBox().left, 30.5f) << name;
            EXPECT_EQ(sprite->GetBox().top, -40.0f) << name;
            EXPECT_EQ(sprite->GetFlip(), static_cast<int32_t>(flag)) << name;
            EXPECT_EQ(sprite->GetAnimation(0), animation) << name;
            EXPECT_EQ(sprite->GetLifetime(), 12) << name;
            EXPECT_EQ(sprite->GetRenderOverride(), FindSpriteOverride("FUNCOVERRIDE_PLAYONCE")->render) << name;
            // After the script the caller is active again and the saved-object stack is empty, so
            // the effect scripts pop what Sprite_Create pushed.
            EXPECT_EQ(world.Library().GetActiveObject(), &caller) << name;
            EXPECT_EQ(world.Library().GetStackDepth(), 0) << name;
            world.Activate(nullptr);
        }
}

// Without its animation an effect still ends; with the wrong arguments it says so.
TEST(SpriteEffects, AnEffectCopesWithoutItsAnimationOrArguments)
{
    ScopedWorkingDirectory here(kDataDirectory);
    SpriteWorld world;
    world.LoadSetupFuncs();
    // No animation is registered here, so the script's Animation assignment fails and prints its
    // error, yet the sprite is still created.
    const std::string said =
        CaptureStderrOf([&] { RunSpriteScript(EffectScript("DustCloud").c_str(), "X", 1.0f, 2.0f, 0.0f); });
    EXPECT_THAT(said, testing::HasSubstr("Animation Root/Animations/Effects/All/DustCloud was in error"));
    auto *cloud = dynamic_cast<RootSprite *>(world.Entities().FindByName("DustCloud"));
    ASSERT_NE(cloud, nullptr);
    // The sprite ends up with a finite lifetime of 60 even though slot 0 is empty.
    EXPECT_EQ(cloud->GetLifetime(), 60);

    const int32_t entities = world.Entities().GetEntityCount();
    // Called with two arguments instead of four, the script prints its usage line and creates
    // nothing, leaving the entity count and the stack as they were.
    EXPECT_EQ(world.Run("LM_ExecuteScript('" + EffectScript("DashKickup") + "', 'X', 5)"),
              "DashKickup.lua: expects the arguments \"X\", x, y, flag\n");
    EXPECT_EQ(world.Entities().GetEntityCount(), entities);
    EXPECT_EQ(world.Library().GetStackDepth(), 0);
}

// The buster's block and impact scripts run with the shot active. The projectile
// calls are stood in for by script functions that note what was asked.
TEST(SpriteEffects, BusterShotsSparkAndOnlySmallShotsAreUsedUp)
{
    ScopedWorkingDirectory here(kDataDirectory);
    // Each case runs its script twice on the same shot; calls lists what seen holds after both
    // runs.
    struct Case
    {
        const char *script;
        const char *calls; // what the script asked of the shot, over two runs
        // How many RootSprite entities the two runs leave in the world.
        int32_t sparks;
    } cases[] = {
        {"Rank1Blocked", "Center SelfDestruct=true Center SelfDestruct=true", 2},
        {"Rank1Impact", "Center SelfDestruct=true Center SelfDestruct=true", 2},
        // Piercing shots fly on; one touching a shield sparks once, not every tick.
        {"Rank2Blocked", "Center", 1},
        {"Rank3Blocked", "Center", 1},
        {"Rank2Impact", "Center Center", 2},
        {"Rank3Impact", "Center Center", 2},
    };
    for (const Case &c : cases)
    {
        SpriteWorld world;
        world.LoadSetupFuncs();
        world.AddAnimation("Root/Animations/Effects/All/ShotSpark", 2);
        // Proj_GetProperty and Proj_SetProperty are defined in Lua for this test: each call
        // appends its property name, or name=value, to seen, and every read returns 100, 50 as the
        // shot's position.
        world.Run("function Proj_GetProperty(name) table.insert(seen, name) return 100, 50 end\n"
                  "function Proj_SetProperty(name, value) table.insert(seen, name .. '=' .. tostring(value)) end");
        RootProjectile shot;
        const std::string path = std::string("Data/Scripts/Enemies/Buster/") + c.script + ".lua";
        const std::string said = CaptureStderrOf(
            [&]
            {
                for (int run = 0; run < 2; run++)
                {
                    // The shot is pushed before each run and popped after it, and the check in
                    // between shows that the script leaves the shot active.
                    world.Library().PushActiveEntity(&shot);
                    // One numeric argument, 2.0, passed as type N.
                    world.Lua().ExecuteLuaFile(path.c_str(), {LuaFileArgument{"N", 2.0}});
                    EXPECT_EQ(world.Library().GetActiveObject(), &shot) << c.script;
                    world.Library().PopActiveEntity();
                }
            });
        EXPECT_EQ(said, "") << c.script;
        EXPECT_EQ(world.Seen(), c.calls) << c.script;
        // Every RootSprite in the world counts as a spark, since nothing else here creates a
        // sprite.
        int32_t sparks = 0;
        for (int32_t i = 0; i < world.Entities().GetEntityCount(); i++)
            if (auto *spark = dynamic_cast<RootSprite *>(world.Entities().GetEntityAt(i)))
            {
                sparks++;
                // Centred on the shot: the spark frame is 24 x 24.
                EXPECT_EQ(spark->GetBox().left, 88.0f) << c.script;
                EXPECT_EQ(spark->GetBox().top, 38.0f) << c.script;
            }
        EXPECT_EQ(sparks, c.sparks) << c.script;
    }
}

// The same scripts against the real projectile calls.
TEST(SpriteEffects, BusterScriptsWorkOnRealShots)
{
    ScopedWorkingDirectory here(kDataDirectory);
    for (const char *script : {"Rank1Impact", "Rank2Impact"})
    {
        SpriteWorld world;
        world.LoadSetupFuncs();
        world.AddAnimation("Root/Animations/Effects/All/ShotSpark", 2);
        // Proj_Create leaves the new projectile active; it is read and popped straight after, so
        // the stack is empty before the script runs.
        world.Run("Proj_Create('PellaShot') Proj_SetProperty('Dimensions', -6, -4, 6, 4) "
                  "Proj_SetProperty('Position', 100, 50)");
        auto *shot = dynamic_cast<RootProjectile *>(world.Library().GetActiveObject());
        world.Run("DL_PopActiveObject()");
        ASSERT_NE(shot, nullptr);
        const std::string path = std::string("Data/Scripts/Enemies/Buster/") + script + ".lua";
        // The shot is pushed by hand, as in the previous test.
        world.Library().PushActiveEntity(shot);
        EXPECT_EQ(CaptureStderrOf(
                      [&] {
                          // Argument 3.0 here; both scripts must run without printing anything.
                          world.Lua().ExecuteLuaFile(path.c_str(), {LuaFileArgument{"N", 3.0}});
                      }),
                  "")
            << script;
        world.Library().PopActiveEntity();
        // Only the rank-1 impact script sets the shot to self-destruct; the rank-2 shot flies on.
        EXPECT_EQ(shot->GetDestruct(), std::string(script) == "Rank1Impact") << script;
        auto *spark = dynamic_cast<RootSprite *>(world.Entities().FindByName("ShotSpark"));
        ASSERT_NE(spark, nullptr) << script;
        // The spark lands at the same (88, 38): the shot is at (100, 50) and the spark frame is 24
        // by 24.
        EXPECT_EQ(spark->GetBox().left, 88.0f) << script;
        EXPECT_EQ(spark->GetBox().top, 38.0f) << script;
    }
}
