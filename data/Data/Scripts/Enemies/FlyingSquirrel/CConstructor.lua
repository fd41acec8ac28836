-- The flying squirrel: perched, it waits for the heroine to come near, glides
-- down at her on a wavering line, then scurries after her in small hops. Dropped
-- by a squirrel bomber (argument "Dropped"), it glides at once.
local dir = "Data/Scripts/Enemies/FlyingSquirrel/"
Enemy_SetProperty("BoundingBoxSize", 32, 32)
Enemy_SetProperty("Health", 2)
Enemy_SetProperty("ContactDamage", 2)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 3)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/FlyingSquirrel/Perch")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/FlyingSquirrel/Glide")
Enemy_Appearance_SetProperty("Animation", 2, "Root/Animations/Enemies/FlyingSquirrel/Run")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

local dropped = LM_GetNumOfArgs() > 0 and LM_GetScriptArgument(0) == "Dropped"
-- Mode 0: perched; 1: glide next; 2: gliding; 3: on the ground.
DataList_Define("Mode", "N", dropped and 1 or 0)
