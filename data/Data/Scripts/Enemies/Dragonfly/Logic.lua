-- Every tick, with the dragonfly active. Between moves it decides: with the
-- heroine below and near, and its wings rested, it queues a swoop - a short hang,
-- a straight dive at where she stands, the climb home; otherwise the next leg of
-- its patrol, a sine-wobbled flight to one side of home or back.
local cooldown = DataList_GetData("Cooldown", "N") - 1
DataList_SetData("Cooldown", "N", cooldown)

Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()
if not idle then
    return
end

local x, y = Enemy_GetProperty("Position")
local homeX, homeY = Enemy_GetProperty("SpawnPointCoordinates")
local cx, cy = Enemy_GetProperty("Center")
local px, py = Player_GetCenter()
local below = px ~= nil and py > cy + 40 and math.abs(px - cx) < 180

if below and cooldown <= 0 and Enemy_IsOnScreen() then
    local targetX, targetY = px - 31, py - 15
    local dx, dy = targetX - x, targetY - y
    local length = math.max(1, math.sqrt(dx * dx + dy * dy))
    local facing = dx > 0 and "Right" or "Left"
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("AIR_MOVEMENT")
    AIMovementHandler_SetProperty("DelayBeforeMoving", 18)
    AIMovementHandler_SetProperty("Speed", 1, 1)
    AIMovementHandler_SetProperty("DestinationPosition", x, y)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
    AIMovementHandler_AddMovement("AIR_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", math.max(0.1, 4.5 * math.abs(dx) / length),
        math.max(0.1, 4.5 * math.abs(dy) / length))
    AIMovementHandler_SetProperty("DestinationPosition", targetX, targetY)
    AIMovementHandler_SetProperty("AnimationIndex", 1)
    AIMovementHandler_AddMovement("AIR_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 2, 2)
    AIMovementHandler_SetProperty("DestinationPosition", homeX, homeY)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    DL_PopActiveObject()
    AudioManager_PlaySound("Dash")
    DataList_SetData("Cooldown", "N", 150)
    return
end

local leg = DataList_GetData("Leg", "N")
local targetX, facing = homeX - 96, "Left"
if leg == 1 then
    targetX, facing = homeX, "Right"
end
local ticks = 90
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
AIMovementHandler_AddMovement("AIR_MOVEMENT_SIN")
AIMovementHandler_SetProperty("DurationToMove", ticks)
AIMovementHandler_SetProperty("Speed", math.max(0.1, math.abs(targetX - x) / ticks), 0)
AIMovementHandler_SetProperty("DestinationPosition", targetX, homeY)
AIMovementHandler_SetProperty("AnimationIndex", 0)
AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
DL_PopActiveObject()
DataList_SetData("Leg", "N", 1 - leg)
