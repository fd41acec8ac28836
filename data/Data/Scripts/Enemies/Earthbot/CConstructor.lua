-- The earthbot: a digging robot on tracks. It grinds a short way towards the
-- heroine, stops, scoops up a boulder and lobs it at where she stands; the
-- boulder breaks where it lands. Heavy armour: it never flinches.
local dir = "Data/Scripts/Enemies/Earthbot/"
LM_ExecuteScript("Data/Scripts/Enemies/MenagerieKit.lua")
Enemy_SetProperty("BoundingBoxSize", 57, 67)
Enemy_SetProperty("Health", 6)
Enemy_SetProperty("ContactDamage", 4)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("MoveEntityFlag", "AllowBotSlopes", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Earthbot/Drive")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Earthbot/Throw")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- 0: drive next, 1: throw next.
DataList_Define("Phase", "N", 0)
