-- Every tick, with the unibot active: alternate a roll of up to 100 pixels
-- towards the heroine (at most 200 from home) with a charged bolt.
local angry = math.max(0, DataList_GetData("Angry", "N") - 1)
DataList_SetData("Angry", "N", angry)
Enemy_PushPropertyAsActiveObject("AIAttackHandler")
local firing = not AIAttackHandler_IsDoneCreatingAttacks()
DL_PopActiveObject()
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local rolling = not AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()
if firing or rolling then
    return
end

local x = Enemy_GetProperty("Position")
local homeX = Enemy_GetProperty("SpawnPointCoordinates")
local cx = Enemy_GetProperty("Center")
local px = Player_GetCenter() or cx
local facing = px > cx and "Right" or "Left"
local phase = DataList_GetData("Phase", "N")

if phase == 0 then
    local step = math.max(-100, math.min(100, px - cx))
    if math.abs(step) < 8 then
        step = facing == "Right" and 8 or -8
    end
    local target = math.max(homeX - 200, math.min(homeX + 200, x + step))
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("GROUND_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", angry > 0 and 3 or 1.6, 0)
    AIMovementHandler_SetProperty("DestinationPosition", target, 0)
    AIMovementHandler_SetProperty("DurationToMove", 70)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
    DL_PopActiveObject()
elseif Enemy_IsOnScreen() then
    Enemy_PushPropertyAsActiveObject("AIAttackHandler")
    AIAttackHandler_CreateAttack("LEMON_PROJECTILE")
    AIAttack_SetProperty("DelayBeforeCreatingAttack", 30)
    AIAttack_SetProperty("DelayAfterCreatingAttack", 16)
    AIAttack_SetProperty("AnimationIndex", 1)
    AIAttack_SetProperty("AnimationDirectionFacing", facing)
    -- Out of the horn's tip: counted from the left edge facing left, from the
    -- right edge facing right.
    AIAttack_SetProperty("OffsetPosition", facing == "Right" and 4 or -20, 30)
    AIAttack_SetProperty("Damage", 4)
    AILemonAttack_PushPropertyAsActiveObject("Projectile")
    Proj_SetProperty("Dimensions", 0, 0, 24, 8)
    Proj_SetProperty("Speeds", facing == "Right" and 5 or -5, 0, 0)
    Proj_SetProperty("AnimationLibraryPath", "Root/Animations/Enemies/Unibot/Bolt")
    Proj_SetProperty("LogicScript", "Data/Scripts/Enemies/Shots/Fizzle.lua")
    Proj_SetProperty("InvincibleTimer", false, 60)
    DL_PopActiveObject()
    DL_PopActiveObject()
    DL_PopActiveObject()
    AudioManager_PlaySound("EnemyZap")
end
DataList_SetData("Phase", "N", 1 - phase)
