-- The terrorsprite's flight, run every tick with its script-control movement
-- active: steer at most 3 pixels a tick (5 in a strike) towards its point on the
-- figure of eight, or during a strike towards the heroine herself.
local timer = AISC_GetProperty("Timer")
AISC_PushOwner()
local px, py = Player_GetCenter()
if timer ~= nil and px ~= nil then
    local x, y = Enemy_GetProperty("Position")
    local ox = DataList_GetData("OrbitX", "N")
    local oy = DataList_GetData("OrbitY", "N")
    ox = ox + (px - 12 - ox) * 0.03
    oy = oy + (py - 80 - oy) * 0.03
    DataList_SetData("OrbitX", "N", ox)
    DataList_SetData("OrbitY", "N", oy)
    local tx, ty, reach
    if DataList_GetData("Strike", "N") > 0 then
        tx, ty, reach = px - 12, py - 14, 5
    else
        local a = timer * 0.04
        tx, ty, reach = ox + 80 * math.sin(a), oy + 28 * math.sin(2 * a), 3
    end
    local dx, dy = tx - x, ty - y
    local length = math.sqrt(dx * dx + dy * dy)
    if length > reach then
        dx, dy = dx * reach / length, dy * reach / length
    end
    Enemy_ExecMove(dx, dy, 0)
end
DL_PopActiveObject()
