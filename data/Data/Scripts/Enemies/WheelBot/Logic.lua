-- Every tick, with the wheelbot active: count down to the next rev-up; near
-- the heroine it stops and spins for 40 ticks, then bolts at her at 5.
local K = ZX.Menagerie
local rev = DataList_GetData("Rev", "N")
if rev > 0 then
    rev = rev - 1
    if rev == 0 then
        local facing, sign = K.SideOfHeroine()
        DataList_SetData("SpeedX", "N", 5 * sign)
        Enemy_Appearance_SetProperty("AnimationDirectionFacing", facing)
        Enemy_Appearance_SetProperty("AnimationIndex", 0)
        AudioManager_PlaySound("Dash")
    end
    DataList_SetData("Rev", "N", rev)
    return
end
local timer = DataList_GetData("RevTimer", "N") - 1
local dx = K.HeroineDX()
if timer <= 0 and dx ~= nil and math.abs(dx) < 260 and Enemy_IsOnScreen() and Enemy_IsSideBlocked("Bottom") then
    timer = 200
    DataList_SetData("Rev", "N", 40)
    Enemy_Appearance_SetProperty("AnimationIndex", 1)
end
DataList_SetData("RevTimer", "N", timer)
