-- The earthbot's boulder, every tick: it falls under gravity and breaks where
-- the level stops it.
ZX.Menagerie.FallingShot(0.2, 6, "StoneCrack", "Root/Animations/Enemies/Stalactite/Crumble")
