-- The rooftops: a climb. A ladder up the first building, where a unibot guards
-- the foot of the shaft to wall-kick up between two walls; on the second
-- building's roof a bat roosts under the top ledge and a squirrel bomber and a
-- terrorsprite come in from the open side; a long ladder beside it, and the top
-- ledge to the goal.
LM_ExecuteScript("Data/Scripts/Maps/Common/LevelKit.lua")
MapM_SetPlayerStart(48, 640, 0)
LM_ExecuteScript("Data/Scripts/Maps/Skyline/Zones.lua")
Camera_SetProperty("Boundaries", 0, 0, 768, 768)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

-- Checkpoints: on the first roof, and on top of the shaft's wall.
ZX.PlaceCheckpoints({
    {"Roof", 224, 448, 64, 96, 232, 470},
    {"ShaftTop", 400, 192, 64, 96, 408, 220},
})

ZX.PlaceTrigger("Goal", 688, 64, 752, 160,
    "Data/Scripts/Maps/Skyline/Goal.lua")

AudioManager_PlayMusic("Skyline")
