-- The enemy range: a long flat floor with two ledges, where the enemies of the
-- spawn list come at the heroine one after the other as the view reaches them.
MapM_SetPlayerStart(64, 268, 0)
LM_ExecuteScript("Data/Scripts/Maps/EnemyRange/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 1280, 368)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

-- The rooftop song plays through the range.
AudioManager_PlayMusic("Skyline")
