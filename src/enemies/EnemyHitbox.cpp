#include "enemies/EnemyHitbox.h"

#include "enemies/EnemyTypes.h"

EnemyHitbox::EnemyHitbox()
{
    mType = EnemyTypeCode::kHitbox;
}

int32_t EnemyHitbox::EvaluateDamage(int32_t)
{
    return 0;
}
