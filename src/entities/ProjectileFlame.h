#pragma once
// The built-in flame: a projectile whose logic script is "OVERRIDE_DRAGONFLAME"
// flies at a fixed speed along its data value fAngle and burns out as its data
// value iLifetime runs down, drawn from the dragon tank's flame sprite.
class RootProjectile;

namespace ProjectileFlame
{
constexpr const char *kOverrideName = "OVERRIDE_DRAGONFLAME";
constexpr const char *kSpritePath = "Root/Animations/Enemies/DragonTank/FlameSprite";
constexpr float kSpeed = 5.0f;

// Installs the flame's native logic and native render on the projectile.
void Install(RootProjectile &shot);
void Logic(RootProjectile &shot);
void Render(RootProjectile &shot);
} // namespace ProjectileFlame
