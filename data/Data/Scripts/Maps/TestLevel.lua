-- The test level: every kind of ground the heroine must handle - flat floor,
-- one- and two-pixel steps, slopes, ledges, a wall to kick off, ladders, spikes,
-- a death pit, ice, a conveyor, a slide and a pool of water below the summit -
-- across several screens. Its spawn points (in the tile map) put one enemy of
-- each way of moving and attacking on her way: a butterfly and a drill jumper on
-- the ice, a tick, a wasp and a sentinel on its pedestal on the upper ledge, and
-- a buzzshot hatching butterflies over the summit.
MapM_SetPlayerStart(64, 480, 0)

-- Ladders, spikes, the pit, ice, the conveyor, the slide and the water, made from the tile map.
LM_ExecuteScript("Data/Scripts/Maps/TestLevel/Zones.lua")

-- The level is 40 tiles high, less than its last row of 256-pixel chunks: keep
-- the view off the empty space below it.
Camera_SetProperty("Boundaries", 0, 0, 1536, 640)

-- The camera lets her move inside a window around the view centre before it
-- follows, so small hops do not shake the view.
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

-- Checkpoints: the start, the ledge over the spikes past the pit, and the long upper ledge.
local checkpoints = {
    {"Start", 32, 448, 128, 96, 64, 480},
    {"PastThePit", 608, 368, 48, 64, 624, 380},
    {"Ledge", 1104, 208, 64, 64, 1120, 200},
}
for _, c in ipairs(checkpoints) do
    Checkpoint_Create(c[1], c[2], c[3], c[4], c[5])
    Checkpoint_SetProperty("Respawn Location", c[6], c[7])
    DL_PopActiveObject()
end

-- Reaching the top of the rock on the right shakes the ground once per visit.
ZTrigger_Create("Summit")
ZTrigger_SetProperty("HitboxesTotal", 1)
ZTrigger_SetProperty("Hitbox", 0, 1344, 64, 1456, 128)
ZTrigger_SetProperty("CallData", "Data/Scripts/Maps/TestLevel/Summit.lua", 1)
ZTrigger_SetProperty("NoRefire", true)
DL_PopActiveObject()

-- The goal: the far end of the summit ledge, past the summit trigger, ends the game.
ZTrigger_Create("Goal")
ZTrigger_SetProperty("HitboxesTotal", 1)
ZTrigger_SetProperty("Hitbox", 0, 1488, 16, 1520, 128)
ZTrigger_SetProperty("CallData", "Data/Scripts/Maps/TestLevel/Goal.lua", 1)
ZTrigger_SetProperty("NoRefire", true)
DL_PopActiveObject()

-- The meadow song plays through the level.
AudioManager_PlayMusic("Meadow")
