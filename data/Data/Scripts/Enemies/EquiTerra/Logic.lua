-- Every tick: roll towards the heroine, stop, breathe out (attack), roll back.
local homeX = Enemy_GetProperty("SpawnPointCoordinates")
local phase = (DataList_GetData("Phase", "N") + 1) % 360
DataList_SetData("Phase", "N", phase)
Enemy_PushPropertyAsActiveObject("AIMovementHandler")
local idle = AIMovementHandler_IsDoneMoving()
if idle and (phase == 0 or phase == 180) then
    AIMovementHandler_AddMovement("GROUND_MOVEMENT")
    AIMovementHandler_SetProperty("Speed", 0.5, 0)
    if phase == 0 then
        AIMovementHandler_SetProperty("DestinationPosition", homeX - 64, 0)
    else
        AIMovementHandler_SetProperty("DestinationPosition", homeX, 0)
    end
    AIMovementHandler_SetProperty("AnimationDirectionFacing", "Left")
end
DL_PopActiveObject()
local pose = "move"
if idle then
    pose = "idle"
    if phase % 180 > 120 then
        pose = "attack"
    end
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
