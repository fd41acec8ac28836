-- The unibot: balances on its wheel and rolls at the heroine, stops, charges its
-- horn and fires a fast bolt along the floor at her height; hurt, it rolls
-- faster for a while.
local dir = "Data/Scripts/Enemies/Unibot/"
Enemy_SetProperty("BoundingBoxSize", 52, 65)
Enemy_SetProperty("Health", 8)
Enemy_SetProperty("ContactDamage", 4)
Enemy_SetProperty("InvincibleMaxTime", 8)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Unibot/Roll")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Unibot/Charge")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Phase 0: roll next; 1: fire next. Angry: ticks of fast rolling left.
DataList_Define("Phase", "N", 0)
DataList_Define("Angry", "N", 0)
