-- The reef: water. A shallow pool to wade, where a flamingo wades too; a wide
-- deep one where an angler pony lurks on the floor under a jellyfish and an
-- electrishrimp, whose far wall only a jump from the water clears; and a pool
-- with spikes on its floor to swim over.
LM_ExecuteScript("Data/Scripts/Maps/Common/LevelKit.lua")
MapM_SetPlayerStart(48, 288, 0)
LM_ExecuteScript("Data/Scripts/Maps/Reef/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 2400, 480)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

ZX.PlaceCheckpoints({
    {"DeepPool", 528, 256, 48, 96, 536, 290},
    {"WallTop", 1232, 176, 48, 96, 1240, 210},
})

ZX.PlaceTrigger("Goal", 2320, 160, 2384, 320,
    "Data/Scripts/Maps/Reef/Goal.lua")

AudioManager_PlayMusic("Reef")
