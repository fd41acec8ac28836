// Zones and their creation calls.
#include "EntityTestSupport.h"
#include "support/CallCaseName.h"
#include "entities/DamageZone.h"
#include "entities/LadderZone.h"
#include "entities/PushZone.h"
#include "entities/SlideZone.h"
#include "entities/SlipZone.h"

#include <cctype>
#include <gmock/gmock.h>

namespace
{
// Returns null when the list does not exist or when the entry at the index is not a Zone; the
// entry's data is viewed as a RootEntity before the dynamic_cast.
template <typename Zone> Zone *ZoneAt(EntityWorld &world, const char *listName, int32_t index)
{
    NamedList *list = world.Entities().GetSpecialList(listName);
    return list ? dynamic_cast<Zone *>(static_cast<RootEntity *>(list->GetDataAt(index))) : nullptr;
}

// The name the list holds for the entry, which can differ from the zone's own GetName (see Spikes
// below); the list is assumed to exist.
const char *EntryNameAt(EntityWorld &world, const char *listName, int32_t index)
{
    return world.Entities().GetSpecialList(listName)->GetNameAt(index);
}
} // namespace

// (1000 + 1100) / 2 = 1050 and (200 + 260) / 2 = 230; z is 0.
TEST(Zones, PositionIsTheMidpointAndTheHitboxOnlyTheRectangle)
{
    DamageZone zone;
    zone.SetRect(1000.0f, 200.0f, 1100.0f, 260.0f);
    float x = -1, y = -1, z = -1;
    zone.GetPosition(x, y, z);
    EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({1050.0f, 230.0f, 0.0f}));
    HitboxRect box;
    box.x = 7.0f;
    box.nearZ = 8.0f;
    // GetHitbox writes only the four edges, so x and nearZ keep the 7 and 8 set before the call.
    zone.GetHitbox(box);
    EXPECT_EQ(std::vector<float>({box.left, box.top, box.right, box.bottom, box.x, box.nearZ}),
              std::vector<float>({1000.0f, 200.0f, 1100.0f, 260.0f, 7.0f, 8.0f}));
    // It reports no hitbox even though GetHitbox fills one in.
    EXPECT_FALSE(zone.HasHitbox());
    EXPECT_EQ(zone.GetType(), 0);
}

TEST(Zones, DefaultNames)
{
    EXPECT_STREQ(LadderZone().GetName(), "Unnamed Ladder");
    EXPECT_STREQ(DamageZone().GetName(), "Unnamed Damage Zone");
    EXPECT_STREQ(PushZone().GetName(), "Unnamed Pusher");
    EXPECT_STREQ(SlideZone().GetName(), "Unnamed Slider");
    EXPECT_STREQ(SlipZone().GetName(), "Unnamed Slipper");
}

TEST(Zones, DamageZoneTouchesAndCatchesFalling)
{
    DamageZone pit;
    pit.SetRect(100.0f, 300.0f, 200.0f, 400.0f);
    // Touching the top edge from above hurts; only a box whose top is in the pit is caught.
    EXPECT_TRUE(pit.Touches(Rect(150, 250, 160, 300)));
    EXPECT_FALSE(pit.CatchesFalling(Rect(150, 250, 160, 300)));
    EXPECT_FALSE(pit.Touches(Rect(150, 250, 160, 299.9f)));
    EXPECT_TRUE(pit.CatchesFalling(Rect(150, 300, 160, 350)));
    // Top 399 is inside 300..400 and the x ranges overlap at 195..200.
    EXPECT_TRUE(pit.CatchesFalling(Rect(195, 399, 220, 450)));
    // Left 201 is past the pit's right edge 200.
    EXPECT_FALSE(pit.CatchesFalling(Rect(201, 310, 220, 350)));
}

// Clamped: 1.5 becomes 1, -0.2 becomes 0 and 0.25 is kept; entries sit in the list in creation
// order.
TEST(ZoneScript, SlideFactorIsKeptWithinZeroAndOne)
{
    EntityWorld world;
    world.Run(
        "Slide_Create('a', 0, 0, 1, 1, 1.5) Slide_Create('b', 0, 0, 1, 1, -0.2) Slide_Create('c', 0, 0, 1, 1, 0.25)");
    EXPECT_EQ(ZoneAt<SlideZone>(world, "Slide List", 0)->GetSlideFactor(), 1.0f);
    EXPECT_EQ(ZoneAt<SlideZone>(world, "Slide List", 1)->GetSlideFactor(), 0.0f);
    EXPECT_EQ(ZoneAt<SlideZone>(world, "Slide List", 2)->GetSlideFactor(), 0.25f);
}

TEST(ZoneScript, CreationCallsFillTheirListsUnderTheirNames)
{
    EntityWorld world;
    // The rectangle comes after the name as left, top, right, bottom; Push_Create adds the push x
    // and y after it.
    EXPECT_EQ(world.Run("Ladder_Create('Rungs', 40, 100.5, 50, 200)\n"
                        "Push_Create('Wind', 0, 0, 64, 32, -1.5, 0.25)\n"
                        "Slip_Create('Ice', 5, 6, 7, 8)"),
              "");
    const LadderZone *ladder = ZoneAt<LadderZone>(world, "Ladder List", 0);
    ASSERT_NE(ladder, nullptr);
    EXPECT_STREQ(ladder->GetName(), "Rungs");
    EXPECT_STREQ(EntryNameAt(world, "Ladder List", 0), "Rungs");
    EXPECT_EQ(ladder->GetRect().top, 100.5f);

    const PushZone *wind = ZoneAt<PushZone>(world, "Push List", 0);
    ASSERT_NE(wind, nullptr);
    EXPECT_STREQ(EntryNameAt(world, "Push List", 0), "Wind");
    EXPECT_EQ(wind->GetPushX(), -1.5f);
    EXPECT_EQ(wind->GetPushY(), 0.25f);
    EXPECT_EQ(wind->GetRect().right, 64.0f);

    const SlipZone *ice = ZoneAt<SlipZone>(world, "Slip List", 0);
    ASSERT_NE(ice, nullptr);
    EXPECT_STREQ(EntryNameAt(world, "Slip List", 0), "Ice");
    EXPECT_EQ(ice->GetRect().bottom, 8.0f);
    // Zones never join the main list and none became active.
    EXPECT_EQ(world.Entities().GetEntityCount(), 1);
    // Unlike DamageZone_Create, these creation calls leave nothing active.
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    EXPECT_EQ(world.Library().GetStackDepth(), 0);
}

namespace
{
// One call made in a fresh world, with the exact error text Run must return.
struct MisuseCase
{
    const char *call;
    const char *stderrText;
};

// Counts include the property name; property names are case-sensitive, so 'rectangle' does not
// resolve; IsDeathPit fails because nothing is active.
const MisuseCase kMisuse[] = {
    {"Ladder_Create('L', 0, 0, 1)", "Ladder_Create: Failed, invalid argument list\n"},
    {"Push_Create('P', 0, 0, 1, 1, 2)", "Push_Create: Failed, invalid argument list\n"},
    {"Slide_Create('S', 0, 0, 1, 1)", "Slide_Create: Failed, invalid argument list\n"},
    {"Slip_Create('S', 0, 0, 1, 1, 1)", "Slip_Create: Failed, invalid argument list\n"},
    {"DamageZone_Create()", "DamageZone_Create: Failed, invalid argument list\n"},
    {"DamageZone_SetProperty()", "DamageZone_SetProperty: Failed, invalid argument list\n"},
    {"DamageZone_SetProperty('DamageToPlayer', 3, 4)",
     "DamageZone_SetProperty: Cannot resolve DamageToPlayer with 3 args.\n"},
    {"DamageZone_SetProperty('Rectangle', 1, 2, 3)", "DamageZone_SetProperty: Cannot resolve Rectangle with 4 args.\n"},
    {"DamageZone_SetProperty('rectangle', 1, 2, 3, 4)",
     "DamageZone_SetProperty: Cannot resolve rectangle with 5 args.\n"},
    {"DamageZone_SetProperty('IsDeathPit', true)",
     "DamageZone_SetProperty: Failed, rActiveObject was wrong type, or NULL.\n"},
};

// Empty fixture that only carries the MisuseCase parameter.
class ZoneMisuse : public testing::TestWithParam<MisuseCase>
{
};

} // namespace

// Nothing is active; no list gains an entry.
TEST_P(ZoneMisuse, PrintsItsWordsAndCreatesNothing)
{
    EntityWorld world;
    const MisuseCase &misuse = GetParam();
    EXPECT_EQ(world.Run(misuse.call), misuse.stderrText) << misuse.call;
    // All five lists are expected to exist in a fresh world, since GetSpecialList's result is used
    // without a null check.
    for (const char *list : {"Ladder List", "Damage Zone List", "Slip List", "Push List", "Slide List"})
        EXPECT_EQ(world.Entities().GetSpecialList(list)->GetCount(), 0) << misuse.call;
}

INSTANTIATE_TEST_SUITE_P(Table, ZoneMisuse, testing::ValuesIn(kMisuse), CallCaseName<MisuseCase>);

TEST(ZoneScript, DamageZoneIsConfiguredWhileActiveAndPopRestoresTheCaller)
{
    EntityWorld world;
    auto *caller = new RootEntity();
    world.Entities().Register("Caller", caller);
    world.Activate(caller);
    // RectangleWH takes a width and height: 10 + 30 gives right 40 and 20 + 5 gives bottom 25;
    // damage 3.9 is stored as 3; 1 counts as true.
    EXPECT_EQ(world.Run("DamageZone_Create('Spikes')\n"
                        "DamageZone_SetProperty('RectangleWH', 10, 20, 30, 5)\n"
                        "DamageZone_SetProperty('DamageToPlayer', 3.9)\n"
                        "DamageZone_SetProperty('IsDeathPit', 1)"),
              "");
    const DamageZone *spikes = ZoneAt<DamageZone>(world, "Damage Zone List", 0);
    ASSERT_NE(spikes, nullptr);
    EXPECT_EQ(world.Library().GetActiveObject(), spikes);
    // The creation name names only the list entry; the zone keeps its default name.
    EXPECT_STREQ(spikes->GetName(), "Unnamed Damage Zone");
    EXPECT_STREQ(EntryNameAt(world, "Damage Zone List", 0), "Spikes");
    EXPECT_EQ(spikes->GetRect().right, 40.0f);
    EXPECT_EQ(spikes->GetRect().bottom, 25.0f);
    EXPECT_EQ(spikes->GetDamageToPlayer(), 3);
    EXPECT_TRUE(spikes->IsDeathPit());
    // Rectangle takes the four edges directly, and false clears the pit flag.
    world.Run("DamageZone_SetProperty('Rectangle', 1, 2, 3, 4) DamageZone_SetProperty('IsDeathPit', false)");
    EXPECT_EQ(spikes->GetRect().left, 1.0f);
    EXPECT_EQ(spikes->GetRect().bottom, 4.0f);
    EXPECT_FALSE(spikes->IsDeathPit());
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(world.Library().GetActiveObject(), caller);
}

TEST(ZoneScript, CannotResolveIsNeverMutedAndAWrongCreationStillBalancesThePop)
{
    EntityWorld world;
    auto *caller = new RootEntity();
    world.Entities().Register("Caller", caller);
    world.Activate(caller);
    // The silenced bad create prints nothing, yet it still leaves a null active object.
    EXPECT_EQ(world.Run("LM_SetSilenceFlag(true) DamageZone_Create(1, 2)"), "");
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    // The silence flag is still set, yet this message is printed.
    EXPECT_EQ(world.Run("DamageZone_SetProperty('Spikiness', 1)"),
              "DamageZone_SetProperty: Cannot resolve Spikiness with 2 args.\n");
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(world.Library().GetActiveObject(), caller);
    // Another kind of active object is refused rather than written as a zone.
    EXPECT_EQ(world.Run("LM_SetSilenceFlag(false) DamageZone_SetProperty('DamageToPlayer', 5)"),
              "DamageZone_SetProperty: Failed, rActiveObject was wrong type, or NULL.\n");
}

TEST(ZoneScript, ResettingTheListsDestroysAnActiveZone)
{
    EntityWorld world;
    world.Run("DamageZone_Create('Spikes')");
    ASSERT_NE(world.Library().GetActiveObject(), nullptr);
    // Resetting the lists destroys the active zone, and the active object becomes null rather than
    // left pointing at it.
    world.Entities().ResetSpecialLists();
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    // The pop after the failure adds no output of its own.
    EXPECT_EQ(world.Run("DamageZone_SetProperty('DamageToPlayer', 5) DL_PopActiveObject()"),
              "DamageZone_SetProperty: Failed, rActiveObject was wrong type, or NULL.\n");
}
