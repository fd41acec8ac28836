-- Every tick, with the sentinel active: when the burst timer runs out and it is
-- on screen, queue three bolts aimed at where the heroine stands, the first after
-- a charge and the next two close behind it.
local timer = DataList_GetData("BurstTimer", "N") - 1
if timer <= 0 and Enemy_IsOnScreen() then
    timer = 150
    -- 0 degrees is straight up, 90 to the right.
    local degrees = EM_GetAngleBetweenEntities("This", "Player")
    local angle = math.rad(degrees)
    local facing = math.sin(angle) > 0 and "Right" or "Left"
    local dx, dy = math.sin(angle), -math.cos(angle)
    AudioManager_PlaySound("SentinelShot")
    Enemy_PushPropertyAsActiveObject("AIAttackHandler")
    for shot = 1, 3 do
        AIAttackHandler_CreateAttack("LEMON_PROJECTILE")
        AIAttack_SetProperty("DelayBeforeCreatingAttack", shot == 1 and 18 or 8)
        AIAttack_SetProperty("AnimationIndex", 1)
        AIAttack_SetProperty("AnimationDirectionFacing", facing)
        -- Out of the barrel's mouth, on either side.
        AIAttack_SetProperty("OffsetPosition", -2, 6)
        AIAttack_SetProperty("Damage", 2)
        AILemonAttack_PushPropertyAsActiveObject("Projectile")
        Proj_SetProperty("Dimensions", 0, 0, 7, 7)
        Proj_SetProperty("Speeds", 4 * dx, 4 * dy, 0)
        Proj_SetProperty("AnimationLibraryPath", "Root/Animations/Enemies/Sentinel/Bolt")
        Proj_SetProperty("InvincibleTimer", false, 45)
        DL_PopActiveObject()
        DL_PopActiveObject()
    end
    DL_PopActiveObject()
end
DataList_SetData("BurstTimer", "N", timer)
