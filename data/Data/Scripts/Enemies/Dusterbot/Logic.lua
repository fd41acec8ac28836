-- Every tick, with the dusterbot active: between moves and sweeps, either sweep
-- at the heroine (when she is within 160 pixels and the sweep is ready) or
-- trundle 40 pixels on, turning first if a wall or the end of its beat (90
-- pixels either side of home) is ahead.
Enemy_PushPropertyAsActiveObject("AIAttackHandler")
local sweeping = not AIAttackHandler_IsDoneCreatingAttacks()
DL_PopActiveObject()
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local moving = not AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()
local timer = DataList_GetData("SweepTimer", "N") - 1
DataList_SetData("SweepTimer", "N", timer)
if sweeping or moving then
    return
end

local x = Enemy_GetProperty("Position")
local homeX = Enemy_GetProperty("SpawnPointCoordinates")
local cx = Enemy_GetProperty("Center")
local px = Player_GetCenter() or cx

if timer <= 0 and math.abs(px - cx) < 160 and Enemy_IsOnScreen() then
    DataList_SetData("SweepTimer", "N", 150)
    local facing = px > cx and "Right" or "Left"
    local dx = facing == "Right" and 1 or -1
    Enemy_PushPropertyAsActiveObject("AIAttackHandler")
    for k = 0, 2 do
        AIAttackHandler_CreateAttack("LEMON_PROJECTILE")
        AIAttack_SetProperty("DelayBeforeCreatingAttack", k == 0 and 10 or 8)
        AIAttack_SetProperty("DelayAfterCreatingAttack", k == 2 and 20 or 0)
        AIAttack_SetProperty("AnimationIndex", 1)
        AIAttack_SetProperty("AnimationDirectionFacing", facing)
        -- Out of the duster at the front: counted from the left edge facing left,
        -- from the right edge facing right.
        AIAttack_SetProperty("OffsetPosition", facing == "Right" and 8 or -6, 4 + 6 * k)
        AIAttack_SetProperty("Damage", 1)
        AILemonAttack_PushPropertyAsActiveObject("Projectile")
        Proj_SetProperty("Dimensions", 0, 0, 14, 12)
        Proj_SetProperty("Speeds", dx * (1.4 + 0.3 * k), -0.3 - 0.3 * k, 0)
        Proj_SetProperty("AnimationLibraryPath", "Root/Animations/Enemies/Dusterbot/Dust")
        Proj_SetProperty("LogicScript", "Data/Scripts/Enemies/Shots/Fizzle.lua")
        Proj_SetProperty("InvincibleTimer", false, 30)
        DL_PopActiveObject()
        DL_PopActiveObject()
    end
    DL_PopActiveObject()
    return
end

local heading = DataList_GetData("Heading", "N")
local side = heading < 0 and "Left" or "Right"
if not Enemy_IsSideMovable(side) or math.abs(x + heading * 40 - homeX) > 90 then
    heading = -heading
    DataList_SetData("Heading", "N", heading)
end
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
AIMovementHandler_AddMovement("GROUND_MOVEMENT")
AIMovementHandler_SetProperty("Speed", 1.5, 0)
AIMovementHandler_SetProperty("DestinationPosition", x + heading * 40, 0)
AIMovementHandler_SetProperty("DurationToMove", 40)
AIMovementHandler_SetProperty("AnimationIndex", 0)
AIMovementHandler_SetProperty("AnimationDirectionFacing", heading < 0 and "Left" or "Right")
DL_PopActiveObject()
