-- The hummingbird: hovers where it appeared, then strikes in a chain of darts -
-- above her, across, straight at her - hovering a moment between them, and
-- flies home to hover again.
local dir = "Data/Scripts/Enemies/Hummingbird/"
Enemy_SetProperty("BoundingBoxSize", 32, 37)
Enemy_SetProperty("Health", 2)
Enemy_SetProperty("ContactDamage", 2)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Hummingbird/Hover")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Hummingbird/Dart")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

DataList_Define("Rest", "N", 50)
