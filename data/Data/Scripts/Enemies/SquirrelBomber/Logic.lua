-- Every tick, with the bomber active: every half second set a new course for a
-- point over the heroine (no further than 300 pixels from home), and when the
-- bomb timer has run out and she is below, drop a bomb - or a flying squirrel.
local x = Enemy_GetProperty("Position")
local homeX, homeY = Enemy_GetProperty("SpawnPointCoordinates")
local cx = Enemy_GetProperty("Center")
local px = Player_GetCenter() or cx

Enemy_PushPropertyAsActiveObject("AIMovementHandler")
if AIMovementHandler_IsDoneMoving() then
    local targetX = math.max(homeX - 300, math.min(homeX + 300, px - 18))
    AIMovementHandler_AddMovement("AIR_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 1.6, 0.5)
    AIMovementHandler_SetProperty("DestinationPosition", targetX, homeY)
    AIMovementHandler_SetProperty("DurationToMove", 30)
    AIMovementHandler_SetProperty("AnimationIndex", 0)
    if math.abs(targetX - x) >= 1 then
        AIMovementHandler_SetProperty("AnimationDirectionFacing", targetX > x and "Right" or "Left")
    end
end
DL_PopActiveObject()

local timer = DataList_GetData("BombTimer", "N") - 1
if timer <= 0 and math.abs(px - cx) < 40 and Enemy_IsOnScreen() then
    timer = 70
    local drops = DataList_GetData("Drops", "N") + 1
    DataList_SetData("Drops", "N", drops)
    local facing = Enemy_Appearance_GetProperty("AnimationDirectionFacing") or "Left"
    Enemy_PushPropertyAsActiveObject("AIAttackHandler")
    if drops % 4 == 0 then
        AIAttackHandler_CreateAttack("SPAWN_ENEMY")
        AIAttack_SetProperty("DelayBeforeCreatingAttack", 8)
        AIAttack_SetProperty("DelayAfterCreatingAttack", 8)
        AIAttack_SetProperty("AnimationIndex", 1)
        AIAttack_SetProperty("AnimationDirectionFacing", facing)
        AIAttack_SetProperty("OffsetPosition", facing == "Right" and -2 or 2, 18)
        AISpawnEnemyAttack_SetProperty("EnemyName", "FlyingSquirrel")
        AISpawnEnemyAttack_SetProperty("PathToEnemyConstructorScript",
            "Data/Scripts/Enemies/FlyingSquirrel/CConstructor.lua")
        AISpawnEnemyAttack_SetProperty("NumberOfConstructorArguments", 1)
        AISpawnEnemyAttack_SetProperty("ConstructorArgument", "Dropped")
        DL_PopActiveObject()
    else
        AIAttackHandler_CreateAttack("LEMON_PROJECTILE")
        AIAttack_SetProperty("DelayBeforeCreatingAttack", 8)
        AIAttack_SetProperty("DelayAfterCreatingAttack", 8)
        AIAttack_SetProperty("AnimationIndex", 1)
        AIAttack_SetProperty("AnimationDirectionFacing", facing)
        -- The bomb bay is mid-body: the offset counts from the left edge facing
        -- left and from the right edge facing right.
        AIAttack_SetProperty("OffsetPosition", facing == "Right" and 23 or 13, 14)
        AIAttack_SetProperty("Damage", 3)
        AILemonAttack_PushPropertyAsActiveObject("Projectile")
        Proj_SetProperty("Dimensions", 0, 0, 10, 12)
        Proj_SetProperty("Speeds", facing == "Right" and 0.8 or -0.8, 0.5, 0)
        Proj_SetProperty("AnimationLibraryPath", "Root/Animations/Enemies/SquirrelBomber/Acorn")
        Proj_SetProperty("LogicScript", "Data/Scripts/Enemies/Shots/Lob.lua")
        Proj_SetProperty("InvincibleTimer", false, 45)
        DL_PopActiveObject()
        DL_PopActiveObject()
    end
    DL_PopActiveObject()
end
DataList_SetData("BombTimer", "N", timer)
