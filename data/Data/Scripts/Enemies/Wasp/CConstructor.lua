-- The wasp: patrols back and forth on a wobbling line around where it appeared
-- and, every couple of seconds, stings a hot droplet at the heroine.
local dir = "Data/Scripts/Enemies/Wasp/"
Enemy_SetProperty("BoundingBoxSize", 57, 31)
Enemy_SetProperty("Health", 4)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Wasp/Fly")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Wasp/Shoot")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
-- The frames face left: facing right first makes later turns flip them the right way.
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Ticks until the next sting, and which way the next leg of the patrol goes.
DataList_Define("StingTimer", "N", 90)
DataList_Define("Leg", "N", 0)
