-- The rooftops: a climb. A ladder up the first building, a shaft to wall-kick
-- up between two walls, a long ladder beside the second, and the top ledge to
-- the goal.
MapM_SetPlayerStart(48, 640, 0)
LM_ExecuteScript("Data/Scripts/Maps/Skyline/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 768, 768)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

-- Checkpoints: on the first roof, and on top of the shaft's wall.
local checkpoints = {
    {"Roof", 224, 448, 64, 96, 232, 470},
    {"ShaftTop", 400, 192, 64, 96, 408, 220},
}
for _, c in ipairs(checkpoints) do
    Checkpoint_Create(c[1], c[2], c[3], c[4], c[5])
    Checkpoint_SetProperty("Respawn Location", c[6], c[7])
    DL_PopActiveObject()
end

ZTrigger_Create("Goal")
ZTrigger_SetProperty("HitboxesTotal", 1)
ZTrigger_SetProperty("Hitbox", 0, 688, 64, 752, 160)
ZTrigger_SetProperty("CallData", "Data/Scripts/Maps/Skyline/Goal.lua", 1)
ZTrigger_SetProperty("NoRefire", true)
DL_PopActiveObject()

AudioManager_PlayMusic("Skyline")
