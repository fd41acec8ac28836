-- Every tick, with the tick active: walk 80 pixels left of home, then back.
local homeX = Enemy_GetProperty("SpawnPointCoordinates")
local leg = DataList_GetData("Leg", "N")
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
if idle then
    AIMovementHandler_AddMovement("GROUND_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 1, 0)
    if leg == 0 then
        AIMovementHandler_SetProperty("DestinationPosition", homeX - 80, 0)
        AIMovementHandler_SetProperty("AnimationDirectionFacing", "Left")
    else
        AIMovementHandler_SetProperty("DestinationPosition", homeX, 0)
        AIMovementHandler_SetProperty("AnimationDirectionFacing", "Right")
    end
    AIMovementHandler_SetProperty("AnimationIndex", 0)
end
DL_PopActiveObject()
if idle then
    DataList_SetData("Leg", "N", 1 - leg)
end
