-- Every tick, with the buzzshot active: when the launch timer runs out, open the
-- hatch and release a butterfly below it.
local timer = DataList_GetData("LaunchTimer", "N") - 1
if timer <= 0 and Enemy_IsOnScreen() then
    timer = 150
    Enemy_PushPropertyAsActiveObject("AIAttackHandler")
    AIAttackHandler_CreateAttack("SPAWN_ENEMY")
    AIAttack_SetProperty("DelayBeforeCreatingAttack", 16)
    AIAttack_SetProperty("DelayAfterCreatingAttack", 8)
    AIAttack_SetProperty("AnimationIndex", 1)
    AIAttack_SetProperty("AnimationDirectionFacing", "Left")
    AIAttack_SetProperty("OffsetPosition", 8, 40)
    AISpawnEnemyAttack_SetProperty("EnemyName", "Butterfly")
    AISpawnEnemyAttack_SetProperty("PathToEnemyConstructorScript", "Data/Scripts/Enemies/Butterfly/CConstructor.lua")
    AISpawnEnemyAttack_SetProperty("NumberOfConstructorArguments", 1)
    AISpawnEnemyAttack_SetProperty("ConstructorArgument", "Hatched")
    DL_PopActiveObject()
    DL_PopActiveObject()
end
DataList_SetData("LaunchTimer", "N", timer)
