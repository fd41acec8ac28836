-- Every tick, with the equiterra active. Its round takes 300 ticks: it rolls 72
-- pixels at the heroine, stops and rears up (the jaws open: the warning), spits
-- a ball of fire along the floor that she must jump, rolls back home and does
-- it again there. At no health it stops and burns: bursts of fire over its
-- body and white flashes for 150 ticks, the boss bar empty, and then it dies.
local K = ZX.Menagerie
local ROUND, ROLL, WINDUP, SPIT = 300, 72, 24, {104, 244}
local DYING = 150

local dying = DataList_GetData("Dying", "N")
if dying < 0 and Enemy_GetProperty("Health") <= 0 then
    dying = 0
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_ClearAllMovements()
    DL_PopActiveObject()
    Enemy_PushPropertyAsActiveObject("AIAttackHandler")
    AIAttackHandler_ClearAllAttacks()
    DL_PopActiveObject()
    Enemy_SetProperty("ContactDamage", 0)
    Enemy_SetProperty("IgnoreDamage", true)
    MapM_Shake(3, DYING / 60)
end

local pose
if dying >= 0 then
    dying = dying + 1
    DataList_SetData("Dying", "N", dying)
    if dying % 10 == 1 then
        local x, y = Enemy_GetProperty("Position")
        K.PlayEffect("Root/Animations/Enemies/Fireburst/Burst",
            x + LM_GetRandomNumber(-50, 30), y + LM_GetRandomNumber(-16, 40))
        if dying % 20 == 1 then
            AudioManager_PlaySound("Explosion")
        end
    end
    -- A white flash over the screen for 3 ticks in every 20.
    MapM_SetOverlayColor(1, 1, 1, dying % 20 < 3 and 0.45 or 0)
    if dying >= DYING then
        Enemy_SetProperty("AllowDeath", true)
    end
    pose = "hurt"
else
    local clock = (DataList_GetData("Clock", "N") + 1) % ROUND
    DataList_SetData("Clock", "N", clock)
    local homeX = Enemy_GetProperty("SpawnPointCoordinates")
    local facing, sign = K.SideOfHeroine()
    Enemy_Appearance_SetProperty("AnimationDirectionFacing", facing)
    if clock == 1 or clock == 141 then
        Enemy_PushPropertyAsActiveObject("AIMovementHandler")
        AIMovementHandler_AddMovement("GROUND_MOVEMENT")
        AIMovementHandler_SetProperty("Speed", 1, 0)
        AIMovementHandler_SetProperty("DestinationPosition", clock == 1 and homeX + ROLL * sign or homeX, 0)
        AIMovementHandler_SetProperty("DurationToMove", ROLL + 20)
        AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
        DL_PopActiveObject()
    end
    pose = K.IsIdle() and "idle" or "move"
    for _, spit in ipairs(SPIT) do
        if clock == spit - WINDUP then
            AudioManager_PlaySound("EnemyZap")
        elseif clock == spit then
            -- Out of the jaws and down to the floor: 18 pixels high, it rolls
            -- below her knees.
            K.QueueShot({facing = facing, x = -66, y = 47, w = 24, h = 18, vx = 3.5 * sign, vy = 0,
                         damage = 3, anim = "Root/Animations/Enemies/EquiTerra/Fireball", slot = 0})
            AudioManager_PlaySound("EnemyShot")
        end
        if clock >= spit - WINDUP and clock < spit + 20 then
            pose = "attack"
        end
    end
    -- A recent hit shows "hurt", unless it is rearing to spit: the warning stays readable.
    local hurt = DataList_GetData("HurtTicks", "N")
    if hurt > 0 then
        DataList_SetData("HurtTicks", "N", hurt - 1)
        if pose ~= "attack" then
            pose = "hurt"
        end
    end
end

-- The puppet plays the pose on a clock of its own.
local time = DataList_GetData("PuppetTime", "N") + 1 / 60
if pose ~= DataList_GetData("PuppetPlaying", "S") then
    DataList_SetData("PuppetPlaying", "S", pose)
    Enemy_Appearance_SetProperty("PuppetAnim", pose)
    time = 0
end
DataList_SetData("PuppetTime", "N", time)
Enemy_Appearance_SetProperty("PuppetAnimPercent", time)
