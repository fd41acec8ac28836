-- The dusterbot: trundles to and fro along the floor, turning at walls and at the
-- ends of its beat, and when the heroine comes near it faces her and sweeps a
-- string of dust puffs at her with its duster.
local dir = "Data/Scripts/Enemies/Dusterbot/"
Enemy_SetProperty("BoundingBoxSize", 37, 28)
Enemy_SetProperty("Health", 4)
Enemy_SetProperty("ContactDamage", 2)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Dusterbot/Scoot")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Dusterbot/Sweep")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Heading: -1 left, 1 right. SweepTimer: ticks before it may sweep again.
DataList_Define("Heading", "N", -1)
DataList_Define("SweepTimer", "N", 60)
