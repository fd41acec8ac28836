-- The snapbloom: a carnivorous flower rooted in the ground. Closed, its bud is
-- hard and shots glance off it; every few seconds it unfolds, turns to the
-- heroine and spits a fan of three seeds that arc through the air, and while
-- open it can be hurt.
local dir = "Data/Scripts/Enemies/Enemy8/"
LM_ExecuteScript("Data/Scripts/Enemies/MenagerieKit.lua")
Enemy_SetProperty("BoundingBoxSize", 62, 62)
Enemy_SetProperty("Health", 4)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("BusterBlocker", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 3)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Enemy8/Closed")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Enemy8/Opening")
Enemy_Appearance_SetProperty("Animation", 2, "Root/Animations/Enemies/Enemy8/Open")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Ticks into its cycle: closed from 0, opening at 100, open at 110, closing at 190.
DataList_Define("Cycle", "N", 0)
