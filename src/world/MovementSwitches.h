#pragma once
// The four one-shot movement switches. A mover sets the ones it wants right
// before each RunMove; every RunMove clears all four at its end.
struct MovementSwitches
{
    bool allowBotSlopes = false;  // step up onto rises, follow the ground down
    bool allowTopSlopes = false;  // slide down under sloped ceilings while airborne
    bool allowAirWalk = false;    // move sideways with or without ground below
    bool ladderTopsSolid = false; // ladder tops are floor (vertical step only)

    void Clear() { *this = MovementSwitches{}; }
};

extern MovementSwitches gMovementSwitches;
