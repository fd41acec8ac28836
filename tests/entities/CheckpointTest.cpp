// Checkpoints and their script calls.
#include "entities/Checkpoint.h"

#include "EntityTestSupport.h"
#include "support/CallCaseName.h"

namespace
{
// Returns null when the checkpoint list does not exist yet or when the entry at the index is not a
// Checkpoint. The list's data is first taken as a RootEntity, and the dynamic_cast then tells a
// checkpoint from any other entity.
Checkpoint *CheckpointAt(EntityWorld &world, int32_t index)
{
    NamedList *list = world.Entities().GetSpecialList(SpecialList::kCheckpoints);
    return list ? dynamic_cast<Checkpoint *>(static_cast<RootEntity *>(list->GetDataAt(index))) : nullptr;
}
} // namespace

// Checkpoint_Create takes x, y, width and height, so (100, 200, 32, 64) gives the rectangle 100,
// 200, 132, 264. It leaves the new checkpoint active for the following calls, and the caller's
// object comes back with one pop.
TEST(CheckpointScript, CreatesConfiguresAndActivatesTheActiveCheckpoint)
{
    EntityWorld world;
    auto *caller = new RootEntity();
    world.Entities().Register("Caller", caller);
    // The caller is made active first, so the final pop can show that creation saved it.
    world.Activate(caller);
    EXPECT_EQ(world.Run("Checkpoint_Create('Gate', 100, 200, 32, 64)\n"
                        "before = Checkpoint_GetProperty('IsActivated')\n"
                        "Checkpoint_SetProperty('Respawn Location', 120.5, 250)\n"
                        "Checkpoint_SetProperty('Camera', 40, -1)\n"
                        "Checkpoint_Activate()\n"
                        "after = Checkpoint_GetProperty('IsActivated')"),
              "");
    Checkpoint *gate = CheckpointAt(world, 0);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetType(), 18);
    EXPECT_STREQ(gate->GetName(), "Gate");
    EXPECT_EQ(world.Library().GetActiveObject(), gate);
    EXPECT_EQ(
        std::vector<float>({gate->GetRect().left, gate->GetRect().top, gate->GetRect().right, gate->GetRect().bottom}),
        std::vector<float>({100.0f, 200.0f, 132.0f, 264.0f}));
    EXPECT_EQ(world.Eval("before"), "false");
    EXPECT_EQ(world.Eval("after"), "true");
    EXPECT_TRUE(gate->IsActivated());
    EXPECT_EQ(gate->GetRespawnX(), 120.5f);
    EXPECT_EQ(gate->GetRespawnY(), 250.0f);
    EXPECT_EQ(gate->GetCameraX(), 40.0f);
    EXPECT_EQ(gate->GetCameraY(), -1.0f);
    // The count stays at the world's own entities plus the caller; the checkpoint is found only
    // through the special list.
    EXPECT_EQ(world.Entities().GetEntityCount(), 2) << "checkpoints stay out of the main list";
    // Balances the push made by Checkpoint_Create; the caller must come back, not null.
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(world.Library().GetActiveObject(), caller);
}

// With an empty name, the entity falls back to the name "Checkpoint", while the list key stays the
// empty string as given. A sixth argument is accepted and has no effect.
TEST(CheckpointScript, AnEmptyNameNamesTheEntityCheckpointButListsItUnderTheEmptyName)
{
    EntityWorld world;
    world.Run("Checkpoint_Create('', 0, 0, 10, 10, 'extra arguments are ignored')");
    Checkpoint *checkpoint = CheckpointAt(world, 0);
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_STREQ(checkpoint->GetName(), "Checkpoint");
    EXPECT_STREQ(world.Entities().GetSpecialList(SpecialList::kCheckpoints)->GetNameAt(0), "");
}

// With both coordinates negative, only the X message appears, so X is checked before Y. A Y of
// -0.5 is refused too. After each refusal the earlier location of 30, 40 is kept unchanged.
TEST(CheckpointScript, ANegativeRespawnCoordinateIsRefusedXFirst)
{
    EntityWorld world;
    world.Run("Checkpoint_Create('Gate', 0, 0, 10, 10) Checkpoint_SetProperty('Respawn Location', 30, 40)");
    struct Case
    {
        const char *call;
        const char *stderrText;
    } cases[] = {
        {"Checkpoint_SetProperty('Respawn Location', -5, -5)", "Error, checkpoint Gate was given negative X value.\n"},
        {"Checkpoint_SetProperty('Respawn Location', 5, -0.5)", "Error, checkpoint Gate was given negative Y value.\n"},
    };
    for (const Case &c : cases)
    {
        // Run answers with what the chunk wrote to stderr.
        EXPECT_EQ(world.Run(c.call), c.stderrText);
        EXPECT_EQ(CheckpointAt(world, 0)->GetRespawnX(), 30.0f) << c.call;
        EXPECT_EQ(CheckpointAt(world, 0)->GetRespawnY(), 40.0f) << c.call;
    }
}

namespace
{
// setup runs first and its output is not checked; only call is expected to print exactly
// stderrText.
struct MisuseCase
{
    const char *setup;
    const char *call;
    const char *stderrText;
};

// The cases cover too few arguments, a property name or argument count that does not match, and an
// active object that is not a checkpoint (a ZTrigger, or nothing at all).
const MisuseCase kMisuse[] = {
    {"", "Checkpoint_Create('Gate', 0, 0, 10)", "Checkpoint_Create: Failed, invalid argument list\n"},
    {"Checkpoint_Create('Gate', 0, 0, 10, 10)", "result = Checkpoint_GetProperty()",
     "Checkpoint_GetProperty: Failed, invalid argument list\n"},
    {"Checkpoint_Create('Gate', 0, 0, 10, 10)", "Checkpoint_SetProperty()",
     "Checkpoint_SetProperty: Failed, invalid argument list\n"},
    {"Checkpoint_Create('Gate', 0, 0, 10, 10)", "result = Checkpoint_GetProperty('IsActive')",
     "Checkpoint_GetProperty: Failed, cannot resolve IsActive with 1 args.\n"},
    {"Checkpoint_Create('Gate', 0, 0, 10, 10)", "Checkpoint_SetProperty('Camera', 1)",
     "Checkpoint_SetProperty: Failed, cannot resolve Camera with 2 args.\n"},
    {"ZTrigger_Create('Z')", "result = Checkpoint_GetProperty('IsActivated')",
     "Checkpoint_GetProperty: Failed, rActiveObject was wrong type, or NULL.\n"},
    {"ZTrigger_Create('Z')", "Checkpoint_SetProperty('Camera', 1, 2)",
     "Checkpoint_SetProperty: Failed, rActiveObject was wrong type, or NULL.\n"},
    {"", "Checkpoint_Activate()", "Checkpoint_Activate: Failed, rActiveObject was wrong type, or NULL.\n"},
};

class CheckpointMisuse : public testing::TestWithParam<MisuseCase>
{
};
} // namespace

TEST_P(CheckpointMisuse, PrintsItsWordsAndChangesNothing)
{
    EntityWorld world;
    const MisuseCase &misuse = GetParam();
    world.Run(misuse.setup);
    EXPECT_EQ(world.Run(misuse.call), misuse.stderrText);
    // A failing getter leaves the Lua variable result unset.
    EXPECT_EQ(world.Eval("result"), "nil");
    NamedList *list = world.Entities().GetSpecialList(SpecialList::kCheckpoints);
    // One checkpoint exists exactly when the setup text begins with Checkpoint_Create; find
    // returning 0 tests that prefix.
    EXPECT_EQ(list->GetCount(), std::string(misuse.setup).find("Checkpoint_Create") == 0 ? 1 : 0);
    // Each failed call must leave the gate as creation made it: not activated, with a camera X of
    // -1.
    if (Checkpoint *gate = CheckpointAt(world, 0))
    {
        EXPECT_FALSE(gate->IsActivated());
        EXPECT_EQ(gate->GetCameraX(), -1.0f);
    }
}

// CallCaseName gives each table row its own test name.
INSTANTIATE_TEST_SUITE_P(Table, CheckpointMisuse, testing::ValuesIn(kMisuse), CallCaseName<MisuseCase>);

// A creation with too few arguments still pushes the caller's object, leaving null active, so a
// pop balances it. Emptying the lists must also clear the active slot that pointed at the
// destroyed checkpoint.
TEST(CheckpointScript, AFailedCreationBalancesThePopAndTheListsOwnTheCheckpoints)
{
    EntityWorld world;
    auto *caller = new RootEntity();
    world.Entities().Register("Caller", caller);
    world.Activate(caller);
    // The silence flag hides the report, but the failed creation still makes its saving push.
    world.Run("LM_SetSilenceFlag(true) Checkpoint_Create('Gate')");
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    // The pop restores the caller; the second creation then pushes it again and leaves the
    // checkpoint active.
    world.Run("DL_PopActiveObject() Checkpoint_Create('Gate', 0, 0, 1, 1)");
    ASSERT_NE(CheckpointAt(world, 0), nullptr);
    // A different map empties the lists; nothing keeps pointing at the checkpoint.
    world.Entities().ResetSpecialLists();
    // The active slot is cleared, not left pointing at the deleted checkpoint, yet the caller
    // saved beneath it is still there.
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(world.Library().GetActiveObject(), caller);
}
