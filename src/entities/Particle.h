#pragma once
// Particles: coloured points that fly out of explosions and bounce off the level.
// They are plain records in the entity manager's "Particle List", not entities.
#include <cstdint>

struct Particle;

// One tick of motion; returns true when the particle is finished.
using ParticleBehaviour = bool (*)(Particle &particle);

// The bouncing behaviour's state: speed and the fractions of a pixel not yet moved.
struct ParticleMotion
{
    float vx = 0.0f, vy = 0.0f;
    float remainderX = 0.0f, remainderY = 0.0f;
};

struct Particle
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float red = 1.0f, green = 1.0f, blue = 1.0f, alpha = 1.0f;
    bool dead = false;
    int32_t lifetime = -1; // ticks left; -1 lives until its behaviour finishes
    ParticleBehaviour behaviour = nullptr;
    ParticleMotion motion;
};

// Falls under gravity and bounces off whatever IsBlocked reports, losing speed at
// each bounce. Never finishes: bouncing particles die by lifetime.
bool BounceParticle(Particle &particle);

// One tick of a particle's life: the lifetime count (fading over the last 90
// ticks), then its behaviour. Returns true when the particle is dead.
bool AdvanceParticle(Particle &particle);
