#include "player/PlayerPony.h"

namespace
{
int32_t gSharedShotCooldown = 0;
}

int32_t GetSharedShotCooldown()
{
    return gSharedShotCooldown;
}

void SetSharedShotCooldown(int32_t ticks)
{
    gSharedShotCooldown = ticks;
}

void PlayerPony::Fire()
{
}

void PlayerPony::BusterStepGround()
{
}

void PlayerPony::BusterStepAir()
{
}

void PlayerPony::BusterStepLadder()
{
}

void PlayerPony::UpdateSparks()
{
}

void PlayerPony::RenderSparks(bool)
{
}
