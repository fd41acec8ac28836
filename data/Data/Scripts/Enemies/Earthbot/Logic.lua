-- Every tick, with the earthbot active: once the last drive and throw are over,
-- queue the next - a 70 pixel drive towards the heroine, then a boulder lobbed
-- so that it comes down about where she stands.
local K = ZX.Menagerie
if not K.IsIdle() then
    return
end

local facing, sign = K.SideOfHeroine()
local phase = DataList_GetData("Phase", "N")
if phase == 0 then
    local x = Enemy_GetProperty("Position")
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    AIMovementHandler_AddMovement("GROUND_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 0.8, 0)
    AIMovementHandler_SetProperty("DestinationPosition", x + 70 * sign, 0)
    -- A wall or a drop it cannot see past must not hold it forever.
    AIMovementHandler_SetProperty("DurationToMove", 120)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    AIMovementHandler_SetProperty("AnimationDirectionFacing", facing)
    DL_PopActiveObject()
    DataList_SetData("Phase", "N", 1)
elseif Enemy_IsOnScreen() then
    -- The boulder leaves the raised shovel 14 pixels above the box at 4.5 up,
    -- and gravity 0.2 brings it back to that height after 45 ticks; it then
    -- falls about 70 pixels more, so aim for some 55 ticks of flight.
    local dx = K.HeroineDX() or 0
    local vx = math.max(-4, math.min(4, dx / 55))
    if math.abs(vx) < 0.8 then
        vx = 0.8 * sign
    end
    K.QueueShot({facing = facing, x = 7, y = -10, w = 16, h = 16, vx = vx, vy = -4.5, damage = 3,
                 anim = "Root/Animations/Enemies/Earthbot/Boulder", slot = 1, delay = 18, after = 16,
                 logic = "Data/Scripts/Enemies/Earthbot/Boulder.lua", clips = true})
    DataList_SetData("Phase", "N", 0)
end
