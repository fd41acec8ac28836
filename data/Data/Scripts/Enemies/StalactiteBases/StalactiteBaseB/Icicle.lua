-- A falling icicle, every tick: gravity 0.3 up to 7; it shatters on the floor.
ZX.Menagerie.FallingShot(0.3, 7, "IcicleShatter", "Root/Animations/Enemies/StalactiteBaseB/Crumble")
