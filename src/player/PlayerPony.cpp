#include "player/PlayerPony.h"

#include "entities/RootObject.h"
#include "player/PlayerWeapon.h"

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
    mWeapons = {std::make_unique<LightningBit>(),     std::make_unique<NightmareCutter>(),
                std::make_unique<PrismaticBeam>(),    std::make_unique<ChaosBlaster>(),
                std::make_unique<SonicBuster>(),      std::make_unique<PermafrostShield>(),
                std::make_unique<RockWrecker>(),      std::make_unique<CausticSpray>()};
}

PlayerPony::~PlayerPony() = default;

bool PlayerPony::IsSideTouching(int side)
{
    return side == kSideBottom && mContacts.onGround;
}

void PlayerPony::ApplyPush(float dx, float dy, float dz)
{
    mMotion.pushX += dx;
    mMotion.pushY += dy;
    mMotion.pushZ += dz;
}

void PlayerPony::Update()
{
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
