-- Every tick, with the axepony active: within 240 pixels of the heroine and
-- rested, it throws; otherwise it stomps 40 pixels towards her.
local K = ZX.Menagerie
local cooldown = DataList_GetData("Cooldown", "N") - 1
DataList_SetData("Cooldown", "N", cooldown)
local release = DataList_GetData("Release", "N")
if release > 0 then
    if release == 1 then
        AudioManager_PlaySound("AxeSwish")
    end
    DataList_SetData("Release", "N", release - 1)
end

if not K.IsIdle() then
    return
end

local facing, sign = K.SideOfHeroine()
local dx = K.HeroineDX()
if dx ~= nil and math.abs(dx) < 240 and cooldown <= 0 and Enemy_IsOnScreen() then
    -- The axe leaves from above its head at 5 up and falls back with gravity
    -- 0.18: about 55 ticks to come down at her height, so that sets its speed.
    local vx = math.max(-4.5, math.min(4.5, dx / 58))
    if math.abs(vx) < 1 then
        vx = sign
    end
    K.QueueShot({facing = facing, x = 4, y = -14, w = 28, h = 28, vx = vx, vy = -5, damage = 4,
                 anim = "Root/Animations/Enemies/Axepony/Axe", slot = 1, delay = 20, after = 10,
                 logic = "Data/Scripts/Enemies/Axepony/Axe.lua"})
    DataList_SetData("Release", "N", 21)
    DataList_SetData("Cooldown", "N", 90)
else
    local x = Enemy_GetProperty("Position")
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("GROUND_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 0.9, 0)
    AIMovementHandler_SetProperty("DestinationPosition", x + 40 * sign, 0)
    AIMovementHandler_SetProperty("DurationToMove", 80)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
    DL_PopActiveObject()
end
