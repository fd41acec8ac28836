/*
 * Builds a weapon with full energy and scales what is left to the health bar's 0 to 28 gauge: for
 * example, 7 of 14 gives 14.
 */
#include "player/PlayerWeapon.h"

PlayerWeapon::PlayerWeapon(const char *name, const char *paletteVariant, int32_t maxEnergy)
    : mName(name), mPaletteVariant(paletteVariant), mMaxEnergy(maxEnergy), mEnergy(maxEnergy)
{
}

int32_t PlayerWeapon::GetEnergyGauge() const
{
    if (mEnergy == -1 || mMaxEnergy <= 0)
        return -1;
    if (mEnergy == 0)
        return 0;
    return static_cast<int32_t>(static_cast<float>(mEnergy) / static_cast<float>(mMaxEnergy) * 28.0f);
}
