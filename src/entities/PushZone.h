#pragma once
// PushZone: shoves the heroine by a fixed amount every tick she stands in it.
#include "entities/RootZone.h"

class PushZone : public RootZone
{
public:
    PushZone() { SetName("Unnamed Pusher"); }

    float GetPushX() const { return mPushX; }
    float GetPushY() const { return mPushY; }
    void SetPush(float x, float y)
    {
        mPushX = x;
        mPushY = y;
    }

private:
    float mPushX = 0.0f, mPushY = 0.0f;
};
