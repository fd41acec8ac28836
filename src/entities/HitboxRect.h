#pragma once
// The box of every mover, in level pixels with y growing downward. Each class
// keeps its box in a fixed relation to its position (x, y, z). The movement
// routine carries the fractions of a pixel it has not yet moved in the remainders.
struct HitboxRect
{
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    float nearZ = 0.0f, farZ = 0.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float remainderX = 0.0f, remainderY = 0.0f;
    float spare = 0.0f; // always zero, never read
};

// A zone's rectangle with its midpoint, as zones keep and outline it.
struct ZoneRect
{
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    float centreX = 0.0f, centreY = 0.0f;
};

// Sides as numbered everywhere: 0 "Left", 1 "Top", 2 "Right", 3 "Bottom".
enum Side : int
{
    kSideLeft = 0,
    kSideTop = 1,
    kSideRight = 2,
    kSideBottom = 3,
};
