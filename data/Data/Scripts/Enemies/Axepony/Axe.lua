-- The axepony's thrown axe, every tick: it arcs under gravity and cuts through
-- everything, falling out of the view in the end.
local vx, vy = Proj_GetProperty("Speeds")
if vx ~= nil then
    Proj_SetProperty("Speeds", vx, math.min(vy + 0.18, 6), 0)
end
