/*
 * Implements the shared box geometry and owned-memory helpers. Each float-box overload first cuts
 * its boxes to integers through TruncateBox, so every overlap, containment and point test runs on
 * int32 edges with inclusive bounds. AssignString keeps each slot holding its own malloc'd copy,
 * released with free.
 */
#include "scripting/Utilities.h"

#include "scripting/ScriptArgs.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

IntBox TruncateBox(const FloatBox &box)
{
    // Boxes can reach any float (a script may size one without limit): edges
    // beyond the integers saturate, and NaN edges read 0.
    auto edge = [](float value) { return ScriptArgs::ToInteger<int32_t>(value); };
    // Example: {-1.7, 2.9, 1e20, NaN} becomes {-1, 2, INT32_MAX, 0}.
    return {edge(box.left), edge(box.top), edge(box.right), edge(box.bottom)};
}

void AssignString(char **slot, const char *text)
{
    // The early return when the slot already holds this pointer matters: freeing first would leave
    // the copy reading freed memory.
    if (!slot || *slot == text)
        return;
    char *copy = nullptr;
    if (text)
    {
        size_t length = std::strlen(text) + 1;
        copy = static_cast<char *>(std::malloc(length));
        std::memcpy(copy, text, length);
    }
    // The old string is freed only after the copy is made, so text may point into the middle of
    // it.
    std::free(*slot);
    *slot = copy;
}

void CopyBytes(void *destination, const void *source, size_t n)
{
    // memmove, not memcpy, so overlapping ranges copy correctly. Null pointers or a zero size do
    // nothing.
    if (!destination || !source || n == 0)
        return;
    std::memmove(destination, source, n);
}

bool PointInBox(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return left <= x && x <= right && top <= y && y <= bottom;
}

bool PointInBox(int32_t x, int32_t y, const FloatBox &box)
{
    IntBox b = TruncateBox(box);
    return PointInBox(x, y, b.left, b.top, b.right, b.bottom);
}

namespace
{
bool SpansOverlap(int32_t a1, int32_t a2, int32_t e1, int32_t e2)
{
    // True when either end of span a lies in e, or one span covers the other. Example: a = [5,10],
    // e = [10,20] overlaps because 10 lies in e.
    return (e1 <= a1 && a1 <= e2) || (e1 <= a2 && a2 <= e2) || (a1 >= e1 && a2 <= e2) || (a1 <= e1 && a2 >= e2);
}

bool Inside(const IntBox &a, const IntBox &b)
{
    // Needs a to be well ordered (left <= right, top <= bottom) and each of its edges to lie
    // within b's edges, inclusive.
    return b.left <= a.left && a.left <= b.right && a.left <= a.right && a.right <= b.right && b.top <= a.top &&
           a.top <= b.bottom && a.top <= a.bottom && a.bottom <= b.bottom;
}
} // namespace

bool BoxesOverlap(const IntBox &a, const IntBox &b)
{
    return SpansOverlap(a.left, a.right, b.left, b.right) && SpansOverlap(a.top, a.bottom, b.top, b.bottom);
}

bool BoxesOverlap(const FloatBox &a, const IntBox &b)
{
    return BoxesOverlap(TruncateBox(a), b);
}

bool BoxesOverlap(const IntBox &a, const FloatBox &b)
{
    return BoxesOverlap(a, TruncateBox(b));
}

bool BoxesOverlap(const FloatBox &a, const FloatBox &b)
{
    return BoxesOverlap(TruncateBox(a), TruncateBox(b));
}

bool BoxContains(const IntBox &a, const IntBox &b)
{
    // Either direction counts: the result is true when a lies in b or b lies in a.
    return Inside(a, b) || Inside(b, a);
}

bool BoxContains(const FloatBox &a, const FloatBox &b)
{
    return BoxContains(TruncateBox(a), TruncateBox(b));
}

// For each edge in order, the angle from the point to the edge's end must fall in the half-turn
// from 180 degrees below the edge's own direction up to it. The check is repeated shifted by 360
// to cover atan2's wrap. Because the winding picks the side, listing the vertices the other way
// rejects interior points. The first failing edge ends the test.
bool PointInPolygon(float x, float y, const float *polygon)
{
    if (!polygon)
        return false;
    // A count of 0 or less skips the loop and returns true, which also keeps the modulo below from
    // dividing by zero.
    const int32_t count = static_cast<int32_t>(polygon[0]);
    const float *vertex = polygon + 1;
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    for (int32_t i = 0; i < count; i++)
    {
        // Wraps the last vertex back to the first, closing the polygon.
        int32_t j = (i + 1) % count;
        float sx = vertex[i * 2], sy = vertex[i * 2 + 1];
        float ex = vertex[j * 2], ey = vertex[j * 2 + 1];
        double g = std::atan2(ey - sy, ex - sx) * kDegrees;
        double h = std::atan2(ey - y, ex - x) * kDegrees;
        bool passes = (g - 180.0 <= h && h <= g) || (g - 180.0 <= h - 360.0 && h - 360.0 <= g);
        if (!passes)
            return false;
    }
    return true;
}

float Distance(float x1, float x2, float y1, float y2)
{
    float dx = x1 - x2, dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}
