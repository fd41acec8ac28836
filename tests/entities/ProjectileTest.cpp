// RootProjectile: the tick (screen exit, logic, the buster's blockers and targets,
// hits on the heroine), the event scripts, the flame override and frame choice.
#include "EntityTestSupport.h"
#include "entities/ProjectileFlame.h"
#include "entities/RootProjectile.h"
#include "player/PlayerPony.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "support/TestGlobals.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

#include <functional>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
// A camera manager installed for the scope, its view moved to (x, y).
class ScopedCamera
{
  public:
    // Saves the global camera manager, installs this one and moves its active camera. Projectile
    // code reading Global().rCameraManager then sees a view with its top-left corner at (x, y).
    ScopedCamera(float x, float y) : mSaved(Global().rCameraManager)
    {
        Global().rCameraManager = &mCameras;
        mCameras.GetActiveCamera()->SetPosition(x, y);
    }
    // Restoring the saved pointer keeps later tests from reaching mCameras after it is destroyed.
    ~ScopedCamera() { Global().rCameraManager = mSaved; }
    // Copying is deleted: a copy would restore the global a second time and could leave it
    // pointing at another object's cameras.
    ScopedCamera(const ScopedCamera &) = delete;
    ScopedCamera &operator=(const ScopedCamera &) = delete;

  private:
    CameraManager mCameras;
    CameraManager *mSaved;
};

class Projectiles : public testing::Test
{
  protected:
    Projectiles()
    {
        // The heroine stands at (100, 100) - (119, 152); the view is (0, 0) - (480, 360).
        heroine().SetPositionAutoCenter(100.0f, 100.0f, 0.0f);
        // `events` must be a string before any logger runs, since Lua's `..` raises an error on
        // nil.
        world.Run("events = ''");
    }
    // The last-hit ID is set through a free function, so it is cleared here rather than leaking
    // into the next test.
    ~Projectiles() override { SetPlayerLastHitID(0); }

    PlayerPony &heroine() { return *world.Entities().GetPlayer(); }

    // Creates a projectile through the script family, runs the setup on it.
    RootProjectile *Create(const std::string &setup)
    {
        // Same create, setup and pop sequence as the script tests, but any output at all fails the
        // test here.
        EXPECT_EQ(world.Run("Proj_Create('Test')\n" + setup + "\nDL_PopActiveObject()"), "");
        return dynamic_cast<RootProjectile *>(world.Entities().FindByID(world.Entities().GetLastID()));
    }

    // A script that appends "<tag><event code>@<x>;" to the global `events`; the
    // position shows which projectile was active while it ran.
    std::string Logger(const std::string &tag)
    {
        // Example: tag "e", event code 3 as script argument 0, and x = 300 append "e3@300;". The
        // returned path is what the setters are given.
        return world.WriteScript(tag + ".lua",
                                 "local x = Proj_GetProperty('Position')\n"
                                 "events = events .. '" +
                                     tag +
                                     "' .. string.format('%d', tonumber(LM_GetScriptArgument(0))) .. '@' .. "
                                     "string.format('%d', x) .. ';'\n");
    }

    std::string Events() { return world.Eval("events"); }
    void ClearEvents() { world.Run("events = ''"); }

    EntityWorld world;
};
} // namespace

TEST_F(Projectiles, AgeCountsUpdatesAndSpeedsMoveTheBoxWithThePosition)
{
    RootProjectile *shot = Create("Proj_SetProperty('Dimensions', -2, -3, 2, 3)\n"
                                  "Proj_SetProperty('Position', 300, 200)\n"
                                  "Proj_SetProperty('Speeds', 1.5, -2, 0)");
    // Each update pass adds 1 to the age and moves by the speeds. From (300, 200), two passes at
    // (1.5, -2) reach (303, 196), and the offsets (-2, -3, 2, 3) give the box (301, 193) - (305,
    // 199).
    world.Entities().Update();
    world.Entities().Update();
    EXPECT_EQ(shot->GetAge(), 2);
    const HitboxRect &box = shot->Box();
    EXPECT_EQ(std::vector<float>({box.x, box.y, box.left, box.top, box.right, box.bottom}),
              std::vector<float>({303.0f, 196.0f, 301.0f, 193.0f, 305.0f, 199.0f}));
}

TEST_F(Projectiles, ObstaclesAreSolidInsideTheirBoxOnly)
{
    RootProjectile *wall = Create("Proj_SetProperty('Dimensions', 0, 0, 10, 10)\n"
                                  "Proj_SetProperty('Position', 10, 10)");
    // A projectile is not solid until it is made an obstacle.
    EXPECT_FALSE(wall->IsSolidAt(10, 10));
    wall->SetObstacle(true);
    EXPECT_TRUE(wall->IsSolidAt(10, 10));
    // The box is (10, 10) - (20, 20), with 19 inside and 20 outside. The right and bottom edges
    // are therefore excluded, and anything above the top at y = 9 is outside too.
    EXPECT_TRUE(wall->IsSolidAt(19, 19));
    EXPECT_FALSE(wall->IsSolidAt(20, 15));
    EXPECT_FALSE(wall->IsSolidAt(15, 9));
    EXPECT_TRUE(world.Entities().IsPixelClaimed(12, 12, false));
}

// --- Leaving the screen ------------------------------------------------------------

namespace
{
// Ordinary shots get a margin of 160 around the view. Kept: left 840, right 1640, top 340. Past
// the bottom, 1021 is out. A buster shot gets no margin: its 8-pixel box from the position must
// touch the view, so x 992 (box ending at 1000) stays and 991 goes. Likewise y 861 is below 860.
struct ExitCase
{
    const char *what;
    bool buster;
    float x, y;       // position after the first move (speeds are 0)
    float offsetLeft; // the box is (offsetLeft, 0) - (offsetLeft + 8, 8) from the position
    // Whether the single update flags the projectile for destruction.
    bool destroyed;
};

// The view is (1000, 500) - (1480, 860).
const ExitCase kExitCases[] = {
    {"inside", false, 1200, 600, 0, false},
    {"160 left of the view", false, 840, 600, 0, false},
    {"past 160 left", false, 839.5f, 600, 0, true},
    {"160 right", false, 1640, 600, 0, false},
    {"past 160 right", false, 1640.5f, 600, 0, true},
    {"160 above", false, 1200, 340, 0, false},
    {"past 160 above", false, 1200, 339, 0, true},
    {"past 160 below", false, 1200, 1021, 0, true},
    // The test takes the position less the left offset.
    {"pulled in by its offset", false, 830, 600, -20, false},
    {"pushed out by its offset", false, 850, 600, 20, true},
    {"buster touching the left edge", true, 992, 600, 0, false},
    {"buster a pixel short of the edge", true, 991, 600, 0, true},
    {"buster below the view", true, 1200, 861, 0, true},
    // The box tested starts at the position itself, whatever the left offset.
    {"buster with its box offset into view", true, 980, 600, 30, true},
};

class ScreenExit : public Projectiles, public testing::WithParamInterface<ExitCase>
{
};
} // namespace

TEST_P(ScreenExit, DropsProjectilesThatLeaveTheView)
{
    const ExitCase &c = GetParam();
    ScopedCamera camera(1000.0f, 500.0f);
    // Only the buster flag varies at creation; the offsets and position are set directly
    // afterwards.
    RootProjectile *shot = Create("Proj_SetProperty('IsBuster', " + std::string(c.buster ? "true" : "false") + ")");
    shot->SetBoxOffsets(c.offsetLeft, 0.0f, c.offsetLeft + 8.0f, 8.0f);
    shot->SetPosition(c.x, c.y);
    shot->Update();
    EXPECT_EQ(shot->GetDestruct(), c.destroyed);
    // The position and the box are as they were before the test.
    EXPECT_EQ(shot->Box().x, c.x);
    // The box keeps its real offset. The shifted reckoning used for the exit check is never
    // stored: with offset -20 at 830 the check sees 850 and keeps the shot.
    EXPECT_EQ(shot->Box().left, c.x + c.offsetLeft);

    // With KeepOnScreenExit set, the same place no longer destroys it, even far out of view.
    shot->SetDestruct(false);
    shot->SetKeepOnScreenExit(true);
    shot->Update();
    EXPECT_FALSE(shot->GetDestruct());
}

// Cases are named by index because gtest names allow only letters, digits and underscores, and the
// descriptions have spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenExit, testing::ValuesIn(kExitCases),
                         [](const testing::TestParamInfo<ExitCase> &info)
                         { return "case" + std::to_string(info.index); });

TEST_F(Projectiles, ANewProjectileFarFromTheViewIsGoneAfterItsFirstUpdate)
{
    ScopedCamera camera(1000.0f, 500.0f);
    // The new projectile sits at the default (0, 0), far left of 840. The first pass flags it and
    // removes it in that same pass.
    Create("");
    EXPECT_EQ(world.Entities().CountProjectiles("Test"), 1);
    world.Entities().Update();
    EXPECT_EQ(world.Entities().CountProjectiles("Test"), 0);
}

// --- Event scripts -------------------------------------------------------------------

namespace
{
struct EventCase
{
    const char *property; // the setter, given the logger's path as its last value
    const char *prefix;   // values before the path
    // The value the logger reads as script argument 0.
    int code;
    std::function<void(EntityWorld &, RootProjectile &)> trigger;
};

// RenderScript runs when a frame is chosen. BusterTarget's setter takes its flag before the path,
// hence the "true, " prefix. DestructScript runs when an update pass removes a flagged projectile.
// ResetScript runs through ResetAll.
const EventCase kEventCases[] = {
    {"LogicScript", "", 0, [](EntityWorld &, RootProjectile &p) { p.Update(); }},
    {"RenderScript", "", 1,
     [](EntityWorld &, RootProjectile &p)
     {
         // Only the render script's side effect matters; the chosen offsets are discarded.
         float x, y;
         p.ChooseFrame(x, y);
     }},
    {"BlockScript", "", 2, [](EntityWorld &, RootProjectile &p) { p.OnBlocked(); }},
    {"ImpactScript", "", 3, [](EntityWorld &, RootProjectile &p) { p.OnImpact(); }},
    {"BusterTarget", "true, ", 4, [](EntityWorld &, RootProjectile &p) { p.OnBusterHit(); }},
    {"DestructScript", "", 5,
     [](EntityWorld &w, RootProjectile &p)
     {
         p.SetDestruct(true);
         w.Entities().Update();
     }},
    {"ResetScript", "", 6, [](EntityWorld &w, RootProjectile &) { w.Entities().ResetAll(); }},
};

class EventScripts : public Projectiles, public testing::WithParamInterface<EventCase>
{
};
} // namespace

TEST_P(EventScripts, RunWithTheirCodeAndTheProjectileActive)
{
    const EventCase &c = GetParam();
    const std::string path = Logger("e");
    // Position 300 makes the logger write "@300" only if this projectile is the active one while
    // its script runs.
    RootProjectile *shot = Create("Proj_SetProperty('Position', 300, 200)\n"
                                  "Proj_SetProperty('" +
                                  std::string(c.property) + "', " + c.prefix + "'" + path + "')");
    // Something else is active around the event; it is active again afterwards.
    RootEntity bystander;
    world.Activate(&bystander);
    // The event must pop whatever it pushes, leaving the depth and the bystander as they were.
    const int32_t depth = world.Library().GetStackDepth();
    c.trigger(world, *shot);
    // Exactly one event ran, with this event's code.
    EXPECT_EQ(Events(), "e" + std::to_string(c.code) + "@300;");
    EXPECT_EQ(world.Library().GetActiveObject(), &bystander);
    EXPECT_EQ(world.Library().GetStackDepth(), depth);
    world.Activate(nullptr);
}

// Property names are valid gtest names, so they name the instances directly.
INSTANTIATE_TEST_SUITE_P(Events, EventScripts, testing::ValuesIn(kEventCases),
                         [](const testing::TestParamInfo<EventCase> &info)
                         { return std::string(info.param.property); });

TEST_F(Projectiles, UnsetScriptsAreSkippedAndABusterHitDestroys)
{
    RootProjectile *shot = Create("Proj_SetProperty('Position', 300, 200)");
    // Empty stderr means a missing script is skipped without any report.
    const std::string errors = CaptureStderrOf(
        [&]
        {
            shot->OnBlocked();
            shot->OnImpact();
            shot->Reset();
            shot->OnBusterHit();
        });
    EXPECT_EQ(errors, "");
    // A buster hit flags the projectile even with no script to run.
    EXPECT_TRUE(shot->GetDestruct());
}

TEST_F(Projectiles, TheLogicScriptRunsBeforeTheBoxIsRebuilt)
{
    // The logic script moves the position; the box follows within the same tick.
    const std::string logic = world.WriteScript("Hop.lua", "local x, y = Proj_GetProperty('Position')\n"
                                                           "Proj_SetProperty('Position', x + 10, y)\n");
    // The script moves the position to 310 during the update. The box right of 314 = 310 + 4 shows
    // the box is rebuilt from the new position in the same tick.
    RootProjectile *shot = Create("Proj_SetProperty('Dimensions', 0, 0, 4, 4)\n"
                                  "Proj_SetProperty('Position', 300, 200)\n"
                                  "Proj_SetProperty('LogicScript', '" +
                                  logic + "')");
    world.Entities().Update();
    EXPECT_EQ(shot->Box().x, 310.0f);
    EXPECT_EQ(shot->Box().right, 314.0f);
}

// --- Buster shots, blockers and targets ---------------------------------------------

namespace
{
class BusterInterplay : public Projectiles, public testing::WithParamInterface<bool>
{
};
} // namespace

TEST_P(BusterInterplay, ShotIsBlockedTargetIsDestroyedAndImpactDependsOnPiercing)
{
    const bool piercing = GetParam();
    // The shot's box is (300, 200) - (308, 208). It logs block code 2 and impact code 3 under
    // "shot".
    RootProjectile *shot = Create("Proj_SetProperty('Dimensions', 0, 0, 8, 8)\n"
                                  "Proj_SetProperty('Position', 300, 200)\n"
                                  "Proj_SetProperty('IsBuster', true)\n"
                                  "Proj_SetProperty('TargetFlags', 2)\n"
                                  "Proj_SetProperty('BlockScript', '" +
                                  Logger("shot") +
                                  "')\n"
                                  "Proj_SetProperty('ImpactScript', '" +
                                  Logger("shot") + "')");
    shot->SetPiercing(piercing);
    // The target's box is (304, 196) - (320, 212) and overlaps the shot. It logs the buster hit as
    // 4 and its destruction as 5 under "target".
    RootProjectile *target = Create("Proj_SetProperty('Dimensions', 0, 0, 16, 16)\n"
                                    "Proj_SetProperty('Position', 304, 196)\n"
                                    "Proj_SetProperty('TargetFlags', 1)\n"
                                    "Proj_SetProperty('BusterBlocker', true)\n"
                                    "Proj_SetProperty('BusterTarget', true, '" +
                                    Logger("target") +
                                    "')\n"
                                    "Proj_SetProperty('DestructScript', '" +
                                    Logger("target") + "')");
    // The ID is kept because the pointer dangles once the pass removes the target.
    const int32_t targetID = target->GetID();
    world.Entities().Update();
    // The shot's update runs first (block); then the target's (hit, the shot's
    // impact unless it pierces), and the target goes at the end of its turn.
    EXPECT_EQ(Events(),
              piercing ? "shot2@300;target4@304;target5@304;" : "shot2@300;target4@304;shot3@300;target5@304;");
    EXPECT_EQ(world.Entities().FindByID(targetID), nullptr);
    // Being blocked alone does not flag the buster shot.
    EXPECT_FALSE(shot->GetDestruct());
}

INSTANTIATE_TEST_SUITE_P(Piercing, BusterInterplay, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Piercing" : "Plain"; });

TEST_F(Projectiles, OnlyBlockersAimedAtTheHeroineStopAShot)
{
    RootProjectile *shot = Create("Proj_SetProperty('Dimensions', 0, 0, 8, 8)\n"
                                  "Proj_SetProperty('Position', 300, 200)\n"
                                  "Proj_SetProperty('IsBuster', true)\n"
                                  "Proj_SetProperty('BlockScript', '" +
                                  Logger("shot") + "')");
    // A blocker whose TargetFlags are 2; it overlaps the shot and still does not block it.
    RootProjectile *friendly = Create("Proj_SetProperty('Dimensions', 0, 0, 8, 8)\n"
                                      "Proj_SetProperty('Position', 302, 202)\n"
                                      "Proj_SetProperty('TargetFlags', 2)\n"
                                      "Proj_SetProperty('BusterBlocker', true)");
    // Flags 1 but no BusterBlocker, so it does not block either.
    RootProjectile *plain = Create("Proj_SetProperty('Dimensions', 0, 0, 8, 8)\n"
                                   "Proj_SetProperty('Position', 302, 202)\n"
                                   "Proj_SetProperty('TargetFlags', 1)");
    // Calling the shot's own Update runs only its tick, without the manager's pass over the
    // others.
    shot->Update();
    EXPECT_EQ(Events(), "");

    // Its box begins where the shot's ends, at (308, 208), and it still blocks.
    RootProjectile *blocker = Create("Proj_SetProperty('Dimensions', 0, 0, 8, 8)\n"
                                     "Proj_SetProperty('Position', 308, 208)\n"
                                     "Proj_SetProperty('TargetFlags', 1)\n"
                                     "Proj_SetProperty('BusterBlocker', true)");
    // The block resets the blocker's hitbox index from 4 to -1.
    blocker->SetHitboxIndex(4);
    shot->Update();
    EXPECT_EQ(Events(), "shot2@300;");
    EXPECT_EQ(blocker->GetHitboxIndex(), -1);
    (void)friendly;
    (void)plain;
}

// --- Hitting the heroine -------------------------------------------------------------

TEST_F(Projectiles, AShotOverlappingTheHeroineRunsItsImpactEveryTick)
{
    const std::string impact = Logger("hit");
    // The shot starts at (80, 90) and moves 5 right per tick toward the heroine's corner at (100,
    // 100).
    RootProjectile *shot = Create("Proj_SetProperty('Dimensions', 0, 0, 10, 10)\n"
                                  "Proj_SetProperty('Position', 80, 90)\n"
                                  "Proj_SetProperty('TargetFlags', 1)\n"
                                  "Proj_SetProperty('Speeds', 5, 0, 0)\n"
                                  "Proj_SetProperty('ImpactScript', '" +
                                  impact + "')");
    // (85, 90) - (95, 100) touches nothing; (90, 90) - (100, 100) touches her corner.
    shot->Update();
    EXPECT_EQ(Events(), "");
    shot->Update();
    shot->Update();
    // The impact runs on both overlapping ticks, so hitting her does not flag the shot.
    EXPECT_EQ(Events(), "hit3@90;hit3@95;");
    // A buster shot or a buster target never hits her.
    ClearEvents();
    shot->SetBusterTarget(true, nullptr);
    // Stopped at x 95, the shot still overlaps her for the two checks below.
    shot->SetSpeeds(0.0f, 0.0f);
    shot->Update();
    shot->SetBusterTarget(false, nullptr);
    shot->SetBusterShot(true);
    shot->Update();
    EXPECT_EQ(Events(), "");
}

TEST_F(Projectiles, FlaggingAllProjectilesLeavesOtherEntitiesAlone)
{
    RootProjectile *a = Create("");
    RootProjectile *b = Create("");
    auto *plain = new RootEntity();
    world.Entities().Register("Plain", plain);
    // Only the two projectiles are flagged; the registered plain entity and the heroine are not.
    FlagAllProjectilesForDestruction();
    EXPECT_TRUE(a->GetDestruct());
    EXPECT_TRUE(b->GetDestruct());
    EXPECT_FALSE(plain->GetDestruct());
    EXPECT_FALSE(heroine().GetDestruct());
}

TEST_F(Projectiles, NotifyingAMissingOrNonEnemyOwnerIsHarmless)
{
    RootProjectile *shot = Create("");
    // NotifyOwner is called with no owner, with itself as owner, and with an ID that matches no
    // entity. The test only requires these calls to return normally.
    shot->NotifyOwner();
    shot->SetOwner(shot->GetID());
    EXPECT_TRUE(shot->HasOwner());
    shot->NotifyOwner();
    shot->SetOwner(987654);
    shot->NotifyOwner();
    shot->AttachToEnemy(987654);
    // The shot still answers normally afterwards: its own box hits itself.
    EXPECT_TRUE(shot->IsHittingBox(shot->Box()));
}

// --- The flame override --------------------------------------------------------------

namespace
{
// 'OVERRIDE_DRAGONFLAME' selects built-in flame logic instead of a script file. The RE_DefineData
// calls store fAngle and iLifetime on the projectile while it is active during Create.
const char *const kFlame = "Proj_SetProperty('Position', 200, 100)\n"
                           "Proj_SetProperty('LogicScript', 'OVERRIDE_DRAGONFLAME')\n"
                           "RE_DefineData('fAngle', 'N', 0)\n"
                           "RE_DefineData('iLifetime', 'N', 3)";
} // namespace

TEST_F(Projectiles, FlameFliesAlongItsAngleAndBurnsOut)
{
    // With angle 0 the flame moves 5 along x per tick, and each tick lowers iLifetime by 1.
    RootProjectile *flame = Create(kFlame);
    const int32_t id = flame->GetID();
    EXPECT_TRUE(flame->HasNativeLogic());
    // The override leaves no logic script path behind.
    EXPECT_EQ(flame->GetLogicScript(), nullptr);
    world.Entities().Update();
    EXPECT_EQ(flame->Box().x, 205.0f);
    world.Entities().Update();
    EXPECT_EQ(flame->Box().x, 210.0f);
    world.Activate(flame);
    // RE_GetData reads from the active object, so the flame is activated just for the read.
    EXPECT_EQ(world.Eval("RE_GetData('iLifetime', 'N')"), "1");
    world.Activate(nullptr);
    // The third tick takes the lifetime below 1: gone in the same pass.
    world.Entities().Update();
    EXPECT_EQ(world.Entities().FindByID(id), nullptr);

    RootProjectile *down = Create("Proj_SetProperty('Position', 200, 100)\n"
                                  "Proj_SetProperty('LogicScript', 'OVERRIDE_DRAGONFLAME')\n"
                                  "RE_DefineData('fAngle', 'N', math.pi / 2)\n"
                                  "RE_DefineData('iLifetime', 'N', 30)");
    world.Entities().Update();
    // cos(pi/2) is not exactly 0 in floating point, so x is compared with a tolerance while y
    // moves the full 5.
    EXPECT_NEAR(down->Box().x, 200.0f, 1e-4);
    EXPECT_EQ(down->Box().y, 105.0f);
}

TEST_F(Projectiles, FlameDrawsTheSpriteFrameOfItsAge)
{
    std::unique_ptr<Bitmap> frames[6];
    auto *sprite = new TindleAnimation();
    sprite->SetFrameCount(6);
    for (int32_t i = 0; i < 6; i++)
    {
        frames[i] = std::make_unique<Bitmap>();
        sprite->SetFrame(i, frames[i].get());
    }
    // The flame looks its sprite up at this fixed path, so the animation must be registered there.
    world.Library().AddPath(ProjectileFlame::kSpritePath);
    world.Library().RegisterObject(ProjectileFlame::kSpritePath, sprite);

    RootProjectile *flame = Create(kFlame);
    float x = 0, y = 0;
    // Lifetime 3: frame trunc(57 / 11) = 5.
    EXPECT_EQ(flame->ChooseFrame(x, y), frames[5].get());
    EXPECT_EQ(std::vector<float>({x, y}), std::vector<float>({-9.0f, -19.0f}));
    world.Activate(flame);
    // With a lifetime of 50 the flame draws frame 0.
    world.Run("RE_SetData('iLifetime', 'N', 50)");
    world.Activate(nullptr);
    EXPECT_EQ(flame->ChooseFrame(x, y), frames[0].get());
}

TEST_F(Projectiles, ALogicScriptAfterTheFlameTakesOverItsLogic)
{
    const std::string logic = Logger("own");
    RootProjectile *flame = Create(std::string(kFlame) + "\nProj_SetProperty('LogicScript', '" + logic + "')");
    // Setting a real logic script after the override turns the built-in logic off.
    EXPECT_FALSE(flame->HasNativeLogic());
    world.Entities().Update();
    EXPECT_EQ(Events(), "own0@200;");
    // The script ran with code 0 and did not move the flame.
    EXPECT_EQ(flame->Box().x, 200.0f);
    // And the override can come back, replacing the script.
    world.Activate(flame);
    world.Run("Proj_SetProperty('LogicScript', 'OVERRIDE_DRAGONFLAME')");
    world.Activate(nullptr);
    ClearEvents();
    world.Entities().Update();
    // Back on the override, no script runs and the flame moves 5 again.
    EXPECT_EQ(Events(), "");
    EXPECT_EQ(flame->Box().x, 205.0f);
}

TEST_F(Projectiles, AFlameWithoutItsDataIsPutOutWithAMessage)
{
    RootProjectile *flame = Create("Proj_SetProperty('Position', 200, 100)\n"
                                   "Proj_SetProperty('LogicScript', 'OVERRIDE_DRAGONFLAME')\n"
                                   "RE_DefineData('fAngle', 'N', 0)");
    const int32_t id = flame->GetID();
    // Without iLifetime the flame reports and is removed in the same update pass.
    const std::string errors = CaptureStderrOf([&] { world.Entities().Update(); });
    EXPECT_THAT(errors, HasSubstr("OVERRIDE_DRAGONFLAME needs the numbers fAngle and iLifetime"));
    EXPECT_EQ(world.Entities().FindByID(id), nullptr);
}

// --- Choosing the frame ---------------------------------------------------------------

namespace
{
// Lives at namespace scope, so the pointer ChooseFixed returns stays valid.
Bitmap gChosen;
Bitmap *ChooseFixed(RootProjectile &, float &x, float &y)
{
    x = 7.0f;
    y = -2.0f;
    return &gChosen;
}
} // namespace

// Each step adds a higher-ranked source of the frame and checks that it now wins.
TEST_F(Projectiles, FramePrecedenceStaticThenChooserThenAnimationThenScript)
{
    Bitmap still, animated[2];
    auto *spin = new TindleAnimation();
    spin->SetFrameCount(2);
    spin->SetFrame(0, &animated[0]);
    spin->SetFrame(1, &animated[1]);
    world.Library().AddPath("Root/Animations/Test/Shots/Spin");
    world.Library().RegisterObject("Root/Animations/Test/Shots/Spin", spin);
    const std::string render = world.WriteScript(
        "Render.lua", "Proj_SetProperty('RenderFrame', 'Root/Animations/Test/Shots/Spin', 1, 3.7, 4.2)\n");

    RootProjectile *shot = Create("Proj_SetProperty('RenderScript', '" + render + "')");
    float x = 0, y = 0;
    // The render script chooses the frame and the offsets, truncated.
    EXPECT_EQ(shot->ChooseFrame(x, y), &animated[1]);
    EXPECT_EQ(std::vector<float>({x, y}), std::vector<float>({3.0f, 4.0f}));

    // Clearing the static frame the render script set lets the animation path take over.
    shot->SetStaticFrame(nullptr);
    shot->SetAnimationPath("Root/Animations/Test/Shots/Spin");
    shot->SetDrawingOffsets(-1.5f, 2.5f);
    EXPECT_EQ(shot->ChooseFrame(x, y), &animated[0]);
    EXPECT_EQ(std::vector<float>({x, y}), std::vector<float>({-1.0f, 2.0f}));
    // Each ChooseFrame advances the animation timer: frame 0, then frame 1, and the timer reads 2.
    EXPECT_EQ(shot->ChooseFrame(x, y), &animated[1]);
    EXPECT_EQ(shot->GetAnimationTimer(), 2);

    // A native chooser outranks the animation path and supplies its own offsets.
    shot->SetNativeFrame(ChooseFixed);
    EXPECT_EQ(shot->ChooseFrame(x, y), &gChosen);
    EXPECT_EQ(std::vector<float>({x, y}), std::vector<float>({7.0f, -2.0f}));

    shot->SetStaticFrame(&still);
    EXPECT_EQ(shot->ChooseFrame(x, y), &still);
    // The static frame wins over everything else and brings back the offsets set by
    // SetDrawingOffsets, (-1, 2), not the chooser's.
    EXPECT_EQ(std::vector<float>({x, y}), std::vector<float>({-1.0f, 2.0f}));
}

TEST_F(Projectiles, AMissingAnimationIsReportedEveryRenderUnlessSilenced)
{
    RootProjectile *shot = Create("Proj_SetProperty('AnimationLibraryPath', 'Root/Animations/Test/Shots/Gone')");
    const char *message = "RootProjectile::GetProjectileAnimationFrame: Error, no Animation matched the library path "
                          "Root/Animations/Test/Shots/Gone.\n";
    float x, y;
    // Two rounds show the missing animation is reported on every call, not only the first.
    for (int i = 0; i < 2; i++)
    {
        Bitmap *frame = nullptr;
        EXPECT_THAT(CaptureStderrOf([&] { frame = shot->ChooseFrame(x, y); }), HasSubstr(message));
        EXPECT_EQ(frame, nullptr);
    }
    world.Activate(shot);
    // This setter acts on the active object, so the shot is activated around the call.
    world.Run("Proj_SetProperty('IgnoreNoAnimationError')");
    world.Activate(nullptr);
    EXPECT_THAT(CaptureStderrOf([&] { shot->ChooseFrame(x, y); }), testing::Not(HasSubstr(message)));
}
