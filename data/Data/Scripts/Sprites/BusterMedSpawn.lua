-- Medium buster flash: the burst at the muzzle as a half-charged shot leaves.
-- Arguments: "X", x, y, flag. (x, y) is where the top-left corner of the frame
-- lands; flag 1 mirrors the effect left-right.
local fX = tonumber(LM_GetScriptArgument(1))
local fY = tonumber(LM_GetScriptArgument(2))
local fFlag = tonumber(LM_GetScriptArgument(3))
if (LM_GetNumOfArgs() ~= 4 or fX == nil or fY == nil or fFlag == nil) then
    Debug_ForcePrint("BusterMedSpawn.lua: expects the arguments \"X\", x, y, flag\n")
    return
end

Sprite_Create("BusterMedSpawn")
    Sprite_SetProperty("AnimationsTotal", 1)
    Sprite_SetProperty("Animation", 0, "Root/Animations/Effects/All/BusterMedSpawn")
    Sprite_SetProperty("UpdatePath", "FUNCOVERRIDE_PLAYONCE")
    -- A box of no size: its left and top are the point itself, and sprites draw
    -- their frame at the box's left and top.
    Sprite_SetProperty("Position", fX, fY)
    if (fFlag == 1) then
        Sprite_SetProperty("Flip", 1)
    end
    -- One loop of the animation, then the sprite removes itself. Should the
    -- animation be missing, -2 changes nothing and the first value still ends it.
    Sprite_SetProperty("Lifetime", 60)
    Sprite_SetProperty("Lifetime", -2)
DL_PopActiveObject()
