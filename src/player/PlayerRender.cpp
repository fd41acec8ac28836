#include "player/PlayerPony.h"

void PlayerPony::Render()
{
}

void PlayerPony::SetAnimation(int32_t, TindleAnimation *)
{
}

void PlayerPony::SetChargeAnimation(int32_t, TindleAnimation *)
{
}

void PlayerPony::SetForcedAnimation(int32_t, int32_t)
{
}

int32_t PlayerPony::GetWeaponEnergyGauge(int32_t) const
{
    return -1;
}

const PlayerWeapon *PlayerPony::GetWeapon(int32_t) const
{
    return nullptr;
}
