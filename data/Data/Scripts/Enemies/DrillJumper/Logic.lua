-- Every tick, with the drill jumper active: once a hop has landed, squat for a
-- moment, then hop 40 pixels towards the heroine (back towards home when that
-- would take it more than 160 pixels away).
local x = Enemy_GetProperty("Position")
local homeX = Enemy_GetProperty("SpawnPointCoordinates")
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()
if not idle or not Enemy_IsSideBlocked("Bottom") then
    return
end

local squat = DataList_GetData("Squat", "N")
if squat == 0 then
    squat = 30
    Enemy_Appearance_SetProperty("AnimationIndex", 0)
end
squat = squat - 1
if squat <= 0 then
    -- Degrees clockwise from straight up; left of it reads as -90 or 270.
    local step = 40
    if math.sin(math.rad(EM_GetAngleBetweenEntities("This", "Player"))) < 0 then
        step = -40
    end
    if x + step < homeX - 160 then
        step = 40
    elseif x + step > homeX + 160 then
        step = -40
    end
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("GROUND_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 1.25, -4.5)
    AIMovementHandler_SetProperty("DestinationPosition", x + step, 0)
    -- A hop that meets a wall ends anyway instead of pushing at it for good.
    AIMovementHandler_SetProperty("DurationToMove", 90)
    AIMovementHandler_SetProperty("AnimationIndex", 1)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", step < 0 and "Left" or "Right")
    DL_PopActiveObject()
    AudioManager_PlaySound("DrillHop")
end
DataList_SetData("Squat", "N", squat)
