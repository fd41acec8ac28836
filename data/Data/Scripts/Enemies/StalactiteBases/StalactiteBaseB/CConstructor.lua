-- Stalactite base B: a mass of ice on a cave roof with a fringe of three
-- icicles. While it is on screen it lets them fall in a fixed round - left,
-- right, middle - each trembling first, whether the heroine is below or not;
-- the gaps between them are where she can pass.
local dir = "Data/Scripts/Enemies/StalactiteBases/StalactiteBaseB/"
LM_ExecuteScript("Data/Scripts/Enemies/MenagerieKit.lua")
Enemy_SetProperty("BoundingBoxSize", 62, 62)
Enemy_SetProperty("Health", 5)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 4)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/StalactiteBaseB/Glint")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/StalactiteBaseB/DripLeft")
Enemy_Appearance_SetProperty("Animation", 2, "Root/Animations/Enemies/StalactiteBaseB/DripMiddle")
Enemy_Appearance_SetProperty("Animation", 3, "Root/Animations/Enemies/StalactiteBaseB/DripRight")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Ticks to the next drop, and how many have fallen.
DataList_Define("DropTimer", "N", 30)
DataList_Define("Drops", "N", 0)
