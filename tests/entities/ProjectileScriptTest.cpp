// The Proj_* family: creation, the property tables with their exact names and
// counts, the getters, and the failure reports.
#include "EntityTestSupport.h"
#include "entities/RootProjectile.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "support/CallCaseName.h"

#include <cstring>
#include <functional>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
constexpr const char *kAnimationPath = "Root/Animations/Test/Shots/Spark";

class ProjScript : public testing::Test
{
  protected:
    // Each test gets a fresh world with the three-frame animation already registered, so
    // RenderFrame calls can name a path that resolves.
    ProjScript()
    {
        // An animation whose frames are blank bitmaps: enough to be chosen, never drawn.
        for (auto &frame : frames)
            frame = std::make_unique<Bitmap>();
        // The animation is allocated here and handed to the library; the fixture never deletes it.
        auto *spark = new TindleAnimation();
        // There are three frames, indices 0 to 2. A RenderFrame index of 3 later falls outside
        // them and chooses no frame.
        spark->SetFrameCount(3);
        for (int32_t i = 0; i < 3; i++)
            spark->SetFrame(i, frames[i].get());
        world.Library().AddPath(kAnimationPath);
        world.Library().RegisterObject(kAnimationPath, spark);
    }

    // Creates a projectile, runs the setup calls on it and closes the block.
    RootProjectile *Create(const std::string &setup = "", std::string *errors = nullptr)
    {
        // Proj_Create leaves the new projectile pushed as the active object, so the setup calls
        // act on it and the closing DL_PopActiveObject balances that push. When `errors` is given,
        // the output is handed back instead of being required to be empty, so a test can inspect
        // expected failure reports.
        const std::string text = world.Run("Proj_Create('Test')\n" + setup + "\nDL_PopActiveObject()");
        if (errors)
            *errors = text;
        else
            EXPECT_EQ(text, "");
        // The newest ID is the entity just created. dynamic_cast gives null if that entity is not
        // a RootProjectile, and the tests assert on that null before they use the pointer.
        return dynamic_cast<RootProjectile *>(world.Entities().FindByID(world.Entities().GetLastID()));
    }

    // Runs calls with the projectile active and returns what they wrote.
    std::string RunOn(RootProjectile *shot, const std::string &calls)
    {
        // Proj_* calls act on whatever is active. Tests call world.Activate(nullptr) afterwards,
        // so no projectile stays active into the next case.
        world.Activate(shot);
        return world.Run(calls);
    }

    // `frames` is declared before `world`, so members are destroyed in reverse order: the world,
    // whose library holds the animation pointing at these bitmaps, goes first, and the bitmaps go
    // after it.
    std::unique_ptr<Bitmap> frames[3];
    EntityWorld world;
};
} // namespace

TEST_F(ProjScript, CreateRegistersANamedProjectileAndLeavesItActive)
{
    EXPECT_EQ(world.Run("Proj_Create('Ember')"), "");
    RootEntity *shot = world.Entities().FindByID(world.Entities().GetLastID());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetType(), 200);
    EXPECT_STREQ(shot->GetName(), "Ember");
    // The entity is filed under "PROJ|<name>|<id>". A projectile named Ember with ID 7 is found as
    // "PROJ|Ember|7", so two projectiles with one name still get distinct keys.
    EXPECT_EQ(world.Entities().FindByName(("PROJ|Ember|" + std::to_string(shot->GetID())).c_str()), shot);
    EXPECT_EQ(world.Library().GetActiveObject(), shot);
    // Depth 1 is the single push made by Proj_Create; the pop just below takes it back to no
    // active object.
    EXPECT_EQ(world.Library().GetStackDepth(), 1);
    EXPECT_EQ(world.Run("DL_PopActiveObject()"), "");
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
}

// A failing Proj_Create still pushes an entry, null in these cases, so the script's trailing pop
// restores the object that was active before.
TEST_F(ProjScript, CreateWithAWrongCountStillPushesSoThePopBalances)
{
    RootEntity previous;
    world.Activate(&previous);
    for (const char *call : {"Proj_Create()", "Proj_Create('A', 'B')", "Proj_Create(nil)"})
    {
        EXPECT_EQ(world.Run(call), "Proj_Create: Failed, invalid argument list\n") << call;
        // Null is active straight after the failed call: the pushed entry is empty, not the
        // previous object.
        EXPECT_EQ(world.Library().GetActiveObject(), nullptr) << call;
        world.Run("DL_PopActiveObject()");
        EXPECT_EQ(world.Library().GetActiveObject(), &previous) << call;
    }
    // The count is unchanged at one, so none of the malformed calls registered an entity.
    EXPECT_EQ(world.Entities().GetEntityCount(), 1);
    // `previous` lives on the stack, so it must not stay active once the test ends.
    world.Activate(nullptr);
}

TEST_F(ProjScript, DefaultsOfANewProjectile)
{
    RootProjectile *shot = Create();
    ASSERT_NE(shot, nullptr);
    const HitboxRect &box = shot->Box();
    EXPECT_EQ(std::vector<float>({box.left, box.top, box.right, box.bottom, box.x, box.y}),
              std::vector<float>(6, 0.0f));
    // A new projectile ignores clips by default. The RunMove test relies on this for its ghost,
    // which sets nothing and passes through the wall.
    EXPECT_TRUE(shot->IsIgnoringClips());
    EXPECT_FALSE(shot->IsBusterShot());
    EXPECT_EQ(shot->GetTargetFlags(), 0);
    EXPECT_EQ(shot->GetHitboxIndex(), -1);
    EXPECT_FALSE(shot->HasOwner());
    EXPECT_EQ(shot->GetAge(), 0);
}

namespace
{
// Every settable property with its exact name and count, and what it changes.
struct SetCase
{
    // The property name in single quotes, followed by its values. It is pasted between
    // "Proj_SetProperty(" and ")".
    const char *call;
    // Returns true when the call left its mark on the projectile.
    std::function<bool(RootProjectile &)> took;
};

// Some entries check more than they seem to. Speeds needs a third value, yet the speed along z
// stays 0 after 99 is given. RenderFrame truncates its offsets, so 2.9 and -3.9 become 2 and -3.
// ResetAnimationTimer is shown working because each case first sets the timer to 9.
// IgnoreNoAnimationError has no getter here, so only its name and count are checked.
const SetCase kSetCases[] = {
    {"'TargetFlags', 3", [](RootProjectile &p) { return p.GetTargetFlags() == 3; }},
    {"'IgnoreDamage', true", [](RootProjectile &p) { return p.IsIgnoringDamage(); }},
    {"'Damage', 7", [](RootProjectile &p) { return p.GetDamage() == 7; }},
    {"'IsBuster', true", [](RootProjectile &p) { return p.IsBusterShot(); }},
    {"'BusterTarget', true, 'Hit.lua'",
     [](RootProjectile &p) { return p.IsBusterTarget() && std::string(p.GetBusterHitScript()) == "Hit.lua"; }},
    {"'BusterBlocker', true", [](RootProjectile &p) { return p.IsBusterBlocker(); }},
    {"'IgnoreClips', false", [](RootProjectile &p) { return !p.IsIgnoringClips(); }},
    {"'Position', 12, 34", [](RootProjectile &p) { return p.Box().x == 12.0f && p.Box().y == 34.0f; }},
    {"'Dimensions', -1, -2, 3, 4", [](RootProjectile &p) { return p.Box().left == -1.0f && p.Box().bottom == 4.0f; }},
    {"'Speeds', 1.5, -2, 99",
     [](RootProjectile &p) { return p.GetSpeedX() == 1.5f && p.GetSpeedY() == -2.0f && p.GetSpeedZ() == 0.0f; }},
    {"'LogicScript', 'Logic.lua'", [](RootProjectile &p) { return std::string(p.GetLogicScript()) == "Logic.lua"; }},
    {"'RenderScript', 'R.lua'",
     [](RootProjectile &p) { return std::string(p.GetEventScript(ProjectileEvent::Render)) == "R.lua"; }},
    {"'BlockScript', 'B.lua'",
     [](RootProjectile &p) { return std::string(p.GetEventScript(ProjectileEvent::Blocked)) == "B.lua"; }},
    {"'ImpactScript', 'I.lua'",
     [](RootProjectile &p) { return std::string(p.GetEventScript(ProjectileEvent::Impact)) == "I.lua"; }},
    {"'DestructScript', 'D.lua'",
     [](RootProjectile &p) { return std::string(p.GetEventScript(ProjectileEvent::Destruct)) == "D.lua"; }},
    {"'ResetScript', 'Z.lua'",
     [](RootProjectile &p) { return std::string(p.GetEventScript(ProjectileEvent::Reset)) == "Z.lua"; }},
    {"'RenderFrame', 'Root/Animations/Test/Shots/Spark', 1, 2.9, -3.9", [](RootProjectile &p)
     { return p.GetStaticFrame() != nullptr && p.GetDrawingOffsetX() == 2.0f && p.GetDrawingOffsetY() == -3.0f; }},
    {"'FlipFlag', 3", [](RootProjectile &p) { return p.GetFlip() == 3; }},
    {"'AnimationDrawingOffsets', 2.5, -4.5",
     [](RootProjectile &p) { return p.GetDrawingOffsetX() == 2.5f && p.GetDrawingOffsetY() == -4.5f; }},
    {"'AnimationLibraryPath', 'Root/A/B/C/D'",
     [](RootProjectile &p) { return std::string(p.GetAnimationPath()) == "Root/A/B/C/D"; }},
    {"'SelfDestruct', true", [](RootProjectile &p) { return p.GetDestruct(); }},
    {"'InvincibleTimer', true, 40", [](RootProjectile &p) { return p.IsInvincible() && p.GetInvincibleTimer() == 40; }},
    {"'BlockAutoOffscreenDestruction', true", [](RootProjectile &p) { return p.IsKeptOnScreenExit(); }},
    {"'ResetAnimationTimer'", [](RootProjectile &p) { return p.GetAnimationTimer() == 0; }},
    {"'IsReflecting', true", [](RootProjectile &p) { return p.IsReflecting(); }},
    {"'IgnoreNoAnimationError'", [](RootProjectile &) { return true; }},
    {"'IsObstacle', true", [](RootProjectile &p) { return p.IsObstacle(); }},
    {"'Rotation', 45", [](RootProjectile &p) { return p.GetRotation() == 45.0f; }},
    {"'ShowUnderlay', 0.5, 0.25, 1", [](RootProjectile &p) { return p.HasUnderlay(); }},
    {"'ImmuneToInterception', true", [](RootProjectile &p) { return p.IsImmuneToInterception(); }},
};

// Gives commas plus one, where the quoted property name counts as an argument. "'Position', 12,
// 34" has two commas, giving 3. A comma inside a quoted value would also count, and no table entry
// has one.
int ArgumentCount(const char *call)
{
    int count = 1;
    for (const char *c = call; *c; c++)
        count += *c == ',';
    return count;
}

// Takes the text between the opening quote at call[0] and the next quote. "'Damage', 7" gives
// "Damage". It relies on every call starting with a quote.
std::string PropertyName(const char *call)
{
    const char *end = std::strchr(call + 1, '\'');
    return std::string(call + 1, end);
}
} // namespace

TEST_F(ProjScript, EverySetPropertyTakesItsExactNameAndCount)
{
    for (const SetCase &c : kSetCases)
    {
        // A fresh projectile for every case keeps an earlier case's setting from satisfying a
        // later predicate.
        RootProjectile *shot = Create();
        // A nonzero timer makes ResetAnimationTimer's return to 0 observable.
        shot->SetAnimationTimer(9);
        EXPECT_EQ(RunOn(shot, std::string("Proj_SetProperty(") + c.call + ")"), "") << c.call;
        EXPECT_TRUE(c.took(*shot)) << c.call;

        // One value more is another property, which does not exist.
        const std::string name = PropertyName(c.call);
        // Appending ", 0" gives count + 1 arguments. "'Damage', 7" then fails as "cannot resolve
        // Damage with 3 args."
        const int count = ArgumentCount(c.call);
        EXPECT_EQ(RunOn(shot, std::string("Proj_SetProperty(") + c.call + ", 0)"),
                  "Proj_SetProperty: Failed, cannot resolve " + name + " with " + std::to_string(count + 1) +
                      " args.\n")
            << c.call;
        world.Activate(nullptr);
    }
}

TEST_F(ProjScript, NamesAreExactAndSpeedsNeedsItsThirdValue)
{
    RootProjectile *shot = Create();
    // Names must match exactly, including case and trailing spaces. The reported count includes
    // the name, so Speeds with two values is reported as 3 args. A nil name is printed as
    // "(null)", and an empty call fails before any name lookup.
    const struct
    {
        const char *call;
        const char *report;
    } cases[] = {
        {"Proj_SetProperty('Speeds', 1, 2)", "Proj_SetProperty: Failed, cannot resolve Speeds with 3 args.\n"},
        {"Proj_SetProperty('speeds', 1, 2, 0)", "Proj_SetProperty: Failed, cannot resolve speeds with 4 args.\n"},
        {"Proj_SetProperty('Damage ', 1)", "Proj_SetProperty: Failed, cannot resolve Damage  with 2 args.\n"},
        {"Proj_SetProperty(nil, 1)", "Proj_SetProperty: Failed, cannot resolve (null) with 2 args.\n"},
        {"Proj_SetProperty()", "Proj_SetProperty: Failed, invalid argument list\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RunOn(shot, c.call), c.report) << c.call;
    // None of the failing calls above changed the speed or the damage.
    EXPECT_EQ(shot->GetSpeedX(), 0.0f);
    EXPECT_EQ(shot->GetDamage(), 0);
    EXPECT_EQ(RunOn(shot, "Proj_SetProperty('Speeds', 1, 2, 0)"), "");
    EXPECT_EQ(shot->GetSpeedX(), 1.0f);
}

TEST_F(ProjScript, RenderFrameWithAMissingAnimationReportsAndChangesNothing)
{
    // Index 2 chooses frames[2], so frame indices start at 0. The offsets 4 and 5 are kept for the
    // check below.
    RootProjectile *shot = Create("Proj_SetProperty('RenderFrame', 'Root/Animations/Test/Shots/Spark', 2, 4, 5)");
    Bitmap *before = shot->GetStaticFrame();
    ASSERT_EQ(before, frames[2].get());
    const std::string errors =
        RunOn(shot, "Proj_SetProperty('RenderFrame', 'Root/Animations/Test/Shots/None', 0, 9, 9)");
    EXPECT_THAT(errors, HasSubstr("RootProject:  SetFrame - Error, no Animation Root/Animations/Test/Shots/None\n"));
    // A failed lookup leaves both the chosen frame and the earlier offset of 4 in place.
    EXPECT_EQ(shot->GetStaticFrame(), before);
    EXPECT_EQ(shot->GetDrawingOffsetX(), 4.0f);
    // A frame index past the animation chooses no frame.
    EXPECT_EQ(RunOn(shot, "Proj_SetProperty('RenderFrame', 'Root/Animations/Test/Shots/Spark', 3, 0, 0)"), "");
    // An index past the last frame clears the frame silently: the call wrote nothing.
    EXPECT_EQ(shot->GetStaticFrame(), nullptr);
}

TEST_F(ProjScript, PositionCenterAndSizeFollowTheBoxOffsets)
{
    RootProjectile *shot = Create("Proj_SetProperty('Dimensions', -4, -4, 4, 4)\n"
                                  "Proj_SetProperty('Position', 100, 50)");
    // The box edges are the position plus the offsets: (100, 50) with (-4, -4, 4, 4) gives (96,
    // 46) - (104, 54). Center and Position both answer 100,50, and WidthAndHeight answers right
    // minus left and bottom minus top, 8,8.
    const HitboxRect &box = shot->Box();
    EXPECT_EQ(std::vector<float>({box.left, box.top, box.right, box.bottom}),
              std::vector<float>({96.0f, 46.0f, 104.0f, 54.0f}));
    world.Activate(shot);
    EXPECT_EQ(world.Eval("table.concat({Proj_GetProperty('Center')}, ',')"), "100,50");
    EXPECT_EQ(world.Eval("table.concat({Proj_GetProperty('Position')}, ',')"), "100,50");
    EXPECT_EQ(world.Eval("table.concat({Proj_GetProperty('WidthAndHeight')}, ',')"), "8,8");
    // Offsets set after the position move the box too.
    EXPECT_EQ(RunOn(shot, "Proj_SetProperty('Dimensions', 0, 0, 10, 20)"), "");
    // The new offsets are applied to the stored position: (100, 50) plus (0, 0, 10, 20) gives
    // (100, 50) - (110, 70).
    EXPECT_EQ(std::vector<float>({box.left, box.top, box.right, box.bottom}),
              std::vector<float>({100.0f, 50.0f, 110.0f, 70.0f}));
    float x, y, z;
    shot->GetPosition(x, y, z);
    // No z was ever set, so it stays 0.
    EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({100.0f, 50.0f, 0.0f}));
    world.Activate(nullptr);
}

TEST_F(ProjScript, GettersAnswerAndFailWithNil)
{
    RootProjectile *shot = Create("Proj_SetProperty('Speeds', 2, -3, 0)\nProj_SetProperty('IsReflecting', true)");
    world.Activate(shot);
    EXPECT_EQ(world.Eval("table.concat({Proj_GetProperty('Speeds')}, ',')"), "2,-3,0");
    EXPECT_EQ(world.Eval("Proj_GetProperty('IsReflecting')"), "true");
    EXPECT_EQ(world.Eval("Proj_GetProperty('IgnoreClips')"), "true");
    // A side index outside the known sides answers false rather than failing.
    EXPECT_EQ(world.Eval("Proj_GetProperty('IsSideBlocked', 5)"), "false");
    EXPECT_EQ(world.Eval("Proj_GetProperty('IsSideBlocked', -1)"), "false");

    const struct
    {
        const char *call;
        const char *report;
    } failures[] = {
        {"Proj_GetProperty('IsSideBlocked')", "Proj_GetProperty: Failed, cannot resolve IsSideBlocked with 1 args.\n"},
        {"Proj_GetProperty('Position', 1)", "Proj_GetProperty: Failed, cannot resolve Position with 2 args.\n"},
        {"Proj_GetProperty()", "Proj_GetProperty: Failed, invalid argument list\n"},
    };
    for (const auto &f : failures)
    {
        // Each failing call is run twice in one chunk, once inside select('#', ...) and once
        // inside tostring. It prints its report both times. It returns exactly one value, nil, so
        // `result` becomes "1nil".
        EXPECT_EQ(world.Run(std::string("result = select('#', ") + f.call + ") .. tostring(" + f.call + ")"),
                  std::string(f.report) + f.report)
            << f.call;
        // Reads the global through the Lua C API; the pop below leaves the stack as it was.
        lua_getglobal(world.State(), "result");
        EXPECT_STREQ(lua_tostring(world.State(), -1), "1nil") << f.call;
        lua_pop(world.State(), 1);
    }
    world.Activate(nullptr);
}

TEST_F(ProjScript, HitLastTickComparesWithTheHeroinesLastHit)
{
    RootProjectile *shot = Create();
    RootProjectile *other = Create();
    world.Activate(shot);
    // HitLastTick is true only when this value equals the active projectile's ID. Another
    // projectile's ID, or 0, gives false.
    SetPlayerLastHitID(shot->GetID());
    EXPECT_EQ(world.Eval("Proj_GetProperty('HitLastTick')"), "true");
    SetPlayerLastHitID(other->GetID());
    EXPECT_EQ(world.Eval("Proj_GetProperty('HitLastTick')"), "false");
    SetPlayerLastHitID(0);
    EXPECT_EQ(world.Eval("Proj_GetProperty('HitLastTick')"), "false");
    world.Activate(nullptr);
}

namespace
{
struct WrongObjectCase
{
    const char *call;
    const char *report;
};

// The wrong-object cases run with the ProjScript world, one instance per table row.
class ProjWrongObject : public ProjScript, public testing::WithParamInterface<WrongObjectCase>
{
};

// The last two rows show the argument count is checked before the active object. Proj_RunMove(1,
// 2) reports an invalid list even when nothing fitting is active.
const WrongObjectCase kWrongObject[] = {
    {"Proj_SetProperty('Damage', 1)", "Proj_SetProperty: Failed, rActiveObject was wrong type, or NULL.\n"},
    {"Proj_GetProperty('Position')", "Proj_GetProperty: Failed, rActiveObject was wrong type, or NULL.\n"},
    {"Proj_RunMove(1, 2, 0)", "Proj_RunMove: Failed, rActiveObject was wrong type, or NULL.\n"},
    {"Proj_RunWallCrawl(3)", "Proj_RunWallCrawl: Failed, rActiveObject was wrong type, or NULL.\n"},
    {"Proj_RunMove(1, 2)", "Proj_RunMove: Failed, invalid argument list\n"},
    {"Proj_RunWallCrawl()", "Proj_RunWallCrawl: Failed, invalid argument list\n"},
};
} // namespace

TEST_P(ProjWrongObject, IsReportedForNoneAndForAnEntityOutsideTheRange)
{
    RootEntity plain;
    // The casts give the initializer list one element type. The plain RootEntity stands for an
    // active object that is not a projectile.
    for (RootObject *active : {static_cast<RootObject *>(nullptr), static_cast<RootObject *>(&plain)})
    {
        world.Activate(active);
        EXPECT_EQ(world.Run(GetParam().call), GetParam().report);
    }
    world.Activate(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Calls, ProjWrongObject, testing::ValuesIn(kWrongObject), CallCaseName<WrongObjectCase>);

TEST_F(ProjScript, RunMoveIgnoresTheLevelOnlyWhenIgnoringClips)
{
    // A wall from x = 50 on.
    ScopedLevel level(200, 200, [](int32_t x, int32_t) { return x >= 50; });
    // The box is (20, 20) - (30, 30) and clips are turned on, so this projectile collides with the
    // level.
    RootProjectile *crawler = Create("Proj_SetProperty('Dimensions', 0, 0, 10, 10)\n"
                                     "Proj_SetProperty('Position', 20, 20)\n"
                                     "Proj_SetProperty('IgnoreClips', false)");
    // Asked to move 40, it advances only 20 before its box meets the wall starting at x = 50.
    EXPECT_EQ(RunOn(crawler, "Proj_RunMove(40, 0, 0)"), "");
    // The box stops against the wall, its last column at x = 49.
    EXPECT_EQ(crawler->Box().right, 50.0f);
    EXPECT_EQ(crawler->Box().x, 40.0f);
    EXPECT_EQ(crawler->Box().left, crawler->Box().x);
    // After the rightward stop, side 2 reports blocked and side 0 does not.
    EXPECT_EQ(world.Eval("Proj_GetProperty('IsSideBlocked', 2)"), "true");
    EXPECT_EQ(world.Eval("Proj_GetProperty('IsSideBlocked', 0)"), "false");

    // The ghost keeps the default IgnoreClips of true, so the full move of 40, 5 takes it into the
    // wall: x 60, y 65, right edge 70.
    RootProjectile *ghost = Create("Proj_SetProperty('Dimensions', 0, 0, 10, 10)\n"
                                   "Proj_SetProperty('Position', 20, 60)");
    EXPECT_EQ(RunOn(ghost, "Proj_RunMove(40, 5, 0)"), "");
    EXPECT_EQ(std::vector<float>({ghost->Box().x, ghost->Box().y, ghost->Box().right}),
              std::vector<float>({60.0f, 65.0f, 70.0f}));
    // Nothing of the call's switch is left over for the next mover.
    EXPECT_FALSE(gMovementSwitches.allowAirWalk);
    world.Activate(nullptr);
}
