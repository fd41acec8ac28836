#pragma once
// Movement against the level: the span and side tests movers use to sense walls,
// ceilings and ground, RunMove (one pixel at a time, horizontal before vertical,
// shaped by the four movement switches), the wall crawl of creeping projectiles,
// and the fraction carry of the particles. Every question goes to IsBlocked.
#include "entities/HitboxRect.h"

#include <cstdint>

// Truncation toward zero, as every float-to-pixel conversion here. Values beyond
// +/-2^30 (and NaN, as 0) are clamped: no level reaches that far, and the clamp
// keeps the +/-1 probe arithmetic clear of integer overflow.
int32_t TruncToPixel(double value);

// Spans are half-open: [y0, y1) and [x0, x1). An empty span is clear.
bool IsColumnClear(int32_t x, int32_t y0, int32_t y1);
bool IsRowClear(int32_t y, int32_t x0, int32_t x1);
bool IsRowTouched(int32_t y, int32_t x0, int32_t x1);

// Side tests on a box. Left and Above look at the first column or row outside the
// box; Right and Below at the second one out. IsGrounded looks at the first row
// below. Enemy, AI and projectile sensing depend on exactly these lines.
bool IsBlockedLeft(const HitboxRect &box);
bool IsBlockedRight(const HitboxRect &box);
bool IsBlockedAbove(const HitboxRect &box);
bool IsBlockedBelow(const HitboxRect &box);
bool IsGrounded(const HitboxRect &box);

// Moves the box by (dx, dy) pixels, carrying fractions in its remainders, under
// the switches in gMovementSwitches, which it clears at its end. dz is ignored.
// At most 50 passes of one pixel per axis; a longer move is cut short with
// "Movement loop got caught\n" on standard error.
void RunMove(double dx, double dy, double dz, HitboxRect &box);

// Creeps the box |steps| passes around the inside of the level's outlines. The
// crawl side (0 to 3; anything else acts as 2) lives in box.z; the sign of steps
// picks the direction. Uses no switch and no remainder. At most 1024 passes; a
// longer crawl is cut short with "Wall crawl cut short at 1024 passes\n".
void RunWallCrawl(int32_t steps, HitboxRect &box);

// The particles' accumulator: remainder += velocity - count, then whole pixels
// of the remainder move into count, leaving it strictly between -1 and 1.
void CarryFraction(float velocity, float &remainder, int32_t &count);
