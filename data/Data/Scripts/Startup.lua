-- Loads and registers the game's resources at boot.
ZX = ZX or {}
