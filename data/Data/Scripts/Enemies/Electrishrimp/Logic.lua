-- Every tick, with the electrishrimp active: queue the next sweep when the last
-- is swum, and the next discharge when its timer runs out.
local K = ZX.Menagerie
local homeX, homeY = K.Home()
local x, y = Enemy_GetProperty("Position")

-- Sweeps: 90 ticks each, about 80 pixels towards the heroine (never more than
-- 200 from home), alternately 50 pixels below and back up to its home height.
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
DL_PopActiveObject()
if idle then
    local facing, sign = K.SideOfHeroine()
    local sweep = DataList_GetData("Sweep", "N")
    local targetX = math.max(homeX - 200, math.min(homeX + 200, x + 80 * sign))
    local targetY = homeY + (sweep == 0 and 50 or 0)
    local ticks = 90
    local distance = math.sqrt((targetX - x) ^ 2 + (targetY - y) ^ 2)
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("AIR_MOVEMENT_SIN")
    AIMovementHandler_SetProperty("DurationToMove", ticks)
    AIMovementHandler_SetProperty("Speed", distance / ticks, 0)
    AIMovementHandler_SetProperty("DestinationPosition", targetX, targetY)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
    DL_PopActiveObject()
    DataList_SetData("Sweep", "N", 1 - sweep)
end

local charge = DataList_GetData("Charge", "N")
if charge > 0 then
    charge = charge - 1
    if charge == 0 then
        AudioManager_PlaySound("ShrimpZap")
        Enemy_SetProperty("ContactDamage", 3)
    end
    DataList_SetData("Charge", "N", charge)
end

local timer = DataList_GetData("ZapTimer", "N") - 1
if timer <= 0 and Enemy_IsOnScreen() then
    timer = 170
    local facing = K.SideOfHeroine()
    -- Eight sparks from its middle, every 45 degrees, all at once after a
    -- 30-tick charge during which its shell is live.
    for k = 0, 7 do
        local a = math.rad(k * 45 + 22.5)
        K.QueueShot({facing = facing, x = 25, y = 25, w = 12, h = 12, vx = 2.2 * math.cos(a), vy = 2.2 * math.sin(a),
                     damage = 2, anim = "Root/Animations/Enemies/Electrishrimp/Spark", slot = 1, delay = 30,
                     after = 8, together = true})
    end
    Enemy_SetProperty("ContactDamage", 5)
    DataList_SetData("Charge", "N", 31)
end
DataList_SetData("ZapTimer", "N", timer)
