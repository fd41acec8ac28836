-- The butterfly: one hit destroys it. Hatched from a buzzshot (argument "Hatched"),
-- it flies straight at where the heroine stood and on past her; placed by a spawn
-- point it drifts slowly down to her level first.
local dir = "Data/Scripts/Enemies/Butterfly/"
Enemy_SetProperty("BoundingBoxSize", 10, 13)
Enemy_SetProperty("Health", 1)
Enemy_SetProperty("ContactDamage", 2)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 1)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Butterfly/Flutter")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -2)
Enemy_Appearance_SetProperty("AnimationIndex", 0)

local hatched = LM_GetNumOfArgs() > 0 and LM_GetScriptArgument(0) == "Hatched"
DataList_Define("Launched", "N", 0)
DataList_Define("Speed", "N", hatched and 2.5 or 1.5)
