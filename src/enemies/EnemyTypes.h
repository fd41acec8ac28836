#pragma once
// Type codes of the enemy's parts. The enemy itself is TypeCode::kEnemy; scripts
// check these before they act on a component.
#include <cstdint>

namespace EnemyTypeCode
{
constexpr int32_t kMovementHandler = 12;
constexpr int32_t kAttackHandler = 13;
constexpr int32_t kAppearance = 14;
constexpr int32_t kHealth = 15;
constexpr int32_t kAttack = 16;
constexpr int32_t kHitbox = 17;
} // namespace EnemyTypeCode

// Facing values as movements, attacks and the appearance store them.
namespace Facing
{
constexpr int32_t kUnset = -1;
constexpr int32_t kLeft = 0;
constexpr int32_t kRight = 1;
} // namespace Facing

// "Left" -> 0, "Right" -> 1; anything else prints the shared message and gives -1.
int32_t TranslateStringDirectionFacing(const char *text);
