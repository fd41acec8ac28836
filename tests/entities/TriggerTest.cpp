// Zone and proxy triggers and their script calls.
#include "EntityTestSupport.h"
#include "entities/ProxyTrigger.h"
#include "entities/ZoneTrigger.h"
#include "player/PlayerPony.h"
#include "support/CallCaseName.h"

#include <gmock/gmock.h>

namespace
{
// Moves the heroine's box to a 10 x 10 square at (x, y).
void PlaceHeroine(EntityWorld &world, float x, float y)
{
    // Writes through the reference into the heroine's own box, so the trigger's next Update sees
    // the move; with the 10-pixel size, x = 140 gives left 140 and right 150, inside the second
    // rectangle.
    HitboxRect &box = world.Entities().GetPlayer()->Box();
    box.left = x;
    box.top = y;
    box.right = x + 10.0f;
    box.bottom = y + 10.0f;
}

// A trigger with two rectangles whose script counts its runs and notes its
// argument and the active object's type code.
ZoneTrigger *TwoRectangleTrigger(EntityWorld &world, bool noRefire)
{
    // The global runs starts as nil, so the first run sets it to 1; the tests read runs, argument
    // and activeType back through Eval.
    const std::string script = world.WriteScript(
        "count.lua",
        "runs = (runs or 0) + 1\nargument = LM_GetScriptArgument(0)\nactiveType = DL_GetActiveObjectType()\n");
    // Created with new and handed to Register under "Door Bell"; no test here deletes it.
    auto *trigger = new ZoneTrigger();
    world.Entities().Register("Door Bell", trigger);
    // Two rectangles 50 wide with a 50-pixel gap, both spanning y 0 to 50: x 0..50 and x 100..150.
    trigger->SetHitboxCount(2);
    trigger->SetTriggerRect(0, 0.0f, 0.0f, 50.0f, 50.0f);
    trigger->SetTriggerRect(1, 100.0f, 0.0f, 150.0f, 50.0f);
    // The 7 is the call data, which the script sees as LM_GetScriptArgument(0).
    trigger->SetScript(script.c_str(), 7);
    trigger->SetNoRefire(noRefire);
    return trigger;
}

// One heroine position, with the totals expected after it for each refire mode.
struct Visit
{
    float x, y;
    // Running totals, not per step: with refire each tick of contact adds one (1, 2, 2, 3, 4),
    // without it only entering a rectangle does (1, 1, 1, 2, 2).
    int runsWithRefire, runsWithoutRefire;
    // Index of the last touched rectangle; it stays 0 at x = 70, where she touches neither.
    int activeHitbox;
};

// In the first rectangle twice, away, touching the second one's left edge, in it again.
const Visit kVisits[] = {
    {20, 20, 1, 1, 0}, {25, 20, 2, 1, 0}, {70, 20, 2, 1, 0}, {140, 20, 3, 2, 1}, {120, 20, 4, 2, 1},
};
} // namespace

// Both modes walk the same kVisits and differ only in which running total they expect.
TEST(ZoneTrigger, RunsEveryTickOfContactOrOncePerVisitWithNoRefire)
{
    for (bool noRefire : {false, true})
    {
        // A fresh world per mode, so runs starts again from nil and the first trigger's
        // registration does not carry over.
        EntityWorld world;
        ZoneTrigger *trigger = TwoRectangleTrigger(world, noRefire);
        auto *caller = new RootEntity();
        world.Entities().Register("Caller", caller);
        // With Caller active beforehand, the checks after the loop show that each run made the
        // trigger active (activeType 400) and then put Caller back.
        world.Activate(caller);
        // Before any Update no rectangle has been touched, which reads as -1.
        EXPECT_EQ(trigger->GetActiveHitbox(), -1);
        for (const Visit &visit : kVisits)
        {
            PlaceHeroine(world, visit.x, visit.y);
            trigger->Update();
            SCOPED_TRACE(testing::Message() << "noRefire " << noRefire << " at " << visit.x);
            EXPECT_EQ(world.Eval("runs"), std::to_string(noRefire ? visit.runsWithoutRefire : visit.runsWithRefire));
            // The last touched rectangle is kept while she is away.
            EXPECT_EQ(trigger->GetActiveHitbox(), visit.activeHitbox);
        }
        // Eval returns strings, so the call data is compared as "7" after tonumber.
        EXPECT_EQ(world.Eval("tonumber(argument)"), "7");
        EXPECT_EQ(world.Eval("activeType"), "400");
        EXPECT_EQ(world.Library().GetActiveObject(), caller);
        // Depth 0 shows each run's push onto the active-object stack was popped again.
        EXPECT_EQ(world.Library().GetStackDepth(), 0);
    }
}

// Edges count as overlap once coordinates are truncated to integers, so a fraction past an edge
// still touches.
TEST(ZoneTrigger, BoxesThatOnlyTouchAnEdgeAfterTruncationOverlap)
{
    EntityWorld world;
    ZoneTrigger *trigger = TwoRectangleTrigger(world, false);
    // Her box spans x 50.9..60.9, overlapping the first rectangle's x range, but y 60..70 is below
    // its bottom at 50.
    PlaceHeroine(world, 50.9f, 60.0f); // below the first rectangle
    trigger->Update();
    EXPECT_EQ(world.Eval("runs"), "nil");
    PlaceHeroine(world, 50.9f, 50.5f); // top 50.5 truncates to the bottom edge 50
    trigger->Update();
    EXPECT_EQ(world.Eval("runs"), "1");
    // Box x 89.5..99.5: past the first rectangle's right edge 50, and truncated to 99 it stops
    // short of the second's left edge.
    PlaceHeroine(world, 89.5f, 0.0f); // right 99.5 truncates to 99, short of 100
    trigger->Update();
    EXPECT_EQ(world.Eval("runs"), "1");
}

TEST(ZoneTrigger, WithoutAScriptNothingHappensAndRectanglesAreKeptInRange)
{
    EntityWorld world;
    // A stack object that is never registered with the world's entity manager.
    ZoneTrigger trigger;
    EXPECT_EQ(trigger.GetType(), 400);
    trigger.SetHitboxCount(1);
    trigger.SetTriggerRect(0, 0, 0, 50, 50);
    PlaceHeroine(world, 10, 10);
    trigger.Update();
    // The active hitbox is only noted on a run, so without a script it stays -1 even while she is
    // inside.
    EXPECT_EQ(trigger.GetActiveHitbox(), -1) << "no script: not even the touch is noted";

    // With a count of 1, index 1 and index -1 are out of range, and both writes are ignored.
    trigger.SetTriggerRect(1, 1, 2, 3, 4);
    trigger.SetTriggerRect(-1, 1, 2, 3, 4);
    EXPECT_EQ(trigger.GetTriggerRect(0).right, 50.0f);
    // Reading an index past the count gives a zero rectangle.
    EXPECT_EQ(trigger.GetTriggerRect(1).right, 0.0f);
    // A negative count is accepted and stored as 0.
    EXPECT_TRUE(trigger.SetHitboxCount(-3));
    EXPECT_EQ(trigger.GetHitboxCount(), 0);
    // Above the limit the call returns false and the count keeps its old value.
    EXPECT_FALSE(trigger.SetHitboxCount(2000000000)) << "refused, not allocated";
    EXPECT_EQ(trigger.GetHitboxCount(), 0);
}

TEST(ZoneTriggerScript, ConfiguresAndReadsTheActiveTrigger)
{
    EntityWorld world;
    // Index 2 is out of range for two hitboxes and is ignored; index 99 reads back as four zeros;
    // the slot is -1 because nothing has been updated.
    EXPECT_EQ(world.Run("ZTrigger_Create('Bell')\n"
                        "ZTrigger_SetProperty('HitboxesTotal', 2)\n"
                        "ZTrigger_SetProperty('Hitbox', 0, 1, 2, 3, 4)\n"
                        "ZTrigger_SetProperty('Hitbox', 1, 10, 20, 30.5, 40)\n"
                        "ZTrigger_SetProperty('Hitbox', 2, 9, 9, 9, 9)\n"
                        "ZTrigger_SetProperty('CallData', 'Bell.lua', 12)\n"
                        "ZTrigger_SetProperty('NoRefire', true)\n"
                        "a, b, c, d = ZTrigger_GetProperty('GetDimensionsOfHitbox', 1)\n"
                        "w, x, y, z = ZTrigger_GetProperty('GetDimensionsOfHitbox', 99)\n"
                        "slot = ZTrigger_GetProperty('GetActiveHitboxSlot')"),
              "");
    auto *trigger = dynamic_cast<ZoneTrigger *>(world.Entities().FindByName("Bell"));
    ASSERT_NE(trigger, nullptr);
    // ZTrigger_Create leaves the new trigger active, which is what lets the SetProperty calls that
    // follow find it.
    EXPECT_EQ(world.Library().GetActiveObject(), trigger);
    EXPECT_STREQ(trigger->GetName(), "Bell");
    EXPECT_EQ(trigger->GetHitboxCount(), 2);
    EXPECT_STREQ(trigger->GetScript(), "Bell.lua");
    EXPECT_EQ(trigger->GetCallData(), 12);
    EXPECT_TRUE(trigger->IsNoRefire());
    EXPECT_EQ(world.Eval("a .. ' ' .. b .. ' ' .. c .. ' ' .. d"), "10 20 30.5 40");
    EXPECT_EQ(world.Eval("w .. ' ' .. x .. ' ' .. y .. ' ' .. z"), "0 0 0 0");
    EXPECT_EQ(world.Eval("slot"), "-1");

    // CallData with only a file name sets the call data to -1, and a total of -1 is stored as 0.
    world.Run("ZTrigger_SetProperty('CallData', 'Other.lua') ZTrigger_SetProperty('HitboxesTotal', -1)");
    EXPECT_STREQ(trigger->GetScript(), "Other.lua");
    EXPECT_EQ(trigger->GetCallData(), -1);
    EXPECT_EQ(trigger->GetHitboxCount(), 0);
    world.Run("DL_PopActiveObject()");
    // Nothing was active before the create, so the pop leaves no active object at all.
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    EXPECT_EQ(world.Library().GetStackDepth(), 0);
}

TEST(ProxyTrigger, ActsWhenEnabledAndTheConditionHolds)
{
    // Used on its own, with no world around it.
    ProxyTrigger trigger;
    EXPECT_EQ(trigger.GetType(), 401);
    int actions = 0;
    bool condition = false;
    trigger.SetAction([&](ProxyTrigger &) { actions++; });
    // A new trigger is disabled, so its action does not run.
    trigger.Update();
    EXPECT_EQ(actions, 0) << "not enabled";
    trigger.SetTriggerEnabled(true);
    trigger.Update();
    // Enabled with no condition set, the action runs on every Update.
    EXPECT_EQ(actions, 1) << "no condition counts as true";
    trigger.SetCondition([&](ProxyTrigger &) { return condition; });
    trigger.Update();
    EXPECT_EQ(actions, 1);
    condition = true;
    trigger.Update();
    EXPECT_EQ(actions, 2);

    int drawings = 0;
    // Setting the routine calls it once right away; every Render calls it once more.
    trigger.SetRenderRoutine([&](ProxyTrigger &) { drawings++; });
    EXPECT_EQ(drawings, 1) << "a new render routine runs once at once";
    trigger.Render();
    EXPECT_EQ(drawings, 2);
}

TEST(ProxyTriggerScript, SetsTheBoxOfTheActiveProxyTrigger)
{
    EntityWorld world;
    // The four numbers are left, top, right and bottom; 3.5 keeps its fraction.
    EXPECT_EQ(world.Run("PTrigger_Create('Box') PTrigger_SetProperty('Hitbox', 1, 2, 3.5, 4)"), "");
    auto *trigger = dynamic_cast<ProxyTrigger *>(world.Entities().FindByName("Box"));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(world.Library().GetActiveObject(), trigger);
    EXPECT_EQ(std::vector<float>({trigger->GetTriggerLeft(), trigger->GetTriggerTop(), trigger->GetTriggerRight(),
                                  trigger->GetTriggerBottom()}),
              std::vector<float>({1.0f, 2.0f, 3.5f, 4.0f}));
    // Creating from script does not enable the trigger.
    EXPECT_FALSE(trigger->IsTriggerEnabled());
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(world.Library().GetStackDepth(), 0);
}

namespace
{
// One misuse: a setup script, then one call whose error output is checked.
struct MisuseCase
{
    const char *setup; // run first, output ignored
    // Run after setup, in the same world, so it sees whatever setup made active.
    const char *call;
    // Compared exactly with what Run returns, so spacing and the trailing newline must match.
    const char *stderrText;
};

// Counts in the messages include the property name: 'Hitbox', 1, 2, 3 is 4 args. A total of 5000
// exceeds the 4096 limit.
const MisuseCase kMisuse[] = {
    {"", "PTrigger_Create()", "PTrigger_Create: Failed, invalid argument list\n"},
    {"", "PTrigger_Create('a', 'b')", "PTrigger_Create: Failed, invalid argument list\n"},
    {"", "ZTrigger_Create()", "ZTrigger_Create: Failed, invalid argument list\n"},
    {"PTrigger_Create('P')", "PTrigger_SetProperty()", "PTrigger_SetProperty: Failed, invalid argument list\n"},
    {"PTrigger_Create('P')", "PTrigger_SetProperty('Hitbox', 1, 2, 3)",
     "PTrigger_SetProperty:  Failed, could not resolve Hitbox with 4 args\n"},
    {"PTrigger_Create('P')", "PTrigger_SetProperty('Box', 1, 2, 3, 4)",
     "PTrigger_SetProperty:  Failed, could not resolve Box with 5 args\n"},
    {"ZTrigger_Create('Z')", "PTrigger_SetProperty('Hitbox', 1, 2, 3, 4)",
     "PTrigger_SetProperty:  Failed, invalid object\n"},
    {"ZTrigger_Create('Z')", "ZTrigger_SetProperty()", "ZTrigger_SetProperty: Failed, invalid argument list\n"},
    {"ZTrigger_Create('Z')", "ZTrigger_SetProperty('NoRefire')",
     "ZTrigger_SetProperty: Failed, cannot resolve NoRefire with 1 args.\n"},
    {"ZTrigger_Create('Z')", "ZTrigger_SetProperty('HitboxesTotal', 5000)",
     "ZTrigger_SetProperty:  Failed, 5000 hitboxes is more than the limit of 4096\n"},
    // A proxy trigger shares the type range but not the zone trigger's fields.
    {"PTrigger_Create('P')", "ZTrigger_SetProperty('NoRefire', true)",
     "ZTrigger_SetProperty:  Failed, invalid object\n"},
    {"", "ZTrigger_SetProperty('NoRefire', true)", "ZTrigger_SetProperty:  Failed, invalid object\n"},
    {"ZTrigger_Create('Z')", "ZTrigger_GetProperty()", "ZTrigger_GetProperty: Failed, invalid argument list\n"},
    {"", "ZTrigger_GetProperty('GetActiveHitboxSlot')",
     "ZTrigger_GetProperty: Failed, rActiveObject was wrong type, or NULL.\n"},
    {"ZTrigger_Create('Z')", "result = ZTrigger_GetProperty('GetDimensionsOfHitbox')",
     "ZTrigger_GetProperty: Failed, cannot resolve GetDimensionsOfHitbox with 1 args.\n"},
};

// Empty fixture that only carries the MisuseCase parameter.
class TriggerMisuse : public testing::TestWithParam<MisuseCase>
{
};
} // namespace

TEST_P(TriggerMisuse, PrintsItsWordsAndChangesNothing)
{
    EntityWorld world;
    const MisuseCase &misuse = GetParam();
    world.Run(misuse.setup);
    // Taken after setup, so only entities the call itself adds would change the count.
    const int32_t entities = world.Entities().GetEntityCount();
    EXPECT_EQ(world.Run(misuse.call), misuse.stderrText);
    EXPECT_EQ(world.Entities().GetEntityCount(), entities);
    // Only the last case assigns result; there the failed getter must return nothing, and in every
    // other case result is simply never set.
    EXPECT_EQ(world.Eval("result"), "nil");
    // When setup created zone trigger Z, a failed call must leave its defaults, so a refused 5000
    // leaves the count at 0 and a bare 'NoRefire' leaves it false.
    if (auto *zone = dynamic_cast<ZoneTrigger *>(world.Entities().FindByName("Z")))
    {
        EXPECT_FALSE(zone->IsNoRefire());
        EXPECT_EQ(zone->GetHitboxCount(), 0);
    }
}

// Each kMisuse entry runs as a separate test.
INSTANTIATE_TEST_SUITE_P(Table, TriggerMisuse, testing::ValuesIn(kMisuse), CallCaseName<MisuseCase>);

// Even a failed create leaves a null active object pushed, so the script's usual pop afterward
// brings the caller back.
TEST(TriggerScript, AFailedCreationStillBalancesThePop)
{
    EntityWorld world;
    auto *caller = new RootEntity();
    world.Entities().Register("Caller", caller);
    world.Activate(caller);
    for (const char *call : {"PTrigger_Create()", "ZTrigger_Create(1, 2)"})
    {
        // The flag is set before each failing call; the output is not checked here.
        world.Run(std::string("LM_SetSilenceFlag(true) ") + call);
        EXPECT_EQ(world.Library().GetActiveObject(), nullptr) << call;
        world.Run("DL_PopActiveObject()");
        EXPECT_EQ(world.Library().GetActiveObject(), caller) << call;
    }
    // Only the heroine and Caller are present: neither failed call registered a trigger.
    EXPECT_EQ(world.Entities().GetEntityCount(), 2);
}
