-- The bat: hangs from the roof until the heroine passes below, then drops on her
-- in a wavering swoop, sweeps on past her and flies back up to its roost.
local dir = "Data/Scripts/Enemies/Bat/"
Enemy_SetProperty("BoundingBoxSize", 40, 80)
Enemy_SetProperty("Health", 3)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Bat/Hang")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Bat/Flap")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)

-- Mode 0: hanging; 1: out on a swoop. Cool: ticks before it may swoop again.
DataList_Define("Mode", "N", 0)
DataList_Define("Cool", "N", 20)
