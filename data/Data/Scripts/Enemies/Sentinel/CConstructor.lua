-- The sentinel: a turret bolted where it stands. It watches, and every few
-- seconds while on screen it fires a burst of three bolts at the heroine.
local dir = "Data/Scripts/Enemies/Sentinel/"
Enemy_SetProperty("BoundingBoxSize", 22, 21)
Enemy_SetProperty("Health", 6)
Enemy_SetProperty("ContactDamage", 2)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Sentinel/Watch")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Sentinel/Fire")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Ticks until the next burst.
DataList_Define("BurstTimer", "N", 60)
