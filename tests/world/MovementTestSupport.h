#pragma once
// Helpers for the movement tests: a move made the way movers make it (switches
// set right before the call), and the check that a box moved as a whole.
#include "world/AsciiWorld.h"
#include "world/Movement.h"
#include "world/MovementSwitches.h"

#include <gtest/gtest.h>
#include <string>

// Sets the switches, moves, and returns what the move wrote to standard error.
// Every move must leave all four switches cleared.
inline std::string MoveWith(HitboxRect &box, double dx, double dy, const MovementSwitches &switches = {})
{
    gMovementSwitches = switches;
    testing::internal::CaptureStderr();
    RunMove(dx, dy, 0.0, box);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(gMovementSwitches.allowBotSlopes || gMovementSwitches.allowTopSlopes ||
                 gMovementSwitches.allowAirWalk || gMovementSwitches.ladderTopsSolid)
        << "a switch survived RunMove";
    return written;
}

// The box keeps its size and its position moves with its edges; z is never touched.
inline void ExpectBoxAt(const HitboxRect &start, const HitboxRect &box, float left, float top)
{
    EXPECT_EQ(box.left, left);
    EXPECT_EQ(box.top, top);
    EXPECT_EQ(box.right - box.left, start.right - start.left);
    EXPECT_EQ(box.bottom - box.top, start.bottom - start.top);
    EXPECT_EQ(box.x - start.x, box.left - start.left);
    EXPECT_EQ(box.y - start.y, box.top - start.top);
    EXPECT_EQ(box.z, start.z);
    EXPECT_EQ(box.nearZ, start.nearZ);
    EXPECT_EQ(box.farZ, start.farZ);
}

constexpr MovementSwitches kNoSwitches{};
constexpr MovementSwitches kBotSlopes{.allowBotSlopes = true};
constexpr MovementSwitches kAirWalk{.allowAirWalk = true};
constexpr MovementSwitches kAirWalkBotSlopes{.allowBotSlopes = true, .allowAirWalk = true};
constexpr MovementSwitches kAirWalkTopSlopes{.allowTopSlopes = true, .allowAirWalk = true};
constexpr MovementSwitches kAirWalkLadderTops{.allowAirWalk = true, .ladderTopsSolid = true};
