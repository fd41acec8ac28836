-- The terrorsprite: a script of its own flies it in a figure of eight over the
-- heroine, the figure's centre easing after her; every few seconds its eyes
-- flare and it dives straight through her.
local dir = "Data/Scripts/Enemies/Terrorsprite/"
Enemy_SetProperty("BoundingBoxSize", 25, 27)
Enemy_SetProperty("Health", 3)
Enemy_SetProperty("ContactDamage", 3)
Enemy_SetProperty("InvincibleMaxTime", 6)
Enemy_SetProperty("DamageSoundEffect", "EnemyHurt")
Enemy_SetProperty("PathToLogicScript", dir .. "Logic.lua")
Enemy_SetProperty("PathToHitReactionScript", dir .. "HitReaction.lua")
Enemy_SetProperty("PathToDestructionScript", dir .. "Destruction.lua")

Enemy_Appearance_SetProperty("AnimationsTotal", 2)
Enemy_Appearance_SetProperty("Animation", 0, "Root/Animations/Enemies/Terrorsprite/Flit")
Enemy_Appearance_SetProperty("Animation", 1, "Root/Animations/Enemies/Terrorsprite/Strike")
Enemy_Appearance_SetProperty("AnimationOffsets", -2, -4)
Enemy_Appearance_SetProperty("AnimationIndex", 0)

-- The figure's centre (set on the first flight tick), the strike countdown and
-- the ticks left of a strike.
local x, y = Enemy_GetProperty("Position")
DataList_Define("OrbitX", "N", x)
DataList_Define("OrbitY", "N", y)
DataList_Define("Clock", "N", 180)
DataList_Define("Strike", "N", 0)

Enemy_PushPropertyAsActiveObject("AIMovementHandler")
AIMovementHandler_AddMovement("SCRIPT CONTROL")
AISC_SetScript(dir .. "Flight.lua")
DL_PopActiveObject()
