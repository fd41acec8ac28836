#pragma once
// Small shared helpers: owned-string assignment and the integer box geometry used
// by hit boxes, zones and camera areas. Boxes are left, top, right, bottom with y
// growing downward; edges count, so boxes that only touch overlap.
#include <cstddef>
#include <cstdint>

struct IntBox
{
    int32_t left, top, right, bottom;
};

struct FloatBox
{
    float left, top, right, bottom;
};

// Truncates each coordinate toward zero.
IntBox TruncateBox(const FloatBox &box);

// Makes the owned string in *slot a copy of text (null clears it). Assigning the
// slot's own pointer keeps it.
void AssignString(char **slot, const char *text);
void CopyBytes(void *destination, const void *source, size_t n);

bool PointInBox(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom);
bool PointInBox(int32_t x, int32_t y, const FloatBox &box);

bool BoxesOverlap(const IntBox &a, const IntBox &b);
bool BoxesOverlap(const FloatBox &a, const IntBox &b);
bool BoxesOverlap(const IntBox &a, const FloatBox &b);
bool BoxesOverlap(const FloatBox &a, const FloatBox &b);

bool BoxContains(const IntBox &a, const IntBox &b);
bool BoxContains(const FloatBox &a, const FloatBox &b);

// polygon: vertex count (as a float) followed by that many x, y pairs; convex.
bool PointInPolygon(float x, float y, const float *polygon);

// Note the argument order: both x first, then both y.
float Distance(float x1, float x2, float y1, float y2);
