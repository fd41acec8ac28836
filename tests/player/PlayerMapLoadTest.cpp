// Where a map load puts the heroine: the script's start point, or after a lost
// life the point she respawns at.
#include "player/PlayerPony.h"
#include "world/Camera.h"
#include "world/CameraManager.h"
#include "world/LevelArchiveWorld.h"

#include <gtest/gtest.h>

namespace
{
// 128 x 128 pixels in four chunks, solid from row 120 down.
TestLevelSpec FloorAt120()
{
    TestLevelSpec spec;
    spec.columns = spec.rows = 2;
    spec.chunkWidth = spec.chunkHeight = 64;
    for (int32_t y = 0; y < 128; y++)
        spec.solidRows.push_back(std::string(128, y >= 120 ? '#' : '.'));
    return spec;
}

class PellaMapLoad : public testing::Test
{
  protected:
    PellaMapLoad()
    {
        world.WriteLevel("Yard", FloorAt120());
        world.WriteLevel("Field", FloorAt120());
        world.WriteMapScript("Yard", "MapM_SetPlayerStart(20, 10, 0)\n");
        world.WriteMapScript("Field", "MapM_SetPlayerStart(90, 0, 0)\n");
    }

    PlayerPony &Pella() { return *Global().rEntityManager->GetPlayer(); }

    LevelArchiveWorld world;
};

TEST_F(PellaMapLoad, TheStartPointBeginsHerSpawnOnTheGroundBelowIt)
{
    Pella().SetHealth(2);
    std::string err;
    ASSERT_TRUE(world.Load("Yard", &err)) << err;
    EXPECT_TRUE(Pella().Life().spawning);
    EXPECT_EQ(Pella().Box().left, 20.0f);
    EXPECT_EQ(Pella().Box().bottom, 120.0f);
    EXPECT_EQ(Pella().GetHealth(), Pella().GetMaxHealth());
    float x, y, z;
    world.Map().GetPlayerStart(x, y, z);
    EXPECT_EQ(x, 20.0f);
    EXPECT_EQ(y, 68.0f) << "the dropped start is where she stands";
}

TEST_F(PellaMapLoad, AReloadPutsHerAtHerRespawnPointAndANewMapForgetsIt)
{
    ASSERT_TRUE(world.Load("Yard"));
    // A lost life: the respawn sets her point, then the same map loads again,
    // running no script.
    Pella().SetRespawnPoint(60.0f, 30.0f);
    ASSERT_TRUE(world.Load("Yard"));
    EXPECT_EQ(Pella().Box().left, 60.0f);
    EXPECT_EQ(Pella().Box().top, 30.0f);

    ASSERT_TRUE(world.Load("Field"));
    EXPECT_EQ(Pella().Box().left, 90.0f) << "the old map's point is forgotten";
    EXPECT_EQ(Pella().Box().bottom, 120.0f);
}

TEST_F(PellaMapLoad, AReloadForcesTheViewToHerCheckpointsCameraPoint)
{
    CameraManager cameras;
    Global().rCameraManager = &cameras;
    world.WriteMapScript("Yard", "MapM_SetPlayerStart(20, 10, 0)\n"
                                 "Checkpoint_Create('Gate', 0, 0, 128, 128)\n"
                                 "Checkpoint_SetProperty('Camera', 7, 9)\n"
                                 "DL_PopActiveObject()\n");
    std::string err;
    ASSERT_TRUE(world.Load("Yard", &err)) << err;
    // The teleport-in, then one tick in which she touches the checkpoint.
    for (int32_t tick = 0; tick <= 180; tick++)
        Pella().Update();
    ASSERT_NE(Pella().GetCurrentCheckpoint(), nullptr);

    ASSERT_TRUE(world.Load("Yard", &err)) << err;
    const ViewRect view = cameras.GetActiveCamera()->GetView();
    EXPECT_EQ(view.left, 7.0f);
    EXPECT_EQ(view.top, 9.0f);
    Global().rCameraManager = nullptr;
}
} // namespace
