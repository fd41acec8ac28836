-- The duo shooter: a walking turret with a high and a low barrel. It stalks a
-- few steps towards the heroine, plants its legs and fires: first both barrels
-- at once, next time the low one and then the high one. The low shell flies at
-- her waist and must be jumped; the high one passes over her unless she jumps.
local dir = "Data/Scripts/Enemies/DuoShooter/"
LM_ExecuteScript("Data/Scripts/Enemies/MenagerieKit.lua")
Enemy_SetProperty("BoundingBoxSize", 62, 62)
Enemy_SetProperty("Health", 5)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/DuoShooter/Walk")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/DuoShooter/Fire")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- 0: walk next, 1: fire next; which volley pattern comes next; ticks until
-- each queued shell leaves (for its sound).
DataList_Define("Phase", "N", 0)
DataList_Define("Volley", "N", 0)
DataList_Define("BangA", "N", 0)
DataList_Define("BangB", "N", 0)
