-- A stalactite dropped by stalactite base A: it falls, faster and faster, and
-- shatters on whatever it meets. A shot breaks it in the air.
local dir = "Data/Scripts/Enemies/StalactiteBases/Stalactite/"
LM_ExecuteScript("Data/Scripts/Enemies/MenagerieKit.lua")
Enemy_SetProperty("BoundingBoxSize", 14, 40)
Enemy_SetProperty("Health", 1)
Enemy_SetProperty("ContactDamage", 4)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 1)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Stalactite/Fall")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -2)
Enemy_Appearance_SetProperty("AnimationIndex", 0)

-- A fall straight down: gravity 0.3 up to 7 a tick; it ends on landing.
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
AIMovementHandler_AddMovement("GROUND_MOVEMENT")
AIMovementHandler_SetProperty("DestinationPosition", 0, 0)
AIMovementHandler_SetProperty("Speed", 0, 0)
AIMovementHandler_SetProperty("Gravity", 0.3)
AIMovementHandler_SetProperty("SpeedCap", 0, 7)
AIMovementHandler_SetProperty("AnimationIndex", 0)
DL_PopActiveObject()
