-- The wheelbot's roll, run every tick with its script-control movement active.
-- Rolling, it gains 0.06 a tick towards the heroine's side up to 3 (faster
-- after a rev-up, easing back); gravity pulls it down at 0.3 up to 6; a wall
-- throws it back at 60 percent with a hop. Revving, it stays where it is.
local timer = AISC_GetProperty("Timer") or 0
AISC_PushOwner()
if timer <= 1 then
    DL_PopActiveObject()
    return
end
local K = ZX.Menagerie
local vx = DataList_GetData("SpeedX", "N")
local vy = math.min(6, DataList_GetData("SpeedY", "N") + 0.3)
local rev = DataList_GetData("Rev", "N")
if rev > 0 then
    vx = 0
else
    local dx = K.HeroineDX()
    if dx ~= nil and math.abs(dx) > 4 then
        local want = dx > 0 and 1 or -1
        if math.abs(vx) <= 3 or vx * want < 0 then
            vx = math.max(-3, math.min(3, vx + 0.06 * want))
        else
            vx = vx - 0.04 * want
        end
    end
end
Enemy_ExecMove(vx, vy, 0)
if vy > 0 and Enemy_IsSideBlocked("Bottom") then
    vy = 0
elseif vy < 0 and Enemy_IsSideBlocked("Top") then
    vy = 0
end
if (vx < 0 and Enemy_IsSideBlocked("Left")) or (vx > 0 and Enemy_IsSideBlocked("Right")) then
    vx = -vx * 0.6
    if vy == 0 then
        vy = -4
    end
end
DataList_SetData("SpeedX", "N", vx)
DataList_SetData("SpeedY", "N", vy)
if vx > 0.2 then
    Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
elseif vx < -0.2 then
    Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")
end
DL_PopActiveObject()
