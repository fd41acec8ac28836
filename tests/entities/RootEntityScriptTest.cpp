// RE_*: the calls on the active entity.
#include "EntityTestSupport.h"
#include "support/CallCaseName.h"
#include "core/DebugLog.h"

#include <cctype>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
// One row of the misuse tables: the script call to run, the exact text it must print to stderr,
// and what the first value it returns reads as after tostring.
struct MisuseCase
{
    const char *call;
    const char *stderrText;
    const char *result; // tostring of the first result
};

// Nothing is active.
const MisuseCase kWithoutEntity[] = {
    {"RE_SetEnabledState(true)", "", "nil"},
    {"RE_SetEnabledState()", "RE_SetEnabledState:  Failed, invalid argument list\n", "nil"},
    {"RE_SetDestruct(true)", "", "nil"},
    {"RE_SetDestruct(true, 1)", "RE_SetDestruct: Failed, invalid argument list\n", "nil"},
    {"RE_GetData('a', 'N')", "RE_GetData: Failed, rActiveObject was wrong type, or NULL.\n", "nil"},
    {"RE_GetData()", "RE_GetData: Failed, rActiveObject was wrong type, or NULL.\n", "nil"},
    {"RE_SetData('a', 'N', 1)", "RE_SetData: Failed, rActiveObject was wrong type, or NULL.\n", "nil"},
    {"RE_DefineData('a', 'N', 1)", "RE_DefineData: Failed, rActiveObject was wrong type, or NULL.\n", "nil"},
    {"RE_IsSideBlocked('Left')", "RE_IsSideBlocked: Failed, rActiveObject was wrong type, or NULL.\n", "nil"},
    {"RE_IsSideBlocked()", "RE_IsSideBlocked: Failed, invalid argument list\n", "nil"},
    {"RE_IsCollidingWith('This')", "RE_IsCollidingWith: Failed, rActiveObject was wrong type, or NULL.\n", "nil"},
    {"RE_ApplyPush(1, 2, 3)", "", "nil"},
    {"RE_ApplyPush(1, 2)", "RE_ApplyPush: Failed, invalid argument list\n", "nil"},
    {"RE_SetDepth(1)", "", "nil"},
    {"RE_SetDepth(1, 2)", "RE_SetDepth: Failed, invalid argument list\n", "nil"},
};

// An entity is active.
const MisuseCase kWithEntity[] = {
    {"RE_GetData('a')", "DataList_GetData:  Failed, invalid argument list\n", "0"},
    {"RE_GetData('missing', 'N')", "", "0"},
    {"RE_GetData('missing', 'Q')", "DataList_GetData:  Failed, cannot resolve type Q\n", "0"},
    {"RE_SetData('a', 'N')", "DataList_SetData:  Failed, invalid argument list\n", "nil"},
    {"RE_DefineData('a', 'N')", "DataList_SetData:  Failed, invalid argument list\n", "nil"},
    {"RE_SetData('a', 'N', 1)", "DataList::AddDataEntry:  Failed, strict flag is on and entry a does not exist\n",
     "nil"},
    {"RE_SetData('a', 'Q', 1)", "DataList_SetData:  Failed, cannot resolve type Q\n", "nil"},
    {"RE_DefineData('a', 'Q', 1)", "DataList_SetData:  Failed, cannot resolve type Q\n", "nil"},
    {"RE_SetData('X|a', 'N', 1)", "DataList::AddDataEntry:  Failed, strict flag is on and entry X|a does not exist\n",
     "nil"},
    {"RE_SetEnabledState(true, false)", "RE_SetEnabledState:  Failed, invalid argument list\n", "nil"},
    {"RE_IsSideBlocked('left')", "", "false"},
    {"RE_IsSideBlocked('Up')", "", "false"},
    {"RE_IsSideBlocked(2)", "", "false"},
    {"RE_IsCollidingWith('Nobody')", "", "false"},
    {"RE_IsCollidingWith()", "RE_IsCollidingWith: Failed, invalid argument list\n", "nil"},
};

// Runs one misuse row and checks three things: the printed error, the returned value, and the
// depth of the library's active-object stack.
void ExpectMisuse(EntityWorld &world, const MisuseCase &misuse)
{
    // Records the depth before the call so that a failing call that leaves something pushed is
    // caught below.
    const int depth = world.Library().GetStackDepth();
    // The inner parentheses keep only the call's first result. A call that returns nothing
    // therefore stores "nil" in the global `result`, which Eval reads back.
    const std::string err = world.Run(std::string("result = tostring((") + misuse.call + "))");
    EXPECT_EQ(err, misuse.stderrText) << misuse.call;
    EXPECT_EQ(world.Eval("result"), misuse.result) << misuse.call;
    EXPECT_EQ(world.Library().GetStackDepth(), depth) << misuse.call;
}

// This fixture and the next share one case type but take separate tables. Each gets its own world
// setup and test names.
class RootEntityMisuseWithout : public testing::TestWithParam<MisuseCase>
{
};

class RootEntityMisuseWith : public testing::TestWithParam<MisuseCase>
{
};
} // namespace

// No object is activated here, so every row runs with nothing active.
TEST_P(RootEntityMisuseWithout, PrintsItsWordsAndReturnsItsFailureResult)
{
    EntityWorld world;
    ExpectMisuse(world, GetParam());
}

// After the failing call, the same entity must still be active. Its data list must still be empty
// and strict, so no misuse adds an entry or relaxes strictness.
TEST_P(RootEntityMisuseWith, PrintsItsWordsAndReturnsItsFailureResult)
{
    EntityWorld world;
    auto *entity = new RootEntity();
    world.Entities().Register("E", entity);
    world.Activate(entity);
    ExpectMisuse(world, GetParam());
    EXPECT_EQ(world.Library().GetActiveObject(), entity);
    EXPECT_EQ(entity->GetDataList()->GetEntryCount(), 0);
    EXPECT_TRUE(entity->GetDataList()->IsStrict());
}

// The fourth argument is gtest's name generator, which gives each table row its own test name.
INSTANTIATE_TEST_SUITE_P(Table, RootEntityMisuseWithout, testing::ValuesIn(kWithoutEntity), CallCaseName<MisuseCase>);
INSTANTIATE_TEST_SUITE_P(Table, RootEntityMisuseWith, testing::ValuesIn(kWithEntity), CallCaseName<MisuseCase>);

// A plain RootObject is active. The setters still print nothing and return nothing. The queries
// and data calls print the same wrong-type error as when nothing is active.
TEST(RootEntityScript, AnActiveObjectThatIsNoEntityCountsAsNone)
{
    EntityWorld world;
    RootObject animationLike;
    world.Activate(&animationLike);
    EXPECT_EQ(world.Run("RE_SetEnabledState(false) RE_SetDepth(3) RE_ApplyPush(1, 2, 3) RE_SetDestruct(true)"), "");
    EXPECT_EQ(world.Run("RE_IsSideBlocked('Left')"),
              "RE_IsSideBlocked: Failed, rActiveObject was wrong type, or NULL.\n");
    EXPECT_EQ(world.Run("RE_DefineData('a', 'N', 1)"),
              "RE_DefineData: Failed, rActiveObject was wrong type, or NULL.\n");
    // Deactivates before `animationLike` leaves scope, so the world is not left pointing at a
    // destroyed stack object.
    world.Activate(nullptr);
}

// Defining creates an entry and setting replaces its value. Reading back with the matching type
// letter returns what was stored.
TEST(RootEntityScript, DataMustBeDefinedBeforeItCanBeSetAndReadsBackAsStored)
{
    EntityWorld world;
    auto *entity = new RootEntity();
    world.Entities().Register("E", entity);
    world.Activate(entity);
    EXPECT_EQ(world.Run("RE_DefineData('fSpeed', 'N', 1.5)"), "");
    EXPECT_EQ(world.Run("RE_SetData('fSpeed', 'N', 2.25)"), "");
    EXPECT_EQ(world.Eval("RE_GetData('fSpeed', 'N')"), "2.25");
    EXPECT_EQ(world.Run("RE_DefineData('sName', 'S', 'Pella')"), "");
    EXPECT_EQ(world.Eval("RE_GetData('sName', 'S')"), "Pella");
    // Numbers are stored as 32-bit floats.
    EXPECT_EQ(world.Run("RE_DefineData('fThird', 'N', 1/3)"), "");
    // 1/3 comes back rounded through a 32-bit float, so it no longer equals Lua's double 1/3.
    EXPECT_EQ(world.Eval("RE_GetData('fThird', 'N') == 1/3"), "false");
    // Anonymous names may repeat: define adds, set never finds one to replace.
    EXPECT_EQ(world.Run("RE_DefineData('X', 'N', 1) RE_DefineData('X', 'N', 2)"), "");
    // Five entries: fSpeed, sName, fThird and the two X entries, because the repeated name added a
    // second entry instead of replacing the first.
    EXPECT_EQ(entity->GetDataList()->GetEntryCount(), 5);
    EXPECT_TRUE(entity->GetDataList()->IsStrict());
    EXPECT_EQ(world.Library().GetActiveObject(), entity);
    // The stack depth is back to 0, so none of these calls left an object pushed.
    EXPECT_EQ(world.Library().GetStackDepth(), 0);
}

// Drives a journaling probe through the enable, destruct and depth calls. The journal then shows
// which entity hooks the ticks actually ran.
TEST(RootEntityScript, EnabledStateDestructAndDepth)
{
    EntityWorld world;
    Journal journal;
    auto *probe = new ProbeEntity(journal, "p");
    world.Entities().Register("P", probe);
    world.Activate(probe);
    // Depth takes a negative fraction unchanged, as the float check below shows.
    world.Run("RE_SetEnabledState(false) RE_SetDepth(-0.5)");
    EXPECT_EQ(probe->GetDepth(), -0.5f);
    world.Entities().Update();
    world.Entities().EndTick();
    world.Entities().Render();
    // With the entity disabled, one tick plus a render leaves only these two entries in the
    // journal.
    EXPECT_THAT(journal, ElementsAre("E:p", "R:p"));
    journal.clear();
    // nil is accepted as an enabled state and the number 1 as the destruct flag. The next Update
    // then records the entries below.
    world.Run("RE_SetEnabledState(nil) RE_SetDestruct(1)");
    world.Entities().Update();
    EXPECT_THAT(journal, ElementsAre("D:p", "~:p"));
    // Once the entity is destroyed, the library no longer reports it as active.
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
}

// BoxEntity records each side number it is asked about in `sidesAsked`. The recorded list shows
// how each name maps to a number.
TEST(RootEntityScript, SideNamesAreCaseSensitiveAndMapToTheirNumbers)
{
    EntityWorld world;
    auto *entity = new BoxEntity(0, 0, 1, 1);
    entity->blockedSide = 2;
    world.Entities().Register("E", entity);
    world.Activate(entity);
    // blockedSide is 2, so 'Right' answers true and 'Left', which maps to 0, answers false.
    EXPECT_EQ(world.Eval("RE_IsSideBlocked('Right')"), "true");
    EXPECT_EQ(world.Eval("RE_IsSideBlocked('Left')"), "false");
    world.Eval("RE_IsSideBlocked('Top')");
    world.Eval("RE_IsSideBlocked('Bottom')");
    // The lowercase 'bottom' adds nothing to sidesAsked. The list stays 2, 0, 1, 3, so a misspelt
    // side never reaches the entity.
    world.Eval("RE_IsSideBlocked('bottom')");
    EXPECT_THAT(entity->sidesAsked, ElementsAre(2, 0, 1, 3));
}

// One RE_ApplyPush call reaches the entity as a single push holding its three numbers in argument
// order, converted to float.
TEST(RootEntityScript, PushesKeepTheirOrder)
{
    EntityWorld world;
    auto *entity = new BoxEntity(0, 0, 1, 1);
    world.Entities().Register("E", entity);
    world.Activate(entity);
    world.Run("RE_ApplyPush(1.5, -2, 3)");
    ASSERT_EQ(entity->pushes.size(), 1u);
    EXPECT_THAT(entity->pushes[0], ElementsAre(1.5f, -2.0f, 3.0f));
}

namespace
{
// The other box's edges and whether it should collide with the active entity's 0..10 box.
struct CollisionCase
{
    float left, top, right, bottom;
    bool colliding;
};

class RootEntityCollision : public testing::TestWithParam<CollisionCase>
{
};
} // namespace

// The active entity spans 0..10 both ways.
TEST_P(RootEntityCollision, ClosedIntervalsOnTruncatedEdges)
{
    EntityWorld world;
    const CollisionCase &c = GetParam();
    auto *self = new BoxEntity(0, 0, 10, 10);
    world.Entities().Register("Self", self);
    // Registered under the name 'Other', which RE_IsCollidingWith looks up.
    world.Entities().Register("Other", new BoxEntity(c.left, c.top, c.right, c.bottom));
    world.Activate(self);
    EXPECT_EQ(world.Eval("RE_IsCollidingWith('Other')"), c.colliding ? "true" : "false")
        << c.left << "," << c.top << "," << c.right << "," << c.bottom;
}

INSTANTIATE_TEST_SUITE_P(Boxes, RootEntityCollision,
                         testing::Values(CollisionCase{10, 0, 20, 10, true},    // edges touch
                                         CollisionCase{11, 0, 20, 10, false},   // one pixel apart
                                         CollisionCase{10.9f, 0, 20, 10, true}, // truncated to 10
                                         CollisionCase{3, 3, 4, 4, true},       // wholly inside
                                         CollisionCase{-5, -5, 15, 15, true},   // wholly around
                                         CollisionCase{10, 10, 20, 20, true},   // corners touch
                                         CollisionCase{0, 11, 10, 20, false})); // below

// 'This' is matched in any letter case and means the active entity itself. That still needs a
// hitbox to count as a collision.
TEST(RootEntityScript, ThisInAnyCaseCollidesWithItselfOnlyWithAHitbox)
{
    EntityWorld world;
    auto *self = new BoxEntity(0, 0, 10, 10);
    world.Entities().Register("Self", self);
    world.Activate(self);
    for (const char *name : {"This", "this", "tHiS"})
        EXPECT_EQ(world.Eval(std::string("RE_IsCollidingWith('") + name + "')"), "true") << name;
    self->hasHitbox = false;
    // With its hitbox turned off, even the entity's own check returns false.
    EXPECT_EQ(world.Eval("RE_IsCollidingWith('This')"), "false");
    // An entity without a hitbox on the other side, such as a camera.
    self->hasHitbox = true;
    // A plain RootEntity has no hitbox, so checking against it returns false even though it is
    // registered.
    world.Entities().Register("Camera", new RootEntity());
    EXPECT_EQ(world.Eval("RE_IsCollidingWith('Camera')"), "false");
}
