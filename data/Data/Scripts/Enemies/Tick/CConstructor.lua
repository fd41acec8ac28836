-- The tick: crawls along the ground towards the heroine's side and back,
-- hurting on contact; its shell shrugs off the weakest shots twice.
local dir = "Data/Scripts/Enemies/Tick/"
Enemy_SetProperty("BoundingBoxSize", 31, 25)
Enemy_SetProperty("Health", 3)
Enemy_SetProperty("ContactDamage", 4)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 1)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Tick/Walk")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

DataList_Define("Leg", "N", 0)
