-- Runs first, before anything else is set up: the place for script-side
-- helpers every later script can rely on.
ZX = ZX or {}
ZX.sGameTitle = "Zarvoxel X"
