-- The ferry's logic: while the heroine stands on it, it crosses the pit two
-- pixels a tick and stops at the far edge. It reports each step so it carries her.
local x, y = Proj_GetProperty("Position")
if x < 736 and MovingContainer_IsPlayerOnPlatform() then
    local step = math.min(2, 736 - x)
    Proj_SetProperty("Position", x + step, y)
    MovingContainer_SetMovementData(step, 0)
end
