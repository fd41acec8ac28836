#include "player/PlayerPony.h"

void PlayerPony::ApplyDamageZones()
{
}

void PlayerPony::ApplyProjectileHits()
{
}

void PlayerPony::HurtOrKill()
{
}

void PlayerPony::UpdateCheckpoints()
{
}

void PlayerPony::StartInvincibility()
{
}

void PlayerPony::Respawn()
{
}

void PlayerPony::SubtankFill(int32_t)
{
}

void PlayerPony::GetRespawnCameraPoint(float &x, float &y) const
{
    x = -1.0f;
    y = -1.0f;
}
