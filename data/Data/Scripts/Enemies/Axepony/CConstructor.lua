-- The axepony: an armoured pony raider on its hind legs. It stomps towards the
-- heroine and, once she is within throwing range, hauls its axe overhead and
-- hurls it spinning in a high arc that comes down on her. A fresh axe is at
-- hand a moment later.
local dir = "Data/Scripts/Enemies/Axepony/"
LM_ExecuteScript("Data/Scripts/Enemies/MenagerieKit.lua")
Enemy_SetProperty("BoundingBoxSize", 47, 64)
Enemy_SetProperty("Health", 6)
Enemy_SetProperty("ContactDamage", 4)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Axepony/Walk")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Axepony/Raise")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Ticks before it may throw again, and until the queued axe leaves.
DataList_Define("Cooldown", "N", 30)
DataList_Define("Release", "N", 0)
