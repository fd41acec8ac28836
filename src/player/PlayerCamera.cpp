#include "player/PlayerPony.h"

void PlayerPony::GetCameraFocus(float &x, float &y)
{
    x = (mBox.left + mBox.right) / 2.0f;
    y = (mBox.top + mBox.bottom) / 2.0f - 20.0f;
}

void PlayerPony::SetCameraVars(int32_t, float, float, int32_t, float, float)
{
}
