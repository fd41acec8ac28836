-- The glacier: ground that will not hold still. A long stretch of ice ends at
-- a pit, one belt carries her towards spikes and another works against her,
-- and the last pit is crossed on little islands of ice.
MapM_SetPlayerStart(48, 208, 0)
LM_ExecuteScript("Data/Scripts/Maps/Glacier/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 2400, 368)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

local checkpoints = {
    {"PastTheIce", 784, 176, 48, 96, 800, 200},
    {"Belts", 1184, 176, 48, 96, 1200, 200},
    {"Islands", 1600, 176, 48, 96, 1616, 200},
}
for _, c in ipairs(checkpoints) do
    Checkpoint_Create(c[1], c[2], c[3], c[4], c[5])
    Checkpoint_SetProperty("Respawn Location", c[6], c[7])
    DL_PopActiveObject()
end

-- The ice cracks under the first island: a rumble as she lands there.
ZTrigger_Create("Crack")
ZTrigger_SetProperty("HitboxesTotal", 1)
ZTrigger_SetProperty("Hitbox", 0, 1728, 160, 1776, 272)
ZTrigger_SetProperty("CallData", "Data/Scripts/Maps/Glacier/Crack.lua", 1)
ZTrigger_SetProperty("NoRefire", true)
DL_PopActiveObject()

ZTrigger_Create("Goal")
ZTrigger_SetProperty("HitboxesTotal", 1)
ZTrigger_SetProperty("Hitbox", 0, 2320, 96, 2384, 224)
ZTrigger_SetProperty("CallData", "Data/Scripts/Maps/Glacier/Goal.lua", 1)
ZTrigger_SetProperty("NoRefire", true)
DL_PopActiveObject()

AudioManager_PlayMusic("Glacier")
