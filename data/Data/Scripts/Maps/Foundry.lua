-- The foundry: a ferry platform over a pit, a second platform shuttling in the
-- pit below it, a boss door into the works, and past it a parked mech to ride
-- over a block to the far wall. Two background layers slide behind it all.
LM_ExecuteScript("Data/Scripts/Maps/Common/LevelKit.lua")
MapM_SetIronstridLocation(1200, 200)
MapM_SetPlayerStart(64, 252, 0)
LM_ExecuteScript("Data/Scripts/Maps/Foundry/Zones.lua")

Camera_SetProperty("Boundaries", 0, 0, 1920, 368)
Player_SetCameraVars(1, -24, 24, 1, -40, 40)

-- Backgrounds: the far hall over the whole level, the pipes over its lower part.
MapBGM_CreatePack("FoundryFar")
MapBGM_SetPackProperty("Image", "Root/Images/Furniture/FoundryFar/0")
MapBGM_SetPackProperty("Dimensions", 0, 0, 1920, 368)
MapBGM_SetPackProperty("Depth", -0.95)
MapBGM_SetPackProperty("Activate")
DL_PopActiveObject()
MapBGM_CreatePack("FoundryNear")
MapBGM_SetPackProperty("Image", "Root/Images/Furniture/FoundryNear/0")
MapBGM_SetPackProperty("Dimensions", 0, 240, 1920, 368)
MapBGM_SetPackProperty("Depth", -0.9)
MapBGM_SetPackProperty("Activate")
DL_PopActiveObject()

-- The ferry waits at the pit's left edge, level with the floor, and crosses
-- while she stands on it (its logic moves it and reports each step).
MovingContainer_Create("Ferry")
Proj_SetProperty("Dimensions", 0, 0, 64, 16)
Proj_SetProperty("Position", 480, 304)
Proj_SetProperty("RenderFrame", "Root/Animations/Sprites/Furniture/Platform", 0, 0, 0)
Proj_SetProperty("LogicScript", "Data/Scripts/Maps/Foundry/Ferry.lua")
Proj_SetProperty("BlockAutoOffscreenDestruction", true)
DL_PopActiveObject()

-- The shuttle goes to and fro in the pit on a looping path.
MovingContainer_Create("Shuttle")
Proj_SetProperty("Dimensions", 0, 0, 64, 16)
Proj_SetProperty("Position", 496, 336)
Proj_SetProperty("RenderFrame", "Root/Animations/Sprites/Furniture/Platform", 0, 0, 0)
Proj_SetProperty("BlockAutoOffscreenDestruction", true)
MovingContainer_PushPropertyAsActiveObject("AIMovementHandler")
AIMovementHandler_AddMovement("AIR_MOVEMENT")
AIMovementHandler_SetProperty("DestinationPosition", 720, 336)
AIMovementHandler_SetProperty("Speed", 1, 0)
AIMovementHandler_SetProperty("IgnoreEnvironmentCollision", true)
AIMovementHandler_AddMovement("AIR_MOVEMENT")
AIMovementHandler_SetProperty("DestinationPosition", 496, 336)
AIMovementHandler_SetProperty("Speed", 1, 0)
AIMovementHandler_SetProperty("IgnoreEnvironmentCollision", true)
AIMovementHandler_SetProperty("LoopMovements", true)
DL_PopActiveObject()
DL_PopActiveObject()

-- The boss door under the ceiling block: walking up to it pans the view into the
-- works. The trigger is narrow: the door pushes her 76 pixels on from where it
-- fires, which must take her past the door's opened column (1063 to 1088).
ZX.PlaceBossDoor("WorksDoor", {picture = {1040, 231}, hitbox = {1013, 200, 26, 104},
    panFrom = {640, 8}, panTo = {1040, 8}, afterwards = "Data/Scripts/Maps/Foundry/PastTheDoor.lua"})

-- A checkpoint past the ferry, before the works door.
ZX.PlaceCheckpoints({{"PastTheFerry", 784, 208, 48, 96, 792, 240}})

-- The far wall of the works: on to the glacier.
ZX.PlaceTrigger("Goal", 1840, 160, 1904, 304,
    "Data/Scripts/Maps/Foundry/Goal.lua")

AudioManager_PlayMusic("Foundry")
