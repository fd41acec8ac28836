-- The jellyfish: drifts after the heroine on a wavering line, rising and sinking,
-- and every few seconds charges up - glowing, stinging harder to the touch - and
-- throws off four sparks.
local dir = "Data/Scripts/Enemies/Jellyfish/"
Enemy_SetProperty("BoundingBoxSize", 23, 43)
Enemy_SetProperty("Health", 3)
Enemy_SetProperty("ContactDamage", 2)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Jellyfish/Drift")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Jellyfish/Charge")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)

DataList_Define("ZapTimer", "N", 150)
DataList_Define("Leg", "N", 0)
