-- Destroyed: a bang where it hovered.
AudioManager_PlaySound("Explosion")
