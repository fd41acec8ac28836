-- Every tick, with the butterfly active: on the first, aim a straight flight far
-- past the heroine (so it never stops short); it leaves the screen and is gone.
if DataList_GetData("Launched", "N") == 0 then
    local speed = DataList_GetData("Speed", "N")
    local angle = math.rad(EM_GetAngleBetweenEntities("This", "Player"))
    local x, y = Enemy_GetProperty("Position")
    local dx, dy = math.sin(angle), -math.cos(angle)
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("AIR_MOVEMENT")
    AIMovementHandler_SetProperty("DestinationPosition", x + dx * 2000, y + dy * 2000)
    AIMovementHandler_SetProperty("Speed", math.abs(dx) * speed, math.abs(dy) * speed)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    DL_PopActiveObject()
    DataList_SetData("Launched", "N", 1)
end
