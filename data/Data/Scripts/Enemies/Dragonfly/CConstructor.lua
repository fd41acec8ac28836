-- The dragonfly: patrols on a wobbling line where it appeared and, when the
-- heroine passes beneath, hangs a moment, swoops straight at her and climbs home.
local dir = "Data/Scripts/Enemies/Dragonfly/"
-- The preset's square box is the spawn point's; the body is long and low, so the
-- enemy's own box is too (the frames are drawn 20 pixels above it).
Enemy_SetProperty("BoundingBoxSize", 62, 30)
Enemy_SetProperty("Health", 5)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Dragonfly/Fly")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Dragonfly/Swoop")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -24)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
-- The frames face left: facing right first makes later turns flip them the right way.
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

DataList_Define("Leg", "N", 0)
DataList_Define("Cooldown", "N", 60)
