-- The drill jumper: squats on its springs, then hops towards the heroine under
-- gravity, one hop at a time, never straying more than four hops from home.
local dir = "Data/Scripts/Enemies/DrillJumper/"
Enemy_SetProperty("BoundingBoxSize", 26, 33)
Enemy_SetProperty("Health", 4)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/DrillJumper/Crouch")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/DrillJumper/Hop")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Ticks left in the squat before the next hop (0: not squatting).
DataList_Define("Squat", "N", 0)
