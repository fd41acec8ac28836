-- The blast a destroyed enemy leaves: a 40 x 40 fireball played once. Called with
-- "X", x, y: (x, y) is where the frame's top-left corner lands, so callers pass
-- the enemy's centre less 20.
local fX = tonumber(LM_GetScriptArgument(1))
local fY = tonumber(LM_GetScriptArgument(2))
if (LM_GetNumOfArgs() < 3 or fX == nil or fY == nil) then
    Debug_ForcePrint("EnemyBlast.lua: expects the arguments \"X\", x, y\n")
    return
end

Sprite_Create("EnemyBlast")
    Sprite_SetProperty("AnimationsTotal", 1)
    Sprite_SetProperty("Animation", 0, "Root/Animations/Enemies/Blast/Burst")
    Sprite_SetProperty("UpdatePath", "FUNCOVERRIDE_PLAYONCE")
    Sprite_SetProperty("Position", fX, fY)
    Sprite_SetProperty("Lifetime", 60)
    Sprite_SetProperty("Lifetime", -2)
DL_PopActiveObject()
