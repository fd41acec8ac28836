-- The glacier: ground that will not hold still. A long stretch of ice ends at
-- a pit, one belt carries her towards spikes and another works against her,
-- and the last pit is crossed on little islands of ice.
LM_ExecuteScript("Data/Scripts/Maps/Common/LevelKit.lua")
MapM_SetPlayerStart(48, 208, 0)
LM_ExecuteScript("Data/Scripts/Maps/Glacier/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 2400, 368)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

ZX.PlaceCheckpoints({
    {"PastTheIce", 784, 176, 48, 96, 800, 200},
    {"Belts", 1184, 176, 48, 96, 1200, 200},
    {"Islands", 1600, 176, 48, 96, 1616, 200},
})

-- The ice cracks under the first island: a rumble as she lands there.
ZX.PlaceTrigger("Crack", 1728, 160, 1776, 272,
    "Data/Scripts/Maps/Glacier/Crack.lua")

ZX.PlaceTrigger("Goal", 2320, 96, 2384, 224,
    "Data/Scripts/Maps/Glacier/Goal.lua")

AudioManager_PlayMusic("Glacier")
