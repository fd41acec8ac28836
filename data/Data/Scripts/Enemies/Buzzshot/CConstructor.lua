-- The buzzshot: a hive drone that hovers in place under a script of its own,
-- bobbing and drifting after the heroine, and now and then opens its hatch to
-- release a butterfly that flies straight at her.
local dir = "Data/Scripts/Enemies/Buzzshot/"
Enemy_SetProperty("BoundingBoxSize", 26, 39)
Enemy_SetProperty("Health", 5)
Enemy_SetProperty("ContactDamage", 2)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
-- It hovers: sideways moves need no ground ahead.
Enemy_SetProperty("MoveEntityFlag", "AllowAirWalk", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Buzzshot/Hover")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Buzzshot/Launch")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)

DataList_Define("LaunchTimer", "N", 120)

-- The hover: a script-control movement whose script moves the drone each tick.
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
AIMovementHandler_AddMovement("SCRIPT CONTROL")
AISC_DefineProperty("Drift", "N", 0)
AISC_SetScript(dir .. "Hover.lua")
DL_PopActiveObject()
