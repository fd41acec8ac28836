#pragma once
// SlideZone: ground with reduced grip; the factor scales the heroine's traction.
#include "entities/RootZone.h"

class SlideZone : public RootZone
{
public:
    SlideZone() { SetName("Unnamed Slider"); }

    float GetSlideFactor() const { return mSlideFactor; }
    // Kept within 0 to 1; NaN (which passes every comparison as false) is 0.
    void SetSlideFactor(float factor) { mSlideFactor = !(factor > 0.0f) ? 0.0f : factor > 1.0f ? 1.0f : factor; }

private:
    float mSlideFactor = 1.0f;
};
