-- The glacier: ground that will not hold still. First an ice cave, two masses
-- of ice hanging from its low roof; then a long stretch of ice ends at a pit,
-- one belt carries her towards spikes and another works against her, and the
-- last pit is crossed on little islands of ice.
LM_ExecuteScript("Data/Scripts/Maps/Common/LevelKit.lua")
MapM_SetPlayerStart(48, 208, 0)
LM_ExecuteScript("Data/Scripts/Maps/Glacier/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 3200, 368)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

ZX.PlaceCheckpoints({
    {"PastTheIce", 1584, 176, 48, 96, 1600, 200},
    {"Belts", 1984, 176, 48, 96, 2000, 200},
    {"Islands", 2400, 176, 48, 96, 2416, 200},
})

-- The ice cracks under the first island: a rumble as she lands there.
ZX.PlaceTrigger("Crack", 2528, 160, 2576, 272,
    "Data/Scripts/Maps/Glacier/Crack.lua")

ZX.PlaceTrigger("Goal", 3120, 96, 3184, 224,
    "Data/Scripts/Maps/Glacier/Goal.lua")

AudioManager_PlayMusic("Glacier")
