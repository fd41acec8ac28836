-- The meadow, the first level: it teaches one thing at a time on open ground -
-- a step to hop up, a pit to jump, a crawling tick to shoot, ledges to climb,
-- a pair of pits with an island, spikes, and a slope to the goal.
LM_ExecuteScript("Data/Scripts/Maps/Common/LevelKit.lua")
MapM_SetPlayerStart(48, 224, 0)
LM_ExecuteScript("Data/Scripts/Maps/Meadow/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 2688, 368)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

-- Checkpoints: past the first pit, before the two small pits, before the slope.
ZX.PlaceCheckpoints({
    {"PastThePit", 816, 160, 64, 96, 832, 180},
    {"Ledges", 1632, 192, 64, 96, 1648, 212},
    {"Spikes", 2080, 192, 64, 96, 2096, 212},
})

-- A small moment on the plateau, once per visit.
ZX.PlaceTrigger("Startle", 2272, 128, 2304, 224,
    "Data/Scripts/Maps/Meadow/Butterflies.lua")

ZX.PlaceTrigger("Goal", 2608, 96, 2672, 224,
    "Data/Scripts/Maps/Meadow/Goal.lua")

AudioManager_PlayMusic("Meadow")
