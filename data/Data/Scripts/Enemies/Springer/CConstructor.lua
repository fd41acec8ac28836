-- The springer: squats on its coil, then bounds at the heroine in a high arc and
-- lands where it aimed; every third bound is a big one that shakes the ground.
local dir = "Data/Scripts/Enemies/Springer/"
Enemy_SetProperty("BoundingBoxSize", 48, 29)
Enemy_SetProperty("Health", 4)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Springer/Crouch")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Springer/Jump")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Ticks of squatting left, bounds made, and whether it is in the air.
DataList_Define("Wait", "N", 45)
DataList_Define("Hops", "N", 0)
DataList_Define("Airborne", "N", 0)
