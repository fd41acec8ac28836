#pragma once
// The rectangle of the level the active camera shows, in level pixels.
struct ViewRect
{
    float left = 0.0f, top = 0.0f, right = 480.0f, bottom = 360.0f;
};

// The active camera's view; the logical screen at the origin when no camera exists.
ViewRect GetActiveCameraView();
