-- Destroyed: a bang where it flew.
AudioManager_PlaySound("Explosion")
