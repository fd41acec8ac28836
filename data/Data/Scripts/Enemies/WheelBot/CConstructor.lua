-- The wheelbot: one great studded wheel with an eye in its hub. It rolls after
-- the heroine with momentum, bouncing off walls and hopping over bumps; every
-- few seconds it stops to rev up on the spot, sparks flying, then bolts at her.
local dir = "Data/Scripts/Enemies/WheelBot/"
LM_ExecuteScript("Data/Scripts/Enemies/MenagerieKit.lua")
Enemy_SetProperty("BoundingBoxSize", 62, 62)
Enemy_SetProperty("Health", 5)
Enemy_SetProperty("ContactDamage", 5)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
-- It keeps rolling through the air when it hops or leaves a ledge.
Enemy_SetProperty("MoveEntityFlag", "AllowAirWalk", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/WheelBot/Roll")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/WheelBot/Rev")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Speeds (pixels a tick), ticks left of a rev-up, ticks to the next one.
DataList_Define("SpeedX", "N", 0)
DataList_Define("SpeedY", "N", 0)
DataList_Define("Rev", "N", 0)
DataList_Define("RevTimer", "N", 150)

-- The rolling is a script of its own; the logic only decides when to rev.
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
AIMovementHandler_AddMovement("SCRIPT CONTROL")
AISC_SetScript(dir .. "Roll.lua")
DL_PopActiveObject()
