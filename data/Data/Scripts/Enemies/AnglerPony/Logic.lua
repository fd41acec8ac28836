-- Every tick, with the angler pony active.
local mode = DataList_GetData("Mode", "N")
local cool = DataList_GetData("Cool", "N") - 1
DataList_SetData("Cool", "N", cool)
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()

local x, y = Enemy_GetProperty("Position")
local homeX, homeY = Enemy_GetProperty("SpawnPointCoordinates")
local cx, cy = Enemy_GetProperty("Center")
local px, py = Player_GetCenter()
if px == nil then
    return
end
local facing = Enemy_Appearance_GetProperty("AnimationDirectionFacing") or "Left"
local ahead = (facing == "Left" and px < cx) or (facing == "Right" and px > cx)

if mode == 1 then
    if idle then
        DataList_SetData("Mode", "N", 0)
        DataList_SetData("Cool", "N", 90)
    end
    return
end

-- She is in front, within reach and not far above or below: lunge. The list:
-- a gaping dash at her, a pause there, and the slow swim home.
if cool <= 0 and ahead and math.abs(px - cx) < 170 and math.abs(py - cy) < 80 then
    local tx = px - 40
    local ty = math.max(homeY - 60, math.min(homeY + 20, py - 18))
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_ClearAllMovements()
    AIMovementHandler_AddMovement("AIR_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 6, 2)
    AIMovementHandler_SetProperty("DestinationPosition", tx, ty)
    AIMovementHandler_SetProperty("DelayBeforeMoving", 12)
    AIMovementHandler_SetProperty("AnimationIndex", 1)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
    AIMovementHandler_AddMovement("AIR_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 1, 1)
    AIMovementHandler_SetProperty("DestinationPosition", tx, ty)
    AIMovementHandler_SetProperty("DelayBeforeMoving", 30)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    AIMovementHandler_AddMovement("AIR_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 1, 0.5)
    AIMovementHandler_SetProperty("DestinationPosition", homeX, homeY)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    DL_PopActiveObject()
    DataList_SetData("Mode", "N", 1)
    return
end

-- Idle: drift 30 pixels either side of home on a wavering line, facing her.
if idle then
    local leg = DataList_GetData("Leg", "N")
    local tx = leg == 0 and homeX - 30 or homeX + 30
    local ticks = 80
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("AIR_MOVEMENT_SIN")
    AIMovementHandler_SetProperty("DurationToMove", ticks)
    AIMovementHandler_SetProperty("Speed", math.max(1, math.abs(tx - x)) / ticks, 0)
    AIMovementHandler_SetProperty("DestinationPosition", tx, homeY)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", px > cx and "Right" or "Left")
    DL_PopActiveObject()
    DataList_SetData("Leg", "N", 1 - leg)
end
