-- The buzzshot's hover, run every tick with its script-control movement active:
-- a slow bob, and a drift of a pixel every fourth tick towards the heroine.
local timer = AISC_GetProperty("Timer")
AISC_PushOwner()
if timer ~= nil and timer > 0 then
    local bob = (timer % 40 < 20) and 0.5 or -0.5
    local drift = 0
    if timer % 4 == 0 then
        local angle = EM_GetAngleBetweenEntities("This", "Player")
        if angle > 0 and angle < 180 then
            drift = 1
        elseif angle > 180 and angle < 360 then
            drift = -1
        end
    end
    Enemy_ExecMove(drift, bob, 0)
end
DL_PopActiveObject()
