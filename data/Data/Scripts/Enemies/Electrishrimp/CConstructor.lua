-- The electrishrimp: swims through the air in long wobbling sweeps that carry
-- it towards the heroine and up and down past her height. Every few seconds
-- arcs crackle over its shell - touching it then hurts more - and it looses a
-- ring of eight sparks.
local dir = "Data/Scripts/Enemies/Electrishrimp/"
LM_ExecuteScript("Data/Scripts/Enemies/MenagerieKit.lua")
Enemy_SetProperty("BoundingBoxSize", 62, 62)
Enemy_SetProperty("Health", 4)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Electrishrimp/Swim")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Electrishrimp/Charge")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

ZX.Menagerie.DefineHome()
-- Which way the next sweep bends (up or down), ticks to the next discharge and
-- ticks until the queued one goes off.
DataList_Define("Sweep", "N", 0)
DataList_Define("ZapTimer", "N", 120)
DataList_Define("Charge", "N", 0)
