-- Every tick, with the killbot active: when the volley timer runs out and it is
-- on screen, its eye charges for 24 ticks and three bolts leave together, aimed
-- at the heroine and 18 degrees to either side.
local K = ZX.Menagerie
local charge = DataList_GetData("Charge", "N")
if charge > 0 then
    charge = charge - 1
    if charge == 0 then
        AudioManager_PlaySound("KillbotBolt")
    end
    DataList_SetData("Charge", "N", charge)
end

local timer = DataList_GetData("VolleyTimer", "N") - 1
if timer <= 0 and Enemy_IsOnScreen() and EM_Exists("Player") then
    timer = 150
    local facing = K.SideOfHeroine()
    local aim = EM_GetAngleBetweenEntities("This", "Player")
    for spread = -18, 18, 18 do
        local a = math.rad(aim + spread)
        K.QueueShot({facing = facing, x = 25, y = 40, w = 12, h = 12, vx = 2.6 * math.sin(a),
                     vy = -2.6 * math.cos(a), damage = 3, anim = "Root/Animations/Enemies/Killbot/Bolt", slot = 1,
                     delay = 24, after = 12, together = true})
    end
    DataList_SetData("Charge", "N", 25)
end
DataList_SetData("VolleyTimer", "N", timer)
