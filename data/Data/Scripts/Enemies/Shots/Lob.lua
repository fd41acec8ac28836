-- Logic of a lobbed enemy shot (shells, bombs): it falls under gravity and bursts
-- in a small blast where the level stops it.
local sx, sy, sz = Proj_GetProperty("Speeds")
if sx == nil then
    return
end
for _, side in ipairs({"Left", "Right", "Top", "Bottom"}) do
    if Proj_GetProperty("IsSideBlocked", side) then
        local x, y = Proj_GetProperty("Center")
        LM_ExecuteScript("Data/Scripts/Sprites/EnemyBlast.lua", "X", x - 20, y - 20)
        AudioManager_PlaySound("EnemyShot")
        Proj_SetProperty("SelfDestruct", true)
        return
    end
end
Proj_SetProperty("Speeds", sx, math.min(sy + 0.15, 5), sz)
