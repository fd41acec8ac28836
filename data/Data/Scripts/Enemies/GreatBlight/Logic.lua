-- Every tick: pace 60 pixels either side of home; swing at a close heroine.
local homeX = Enemy_GetProperty("SpawnPointCoordinates")
local leg = DataList_GetData("Leg", "N")
local attack = DataList_GetData("AttackTicks", "N")
if attack <= 0 and Enemy_GetDistanceFromPlayer() < 50 then
    attack = 48
end
DataList_SetData("AttackTicks", "N", attack - 1)

Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
if idle and attack <= 0 then
    AIMovementHandler_AddMovement("GROUND_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 1, 0)
    if leg == 0 then
        AIMovementHandler_SetProperty("DestinationPosition", homeX - 60, 0)
        AIMovementHandler_SetProperty("AnimationDirectionFacing", "Left")
    else
        AIMovementHandler_SetProperty("DestinationPosition", homeX + 60, 0)
        AIMovementHandler_SetProperty("AnimationDirectionFacing", "Right")
    end
end
DL_PopActiveObject()
if idle and attack <= 0 then
    DataList_SetData("Leg", "N", 1 - leg)
end

local pose = "move"
if attack > 0 then
    pose = "attack"
end
-- The puppet plays the pose on a clock of its own; a recent hit shows "hurt".
local hurt = DataList_GetData("HurtTicks", "N")
if hurt > 0 then
    DataList_SetData("HurtTicks", "N", hurt - 1)
    pose = "hurt"
end
local time = DataList_GetData("PuppetTime", "N") + 1 / 60
if pose ~= DataList_GetData("PuppetPlaying", "S") then
    DataList_SetData("PuppetPlaying", "S", pose)
    Enemy_Appearance_SetProperty("PuppetAnim", pose)
    time = 0
end
DataList_SetData("PuppetTime", "N", time)
Enemy_Appearance_SetProperty("PuppetAnimPercent", time)
