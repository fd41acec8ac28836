-- The reef: water. A shallow pool to wade, a deep one whose far wall only a
-- jump from the water clears, and a pool with spikes on its floor to swim over.
LM_ExecuteScript("Data/Scripts/Maps/Common/LevelKit.lua")
MapM_SetPlayerStart(48, 288, 0)
LM_ExecuteScript("Data/Scripts/Maps/Reef/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 2240, 480)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

ZX.PlaceCheckpoints({
    {"DeepPool", 528, 256, 48, 96, 536, 290},
    {"WallTop", 1072, 176, 48, 96, 1080, 210},
})

ZX.PlaceTrigger("Goal", 2160, 160, 2224, 320,
    "Data/Scripts/Maps/Reef/Goal.lua")

AudioManager_PlayMusic("Reef")
