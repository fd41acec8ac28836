-- The badger tank: rolls a stretch towards the heroine's side, stops, and lobs a
-- shell at her that bursts where it lands. Its armour makes the weakest shots
-- count for little.
local dir = "Data/Scripts/Enemies/BadgerTank/"
-- The hull fills the spawn box of 48 x 20; the body box also takes in the
-- badger's head above it, or shots fired at the heroine's chest height would
-- pass over the whole tank.
Enemy_SetProperty("BoundingBoxSize", 48, 26)
Enemy_SetProperty("Health", 6)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/BadgerTank/Roll")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/BadgerTank/Fire")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -2)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
-- The frames face left: facing right first makes later turns flip them the right way.
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Phase 0: roll next; phase 1: fire next.
DataList_Define("Phase", "N", 0)
