-- The killbot: a heavy hover drone. It drifts after the heroine with a little
-- inertia, sinking to hang at her head height, and every few seconds
-- its eye blazes and it looses a spread of three bolts at her.
local dir = "Data/Scripts/Enemies/Killbot/"
LM_ExecuteScript("Data/Scripts/Enemies/MenagerieKit.lua")
Enemy_SetProperty("BoundingBoxSize", 62, 62)
Enemy_SetProperty("Health", 5)
Enemy_SetProperty("ContactDamage", 4)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
-- It flies: sideways moves need no ground beneath.
Enemy_SetProperty("MoveEntityFlag", "AllowAirWalk", true)
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Killbot/Hover")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Killbot/Fire")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)
-- The frames face left: facing right first makes later turns flip them the right way.
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")

-- Horizontal speed (the hover keeps it), ticks to the next volley, ticks until
-- the queued volley leaves (for its sound).
DataList_Define("SpeedX", "N", 0)
DataList_Define("VolleyTimer", "N", 100)
DataList_Define("Charge", "N", 0)

Enemy_PushPropertyAsActiveObject("AIMovementHandler")
AIMovementHandler_AddMovement("SCRIPT CONTROL")
AIMovementHandler_SetProperty("AnimationIndex", 0)
AISC_SetScript(dir .. "Hover.lua")
DL_PopActiveObject()
