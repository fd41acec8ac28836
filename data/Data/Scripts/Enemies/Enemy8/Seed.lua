-- A snapbloom seed, every tick: it falls under gravity and bursts where it lands.
ZX.Menagerie.FallingShot(0.15, 5, "EnemyHurt")
