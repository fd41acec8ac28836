#include "player/PlayerPony.h"

#include "entities/RootObject.h"

PlayerPony::PlayerPony()
{
    mType = TypeCode::kPlayer;
    SetName("Player");
    // 19 pixels wide and 52 high, at (100, 100).
    mBox.left = 100.0f;
    mBox.top = 100.0f;
    mBox.right = 119.0f;
    mBox.bottom = 152.0f;
    mBox.x = 100.0f;
    mBox.y = 100.0f;
    mBox.z = 0.0f;
}

void PlayerPony::GetPosition(float &x, float &y, float &z)
{
    x = mBox.x;
    y = mBox.y;
    z = mBox.z;
}

void PlayerPony::GetSize(float &width, float &height)
{
    width = mBox.right - mBox.left;
    height = mBox.bottom - mBox.top;
}

void PlayerPony::SetPositionAutoCenter(float x, float y, float z)
{
    mBox.x = x;
    mBox.y = y;
    mBox.z = z;
    BoxFollowsPosition();
}

void PlayerPony::BoxFollowsPosition()
{
    const float width = mBox.right - mBox.left;
    const float height = mBox.bottom - mBox.top;
    const float depth = mBox.farZ - mBox.nearZ;
    mBox.left = mBox.x;
    mBox.right = mBox.x + width;
    mBox.top = mBox.y;
    mBox.bottom = mBox.y + height;
    mBox.nearZ = mBox.z;
    mBox.farZ = mBox.z + depth;
}
