-- The meadow, the first level: it teaches one thing at a time on open ground -
-- a step to hop up, a pit to jump, a crawling tick to shoot, ledges to climb,
-- a pair of pits with an island, spikes, and a slope to the goal.
MapM_SetPlayerStart(48, 224, 0)
LM_ExecuteScript("Data/Scripts/Maps/Meadow/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 2688, 368)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

-- Checkpoints: past the first pit, before the two small pits, before the slope.
local checkpoints = {
    {"PastThePit", 816, 160, 64, 96, 832, 180},
    {"Ledges", 1632, 192, 64, 96, 1648, 212},
    {"Spikes", 2080, 192, 64, 96, 2096, 212},
}
for _, c in ipairs(checkpoints) do
    Checkpoint_Create(c[1], c[2], c[3], c[4], c[5])
    Checkpoint_SetProperty("Respawn Location", c[6], c[7])
    DL_PopActiveObject()
end

-- A small moment on the plateau, once per visit.
ZTrigger_Create("Startle")
ZTrigger_SetProperty("HitboxesTotal", 1)
ZTrigger_SetProperty("Hitbox", 0, 2272, 128, 2304, 224)
ZTrigger_SetProperty("CallData", "Data/Scripts/Maps/Meadow/Butterflies.lua", 1)
ZTrigger_SetProperty("NoRefire", true)
DL_PopActiveObject()

ZTrigger_Create("Goal")
ZTrigger_SetProperty("HitboxesTotal", 1)
ZTrigger_SetProperty("Hitbox", 0, 2608, 96, 2672, 224)
ZTrigger_SetProperty("CallData", "Data/Scripts/Maps/Meadow/Goal.lua", 1)
ZTrigger_SetProperty("NoRefire", true)
DL_PopActiveObject()

AudioManager_PlayMusic("Meadow")
