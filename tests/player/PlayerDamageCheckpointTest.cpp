// Checkpoints and where the heroine comes back after losing a life.
#include "PlayerWorld.h"
#include "entities/Checkpoint.h"
#include "entities/DamageZone.h"
#include "support/TestGlobals.h"

namespace
{
void DeleteEntity(void *entity)
{
    // Given as the deleter with each registration, so the special list frees what it owns.
    delete static_cast<RootEntity *>(entity);
}

class Checkpoints : public testing::Test
{
  protected:
    Checkpoints() : world(FlatLevel())
    {
        world.Stand(100, 200);
        Pella().SetHealth(Pella().GetMaxHealth());
        world.Tick();
    }

    PlayerPony &Pella() { return world.Pella(); }

    // A checkpoint over the ground between x and x + 20, returning her to (respawnX, 60).
    Checkpoint *AddCheckpoint(const char *name, float x, float respawnX)
    {
        auto *checkpoint = new Checkpoint();
        checkpoint->SetName(name);
        // The checkpoint sits from y 150 to 190, above the ground at 200 where she stands.
        checkpoint->SetRect(x, 150.0f, x + 20.0f, 190.0f);
        checkpoint->SetRespawn(respawnX, 60.0f);
        world.Entities().RegisterSpecialObject(SpecialList::kCheckpoints, name, checkpoint, DeleteEntity);
        return checkpoint;
    }

    void KillInAPit()
    {
        auto *pit = new DamageZone();
        // The pit covers y 0 to 240, over the ground at 200, so she is inside it on the next tick.
        pit->SetRect(0.0f, 0.0f, 640.0f, 240.0f);
        pit->SetDeathPit(true);
        world.Entities().RegisterSpecialObject(SpecialList::kDamageZones, "Pit", pit, DeleteEntity);
        world.Tick();
        ASSERT_TRUE(Pella().Life().dying);
        // The pit stays behind; the respawn must not land her in it again.
        world.Entities().GetSpecialList(SpecialList::kDamageZones)->Clear();
    }

    // Ticks through the death sequence; map reload errors of the test level are
    // not the point here.
    int32_t TickUntilRespawned()
    {
        // Capped at 400 ticks so a respawn that never happens cannot hang the test; stderr from
        // map reloading is swallowed.
        int32_t ticks = 0;
        CaptureStderrOf(
            [&]
            {
                while (Pella().Life().dying && ticks < 400)
                {
                    world.Tick();
                    ticks++;
                }
            });
        return ticks;
    }

    PlayerWorld world;
};
} // namespace

TEST_F(Checkpoints, TheLastActivatedInListOrderWinsWhateverTheOrderTheyWereTouched)
{
    Checkpoint *first = AddCheckpoint("First", 90, 10);
    Checkpoint *second = AddCheckpoint("Second", 300, 20);
    Checkpoint *untouched = AddCheckpoint("Third", 500, 30);
    world.Place(300, 148);
    world.Tick();
    EXPECT_TRUE(second->IsActivated());
    // Touching Second makes it current.
    EXPECT_EQ(Pella().GetCurrentCheckpoint(), second);

    world.Place(90, 148);
    world.Tick();
    EXPECT_TRUE(first->IsActivated());
    EXPECT_FALSE(untouched->IsActivated());
    // First is activated too, but Second comes later in the list and stays current.
    EXPECT_EQ(Pella().GetCurrentCheckpoint(), second);

    // A script activating a later one makes it current without her touching it.
    untouched->SetActivated(true);
    world.Tick();
    EXPECT_EQ(Pella().GetCurrentCheckpoint(), untouched);
}

TEST_F(Checkpoints, TouchingOnlyTheEdgeCounts)
{
    // Her box runs from 100 to 119, so a checkpoint starting at 119 shares only that edge.
    Checkpoint *edge = AddCheckpoint("Edge", 119, 10); // her right edge is x 119
    world.Tick();
    EXPECT_TRUE(edge->IsActivated());
}

TEST_F(Checkpoints, WithoutACheckpointSheReturnsToTheMapStartAndTheCameraIsLeftAlone)
{
    Pella().SetMapStartPoint(300, 40, 0);
    float x = 0, y = 0;
    Pella().GetRespawnCameraPoint(x, y);
    // (-1, -1) means no camera point to restore.
    EXPECT_EQ(std::vector<float>({x, y}), std::vector<float>({-1, -1}));

    KillInAPit();
    const int32_t ticks = TickUntilRespawned();
    // The whole death sequence, from the pit to the respawn, takes 168 ticks.
    EXPECT_EQ(ticks, 168);
    EXPECT_TRUE(Pella().Life().spawning);
    EXPECT_EQ(Pella().Box().left, 300.0f);
    // She starts at y 40 but falls to the ground at 200.
    EXPECT_EQ(Pella().Box().bottom, 200.0f) << "she drops onto the ground below the start point";
    EXPECT_EQ(Pella().Health().invincibilityCountdown, 0);
    EXPECT_FALSE(Pella().Flags().knockbackTrigger);
}

TEST_F(Checkpoints, AfterDeathSheReturnsToTheCurrentCheckpointAndItsCameraPoint)
{
    Pella().SetMapStartPoint(300, 40, 0);
    Checkpoint *checkpoint = AddCheckpoint("Here", 90, 450);
    checkpoint->SetCamera(400, 0);
    world.Tick();
    ASSERT_EQ(Pella().GetCurrentCheckpoint(), checkpoint);
    float x = 0, y = 0;
    Pella().GetRespawnCameraPoint(x, y);
    EXPECT_EQ(std::vector<float>({x, y}), std::vector<float>({400, 0}));

    KillInAPit();
    TickUntilRespawned();
    EXPECT_TRUE(Pella().Life().spawning);
    // The respawn uses the checkpoint's x of 450 rather than the map start's 300.
    EXPECT_EQ(Pella().Box().left, 450.0f);
    EXPECT_EQ(Pella().Box().bottom, 200.0f);
}

TEST_F(Checkpoints, ACheckpointDestroyedWithItsListIsForgotten)
{
    Pella().SetMapStartPoint(300, 40, 0);
    AddCheckpoint("Gone", 90, 450);
    world.Tick();
    ASSERT_NE(Pella().GetCurrentCheckpoint(), nullptr);
    // The reset destroys the checkpoints; she drops her pointer, loses the camera point, and
    // respawns at the map start of 300.
    world.Entities().ResetSpecialLists(); // a different map: the checkpoints go
    float x = 0, y = 0;
    Pella().GetRespawnCameraPoint(x, y);
    EXPECT_EQ(std::vector<float>({x, y}), std::vector<float>({-1, -1}));
    CaptureStderrOf([&] { Pella().Respawn(); });
    EXPECT_EQ(Pella().Box().left, 300.0f);
}
