-- The squirrel bomber: flies its little plane at the height it appeared, keeping
-- over the heroine, and drops acorn bombs on her; every fourth drop is a flying
-- squirrel that glides down at her.
local dir = "Data/Scripts/Enemies/SquirrelBomber/"
Enemy_SetProperty("BoundingBoxSize", 36, 20)
Enemy_SetProperty("Health", 3)
Enemy_SetProperty("ContactDamage", 2)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/SquirrelBomber/Fly")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/SquirrelBomber/Drop")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -6)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

DataList_Define("BombTimer", "N", 50)
DataList_Define("Drops", "N", 0)
