-- The meadow, the first level: it teaches one thing at a time on open ground -
-- a step to hop up, a crawling tick to shoot, a pit to jump, a hummingbird
-- hovering in her way, a flying squirrel gliding down from its perch, ledges to
-- climb, a pair of pits with an island, a springer bounding at her, a dragonfly
-- to shoot down from the air, spikes, and a slope to the goal.
LM_ExecuteScript("Data/Scripts/Maps/Common/LevelKit.lua")
MapM_SetPlayerStart(48, 224, 0)
LM_ExecuteScript("Data/Scripts/Maps/Meadow/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 3840, 368)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

-- Checkpoints: past the first pit, before the two small pits, before the slope.
ZX.PlaceCheckpoints({
    {"PastThePit", 816, 160, 64, 96, 832, 180},
    {"Ledges", 2144, 192, 64, 96, 2160, 212},
    {"Spikes", 3232, 192, 64, 96, 3248, 212},
})

-- A small moment on the plateau, once per visit.
ZX.PlaceTrigger("Startle", 3424, 128, 3456, 224,
    "Data/Scripts/Maps/Meadow/Butterflies.lua")

ZX.PlaceTrigger("Goal", 3760, 96, 3824, 224,
    "Data/Scripts/Maps/Meadow/Goal.lua")

AudioManager_PlayMusic("Meadow")
