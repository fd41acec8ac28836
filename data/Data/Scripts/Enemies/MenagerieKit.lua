-- Helpers shared by the scripts of the menagerie's enemies (killbot, earthbot,
-- wheelbot, electrishrimp, snapbloom, stalactite bases, duo shooter, axepony).
-- Their constructors run this once; everything lives in ZX.Menagerie.
ZX = ZX or {}
ZX.Menagerie = ZX.Menagerie or {}
local K = ZX.Menagerie

-- Which side of the active enemy the heroine is on: "Left" or "Right" and -1 or 1.
-- Straight above or below (or no heroine at all) counts as left.
function K.SideOfHeroine()
    local angle = EM_GetAngleBetweenEntities("This", "Player")
    if angle > 0 and angle < 180 then
        return "Right", 1
    end
    return "Left", -1
end

-- Whether the active enemy has finished every queued movement and attack.
function K.IsIdle()
    Enemy_PushPropertyAsActiveObject("AIMovementHandler")
    local still = AIMovementHandler_IsDoneMoving()
    DL_PopActiveObject()
    Enemy_PushPropertyAsActiveObject("AIAttackHandler")
    local idle = AIAttackHandler_IsDoneCreatingAttacks()
    DL_PopActiveObject()
    return still and idle
end

-- The horizontal distance from the active enemy's centre to the heroine's
-- (positive: she is to the right), or nil without her.
function K.HeroineDX()
    if not EM_Exists("Player") then
        return nil
    end
    local angle = EM_GetAngleBetweenEntities("This", "Player")
    local distance = Enemy_GetDistanceFromPlayer()
    if angle > 360 then
        return nil
    end
    return distance * math.sin(math.rad(angle)), -distance * math.cos(math.rad(angle))
end

-- Queues a projectile attack on the active enemy. The table s gives:
--   facing   "Left" or "Right": the enemy faces that way while the attack is queued
--   x, y     where the shot's top-left corner starts, measured from the box's
--            top-left on the left-facing art (mirrored when facing right)
--   w, h     the shot's box; vx, vy its speed; damage
--   anim     the shot's animation; slot the enemy's animation while queued
--   delay, after   ticks before and after the shot leaves
--   logic    optional per-tick script of the shot; clips true: the level stops it
--   together true: every queued attack counts down at once
function K.QueueShot(s)
    -- Facing right, the attack measures its offset leftwards from the box's right edge.
    local offset = s.x
    if s.facing == "Right" then
        offset = s.x + s.w
    end
    Enemy_PushPropertyAsActiveObject("AIAttackHandler")
    AIAttackHandler_CreateAttack("LEMON_PROJECTILE")
    AIAttack_SetProperty("DelayBeforeCreatingAttack", s.delay or 0)
    AIAttack_SetProperty("DelayAfterCreatingAttack", s.after or 0)
    AIAttack_SetProperty("AnimationIndex", s.slot)
    AIAttack_SetProperty("AnimationDirectionFacing", s.facing)
    AIAttack_SetProperty("OffsetPosition", offset, s.y)
    AIAttack_SetProperty("Damage", s.damage)
    AILemonAttack_PushPropertyAsActiveObject("Projectile")
    Proj_SetProperty("Dimensions", 0, 0, s.w, s.h)
    Proj_SetProperty("Speeds", s.vx, s.vy, 0)
    Proj_SetProperty("AnimationLibraryPath", s.anim)
    Proj_SetProperty("InvincibleTimer", false, 45)
    if s.logic then
        Proj_SetProperty("LogicScript", s.logic)
    end
    if s.clips then
        Proj_SetProperty("IgnoreClips", false)
    end
    DL_PopActiveObject()
    DL_PopActiveObject()
    if s.together then
        AIAttackHandler_SetProperty("CreateAllAttacksAtOnce", true)
    end
    DL_PopActiveObject()
end

-- A one-shot effect: the animation plays once with its top-left corner at (x, y).
function K.PlayEffect(animation, x, y)
    Sprite_Create("MenagerieEffect")
    Sprite_SetProperty("AnimationsTotal", 1)
    Sprite_SetProperty("Animation", 0, animation)
    Sprite_SetProperty("UpdatePath", "FUNCOVERRIDE_PLAYONCE")
    Sprite_SetProperty("Position", x, y)
    Sprite_SetProperty("Lifetime", 60)
    Sprite_SetProperty("Lifetime", -2)
    DL_PopActiveObject()
end

-- The active enemy's death: a fiery burst over its centre and a bang.
function K.Explode()
    local x, y = Enemy_GetProperty("Center")
    K.PlayEffect("Root/Animations/Enemies/Fireburst/Burst", x - 24, y - 24)
    AudioManager_PlaySound("Explosion")
end

-- Per-tick logic of a falling shot (the active projectile): gravity pulls it
-- down to a top speed; a shot that the level stops breaks with the sound and,
-- if one is given, the 40 x 28 crumble animation, where it lies.
function K.FallingShot(gravity, cap, sound, crumble)
    local vx, vy = Proj_GetProperty("Speeds")
    if vx == nil then
        return
    end
    -- Sides as the projectile numbers them: 0 left, 2 right, 3 bottom.
    if (Proj_GetProperty("IsSideBlocked", 3) or Proj_GetProperty("IsSideBlocked", 0) or
        Proj_GetProperty("IsSideBlocked", 2)) then
        local x, y = Proj_GetProperty("Center")
        local _, h = Proj_GetProperty("WidthAndHeight")
        if crumble then
            K.PlayEffect(crumble, x - 20, y + h / 2 - 28)
        end
        AudioManager_PlaySound(sound)
        Proj_SetProperty("SelfDestruct", true)
        return
    end
    Proj_SetProperty("Speeds", vx, math.min(vy + gravity, cap), 0)
end

-- Where the active enemy started: its position at its first logic tick (a spawn
-- point places it only after the constructor has run). The constructor defines
-- the values with DefineHome.
function K.DefineHome()
    DataList_Define("HomeSet", "N", 0)
    DataList_Define("HomeX", "N", 0)
    DataList_Define("HomeY", "N", 0)
end

function K.Home()
    if DataList_GetData("HomeSet", "N") == 0 then
        local x, y = Enemy_GetProperty("Position")
        DataList_SetData("HomeX", "N", x)
        DataList_SetData("HomeY", "N", y)
        DataList_SetData("HomeSet", "N", 1)
    end
    return DataList_GetData("HomeX", "N"), DataList_GetData("HomeY", "N")
end
