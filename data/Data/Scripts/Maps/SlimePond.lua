-- The slime pond: a short meadow floor with one ledge, home of the hopping slime,
-- the enemy kind made from data alone (Data/Scripts/Enemies/Presets.lua) that the
-- modding guide builds step by step. Its spawn lines are in data/Levels/SlimePond.txt.
MapM_SetPlayerStart(64, 268, 0)
LM_ExecuteScript("Data/Scripts/Maps/SlimePond/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 960, 368)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)
AudioManager_PlayMusic("Meadow")
