-- Every tick, with the snapbloom active: run its cycle. Closed it blocks shots;
-- it opens (10 ticks), stays open for 80 and spits its seeds 14 ticks in, then
-- shuts. It only cycles while on screen, so it is shut when the heroine arrives.
local K = ZX.Menagerie
local cycle = DataList_GetData("Cycle", "N")
if cycle == 0 and not Enemy_IsOnScreen() then
    return
end
cycle = (cycle + 1) % 190
if cycle == 100 then
    Enemy_Appearance_SetProperty("AnimationDirectionFacing", (K.SideOfHeroine()))
    Enemy_Appearance_SetProperty("AnimationIndex", 1)
elseif cycle == 110 then
    Enemy_SetProperty("BusterBlocker", false)
    Enemy_Appearance_SetProperty("AnimationIndex", 2)
elseif cycle == 124 then
    local facing, sign = K.SideOfHeroine()
    -- Three seeds from the maw, lobbed short, middle and far.
    for k = 1, 3 do
        K.QueueShot({facing = facing, x = 12, y = 16, w = 10, h = 10, vx = sign * (0.6 + 0.8 * k), vy = -4.2,
                     damage = 2, anim = "Root/Animations/Enemies/Enemy8/Seed", slot = 2, delay = 0, after = 0,
                     logic = "Data/Scripts/Enemies/Enemy8/Seed.lua", clips = true, together = true})
    end
    AudioManager_PlaySound("DuoCannon")
elseif cycle == 0 then
    Enemy_SetProperty("BusterBlocker", true)
    Enemy_Appearance_SetProperty("AnimationIndex", 0)
end
DataList_SetData("Cycle", "N", cycle)
