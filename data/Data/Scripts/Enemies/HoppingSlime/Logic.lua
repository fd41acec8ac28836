-- Every tick, with the slime active: while a hop lasts, nothing to do; on landing
-- sit again; when the sitting is over, hop 48 pixels towards the heroine, never
-- more than 96 pixels from home.
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()
if not idle then
    return
end

if DataList_GetData("Airborne", "N") == 1 then
    DataList_SetData("Airborne", "N", 0)
    Enemy_Appearance_SetProperty("AnimationIndex", 0)
end

local wait = DataList_GetData("Wait", "N") - 1
if wait > 0 then
    DataList_SetData("Wait", "N", wait)
    return
end

local x = Enemy_GetProperty("Position")
local homeX = Enemy_GetProperty("SpawnPointCoordinates")
local cx = Enemy_GetProperty("Center")
local px = Player_GetCenter() or cx
local dx = px > cx and 48 or -48
if math.abs(x + dx - homeX) > 96 then
    dx = -dx
end
-- Lift 4 at a gravity of 0.25 keeps it 32 ticks in the air.
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
AIMovementHandler_AddMovement("GROUND_MOVEMENT")
AIMovementHandler_SetProperty("SpeedCap", 4, 9)
AIMovementHandler_SetProperty("Speed", math.abs(dx) / 32, -4)
AIMovementHandler_SetProperty("DestinationPosition", x + dx, 0)
AIMovementHandler_SetProperty("DurationToMove", 120)
AIMovementHandler_SetProperty("AnimationIndex", 1)
AIMovementHandler_SetProperty("AnimationDirectionFacing", dx > 0 and "Right" or "Left")
DL_PopActiveObject()
DataList_SetData("Wait", "N", 50)
DataList_SetData("Airborne", "N", 1)
