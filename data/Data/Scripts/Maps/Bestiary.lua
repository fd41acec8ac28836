-- The bestiary: a long hall where the heroine meets the roster of enemies one
-- after another as the view reaches their spawn points - a low roost for the bat,
-- a high perch for the flying squirrel, ledges to dodge shells and bombs from.
MapM_SetPlayerStart(64, 268, 0)
LM_ExecuteScript("Data/Scripts/Maps/Bestiary/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 4320, 368)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)
