-- Every tick, with the springer active: while a bound lasts, nothing to do; on
-- landing squat again; when the squat is over, bound towards the heroine, at most
-- 200 pixels from home (at the limit it bounds back the other way).
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()
if not idle then
    return
end

local hops = DataList_GetData("Hops", "N")
if DataList_GetData("Airborne", "N") == 1 then
    DataList_SetData("Airborne", "N", 0)
    Enemy_Appearance_SetProperty("AnimationIndex", 0)
    if hops % 3 == 0 and Enemy_IsOnScreen() then
        MapM_Shake(2, 0.25)
    end
end

local wait = DataList_GetData("Wait", "N") - 1
if wait > 0 then
    DataList_SetData("Wait", "N", wait)
    return
end

hops = hops + 1
local big = hops % 3 == 0
local x = Enemy_GetProperty("Position")
local homeX = Enemy_GetProperty("SpawnPointCoordinates")
local cx = Enemy_GetProperty("Center")
local px = Player_GetCenter() or cx
local dx = (px > cx and 1 or -1) * (big and 120 or 80)
if math.abs(x + dx - homeX) > 200 then
    dx = -dx
end
-- Time in the air is twice the rise at a gravity of 0.25: 8 ticks per unit of lift.
local lift = big and 8 or 6
local speed = math.abs(dx) / (8 * lift)
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
AIMovementHandler_AddMovement("GROUND_MOVEMENT")
AIMovementHandler_SetProperty("SpeedCap", 4, 9)
AIMovementHandler_SetProperty("Speed", speed, -lift)
AIMovementHandler_SetProperty("DestinationPosition", x + dx, 0)
AIMovementHandler_SetProperty("DurationToMove", 150)
AIMovementHandler_SetProperty("AnimationIndex", 1)
AIMovementHandler_SetProperty("AnimationDirectionFacing", dx > 0 and "Right" or "Left")
DL_PopActiveObject()
AudioManager_PlaySound("EnemyBoing")
DataList_SetData("Hops", "N", hops)
DataList_SetData("Wait", "N", big and 60 or 35)
DataList_SetData("Airborne", "N", 1)
