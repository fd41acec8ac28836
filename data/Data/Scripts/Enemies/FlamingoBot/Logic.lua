-- Every tick, with the flamingo bot active: stand between moves; then stab (if
-- the heroine is within 180 pixels) or hop 60 pixels after her, by turns.
Enemy_PushPropertyAsActiveObject("AIAttackHandler")
local stabbing = not AIAttackHandler_IsDoneCreatingAttacks()
DL_PopActiveObject()
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local hopping = not AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()
if stabbing or hopping then
    return
end
Enemy_Appearance_SetProperty("AnimationIndex", 0)
local wait = DataList_GetData("Wait", "N") - 1
DataList_SetData("Wait", "N", wait)
if wait > 0 then
    return
end

local x = Enemy_GetProperty("Position")
local homeX = Enemy_GetProperty("SpawnPointCoordinates")
local cx = Enemy_GetProperty("Center")
local px = Player_GetCenter() or cx
local facing = px > cx and "Right" or "Left"
local stab = DataList_GetData("Stab", "N")
DataList_SetData("Stab", "N", 1 - stab)
DataList_SetData("Wait", "N", 50)
Enemy_Appearance_SetProperty("AnimationDirectionFacing", facing)

if stab == 1 and math.abs(px - cx) < 180 and Enemy_IsOnScreen() then
    -- Two darts, aimed at her and a little above.
    local angle = EM_GetAngleBetweenEntities("This", "Player")
    Enemy_PushPropertyAsActiveObject("AIAttackHandler")
    for k, spread in ipairs({0, -12}) do
        local a = math.rad(angle + (facing == "Right" and spread or -spread))
        local dx, dy = math.sin(a), -math.cos(a)
        AIAttackHandler_CreateAttack("LEMON_PROJECTILE")
        AIAttack_SetProperty("DelayBeforeCreatingAttack", k == 1 and 14 or 6)
        AIAttack_SetProperty("DelayAfterCreatingAttack", k == 2 and 16 or 0)
        AIAttack_SetProperty("AnimationIndex", 2)
        AIAttack_SetProperty("AnimationDirectionFacing", facing)
        -- From the beak at the end of the thrown-out neck.
        AIAttack_SetProperty("OffsetPosition", facing == "Right" and 14 or 0, 22)
        AIAttack_SetProperty("Damage", 2)
        AILemonAttack_PushPropertyAsActiveObject("Projectile")
        Proj_SetProperty("Dimensions", 0, 0, 14, 7)
        Proj_SetProperty("Speeds", 3.5 * dx, 3.5 * dy, 0)
        Proj_SetProperty("FlipFlag", dx > 0)
        Proj_SetProperty("AnimationLibraryPath", "Root/Animations/Enemies/FlamingoBot/Feather")
        Proj_SetProperty("LogicScript", "Data/Scripts/Enemies/Shots/Fizzle.lua")
        Proj_SetProperty("InvincibleTimer", false, 45)
        DL_PopActiveObject()
        DL_PopActiveObject()
    end
    DL_PopActiveObject()
    return
end

local step = facing == "Right" and 60 or -60
if math.abs(x + step - homeX) > 180 then
    step = -step
end
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
AIMovementHandler_AddMovement("GROUND_MOVEMENT")
AIMovementHandler_SetProperty("SpeedCap", 3, 7)
AIMovementHandler_SetProperty("Speed", 60 / 48, -6)
AIMovementHandler_SetProperty("DestinationPosition", x + step, 0)
AIMovementHandler_SetProperty("DurationToMove", 120)
AIMovementHandler_SetProperty("AnimationIndex", 1)
AIMovementHandler_SetProperty("AnimationDirectionFacing", step > 0 and "Right" or "Left")
DL_PopActiveObject()
