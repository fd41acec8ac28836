-- The buzzshot's hover, run every tick with its script-control movement active:
-- a slow bob, and a drift of a pixel every fourth tick towards the heroine.
local timer = AISC_GetProperty("Timer")
AISC_PushOwner()
if timer ~= nil and timer > 0 then
    local bob = (timer % 40 < 20) and 0.5 or -0.5
    local drift = 0
    if timer % 4 == 0 then
        -- Degrees clockwise from straight up; left of the drone reads as -90 or 270.
        local side = math.sin(math.rad(EM_GetAngleBetweenEntities("This", "Player")))
        if side > 0.01 then
            drift = 1
        elseif side < -0.01 then
            drift = -1
        end
    end
    Enemy_ExecMove(drift, bob, 0)
end
DL_PopActiveObject()
