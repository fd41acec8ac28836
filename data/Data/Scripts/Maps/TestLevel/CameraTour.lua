-- Steers the camera through the test level: along the floor to the right, up past
-- the wall and the ladders, back left along the upper ledges. Runs once a tick
-- with the tick as its argument; the camera eases toward each target.
local tick = tonumber(LM_GetScriptArgument(0)) or 0
local route = {
    {240, 480, 0}, {1280, 480, 300}, {1280, 240, 420}, {400, 240, 720}, {240, 480, 840},
}
local loop = route[#route][3]
local t = tick % loop
for i = 1, #route - 1 do
    local a, b = route[i], route[i + 1]
    if t >= a[3] and t < b[3] then
        local f = (t - a[3]) / (b[3] - a[3])
        Camera_CallFunc("CenterOnTarget", math.floor(a[1] + (b[1] - a[1]) * f), math.floor(a[2] + (b[2] - a[2]) * f))
        return
    end
end
