-- Loads and registers the game's resources at boot.
ZX = ZX or {}

-- Sounds and music.
LM_ExecuteScript("Data/Scripts/Audio/RegisterAudio.lua")

-- The heroine's art, the buster's shots and sparks, the small effects; then
-- her animation slots.
LM_ExecuteScript("Data/Scripts/Graphics/RegisterPella.lua")
LM_ExecuteScript("Data/Scripts/Graphics/RegisterEffects.lua")
LM_ExecuteScript("Data/Scripts/Graphics/RegisterEnemies.lua")
LM_ExecuteScript("Data/Scripts/Graphics/RegisterFurniture.lua")
LM_ExecuteScript("Data/Scripts/Player/SetupPella.lua")

-- The title, menus and health bars.
LM_ExecuteScript("Data/Scripts/Graphics/RegisterGUI.lua")
