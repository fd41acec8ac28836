-- Every tick, with the flying squirrel active.
local mode = DataList_GetData("Mode", "N")
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()
if not idle then
    return
end

local x, y = Enemy_GetProperty("Position")
local cx = Enemy_GetProperty("Center")
local px, py = Player_GetCenter()
if px == nil then
    return
end
local facing = px > cx and "Right" or "Left"

if mode == 0 then
    -- Perched: launch once she is within 200 pixels.
    if math.abs(px - cx) < 200 then
        mode = 1
    end
end
if mode == 1 then
    -- Glide onto her on a wavering line at about 2.5 pixels a tick.
    local tx, ty = px - 16, py - 16
    local distance = math.sqrt((tx - x) ^ 2 + (ty - y) ^ 2)
    local ticks = math.max(10, math.floor(distance / 2.5))
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("AIR_MOVEMENT_SIN")
    AIMovementHandler_SetProperty("DurationToMove", ticks)
    AIMovementHandler_SetProperty("Speed", distance / ticks, 0)
    AIMovementHandler_SetProperty("DestinationPosition", tx, ty)
    AIMovementHandler_SetProperty("AnimationIndex", 1)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
    DL_PopActiveObject()
    mode = 2
elseif mode == 2 or mode == 3 then
    -- Down (or wherever the glide ended): hop after her, falling where there is no ground.
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("GROUND_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 2, -3)
    AIMovementHandler_SetProperty("DestinationPosition", x + (facing == "Right" and 40 or -40), 0)
    AIMovementHandler_SetProperty("DurationToMove", 60)
    AIMovementHandler_SetProperty("AnimationIndex", 2)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
    DL_PopActiveObject()
    mode = 3
end
DataList_SetData("Mode", "N", mode)
