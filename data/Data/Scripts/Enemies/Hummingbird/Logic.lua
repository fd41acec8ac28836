-- Every tick, with the hummingbird active: resting, it bobs in place; when the
-- rest is over and the heroine is on screen, it queues its strike as one list of
-- movements: for each point, a hover where it is, then a dart to the point.
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()
if not idle then
    return
end

local rest = DataList_GetData("Rest", "N") - 1
DataList_SetData("Rest", "N", rest)
if rest % 16 == 0 then
    Enemy_ExecMove(0, (rest % 32 == 0) and 1 or -1, 0)
end
local px, py = Player_GetCenter()
if rest > 0 or px == nil or not Enemy_IsOnScreen() then
    return
end

local x, y = Enemy_GetProperty("Position")
local homeX, homeY = Enemy_GetProperty("SpawnPointCoordinates")
local cx = Enemy_GetProperty("Center")
local side = px > cx and -1 or 1
-- Box corners: over her on the near side, over her on the far side, on her, home.
local points = {
    {px - 16 + side * 50, py - 90},
    {px - 16 - side * 60, py - 60},
    {px - 16, py - 20},
    {homeX, homeY},
}
local fromX, fromY = x, y
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
for n, p in ipairs(points) do
    -- The hover: a movement to where it already is, held by its delay. Its small
    -- speed only snaps away the rounding left by the dart before it.
    AIMovementHandler_AddMovement("AIR_MOVEMENT")
    AIMovementHandler_SetProperty("DelayBeforeMoving", n == 1 and 10 or 22)
    AIMovementHandler_SetProperty("Speed", 1, 1)
    AIMovementHandler_SetProperty("DestinationPosition", fromX, fromY)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    -- The dart: straight, at 5 pixels a tick (2 home).
    local dx, dy = p[1] - fromX, p[2] - fromY
    local length = math.max(1, math.sqrt(dx * dx + dy * dy))
    local speed = n == #points and 2 or 5
    AIMovementHandler_AddMovement("AIR_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", math.max(0.1, speed * math.abs(dx) / length),
        math.max(0.1, speed * math.abs(dy) / length))
    AIMovementHandler_SetProperty("DestinationPosition", p[1], p[2])
    AIMovementHandler_SetProperty("AnimationIndex", n == #points and 0 or 1)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", dx > 0 and "Right" or "Left")
    fromX, fromY = p[1], p[2]
end
DL_PopActiveObject()
DataList_SetData("Rest", "N", 90)
