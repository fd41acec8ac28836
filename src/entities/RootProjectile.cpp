/*
 * Implements the base projectile. Its box is an origin (x, y, z) plus four edge offsets, and
 * BoxFromPosition rebuilds the edges after each change to either. Each Update ages the projectile,
 * moves it by its speeds, flags it for destruction when it leaves the view (unless told to stay),
 * and runs its logic. It then checks collisions by role: buster shots look for blockers, buster
 * targets look for buster shots, and the rest look for the heroine. Event scripts run with the
 * projectile pushed as the active entity and the event code as a number argument.
 */
#include "entities/RootProjectile.h"

#include "core/GlobalState.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHitbox.h"
#include "entities/EntityManager.h"
#include "entities/PixelClaimRegistry.h"
#include "player/PlayerPony.h"
#include "scripting/DataLibrary.h"
#include "scripting/LuaManager.h"
#include "scripting/Utilities.h"
#include "world/Movement.h"
#include "world/ViewRect.h"

#include <memory>
#include <vector>

namespace
{
// Object IDs start at 1, so the initial 0 matches no projectile until an ID is set.
int32_t gPlayerLastHitID = 0;

EntityManager *Entities()
{
    return Global().rEntityManager;
}

FloatBox BoxOf(const HitboxRect &box)
{
    return FloatBox{box.left, box.top, box.right, box.bottom};
}

// The first projectile of a hit list that passes the test; null when none does.
template <typename Test> RootProjectile *FirstHit(const NamedList &hits, Test test)
{
    for (int32_t i = 0; i < hits.GetCount(); i++)
    {
        // Entries are cast without a type check, so the list passed in must hold only projectiles.
        auto *projectile = static_cast<RootProjectile *>(hits.GetDataAt(i));
        if (projectile && test(*projectile))
            return projectile;
    }
    return nullptr;
}
} // namespace

int32_t GetPlayerLastHitID()
{
    return gPlayerLastHitID;
}

void SetPlayerLastHitID(int32_t id)
{
    gPlayerLastHitID = id;
}

void FlagAllProjectilesForDestruction()
{
    EntityManager *entities = Entities();
    if (!entities)
        return;
    // Every entity in the projectile type range is only flagged here; the entity manager removes
    // them later.
    std::unique_ptr<NamedList> projectiles =
        entities->EntitiesOfTypeRange(TypeCode::kProjectileFirst, TypeCode::kProjectileLast);
    for (int32_t i = 0; i < projectiles->GetCount(); i++)
        static_cast<RootEntity *>(projectiles->GetDataAt(i))->SetDestruct(true);
}

RootProjectile::RootProjectile()
{
    // Starts at the first code of the projectile range.
    mType = TypeCode::kProjectileFirst;
}

RootProjectile::~RootProjectile() = default;

// --- RootEntity -------------------------------------------------------------------

void RootProjectile::GetPosition(float &x, float &y, float &z)
{
    // The position is the box origin, not its top-left edge.
    x = mBox.x;
    y = mBox.y;
    z = mBox.z;
}

bool RootProjectile::IsSideBlocked(int side)
{
    switch (side)
    {
    case kSideLeft:
        return IsBlockedLeft(mBox);
    case kSideTop:
        return IsBlockedAbove(mBox);
    case kSideRight:
        return IsBlockedRight(mBox);
    case kSideBottom:
        return IsBlockedBelow(mBox);
    default:
        // Any other side number is reported as not blocked.
        return false;
    }
}

bool RootProjectile::IsSolidAt(int x, int y)
{
    // The right and bottom edges are excluded: with left 10 and right 26, x 10 to 25 is solid and
    // 26 is not. Non-obstacles claim no pixels.
    return mObstacle && x >= mBox.left && x <= mBox.right - 1 && y >= mBox.top && y <= mBox.bottom - 1;
}

void RootProjectile::SetObstacle(bool obstacle)
{
    // Setting an unchanged value returns early, so the registry hears only of real changes.
    if (obstacle == mObstacle)
        return;
    mObstacle = obstacle;
    PixelClaimRegistry::NoteClaimChange();
}

void RootProjectile::OnDestruct()
{
    RunEventScript(ProjectileEvent::Destruct);
}

void RootProjectile::Reset()
{
    RunEventScript(ProjectileEvent::Reset);
}

// --- Events -------------------------------------------------------------------------

void RootProjectile::SetEventScript(ProjectileEvent event, const char *path)
{
    const auto index = static_cast<int>(event);
    // An event outside the table is ignored.
    if (index < 0 || index >= kEventCount)
        return;
    // A null path clears the slot.
    if (path)
        mScripts[index] = path;
    else
        mScripts[index].reset();
}

const char *RootProjectile::GetEventScript(ProjectileEvent event) const
{
    const auto index = static_cast<int>(event);
    // Null for an unset slot or an event outside the table.
    if (index < 0 || index >= kEventCount || !mScripts[index])
        return nullptr;
    return mScripts[index]->c_str();
}

void RootProjectile::RunEventScript(ProjectileEvent event)
{
    const char *path = GetEventScript(event);
    DataLibrary *library = Global().rDataLibrary;
    LuaManager *lua = Global().rLuaManager;
    if (!path || !library || !lua)
        return;
    // The script may replace its own path (or destroy this projectile through a
    // wipe), so it runs from a copy and nothing here is touched afterwards.
    const std::string script = path;
    library->PushActiveEntity(this);
    // The event's enum value is passed as the single number argument.
    lua->ExecuteLuaFile(script.c_str(), {{"N", static_cast<double>(event)}});
    library->PopActiveEntity();
}

void RootProjectile::OnBlocked()
{
    RunEventScript(ProjectileEvent::Blocked);
}

void RootProjectile::OnImpact()
{
    RunEventScript(ProjectileEvent::Impact);
}

void RootProjectile::OnBusterHit()
{
    // The flag is set before the script runs, so the script sees a projectile already marked for
    // removal.
    SetDestruct(true);
    RunEventScript(ProjectileEvent::BusterHit);
}

void RootProjectile::RunLogic()
{
    // A logic script takes precedence over a native routine; the two setters below clear each
    // other anyway.
    if (GetLogicScript())
        RunEventScript(ProjectileEvent::Logic);
    else if (rNativeLogic)
        rNativeLogic(*this);
    // The logic may have moved the origin, so the edges are rebuilt afterwards.
    BoxFromPosition();
}

void RootProjectile::SetLogicScript(const char *path)
{
    // A script path and a native routine are exclusive: each setter clears the other.
    rNativeLogic = nullptr;
    SetEventScript(ProjectileEvent::Logic, path);
}

void RootProjectile::SetNativeLogic(ProjectileNativeLogic logic)
{
    SetEventScript(ProjectileEvent::Logic, nullptr);
    rNativeLogic = logic;
}

void RootProjectile::SetBusterTarget(bool target, const char *hitScript)
{
    mBusterTarget = target;
    // A null hit script clears the BusterHit slot.
    SetEventScript(ProjectileEvent::BusterHit, hitScript);
}

const char *RootProjectile::GetBusterHitScript() const
{
    return GetEventScript(ProjectileEvent::BusterHit);
}

// --- Box and movement -----------------------------------------------------------------

void RootProjectile::BoxFromPosition()
{
    // Origin (100, 50) with a left offset of -8 gives a left edge of 92.
    mBox.left = mBox.x + mOffsetLeft;
    mBox.top = mBox.y + mOffsetTop;
    mBox.right = mBox.x + mOffsetRight;
    mBox.bottom = mBox.y + mOffsetBottom;
}

void RootProjectile::SetPosition(float x, float y)
{
    mBox.x = x;
    mBox.y = y;
    BoxFromPosition();
}

void RootProjectile::SetBoxOffsets(float left, float top, float right, float bottom)
{
    mOffsetLeft = left;
    mOffsetTop = top;
    mOffsetRight = right;
    mOffsetBottom = bottom;
    BoxFromPosition();
}

void RootProjectile::MoveBy(float dx, float dy, float dz)
{
    // Unless clips are ignored, RunMove moves the box against the level; otherwise the origin and
    // edges shift together by hand.
    if (!mIgnoreClips)
    {
        RunMove(dx, dy, dz, mBox);
        return;
    }
    mBox.x += dx;
    mBox.left += dx;
    mBox.right += dx;
    mBox.y += dy;
    mBox.top += dy;
    mBox.bottom += dy;
}

// --- Collision ---------------------------------------------------------------------------

RootEntity *RootProjectile::AttachedEnemy() const
{
    EntityManager *entities = Entities();
    // Only when the projectile is attached and the ID still resolves to an entity with the enemy
    // type code.
    RootEntity *enemy = mAttached && entities ? entities->FindByID(mAttachedEnemyID) : nullptr;
    return enemy && enemy->GetType() == TypeCode::kEnemy ? enemy : nullptr;
}

bool RootProjectile::IsHittingBox(const HitboxRect &box)
{
    // An attached enemy's hitbox decides, using mHitboxIndex; otherwise this is a plain box
    // overlap.
    if (auto *enemy = dynamic_cast<Enemy *>(AttachedEnemy()))
        return enemy->Hitbox().ProjectileHitsBox(*this, box, mHitboxIndex);
    return BoxesOverlap(BoxOf(mBox), BoxOf(box));
}

bool RootProjectile::IsInPolygon(int32_t count, const float *xs, const float *ys)
{
    if (count < 1 || !xs || !ys)
        return false;
    // PointInPolygon takes the vertex count followed by the x, y pairs.
    std::vector<float> polygon;
    // Three vertices take 7 floats: the count followed by three x, y pairs.
    polygon.reserve(1 + 2 * static_cast<size_t>(count));
    polygon.push_back(static_cast<float>(count));
    for (int32_t i = 0; i < count; i++)
    {
        polygon.push_back(xs[i]);
        polygon.push_back(ys[i]);
    }
    const float corners[4][2] = {
        {mBox.left, mBox.top}, {mBox.right, mBox.top}, {mBox.right, mBox.bottom}, {mBox.left, mBox.bottom}};
    // Only the four corners are tested; any corner inside the polygon counts as a hit.
    for (const auto &corner : corners)
        if (PointInPolygon(corner[0], corner[1], polygon.data()))
            return true;
    return false;
}

bool RootProjectile::IsBlockingBuster()
{
    if (auto *enemy = dynamic_cast<Enemy *>(AttachedEnemy()))
        return enemy->Hitbox().ProjectileBlocksBuster(*this);
    // A projectile that is not attached falls back on its own flag.
    return mBusterBlocker;
}

void RootProjectile::NotifyOwner()
{
    EntityManager *entities = Entities();
    // Acts only when an owner was recorded, and only if that owner still exists and is an enemy.
    if (!mHasOwner || !entities)
        return;
    RootEntity *owner = entities->FindByID(mOwnerID);
    if (owner && owner->GetType() == TypeCode::kEnemy)
        if (auto *enemy = dynamic_cast<Enemy *>(owner))
            enemy->SetHitPlayer(true);
}

// --- Update ----------------------------------------------------------------------------------

void RootProjectile::Update()
{
    mAge++;
    MoveBy(mSpeedX, mSpeedY, 0.0f);
    // The check runs after the move, so it sees this tick's position.
    if (!mKeepOnScreenExit)
        ExitScreenCheck();
    RunLogic();
    if (mBusterShot)
        CheckBusterBlockers();
    // Plain projectiles check the heroine; buster targets check for buster shots instead; buster
    // shots look only for blockers, above.
    if (mBusterTarget && !mBusterShot)
        CheckBusterShots();
    else if (!mBusterShot)
        CheckHeroine();
}

void RootProjectile::ExitScreenCheck()
{
    const ViewRect view = GetActiveCameraView();
    const float x = mBox.x, y = mBox.y;
    // The origin is moved by the negated left offset, so the left edge lands on the old origin: x
    // 100 with left offset -8 gives a temporary x of 108 and a left edge of 100.
    mBox.x -= mOffsetLeft;
    mBox.y -= mOffsetTop;
    BoxFromPosition();
    if (mBusterShot)
    {
        if (!BoxesOverlap(FloatBox{view.left, view.top, view.right, view.bottom}, BoxOf(mBox)))
            SetDestruct(true);
    }
    else if (mBox.x < view.left - kOffscreenMargin || mBox.x > view.right + kOffscreenMargin ||
             mBox.y < view.top - kOffscreenMargin || mBox.y > view.bottom + kOffscreenMargin)
    {
        SetDestruct(true);
    }
    // The saved origin and the real edges are restored, whatever the outcome.
    mBox.x = x;
    mBox.y = y;
    BoxFromPosition();
}

void RootProjectile::CheckBusterBlockers()
{
    EntityManager *entities = Entities();
    if (!entities)
        return;
    std::unique_ptr<NamedList> hits = entities->ProjectilesHittingBox(ProjectileTarget::kPlayer, mBox);
    RootProjectile *blocker = FirstHit(*hits, [](RootProjectile &p) { return p.IsBlockingBuster(); });
    if (!blocker)
        return;
    // The blocker's hitbox index is cleared to -1 before the blocked event runs.
    blocker->SetHitboxIndex(-1);
    OnBlocked();
}

void RootProjectile::CheckBusterShots()
{
    EntityManager *entities = Entities();
    if (!entities)
        return;
    std::unique_ptr<NamedList> hits = entities->ProjectilesHittingBox(ProjectileTarget::kEnemies, mBox);
    RootProjectile *shot = FirstHit(*hits, [](RootProjectile &p) { return p.IsBusterShot(); });
    if (!shot)
        return;
    // Only the ID is kept across the script; FindByID below gives null if the shot is gone.
    const int32_t shotID = shot->GetID();
    OnBusterHit();
    // The hit script may have wiped the projectiles: ask for the shot again.
    auto *again = dynamic_cast<RootProjectile *>(entities->FindByID(shotID));
    // Piercing shots do not get their impact event.
    if (again && !again->IsPiercing())
        again->OnImpact();
}

void RootProjectile::CheckHeroine()
{
    EntityManager *entities = Entities();
    PlayerPony *heroine = entities ? entities->GetPlayer() : nullptr;
    if (!heroine)
        return;
    HitboxRect herBox;
    heroine->GetHitbox(herBox);
    // An overlap with the heroine's hitbox fires this projectile's impact event.
    if (BoxesOverlap(BoxOf(mBox), BoxOf(herBox)))
        OnImpact();
}

// --- Drawing state ---------------------------------------------------------------------------

void RootProjectile::SetUnderlay(float r, float g, float b)
{
    // Always switches the underlay on; alpha is fixed at 1.
    mUnderlay = true;
    mUnderlayColour[0] = r;
    mUnderlayColour[1] = g;
    mUnderlayColour[2] = b;
    mUnderlayColour[3] = 1.0f;
}

void RootProjectile::SetAnimationPath(const char *path)
{
    // A null path clears the stored path.
    if (path)
        mAnimationPath = path;
    else
        mAnimationPath.reset();
}
