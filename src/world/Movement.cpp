#include "world/Movement.h"

#include "core/DebugLog.h"
#include "world/Collision.h"
#include "world/MovementSwitches.h"

#include <algorithm>
#include <cmath>

namespace
{
// One pixel per axis per pass: this caps a single move at 50 pixels per axis.
constexpr int32_t kMaxPasses = 50;
// A crawl moves at most one pixel a pass; no crawler goes twice the screen's
// width in one call.
constexpr int32_t kMaxCrawlPasses = 1024;
constexpr double kPixelLimit = 1073741824.0; // 2^30

int32_t Left(const HitboxRect &box)
{
    return TruncToPixel(box.left);
}
int32_t Top(const HitboxRect &box)
{
    return TruncToPixel(box.top);
}
int32_t Right(const HitboxRect &box)
{
    return TruncToPixel(box.right);
}
int32_t Bottom(const HitboxRect &box)
{
    return TruncToPixel(box.bottom);
}

// A column against the box's rows, a row against its columns.
bool IsColumnClearBeside(const HitboxRect &box, int32_t x)
{
    return IsColumnClear(x, Top(box), Bottom(box));
}
bool IsRowClearAlong(const HitboxRect &box, int32_t y)
{
    return IsRowClear(y, Left(box), Right(box));
}

void ShiftX(HitboxRect &box, int32_t pixels)
{
    box.left += pixels;
    box.right += pixels;
    box.x += pixels;
}
void ShiftY(HitboxRect &box, int32_t pixels)
{
    box.top += pixels;
    box.bottom += pixels;
    box.y += pixels;
}

// Splits a move into whole pixels and carries the fraction in the box's
// remainder (a 32-bit float), so slow movers still get somewhere.
int32_t TakeWholePixels(double move, float &remainder)
{
    // A non-finite move would poison the remainder for good; it moves nothing.
    if (!std::isfinite(move))
        return 0;
    const double whole = std::trunc(move);
    int32_t pixels = TruncToPixel(whole);
    remainder += move - whole;
    if (remainder >= 1.0f)
    {
        remainder -= 1.0f;
        pixels += 1;
    }
    else if (remainder <= -1.0f)
    {
        remainder += 1.0f;
        pixels -= 1;
    }
    return pixels;
}

int32_t StepToward(int32_t remaining)
{
    return remaining >= 1 ? 1 : -1;
}

// Is there ground for a sideways step into column c? Directly under the probe
// column; when climbing also anywhere down to the box's width minus one below,
// so a slope falling by less than the box's width still counts as ground.
bool HasGroundAhead(const HitboxRect &box, int32_t c, bool climb)
{
    if (IsBlocked(c, Bottom(box)))
        return true;
    const float width = box.right - box.left;
    return climb && IsBlocked(c, TruncToPixel(box.bottom + width - 1.0f));
}

// Keeps a box walking down a slope on the slope: if nothing is under it, look one
// row further down and step down when ground is there.
void FollowGroundDown(HitboxRect &box)
{
    if (IsGrounded(box))
        return;
    box.bottom += 1.0f;
    if (IsGrounded(box))
    {
        box.top += 1.0f;
        box.y += 1.0f;
    }
    else
        box.bottom -= 1.0f;
}

// One pixel of horizontal travel. climb is spent by a step up.
void StepHorizontally(int32_t &nx, bool &climb, bool dip, bool airWalk, HitboxRect &box)
{
    const int32_t s = StepToward(nx);
    const int32_t c = s > 0 ? Right(box) : Left(box) - 1;
    if (IsColumnClearBeside(box, c))
    {
        if (airWalk || HasGroundAhead(box, c, climb))
            ShiftX(box, s);
    }
    else if (climb && IsColumnClear(c, Top(box), TruncToPixel(box.bottom - 1.0f)))
    {
        // Only the lowest row is in the way: a rise of one pixel.
        ShiftX(box, s);
        ShiftY(box, -1);
        climb = false;
    }
    else if (dip && IsColumnClear(c, TruncToPixel(box.top + 1.0f), Bottom(box)))
    {
        // Only the top row is in the way: slide down under a sloped ceiling.
        ShiftX(box, s);
        ShiftY(box, 1);
    }
    if (climb)
        FollowGroundDown(box);
    nx -= s;
}

// One pixel of vertical travel; no slopes apply here.
void StepVertically(int32_t &ny, HitboxRect &box)
{
    const int32_t s = StepToward(ny);
    const int32_t r = s > 0 ? Bottom(box) : Top(box) - 1;
    if (IsRowClearAlong(box, r))
        ShiftY(box, s);
    ny -= s;
}

// The wall crawl: per crawl side, a turn round a corner, else a step along the
// wall, else a turn to face the wall ahead. Probes are the side tests.
constexpr int8_t kKeepSide = -1;

struct CrawlRule
{
    int8_t probe; // side whose test must find nothing blocked
    int8_t nextSide;
    int8_t dx, dy;
};

struct CrawlRow
{
    CrawlRule turn, advance;
    int8_t blockedSide;
};

// clang-format off
constexpr CrawlRow kCrawlBackward[4] = {
    {{kSideBottom, kSideRight, 0, 2},  {kSideLeft, kKeepSide, -1, 0},   kSideTop},
    {{kSideLeft, kSideLeft, -1, 0},    {kSideTop, kKeepSide, 0, -1},    kSideBottom},
    {{kSideRight, kSideBottom, 2, 0},  {kSideBottom, kKeepSide, 0, 1},  kSideLeft},
    {{kSideTop, kSideTop, 0, -1},      {kSideRight, kKeepSide, 1, 0},   kSideRight},
};
constexpr CrawlRow kCrawlForward[4] = {
    {{kSideBottom, kSideTop, 0, 2},    {kSideRight, kKeepSide, 1, 0},   kSideRight},
    {{kSideLeft, kSideBottom, -1, 0},  {kSideBottom, kKeepSide, 0, 1},  kSideLeft},
    {{kSideRight, kSideLeft, 2, 0},    {kSideTop, kKeepSide, 0, -1},    kSideBottom},
    {{kSideTop, kSideRight, 0, -1},    {kSideLeft, kKeepSide, -1, 0},   kSideTop},
};
// clang-format on

bool IsSideBlocked(const HitboxRect &box, int side)
{
    switch (side)
    {
    case kSideLeft:
        return IsBlockedLeft(box);
    case kSideTop:
        return IsBlockedAbove(box);
    case kSideRight:
        return IsBlockedRight(box);
    default:
        return IsBlockedBelow(box);
    }
}

bool TryCrawl(const CrawlRule &rule, HitboxRect &box)
{
    if (IsSideBlocked(box, rule.probe))
        return false;
    if (rule.nextSide != kKeepSide)
        box.z = rule.nextSide;
    ShiftX(box, rule.dx);
    ShiftY(box, rule.dy);
    return true;
}

int CrawlSide(const HitboxRect &box)
{
    const int32_t side = TruncToPixel(box.z);
    return side == kSideLeft || side == kSideTop || side == kSideBottom ? side : kSideRight;
}
} // namespace

int32_t TruncToPixel(double value)
{
    if (value >= kPixelLimit)
        return static_cast<int32_t>(kPixelLimit);
    if (value <= -kPixelLimit)
        return -static_cast<int32_t>(kPixelLimit);
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(value);
}

bool IsColumnClear(int32_t x, int32_t y0, int32_t y1)
{
    for (int32_t y = y0; y < y1; y++)
        if (IsBlocked(x, y))
            return false;
    return true;
}

bool IsRowClear(int32_t y, int32_t x0, int32_t x1)
{
    for (int32_t x = x0; x < x1; x++)
        if (IsBlocked(x, y))
            return false;
    return true;
}

bool IsRowTouched(int32_t y, int32_t x0, int32_t x1)
{
    return !IsRowClear(y, x0, x1);
}

bool IsBlockedLeft(const HitboxRect &box)
{
    return !IsColumnClearBeside(box, TruncToPixel(box.left - 1.0f));
}

bool IsBlockedRight(const HitboxRect &box)
{
    return !IsColumnClearBeside(box, TruncToPixel(box.right + 1.0f));
}

bool IsBlockedAbove(const HitboxRect &box)
{
    return !IsRowClearAlong(box, TruncToPixel(box.top - 1.0f));
}

bool IsBlockedBelow(const HitboxRect &box)
{
    return !IsRowClearAlong(box, TruncToPixel(box.bottom + 1.0f));
}

bool IsGrounded(const HitboxRect &box)
{
    return !IsRowClearAlong(box, Bottom(box));
}

void RunMove(double dx, double dy, double, HitboxRect &box)
{
    int32_t nx = TakeWholePixels(dx, box.remainderX);
    int32_t ny = TakeWholePixels(dy, box.remainderY);
    const MovementSwitches switches = gMovementSwitches;

    for (int32_t pass = 1; (nx != 0 || ny != 0) && pass <= kMaxPasses; pass++)
    {
        if (nx != 0)
        {
            // Sensing only shapes the sideways step, so a pass without one skips
            // it. It sees ladder tops as the caller asked; the step itself never
            // does, so that they cannot stop sideways motion.
            bool climb = switches.allowBotSlopes && !IsBlockedAbove(box);
            const bool dip = switches.allowTopSlopes && !IsBlockedBelow(box);
            gMovementSwitches.ladderTopsSolid = false;
            StepHorizontally(nx, climb, dip, switches.allowAirWalk, box);
            gMovementSwitches.ladderTopsSolid = switches.ladderTopsSolid;
        }
        if (ny != 0)
            StepVertically(ny, box);

        if (pass == kMaxPasses)
            DebugForcePrint("Movement loop got caught\n");
    }
    gMovementSwitches.Clear();
}

void RunWallCrawl(int32_t steps, HitboxRect &box)
{
    const CrawlRow *table = steps < 0 ? kCrawlBackward : kCrawlForward;
    int64_t passes = std::abs(static_cast<int64_t>(steps));
    if (passes > kMaxCrawlPasses)
    {
        DebugForcePrint("Wall crawl cut short at %i passes\n", kMaxCrawlPasses);
        passes = kMaxCrawlPasses;
    }
    for (int64_t i = 0; i < passes; i++)
    {
        const CrawlRow &row = table[CrawlSide(box)];
        if (!TryCrawl(row.turn, box) && !TryCrawl(row.advance, box))
            box.z = row.blockedSide;
    }
}

void CarryFraction(float velocity, float &remainder, int32_t &count)
{
    remainder += velocity - static_cast<float>(count);
    // Moving the whole pixels over in one step gives what subtracting one at a
    // time would, without spinning forever on a huge remainder.
    if (std::fabs(remainder) >= 1.0f)
    {
        const float whole = std::trunc(remainder);
        remainder -= whole;
        const int64_t total = static_cast<int64_t>(count) + TruncToPixel(whole);
        count = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    }
}
