-- The angler pony: idles low over the floor, drifting to and fro with its bait
-- glowing before its face; when the heroine comes in front of it within reach,
-- it gapes and lunges at her, lingers, then swims slowly back.
local dir = "Data/Scripts/Enemies/AnglerPony/"
Enemy_SetProperty("BoundingBoxSize", 81, 36)
Enemy_SetProperty("Health", 8)
Enemy_SetProperty("ContactDamage", 4)
Enemy_SetProperty("InvincibleMaxTime", 8)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/AnglerPony/Lure")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/AnglerPony/Lunge")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -8)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Mode 0: idling; 1: lunging. Leg: which way the next idle drift goes. Cool:
-- ticks before it may lunge again.
DataList_Define("Mode", "N", 0)
DataList_Define("Leg", "N", 0)
DataList_Define("Cool", "N", 30)
