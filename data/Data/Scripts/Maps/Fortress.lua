-- The fortress, the last level: everything learned on the way - spikes, a
-- rampart to climb, a belt that works against her before a pit, a chimney to
-- wall-kick up, an icy bridge - and then the keep.
MapM_SetPlayerStart(48, 320, 0)
LM_ExecuteScript("Data/Scripts/Maps/Fortress/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 2720, 480)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

local checkpoints = {
    {"PastTheRampart", 656, 288, 48, 96, 664, 320},
    {"ChimneyTop", 1248, 64, 48, 96, 1256, 100},
    {"TheKeep", 1904, 288, 48, 96, 1912, 320},
}
for _, c in ipairs(checkpoints) do
    Checkpoint_Create(c[1], c[2], c[3], c[4], c[5])
    Checkpoint_SetProperty("Respawn Location", c[6], c[7])
    DL_PopActiveObject()
end

-- Stepping into the keep: the music turns and the view settles on the hall.
ZTrigger_Create("KeepEntered")
ZTrigger_SetProperty("HitboxesTotal", 1)
ZTrigger_SetProperty("Hitbox", 0, 2048, 144, 2080, 384)
ZTrigger_SetProperty("CallData", "Data/Scripts/Maps/Fortress/Keep.lua", 1)
ZTrigger_SetProperty("NoRefire", true)
DL_PopActiveObject()

ZTrigger_Create("Goal")
ZTrigger_SetProperty("HitboxesTotal", 1)
ZTrigger_SetProperty("Hitbox", 0, 2640, 144, 2704, 384)
ZTrigger_SetProperty("CallData", "Data/Scripts/Maps/Fortress/Goal.lua", 1)
ZTrigger_SetProperty("NoRefire", true)
DL_PopActiveObject()

AudioManager_PlayMusic("Fortress")
