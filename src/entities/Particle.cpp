/*
 * Moves particles one tick at a time. AdvanceParticle counts down the lifetime and fades the
 * alpha, then runs the behaviour. BounceParticle steps pixel by pixel through IsBlocked and
 * reflects the speed at each hit.
 */
#include "entities/Particle.h"

#include "world/Collision.h"
#include "world/Movement.h"

namespace
{
constexpr float kGravity = 0.25f;
constexpr int32_t kFadeTicks = 90;
} // namespace

bool BounceParticle(Particle &p)
{
    ParticleMotion &m = p.motion;
    m.vy += kGravity;
    int32_t nx = TruncToPixel(m.vx);
    // Whole pixels only; CarryFraction keeps the part of the speed not yet moved.
    int32_t ny = TruncToPixel(m.vy);
    CarryFraction(m.vx, m.remainderX, nx);
    CarryFraction(m.vy, m.remainderY, ny);

    // Whole pixels, one per axis per pass, so a bounce happens at the first wall.
    int32_t x = TruncToPixel(p.x);
    int32_t y = TruncToPixel(p.y);
    while (nx != 0 || ny != 0)
    {
        if (nx != 0)
        {
            const int32_t step = nx > 0 ? 1 : -1;
            x += step;
            nx -= step;
            if (IsBlocked(x, y))
            {
                x -= step;
                // Half the unmoved pixels go back as a reversed remainder: 3 pixels left to go
                // right add -1.5.
                m.remainderX += static_cast<float>(-nx) * 0.5f;
                nx = 0;
                m.vx = -m.vx * 0.5f;
            }
        }
        if (ny != 0)
        {
            const int32_t step = ny > 0 ? 1 : -1;
            y += step;
            ny -= step;
            if (IsBlocked(x, y))
            {
                y -= step;
                ny = 0;
                m.remainderY = 0.0f;
                // 35% of the speed comes back reversed: 2 falling becomes -0.7. A downward result
                // under 1, left after hitting a ceiling, is zeroed.
                m.vy = -m.vy * 0.35f;
                if (m.vy > 0.0f && m.vy < 1.0f)
                    m.vy = 0.0f;
                // Each floor or ceiling hit also keeps 90% of the sideways speed, and below 0.05
                // either way it stops.
                m.vx *= 0.9f;
                if (m.vx > -0.05f && m.vx < 0.05f)
                    m.vx = 0.0f;
            }
        }
    }
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(y);
    // Always false, so only the lifetime ends a bouncing particle.
    return false;
}

bool AdvanceParticle(Particle &p)
{
    // Lifetime -1 never counts down. At 45 ticks left the alpha is 45 / 90 = 0.5, and at 0 the
    // particle is dead and its behaviour is skipped.
    if (p.lifetime > 0)
    {
        p.lifetime--;
        if (p.lifetime == 0)
            p.dead = true;
        else if (p.lifetime <= kFadeTicks)
            p.alpha = static_cast<float>(p.lifetime) / static_cast<float>(kFadeTicks);
    }
    // A particle with no behaviour dies on its first advance.
    if (!p.dead && (!p.behaviour || p.behaviour(p)))
        p.dead = true;
    return p.dead;
}
