-- The reef: water. A shallow pool to wade, a deep one whose far wall only a
-- jump from the water clears, and a pool with spikes on its floor to swim over.
MapM_SetPlayerStart(48, 288, 0)
LM_ExecuteScript("Data/Scripts/Maps/Reef/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 2240, 480)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

local checkpoints = {
    {"DeepPool", 528, 256, 48, 96, 536, 290},
    {"WallTop", 1072, 176, 48, 96, 1080, 210},
}
for _, c in ipairs(checkpoints) do
    Checkpoint_Create(c[1], c[2], c[3], c[4], c[5])
    Checkpoint_SetProperty("Respawn Location", c[6], c[7])
    DL_PopActiveObject()
end

ZTrigger_Create("Goal")
ZTrigger_SetProperty("HitboxesTotal", 1)
ZTrigger_SetProperty("Hitbox", 0, 2160, 160, 2224, 320)
ZTrigger_SetProperty("CallData", "Data/Scripts/Maps/Reef/Goal.lua", 1)
ZTrigger_SetProperty("NoRefire", true)
DL_PopActiveObject()

AudioManager_PlayMusic("Reef")
