-- Every tick, with the duo shooter active: when the last walk and volley are
-- over, queue the next - a 48 pixel walk towards the heroine, then a volley.
local K = ZX.Menagerie
for _, bang in ipairs({"BangA", "BangB"}) do
    local t = DataList_GetData(bang, "N")
    if t > 0 then
        if t == 1 then
            AudioManager_PlaySound("DuoCannon")
        end
        DataList_SetData(bang, "N", t - 1)
    end
end

if not K.IsIdle() then
    return
end

local facing, sign = K.SideOfHeroine()
if DataList_GetData("Phase", "N") == 0 then
    local x = Enemy_GetProperty("Position")
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("GROUND_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 0.7, 0)
    AIMovementHandler_SetProperty("DestinationPosition", x + 48 * sign, 0)
    AIMovementHandler_SetProperty("DurationToMove", 100)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
    DL_PopActiveObject()
    DataList_SetData("Phase", "N", 1)
elseif Enemy_IsOnScreen() then
    -- Shells leave the barrel mouths: the high one 10 pixels below the box's
    -- top, the low one 30 (the heroine's waist when she stands on the same floor).
    local volley = DataList_GetData("Volley", "N")
    local shell = {facing = facing, x = -14, w = 14, h = 8, vx = 3.5 * sign, vy = 0, damage = 3,
                   anim = "Root/Animations/Enemies/DuoShooter/Shell", slot = 1}
    local function fire(y, delay, after, together)
        shell.y, shell.delay, shell.after, shell.together = y, delay, after, together
        K.QueueShot(shell)
    end
    if volley == 0 then
        fire(10, 12, 30, true)
        fire(30, 12, 30, true)
        DataList_SetData("BangA", "N", 13)
    else
        fire(30, 12, 4)
        fire(10, 14, 30)
        DataList_SetData("BangA", "N", 13)
        DataList_SetData("BangB", "N", 32)
    end
    DataList_SetData("Volley", "N", 1 - volley)
    DataList_SetData("Phase", "N", 0)
end
