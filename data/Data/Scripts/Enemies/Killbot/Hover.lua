-- The killbot's hover, run every tick with its script-control movement active:
-- it speeds up towards the side the heroine is on (at most 1.2 a tick, gaining
-- 0.04), so it overshoots and swings back; it sinks or climbs (a pixel a tick)
-- to bob around her head height and faces where it is going.
local timer = AISC_GetProperty("Timer") or 0
AISC_PushOwner()
-- The first run happens inside the constructor, before the killbot is placed.
if timer <= 1 then
    DL_PopActiveObject()
    return
end
local K = ZX.Menagerie
local speed = DataList_GetData("SpeedX", "N")
local dx, dy = K.HeroineDX()
if dx ~= nil and math.abs(dx) > 8 then
    local push = dx > 0 and 0.04 or -0.04
    speed = math.max(-1.2, math.min(1.2, speed + push))
else
    speed = speed * 0.95
end
-- Its centre settles 16 pixels above hers, bobbing 6 pixels either way.
local climb = 0
if dy ~= nil then
    climb = math.max(-1, math.min(1, dy - 16 + 6 * math.sin(timer / 20)))
end
Enemy_ExecMove(speed, climb, 0)
-- Against a wall it stops rather than grinding.
if (speed < 0 and Enemy_IsSideBlocked("Left")) or (speed > 0 and Enemy_IsSideBlocked("Right")) then
    speed = 0
end
DataList_SetData("SpeedX", "N", speed)
if speed > 0.3 then
    Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Right")
elseif speed < -0.3 then
    Enemy_Appearance_SetProperty("AnimationDirectionFacing", "Left")
end
DL_PopActiveObject()
