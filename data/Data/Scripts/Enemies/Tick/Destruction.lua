-- Destroyed: a bang where it crawled.
AudioManager_PlaySound("Explosion")
