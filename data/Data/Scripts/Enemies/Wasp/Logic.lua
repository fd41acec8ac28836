-- Every tick, with the wasp active: queue the next leg of the patrol when the
-- last is flown, and a sting when its timer runs out.
local x, y = Enemy_GetProperty("Position")
local homeX, homeY = Enemy_GetProperty("SpawnPointCoordinates")

-- The enemy's own values are read and written while it is active, never while
-- one of its parts is.
local leg = DataList_GetData("Leg", "N")
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
if idle then
    local targetX, facing = homeX - 120, "Left"
    if leg == 1 then
        targetX, facing = homeX, "Right"
    end
    local ticks = 120
    AIMovementHandler_AddMovement("AIR_MOVEMENT_SIN")
    AIMovementHandler_SetProperty("DurationToMove", ticks)
    AIMovementHandler_SetProperty("Speed", math.abs(targetX - x) / ticks, 0)
    AIMovementHandler_SetProperty("DestinationPosition", targetX, homeY)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
end
DL_PopActiveObject()
if idle then
    DataList_SetData("Leg", "N", 1 - leg)
end

local timer = DataList_GetData("StingTimer", "N") - 1
if timer <= 0 and Enemy_IsOnScreen() then
    timer = 100
    -- Aim at where the heroine stands now (0 degrees is straight up, 90 to the right).
    local angle = math.rad(EM_GetAngleBetweenEntities("This", "Player"))
    local dx, dy = math.sin(angle), -math.cos(angle)
    Enemy_PushPropertyAsActiveObject("AIAttackHandler")
    AIAttackHandler_CreateAttack("LEMON_PROJECTILE")
    AIAttack_SetProperty("DelayBeforeCreatingAttack", 12)
    AIAttack_SetProperty("DelayAfterCreatingAttack", 6)
    AIAttack_SetProperty("AnimationIndex", 1)
    AIAttack_SetProperty("OffsetPosition", 52, 20)
    AIAttack_SetProperty("Damage", 2)
    AILemonAttack_PushPropertyAsActiveObject("Projectile")
    Proj_SetProperty("Dimensions", 0, 0, 9, 9)
    Proj_SetProperty("Speeds", 3 * dx, 3 * dy, 0)
    Proj_SetProperty("AnimationLibraryPath", "Root/Animations/Enemies/Wasp/Sting")
    Proj_SetProperty("InvincibleTimer", false, 45)
    DL_PopActiveObject()
    DL_PopActiveObject()
    DL_PopActiveObject()
end
DataList_SetData("StingTimer", "N", timer)
