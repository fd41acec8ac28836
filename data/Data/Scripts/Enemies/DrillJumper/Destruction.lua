-- Destroyed: a bang, and sparks thrown up from the broken drill.
local x, y = Enemy_GetProperty("Center")
AudioManager_PlaySound("Explosion")
EM_ParticleExplosion(x, y, 0)
