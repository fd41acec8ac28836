-- The hopping slime: sits wobbling, then hops a short way at the heroine; two
-- plain shots or one charged shot pop it.
local dir = "Data/Scripts/Enemies/HoppingSlime/"
Enemy_SetProperty("BoundingBoxSize", 28, 30)
Enemy_SetProperty("Health", 2)
Enemy_SetProperty("ContactDamage", 2)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

-- Frames are the box plus the art generator's margin: 2 left, 4 above.
Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/HoppingSlime/Sit")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/HoppingSlime/Hop")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Ticks left to sit, and whether it is in the air.
DataList_Define("Wait", "N", 40)
DataList_Define("Airborne", "N", 0)
