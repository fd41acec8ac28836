-- The test level: every kind of ground the heroine must handle - flat floor,
-- one- and two-pixel steps, slopes, ledges, a wall to kick off, ladders, spikes,
-- a death pit, ice, a conveyor and a slide - across several screens.
MapM_SetPlayerStart(64, 480, 0)

-- Ladders, spikes, the pit, ice, the conveyor and the slide, made from the tile map.
LM_ExecuteScript("Data/Scripts/Maps/TestLevel/Zones.lua")

-- Until the heroine walks, the camera tours the level on its own.
Camera_SetProperty("ScriptControl", "Data/Scripts/Maps/TestLevel/CameraTour.lua")
