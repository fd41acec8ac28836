// The pixel test asks only the entities that claim pixels, picked once and kept
// until the list or a claim changes. These cases make a first test (which picks),
// change who claims, and check that the next test sees the change.
#include "EntityTestSupport.h"
#include "entities/Door.h"
#include "entities/LadderZone.h"
#include "entities/MovingContainer.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
constexpr int32_t kDoorX = 5, kDoorY = 6;     // the door's one solid pixel
constexpr int32_t kWallX = 25, kWallY = 25;   // inside the wall projectile's box
constexpr int32_t kSpareX = 90, kSpareY = 90; // nobody's, whatever happens

struct Claimers
{
    EntityManager &manager;
    BoxEntity &door;
    RootProjectile &wall;
};

using Step = void (*)(Claimers &);

struct Case
{
    const char *what;
    Step before; // ahead of the first test; may be null
    Step change; // between the two tests
    bool doorClaimed, wallClaimed;
    int32_t claimants;
};

BoxEntity *MakeDoor(int32_t x, int32_t y)
{
    auto *door = new BoxEntity(0, 0, 0, 0);
    door->solidX = x;
    door->solidY = y;
    return door;
}

void MakeWallAnObstacle(Claimers &c)
{
    c.wall.SetObstacle(true);
}

const Case kCases[] = {
    {"nothing changes", nullptr, [](Claimers &) {}, true, false, 1},
    {"the wall becomes an obstacle", nullptr, MakeWallAnObstacle, true, true, 2},
    {"the obstacle wall becomes passable again", MakeWallAnObstacle, [](Claimers &c) { c.wall.SetObstacle(false); },
     true, false, 1},
    {"the wall is made an obstacle twice", MakeWallAnObstacle, MakeWallAnObstacle, true, true, 2},
    {"a second door comes on the wall's pixel", nullptr,
     [](Claimers &c) { c.manager.Register("Door2", MakeDoor(kWallX, kWallY)); }, true, true, 2},
    {"the door is destructed and the update pass removes it", nullptr,
     [](Claimers &c)
     {
         c.door.SetDestruct(true);
         c.manager.Update();
     },
     false, false, 0},
    {"the obstacle wall is wiped with the projectiles", MakeWallAnObstacle,
     [](Claimers &c) { c.manager.WipeAllProjectiles(); }, true, false, 1},
    {"the obstacle wall is destructed and the update pass removes it", MakeWallAnObstacle,
     [](Claimers &c)
     {
         c.wall.SetDestruct(true);
         c.manager.Update();
     },
     true, false, 1},
    {"the level is cleared", MakeWallAnObstacle, [](Claimers &c) { c.manager.ClearLevel(); }, false, false, 0},
};
} // namespace

TEST(PixelClaims, TheNextTestSeesEveryChangeOfWhoClaims)
{
    for (const Case &c : kCases)
    {
        SCOPED_TRACE(c.what);
        ScopedEntityManager manager;
        BoxEntity *door = MakeDoor(kDoorX, kDoorY);
        manager->Register("Door", door);
        RootProjectile *wall = MakeProjectile(20.0f, 20.0f, 30.0f, 30.0f, ProjectileTarget::kPlayer);
        wall->SetKeepOnScreenExit(true);
        manager->RegisterProjectile("Wall", wall);
        Claimers claimers{*manager, *door, *wall};
        if (c.before)
            c.before(claimers);
        EXPECT_FALSE(manager->IsPixelClaimed(kSpareX, kSpareY, false));

        c.change(claimers);
        EXPECT_EQ(manager->IsPixelClaimed(kDoorX, kDoorY, false), c.doorClaimed);
        EXPECT_EQ(manager->IsPixelClaimed(kWallX, kWallY, false), c.wallClaimed);
        EXPECT_FALSE(manager->IsPixelClaimed(kSpareX, kSpareY, false));
        EXPECT_EQ(manager->CountPixelClaimants(), c.claimants);
    }
}

TEST(PixelClaims, AnEntityTakenOutClaimsNothingAndComesBackClaiming)
{
    // The door outlives the manager: the list only borrows it.
    auto door = std::unique_ptr<BoxEntity>(MakeDoor(kDoorX, kDoorY));
    ScopedEntityManager manager;
    manager->Register("Door", door.get(), [](void *) {});
    EXPECT_TRUE(manager->IsPixelClaimed(kDoorX, kDoorY, false));
    manager->Detach(door.get());
    EXPECT_FALSE(manager->IsPixelClaimed(kDoorX, kDoorY, false));
    EXPECT_EQ(manager->CountPixelClaimants(), 0);
    manager->Register("Door", door.get(), [](void *) {});
    EXPECT_TRUE(manager->IsPixelClaimed(kDoorX, kDoorY, false));
}

TEST(PixelClaims, AnObstacleMadeBeforeRegistrationClaimsOnceRegistered)
{
    ScopedEntityManager manager;
    EXPECT_EQ(manager->CountPixelClaimants(), 0);
    RootProjectile *wall = MakeProjectile(20.0f, 20.0f, 30.0f, 30.0f, ProjectileTarget::kPlayer);
    wall->SetObstacle(true);
    manager->RegisterProjectile("Wall", wall);
    EXPECT_TRUE(manager->IsPixelClaimed(kWallX, kWallY, false));
}

// Every kind of the engine that can be solid for movers says that it claims.
TEST(PixelClaims, DoorsPlatformsLaddersAndObstaclesClaimOtherEntitiesDoNot)
{
    Door door;
    MovingContainer platform;
    LadderZone ladder;
    RootProjectile shot, obstacle;
    obstacle.SetObstacle(true);
    RootEntity plain;
    struct Kind
    {
        const char *what;
        const RootEntity &entity;
        bool claims;
    } const kinds[] = {{"door", door, true},         {"platform", platform, true}, {"ladder", ladder, true},
                       {"obstacle", obstacle, true}, {"shot", shot, false},        {"plain entity", plain, false}};
    for (const Kind &k : kinds)
        EXPECT_EQ(k.entity.ClaimsPixels(), k.claims) << k.what;
}
