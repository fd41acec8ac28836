-- Every tick, with the jellyfish active: drift in legs of 90 ticks, alternately
-- rising and sinking 40 pixels around home height while closing a little on the
-- heroine; count down to the charge, and at its end throw four sparks.
local x, y = Enemy_GetProperty("Position")
local homeX, homeY = Enemy_GetProperty("SpawnPointCoordinates")
local leg = DataList_GetData("Leg", "N")
local timer = DataList_GetData("ZapTimer", "N") - 1

Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()
if idle then
    local px = Player_GetCenter() or x
    local cx = Enemy_GetProperty("Center")
    local dx = math.max(-40, math.min(40, px - cx))
    -- Never wander further than 120 pixels from home.
    local targetX = math.max(homeX - 120, math.min(homeX + 120, x + dx))
    local targetY = leg == 0 and homeY - 40 or homeY
    local ticks = 90
    local distance = math.sqrt((targetX - x) ^ 2 + (targetY - y) ^ 2)
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("AIR_MOVEMENT_SIN")
    AIMovementHandler_SetProperty("DurationToMove", ticks)
    AIMovementHandler_SetProperty("Speed", math.max(distance, 1) / ticks, 0)
    AIMovementHandler_SetProperty("DestinationPosition", targetX, targetY)
    DL_PopActiveObject()
    DataList_SetData("Leg", "N", 1 - leg)
end

-- The last 40 ticks of the countdown it glows and its touch hurts more.
if timer == 40 then
    Enemy_Appearance_SetProperty("AnimationIndex", 1)
    Enemy_SetProperty("ContactDamage", 4)
    AudioManager_PlaySound("EnemyZap")
end
if timer <= 0 then
    timer = 200
    Enemy_Appearance_SetProperty("AnimationIndex", 0)
    Enemy_SetProperty("ContactDamage", 2)
    if Enemy_IsOnScreen() then
        AudioManager_PlaySound("EnemyZap")
        Enemy_PushPropertyAsActiveObject("AIAttackHandler")
        AIAttackHandler_SetProperty("CreateAllAttacksAtOnce", true)
        for _, d in ipairs({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) do
            AIAttackHandler_CreateAttack("LEMON_PROJECTILE")
            AIAttack_SetProperty("DelayBeforeCreatingAttack", 0)
            AIAttack_SetProperty("DelayAfterCreatingAttack", 0)
            AIAttack_SetProperty("OffsetPosition", 8, 14)
            AIAttack_SetProperty("Damage", 2)
            AILemonAttack_PushPropertyAsActiveObject("Projectile")
            Proj_SetProperty("Dimensions", 0, 0, 7, 7)
            Proj_SetProperty("Speeds", 2 * d[1], 2 * d[2], 0)
            Proj_SetProperty("AnimationLibraryPath", "Root/Animations/Enemies/Jellyfish/Spark")
            Proj_SetProperty("LogicScript", "Data/Scripts/Enemies/Shots/Fizzle.lua")
            Proj_SetProperty("InvincibleTimer", false, 30)
            DL_PopActiveObject()
            DL_PopActiveObject()
        end
        DL_PopActiveObject()
    end
end
DataList_SetData("ZapTimer", "N", timer)
