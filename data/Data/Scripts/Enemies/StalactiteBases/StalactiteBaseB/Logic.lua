-- Every tick, with the base active: every 40 ticks on screen, the next icicle of
-- the round trembles for 12 ticks and drops, speeding up as it falls, and
-- shatters on the floor.
local K = ZX.Menagerie
local timer = DataList_GetData("DropTimer", "N") - 1
if timer <= 0 and Enemy_IsOnScreen() then
    timer = 40
    local drops = DataList_GetData("Drops", "N")
    -- The round: left, right, middle. Each icicle hangs at its x in the box.
    local round = {{slot = 1, x = 7}, {slot = 3, x = 45}, {slot = 2, x = 26}}
    local icicle = round[drops % 3 + 1]
    K.QueueShot({facing = "Left", x = icicle.x, y = 16, w = 10, h = 24, vx = 0, vy = 0.5, damage = 3,
                 anim = "Root/Animations/Enemies/StalactiteBaseB/Icicle", slot = icicle.slot, delay = 12, after = 0,
                 logic = "Data/Scripts/Enemies/StalactiteBases/StalactiteBaseB/Icicle.lua", clips = true})
    DataList_SetData("Drops", "N", drops + 1)
end
DataList_SetData("DropTimer", "N", timer)
