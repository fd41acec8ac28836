-- The flamingo bot: stands on its one leg; when the heroine is near it stabs
-- its neck forward and flings a pair of feather darts at her, and between stabs
-- it hops after her.
local dir = "Data/Scripts/Enemies/FlamingoBot/"
Enemy_SetProperty("BoundingBoxSize", 45, 90)
Enemy_SetProperty("Health", 7)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 8)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 3)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/FlamingoBot/Stand")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/FlamingoBot/Hop")
Enemy_Appearance_SetProperty("Animation", 2, "Root/Animations/Enemies/FlamingoBot/Peck")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Ticks of standing before the next move, and whether that move is a stab.
DataList_Define("Wait", "N", 60)
DataList_Define("Stab", "N", 1)
