-- Every tick, with the tank active: when both the last roll and the last shot are
-- done, roll 64 pixels towards the heroine's side (never more than 160 from home),
-- then stop and fire.
local x, y = Enemy_GetProperty("Position")
local homeX = Enemy_GetProperty("SpawnPointCoordinates")
local phase = DataList_GetData("Phase", "N")
local px = Player_GetCenter()
local cx = Enemy_GetProperty("Center")
local facing = (px ~= nil and px > cx) and "Right" or "Left"

Enemy_PushPropertyAsActiveObject("AIAttackHandler")
local firing = not AIAttackHandler_IsDoneCreatingAttacks()
DL_PopActiveObject()
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local rolling = not AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()
if firing or rolling then
    return
end

if phase == 0 then
    local step = facing == "Right" and 64 or -64
    local target = math.max(homeX - 160, math.min(homeX + 160, x + step))
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("GROUND_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 1.25, 0)
    AIMovementHandler_SetProperty("DestinationPosition", target, 0)
    -- A wall in the way ends the roll instead of holding it forever.
    AIMovementHandler_SetProperty("DurationToMove", 90)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
    DL_PopActiveObject()
elseif Enemy_IsOnScreen() then
    local dx = facing == "Right" and 1 or -1
    -- The further she is, the flatter and faster the lob.
    local reach = math.min(math.abs((px or cx) - cx), 220)
    AudioManager_PlaySound("EnemyShot")
    Enemy_PushPropertyAsActiveObject("AIAttackHandler")
    AIAttackHandler_CreateAttack("LEMON_PROJECTILE")
    AIAttack_SetProperty("DelayBeforeCreatingAttack", 4)
    AIAttack_SetProperty("DelayAfterCreatingAttack", 40)
    AIAttack_SetProperty("AnimationIndex", 1)
    AIAttack_SetProperty("AnimationDirectionFacing", facing)
    AIAttack_SetProperty("OffsetPosition", -6, 9)
    AIAttack_SetProperty("Damage", 3)
    AILemonAttack_PushPropertyAsActiveObject("Projectile")
    Proj_SetProperty("Dimensions", 0, 0, 8, 8)
    Proj_SetProperty("Speeds", dx * (1.5 + reach / 80), -3, 0)
    Proj_SetProperty("AnimationLibraryPath", "Root/Animations/Enemies/BadgerTank/Shell")
    Proj_SetProperty("LogicScript", "Data/Scripts/Enemies/Shots/Lob.lua")
    Proj_SetProperty("InvincibleTimer", false, 45)
    DL_PopActiveObject()
    DL_PopActiveObject()
    DL_PopActiveObject()
end
DataList_SetData("Phase", "N", 1 - phase)
