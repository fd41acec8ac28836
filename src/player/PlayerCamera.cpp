// The point the camera centres on while it follows the heroine, and the four ways
// scripts let it follow: not at all, inside a window, or with a lead in the
// direction she moves (linear or eased).
#include "core/GlobalState.h"
#include "player/PlayerPony.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

#include <cmath>
#include <cstdlib>

namespace
{
enum FollowMode : uint8_t
{
    kFollowNone = 0,
    kFollowWindow = 1,
    kFollowLinearLead = 2,
    kFollowEasedLead = 3,
};

constexpr float kEaseRate = 0.03f;
constexpr float kEaseStepLimit = 3.0f;

float ClampLead(float lead, float high)
{
    if (lead > high)
        lead = high;
    if (lead < -high)
        lead = -high;
    return lead;
}

// One axis: the focus coordinate, the view centre on that axis and her velocity
// along it. Returns the coordinate the camera should centre on; lead modes
// advance the lead on every call.
float FollowAxis(uint8_t mode, float focus, float centre, float velocity, float &lead, float low, float high)
{
    switch (mode)
    {
    case kFollowWindow:
    {
        // The camera only moves by as much as she leaves the window around its centre.
        const float a = centre + low, b = centre + high;
        if (focus > b)
            return centre + std::fabs(std::trunc(focus - b));
        if (focus < a)
            return centre - std::fabs(std::trunc(focus - a));
        return centre;
    }
    case kFollowLinearLead:
        if (velocity > 0.0f)
            lead += 1.0f;
        else if (velocity < 0.0f)
            lead -= 1.0f;
        lead = ClampLead(lead, high);
        return focus + lead;
    case kFollowEasedLead:
        if (velocity > 0.0f)
            lead += std::fmin((high - lead) * kEaseRate, kEaseStepLimit);
        else if (velocity < 0.0f)
            lead += std::fmax((-high - lead) * kEaseRate, -kEaseStepLimit);
        lead = ClampLead(lead, high);
        return focus + lead;
    default:
        return focus;
    }
}

// A negative mode changes the mode but keeps the lead built up so far.
void SetMode(uint8_t &mode, float &lead, int32_t requested)
{
    if (requested >= 0)
    {
        mode = static_cast<uint8_t>(requested);
        lead = 0.0f;
    }
    else
        mode = static_cast<uint8_t>(-static_cast<int64_t>(requested));
}
} // namespace

void PlayerPony::SetCameraVars(int32_t horizontalMode, float horizontalLow, float horizontalHigh, int32_t verticalMode,
                               float verticalLow, float verticalHigh)
{
    PlayerCameraFollow &follow = mCameraFollow;
    SetMode(follow.horizontalMode, follow.horizontalLead, horizontalMode);
    SetMode(follow.verticalMode, follow.verticalLead, verticalMode);
    follow.horizontalLow = horizontalLow;
    follow.horizontalHigh = horizontalHigh;
    follow.verticalLow = verticalLow;
    follow.verticalHigh = verticalHigh;
}

void PlayerPony::GetCameraFocus(float &x, float &y)
{
    x = (mBox.left + mBox.right) / 2.0f;
    y = (mBox.top + mBox.bottom) / 2.0f - 20.0f;
    const CameraManager *cameras = Global().rCameraManager;
    if (!cameras)
        return;
    const Camera *camera = cameras->GetActiveCamera();
    PlayerCameraFollow &follow = mCameraFollow;
    x = FollowAxis(follow.horizontalMode, x, camera->GetCentreX(), mMotion.velX, follow.horizontalLead,
                   follow.horizontalLow, follow.horizontalHigh);
    y = FollowAxis(follow.verticalMode, y, camera->GetCentreY(), mMotion.velY, follow.verticalLead, follow.verticalLow,
                   follow.verticalHigh);
}
