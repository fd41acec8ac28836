/*
 * Damage handling for EnemyHealth, and the translation of a facing name into a Facing value.
 */
#include "enemies/EnemyHealth.h"

#include "enemies/EnemyTypes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

EnemyHealth::EnemyHealth()
{
    mType = EnemyTypeCode::kHealth;
}

// The damaged flag is cleared on every call, so a non-positive amount or invincibility leaves it
// false for the tick. With second wind, health 3 taking 5 lands at 1 and spends it; without, it
// stays at -2.
void EnemyHealth::ApplyDamage(int32_t amount)
{
    mDamagedThisTick = false;
    if (amount <= 0 || mInvincible)
        return;
    // Saturated: with death off the health may already lie at the lowest integer.
    mHealth = static_cast<int32_t>(
        std::max<int64_t>(static_cast<int64_t>(mHealth) - amount, std::numeric_limits<int32_t>::min()));
    mDamagedThisTick = true;
    if (mSecondWind && mHealth <= 0)
    {
        mHealth = 1;
        mSecondWind = false;
    }
}

// Only the exact, case-sensitive "Left" and "Right" match; null or any other text is logged and
// gives kUnset.
int32_t TranslateStringDirectionFacing(const char *text)
{
    if (text && std::strcmp(text, "Left") == 0)
        return Facing::kLeft;
    if (text && std::strcmp(text, "Right") == 0)
        return Facing::kRight;
    std::fprintf(stderr, "EnemyAppearance::TranslateStringDirectionFacing: Failed, invalid direction given: %s\n",
                 text ? text : "(null)");
    return Facing::kUnset;
}
