// The heroine's control locks and her private copy of the controls.
#include "player/PlayerWorld.h"

#include <allegro5/keycodes.h>
#include <gtest/gtest.h>

namespace
{
class PellaControls : public testing::Test
{
  protected:
    // Five ticks give her a copy of the controls, which Copy needs.
    PellaControls()
    {
        world.Stand(100.0f, 200.0f);
        world.Tick(5);
    }

    const ControlState &Copy(const char *name)
    {
        // Throws instead of returning null, so a missing copy fails the test instead of
        // dereferencing null.
        const ControlState *control = pella.GetControl(name);
        if (!control)
            throw std::runtime_error(std::string("no copy of ") + name);
        return *control;
    }

    PlayerWorld world{FlatLevel()};
    // Declared after world, so world is built before this reference is bound.
    PlayerPony &pella = world.Pella();
};

TEST(PellaControlCopy, ThereIsNoCopyBeforeTheFirstUnlockedTick)
{
    PlayerWorld world(FlatLevel());
    PlayerPony &pella = world.Pella();
    EXPECT_EQ(pella.GetControl("Jump"), nullptr);
    pella.AddControlLock("Script");
    world.Tick();
    // A locked tick only clears flags; the copy first appears on an unlocked tick.
    EXPECT_EQ(pella.GetControl("Jump"), nullptr) << "clearing flags makes no copy";
    pella.RemoveControlLock("Script");
    world.Tick();
    ASSERT_NE(pella.GetControl("Jump"), nullptr);
    EXPECT_EQ(pella.GetControl("NoSuchControl"), nullptr);
    EXPECT_EQ(pella.GetControl(nullptr), nullptr);
}

TEST_F(PellaControls, LocksAreNamedOnceAndRemovedByName)
{
    pella.AddControlLock("Injury");
    pella.AddControlLock("Injury");
    // A null name is ignored, so removing Injury once leaves no locks.
    pella.AddControlLock(nullptr);
    pella.RemoveControlLock("Injury");
    EXPECT_FALSE(pella.HasControlLocks()) << "adding a held name again adds nothing";

    pella.AddControlLock("DoorControl");
    pella.RemoveControlLock("Death");
    pella.RemoveControlLock(nullptr);
    EXPECT_TRUE(pella.HasControlLocks()) << "removing a lock not held changes nothing";
    pella.AddControlLock("Ironstrid");
    pella.RemoveControlLock("DoorControl");
    EXPECT_TRUE(pella.HasControlLocks());
    pella.RemoveAllControlLocks();
    EXPECT_FALSE(pella.HasControlLocks());
}

TEST_F(PellaControls, WhileLockedNothingReadsPressedOrDown)
{
    pella.AddControlLock("Script");
    world.Hold("Right");
    world.Hold("Jump");
    for (int32_t i = 0; i < 3; i++)
    {
        world.Tick();
        for (const char *name : {"Right", "Jump"})
        {
            EXPECT_FALSE(Copy(name).bPressed) << name << " tick " << i;
            EXPECT_FALSE(Copy(name).bDown) << name << " tick " << i;
        }
    }
    EXPECT_EQ(pella.Box().left, 100.0f);
    EXPECT_TRUE(pella.Contacts().onGround);

    // Unlocked, the copy shows the manager's state: still down, but the press
    // happened ticks ago.
    pella.RemoveControlLock("Script");
    world.Tick();
    EXPECT_TRUE(Copy("Right").bDown);
    EXPECT_FALSE(Copy("Right").bPressed);
    // The manager kept counting during the three locked ticks, and the copy now shows that count
    // of 3.
    EXPECT_EQ(Copy("Right").iHoldCount, 3);
    EXPECT_EQ(pella.Motion().velX, 3.1f);
    EXPECT_TRUE(pella.Contacts().onGround) << "a jump needs a fresh press";
}

TEST_F(PellaControls, APressInTheTickTheLockGoesIsSeen)
{
    pella.AddControlLock("Script");
    world.Tick(2);
    pella.RemoveControlLock("Script");
    world.Hold("Jump");
    world.Tick();
    // A press made in the tick the lock is removed is still seen as fresh and starts a jump.
    EXPECT_TRUE(Copy("Jump").bPressed);
    EXPECT_TRUE(pella.Flags().jumping);
}

TEST_F(PellaControls, AReleaseDuringALockArrivesAsTheLatch)
{
    world.Hold("Shoot");
    world.Tick();
    ASSERT_TRUE(Copy("Shoot").bDown);
    pella.AddControlLock("Injury");
    world.Release("Shoot");
    world.Tick(2);
    EXPECT_FALSE(Copy("Shoot").bReleased);
    EXPECT_FALSE(Copy("Shoot").bReleaseLatch) << "the copy is not refreshed while locked";
    EXPECT_EQ(Copy("Shoot").iHoldCount, 0) << "the hold count stays as last copied";
    pella.RemoveControlLock("Injury");
    // Read the copy before her own tick consumes the latch.
    pella.RefreshControls();
    EXPECT_FALSE(Copy("Shoot").bReleased);
    // The release during the lock arrives only through bReleaseLatch; bReleased stays false.
    EXPECT_TRUE(Copy("Shoot").bReleaseLatch);
}

TEST_F(PellaControls, RefreshCopiesWholeRecordsIncludingBindings)
{
    // A binding change reaches the copy on the next tick, along with the rest of the record.
    world.Controls().SetBinding("Jump", false, ALLEGRO_KEY_J, kUnbound, kUnbound);
    world.Tick();
    EXPECT_EQ(Copy("Jump").primary.key, ALLEGRO_KEY_J);
    EXPECT_EQ(Copy("Jump").secondary.key, ALLEGRO_KEY_SPACE);
}

TEST_F(PellaControls, StopClearsTheFlagsAndTheSpeed)
{
    world.Hold("Right");
    world.Tick(3);
    ASSERT_TRUE(Copy("Right").bDown);
    pella.Stop();
    // Stop clears the down flag in her copy; the hold count of 2 stays as it was.
    EXPECT_FALSE(Copy("Right").bDown);
    EXPECT_EQ(Copy("Right").iHoldCount, 2) << "the hold count stays";
    EXPECT_EQ(pella.Motion().velX, 0.0f);
    EXPECT_EQ(pella.Motion().velY, 0.0f);
}
} // namespace
