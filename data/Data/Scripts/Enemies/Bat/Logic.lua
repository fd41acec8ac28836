-- Every tick, with the bat active: hanging, it waits for the heroine to come
-- within 110 pixels below it, then queues the whole swoop as one movement list -
-- a wavering dive onto her, a sweep on past her and the flight home - and hangs
-- again when the list is flown.
local mode = DataList_GetData("Mode", "N")
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()

if mode == 1 then
    if idle then
        DataList_SetData("Mode", "N", 0)
        DataList_SetData("Cool", "N", 60)
        Enemy_Appearance_SetProperty("AnimationIndex", 0)
    end
    return
end

local cool = DataList_GetData("Cool", "N") - 1
DataList_SetData("Cool", "N", cool)
local px, py = Player_GetCenter()
local cx, cy = Enemy_GetProperty("Center")
if cool > 0 or px == nil or math.abs(px - cx) > 110 or py < cy then
    return
end

local x, y = Enemy_GetProperty("Position")
local homeX, homeY = Enemy_GetProperty("SpawnPointCoordinates")
local side = px > cx and 1 or -1
-- Box corner that puts the bat's body on her.
local diveX, diveY = px - 20, py - 44
local dive = math.sqrt((diveX - x) ^ 2 + (diveY - y) ^ 2)
local ticks = math.max(20, math.floor(dive / 3))
local sweepX, sweepY = diveX + side * 110, diveY - 50
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
AIMovementHandler_AddMovement("AIR_MOVEMENT_SIN")
AIMovementHandler_SetProperty("DurationToMove", ticks)
AIMovementHandler_SetProperty("Speed", dive / ticks, 0)
AIMovementHandler_SetProperty("DestinationPosition", diveX, diveY)
AIMovementHandler_SetProperty("AnimationIndex", 1)
AIMovementHandler_AddMovement("AIR_MOVEMENT")
AIMovementHandler_SetProperty("Speed", 3, 1.4)
AIMovementHandler_SetProperty("DestinationPosition", sweepX, sweepY)
AIMovementHandler_SetProperty("AnimationIndex", 1)
AIMovementHandler_AddMovement("AIR_MOVEMENT")
AIMovementHandler_SetProperty("Speed", math.max(0.5, math.abs(homeX - sweepX) / 60),
    math.max(0.5, math.abs(homeY - sweepY) / 60))
AIMovementHandler_SetProperty("DestinationPosition", homeX, homeY)
AIMovementHandler_SetProperty("AnimationIndex", 1)
DL_PopActiveObject()
DataList_SetData("Mode", "N", 1)
