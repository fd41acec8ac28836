-- Every tick, with the terrorsprite active: count down to the next strike; a
-- strike lasts 40 ticks, with burning eyes and a harder touch.
local strike = DataList_GetData("Strike", "N")
if strike > 0 then
    strike = strike - 1
    if strike == 0 then
        Enemy_Appearance_SetProperty("AnimationIndex", 0)
        Enemy_SetProperty("ContactDamage", 3)
    end
    DataList_SetData("Strike", "N", strike)
    return
end
local clock = DataList_GetData("Clock", "N") - 1
if clock <= 0 and Enemy_IsOnScreen() then
    clock = 200
    DataList_SetData("Strike", "N", 40)
    Enemy_Appearance_SetProperty("AnimationIndex", 1)
    Enemy_SetProperty("ContactDamage", 4)
    AudioManager_PlaySound("EnemyZap")
end
DataList_SetData("Clock", "N", clock)
