-- Default script-side values, run after Bootstrap.lua and before the controls exist.
ZX = ZX or {}
ZX.iTicksPerSecond = 60

-- The one-shot effects the heroine starts (dust, sparks, muzzle flashes) are all
-- alike: each is a sprite named after its animation that plays that animation
-- once where the caller says. Their scripts are called with "X", x, y, flag:
-- (x, y) is where the frame's top-left corner lands, flag 1 mirrors it.
function ZX.PlayOneShotEffect(sName)
    local fX = tonumber(LM_GetScriptArgument(1))
    local fY = tonumber(LM_GetScriptArgument(2))
    local fFlag = tonumber(LM_GetScriptArgument(3))
    if (LM_GetNumOfArgs() ~= 4 or fX == nil or fY == nil or fFlag == nil) then
        Debug_ForcePrint(sName .. ".lua: expects the arguments \"X\", x, y, flag\n")
        return
    end

    Sprite_Create(sName)
        Sprite_SetProperty("AnimationsTotal", 1)
        Sprite_SetProperty("Animation", 0, "Root/Animations/Effects/All/" .. sName)
        Sprite_SetProperty("UpdatePath", "FUNCOVERRIDE_PLAYONCE")
        -- A box of no size: its left and top are the point itself, and sprites
        -- draw their frame at the box's left and top.
        Sprite_SetProperty("Position", fX, fY)
        if (fFlag == 1) then
            Sprite_SetProperty("Flip", 1)
        end
        -- One loop of the animation, then the sprite removes itself. Should the
        -- animation be missing, -2 changes nothing and the first value still ends it.
        Sprite_SetProperty("Lifetime", 60)
        Sprite_SetProperty("Lifetime", -2)
    DL_PopActiveObject()
end

-- A shot spark centred on the active projectile (the buster's block and impact
-- scripts). The spark frame is 24 x 24 with its centre at (12, 12).
function ZX.SparkAtShot()
    local fX, fY = Proj_GetProperty("Center")
    if (fX ~= nil and fY ~= nil) then
        LM_ExecuteScript("Data/Scripts/Sprites/ShotSpark.lua", "X", fX - 12, fY - 12, 0)
    end
end
