-- The busy scene: the benchmark arena for drawing and ticking a crowd. One view
-- of foundry holds some sixty of the game's own creatures - turrets on the floor
-- and on a ledge firing bolts up at the heroine, wasps weaving and shooting,
-- hive drones hatching butterflies, ticks and drill jumpers on the floor - in
-- front of both background layers. The heroine watches from a sealed cell at
-- the top, where no shot or sting reaches her. bench/busy_scene.py times a demo
-- here against the fill-rate baseline.
MapM_SetPlayerStart(228, 20, 0)
Camera_SetProperty("Boundaries", 0, 0, 480, 368)
Player_SetCameraVars(0, 0, 0, 0, 0, 0)

MapBGM_CreatePack("FoundryFar")
MapBGM_SetPackProperty("Image", "Root/Images/Furniture/FoundryFar/0")
MapBGM_SetPackProperty("Dimensions", 0, 0, 480, 368)
MapBGM_SetPackProperty("Depth", -0.95)
MapBGM_SetPackProperty("Activate")
DL_PopActiveObject()
MapBGM_CreatePack("FoundryNear")
MapBGM_SetPackProperty("Image", "Root/Images/Furniture/FoundryNear/0")
MapBGM_SetPackProperty("Dimensions", 0, 240, 480, 368)
MapBGM_SetPackProperty("Depth", -0.9)
MapBGM_SetPackProperty("Activate")
DL_PopActiveObject()

local crowd = 0
local function place(preset, x, y)
    crowd = crowd + 1
    Enemy_Create("Crowd" .. crowd, "Data/Scripts/Enemies/" .. preset .. "/CConstructor.lua")
    Enemy_SetProperty("Position", x, y)
    Enemy_SetProperty("SpawnPointCoordinates", x, y)
    Enemy_SetProperty("DoNotDespawnOffScreen")
    DL_PopActiveObject()
end

-- Turrets: a row on the floor and a row on the ledge.
for i = 0, 11 do
    place("Sentinel", 24 + i * 36, 315)
    place("Sentinel", 34 + i * 36, 203)
end
-- Wasps in two bands under the cell.
for i = 0, 11 do
    place("Wasp", 20 + i * 38, 100 + (i % 2) * 50)
end
-- Hive drones at the sides of the cell.
for i = 0, 5 do
    place("Buzzshot", i < 3 and 40 + i * 50 or 300 + (i - 3) * 50, 40)
end
-- Walkers and jumpers among the floor turrets.
for i = 0, 7 do
    place("Tick", 40 + i * 52, 305)
end
for i = 0, 5 do
    place("DrillJumper", 60 + i * 70, 300)
end

AudioManager_PlayMusic("Foundry")
