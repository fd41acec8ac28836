-- The enemy arena: one long flat floor where each of the scripted enemies comes
-- at the heroine in turn as the view reaches its spawn point.
MapM_SetPlayerStart(64, 268, 0)
LM_ExecuteScript("Data/Scripts/Maps/EnemyArena/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 1600, 368)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)
