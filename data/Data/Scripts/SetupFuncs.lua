-- Default script-side values, run after Bootstrap.lua and before the controls exist.
ZX = ZX or {}
ZX.iTicksPerSecond = 60
