-- Stalactite base A: a lump of rock clinging to a cave roof, with one great
-- stalactite. When the heroine passes beneath, it shakes the stalactite loose
-- and it falls and shatters; the rock grows a new one over two seconds.
local dir = "Data/Scripts/Enemies/StalactiteBases/StalactiteBaseA/"
LM_ExecuteScript("Data/Scripts/Enemies/MenagerieKit.lua")
Enemy_SetProperty("BoundingBoxSize", 62, 62)
Enemy_SetProperty("Health", 5)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 3)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/StalactiteBaseA/Hang")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/StalactiteBaseA/Shake")
Enemy_Appearance_SetProperty("Animation", 2, "Root/Animations/Enemies/StalactiteBaseA/Regrow")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- 0 hanging, 1 shaking, 2 regrowing; ticks left of the shaking or regrowing.
DataList_Define("State", "N", 0)
DataList_Define("Timer", "N", 0)
