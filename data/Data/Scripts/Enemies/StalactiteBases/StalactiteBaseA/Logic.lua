-- Every tick, with the base active: hanging, it watches for the heroine within
-- 56 pixels of its middle, below it; then it shakes for 24 ticks, drops the
-- stalactite (a falling enemy of its own) and regrows it for 120.
local K = ZX.Menagerie
local state = DataList_GetData("State", "N")
local timer = DataList_GetData("Timer", "N")
if state == 0 then
    local dx, dy = K.HeroineDX()
    if dx ~= nil and math.abs(dx) < 56 and dy > 0 then
        state, timer = 1, 24
        Enemy_Appearance_SetProperty("AnimationIndex", 1)
        AudioManager_PlaySound("StoneCrack")
    end
elseif state == 1 then
    timer = timer - 1
    if timer <= 0 then
        Enemy_PushPropertyAsActiveObject("AIAttackHandler")
        AIAttackHandler_CreateAttack("SPAWN_ENEMY")
        AIAttack_SetProperty("AnimationIndex", 2)
        AIAttack_SetProperty("AnimationDirectionFacing", "Left")
        -- The stalactite's box starts where the hanging one was drawn.
        AIAttack_SetProperty("OffsetPosition", 24, 19)
        AISpawnEnemyAttack_SetProperty("EnemyName", "Stalactite")
        AISpawnEnemyAttack_SetProperty("PathToEnemyConstructorScript",
            "Data/Scripts/Enemies/StalactiteBases/Stalactite/CConstructor.lua")
        DL_PopActiveObject()
        DL_PopActiveObject()
        state, timer = 2, 120
        Enemy_Appearance_SetProperty("AnimationIndex", 2)
    end
else
    timer = timer - 1
    if timer <= 0 then
        state = 0
        Enemy_Appearance_SetProperty("AnimationIndex", 0)
    end
end
DataList_SetData("State", "N", state)
DataList_SetData("Timer", "N", timer)
