-- Destroyed: a bang, and the dome's pieces thrown upwards.
local x, y = Enemy_GetProperty("Center")
AudioManager_PlaySound("Explosion")
EM_ParticleExplosion(x, y, 0)
