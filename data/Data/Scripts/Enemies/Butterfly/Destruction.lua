-- Destroyed: a small pop.
AudioManager_PlaySound("EnemyHurt")
