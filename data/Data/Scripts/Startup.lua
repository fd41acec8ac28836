-- Loads and registers the game's resources at boot.
ZX = ZX or {}

-- Sounds and music.
LM_ExecuteScript("Data/Scripts/Audio/RegisterAudio.lua")
