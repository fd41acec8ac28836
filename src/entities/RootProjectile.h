#pragma once
// RootProjectile: every shot, flame, hazard and moving hitbox. It moves by its
// speeds each tick, leaves with the screen, and collides: the heroine's shots are
// blocked by buster blockers and destroy buster targets; everything else hits the
// heroine. Most behaviour comes from up to seven event scripts, each run with the
// projectile as the active entity and the event's code as its one argument.
// Damage is applied by whoever is hit, which asks the entity manager for the
// projectiles aimed at it.
#include "entities/RootEntity.h"
#include "resources/ResourceRef.h"

#include <cstdint>
#include <optional>
#include <string>

class Bitmap;
class RootProjectile;

// Target flag bits: whom a projectile hurts.
namespace ProjectileTarget
{
constexpr uint8_t kNone = 0;
constexpr uint8_t kPlayer = 1;
constexpr uint8_t kEnemies = 2;
} // namespace ProjectileTarget

// The code each event script receives as its argument.
enum class ProjectileEvent : int32_t
{
    Logic = 0,
    Render = 1,
    Blocked = 2,
    Impact = 3,
    BusterHit = 4,
    Destruct = 5,
    Reset = 6,
};

// Engine-side behaviour that replaces a script: logic, a render that sets the
// static frame, and a frame chooser that returns a frame and its drawing offsets.
using ProjectileNativeLogic = void (*)(RootProjectile &shot);
using ProjectileNativeRender = void (*)(RootProjectile &shot);
using ProjectileFrameChooser = Bitmap *(*)(RootProjectile &shot, float &offsetX, float &offsetY);

class RootProjectile : public RootEntity
{
  public:
    // Projectiles go off screen by this much before they are dropped (buster shots
    // go as soon as the camera stops seeing them).
    static constexpr float kOffscreenMargin = 160.0f;

    RootProjectile();
    ~RootProjectile() override;

    // --- RootEntity -------------------------------------------------------------
    void GetPosition(float &x, float &y, float &z) override;
    bool IsSideBlocked(int side) override;
    bool IsSolidAt(int x, int y) override;
    bool ClaimsPixels() const override { return mObstacle; }
    bool HasHitbox() override { return true; }
    void GetHitbox(HitboxRect &box) override { box = mBox; }
    void OnDestruct() override;
    void Reset() override;
    void Update() override;
    void Render() override;

    // --- Events -------------------------------------------------------------------
    virtual void OnBlocked();
    virtual void OnImpact();
    virtual void OnBusterHit();
    virtual void RunLogic();
    // Runs the script of that event, if one is set.
    void RunEventScript(ProjectileEvent event);
    void SetEventScript(ProjectileEvent event, const char *path);
    // Null when none.
    const char *GetEventScript(ProjectileEvent event) const;
    void SetBlockScript(const char *path) { SetEventScript(ProjectileEvent::Blocked, path); }
    void SetImpactScript(const char *path) { SetEventScript(ProjectileEvent::Impact, path); }

    // --- Box and movement ---------------------------------------------------------
    HitboxRect &Box() { return mBox; }
    const HitboxRect &Box() const { return mBox; }
    // Puts the box at the position plus the box offsets.
    void BoxFromPosition();
    void SetPosition(float x, float y);
    void SetBoxOffsets(float left, float top, float right, float bottom);
    // Straight through the level with ignore clips, otherwise with RunMove under
    // whatever movement switches the caller set.
    void MoveBy(float dx, float dy, float dz);
    void SetSpeeds(float x, float y)
    {
        mSpeedX = x;
        mSpeedY = y;
    }
    float GetSpeedX() const { return mSpeedX; }
    float GetSpeedY() const { return mSpeedY; }
    float GetSpeedZ() const { return mSpeedZ; }
    bool IsIgnoringClips() const { return mIgnoreClips; }
    void SetIgnoreClips(bool ignore) { mIgnoreClips = ignore; }
    bool IsKeptOnScreenExit() const { return mKeepOnScreenExit; }
    void SetKeepOnScreenExit(bool keep) { mKeepOnScreenExit = keep; }

    // --- Collision ------------------------------------------------------------------
    uint8_t GetTargetFlags() const { return mTargetFlags; }
    void SetTargetFlags(uint8_t flags) { mTargetFlags = flags; }
    // Kept projectiles survive EM_WipeAllProjectiles (platforms, level hazards).
    bool IsKeptOnWipe() const { return mKeptOnWipe; }
    void SetKeptOnWipe(bool kept) { mKeptOnWipe = kept; }
    // Whether this projectile touches the box (inclusive, on truncated edges).
    // A projectile attached to an enemy will answer with the enemy's hitboxes.
    virtual bool IsHittingBox(const HitboxRect &box);
    // Whether a corner of the box - left-top, right-top, right-bottom, left-bottom -
    // lies inside the convex polygon of count vertices.
    virtual bool IsInPolygon(int32_t count, const float *xs, const float *ys);
    // Whether the heroine's shots that touch it are stopped.
    bool IsBlockingBuster();
    bool IsObstacle() const { return mObstacle; }
    void SetObstacle(bool obstacle);
    bool IsBusterShot() const { return mBusterShot; }
    void SetBusterShot(bool buster) { mBusterShot = buster; }
    bool IsBusterBlocker() const { return mBusterBlocker; }
    void SetBusterBlocker(bool blocker) { mBusterBlocker = blocker; }
    bool IsBusterTarget() const { return mBusterTarget; }
    // The script runs when one of the heroine's shots destroys this projectile.
    void SetBusterTarget(bool target, const char *hitScript);
    const char *GetBusterHitScript() const;
    bool IsPiercing() const { return mPiercing; }
    void SetPiercing(bool piercing) { mPiercing = piercing; }
    bool IsReflecting() const { return mReflecting; }
    void SetReflecting(bool reflecting) { mReflecting = reflecting; }
    bool IsImmuneToInterception() const { return mImmuneToInterception; }
    void SetImmuneToInterception(bool immune) { mImmuneToInterception = immune; }

    // --- Damage ---------------------------------------------------------------------
    int32_t GetAge() const { return mAge; }
    int32_t GetDamage() const { return mDamage; }
    void SetDamage(int32_t damage) { mDamage = damage; }
    int32_t GetDealtDamage() const { return mDealtDamage; }
    void AddDealtDamage(int32_t damage) { mDealtDamage += damage; }
    bool IsIgnoringDamage() const { return mIgnoreDamage; }
    void SetIgnoreDamage(bool ignore) { mIgnoreDamage = ignore; }
    bool IsInvincible() const { return mInvincible; }
    int32_t GetInvincibleTimer() const { return mInvincibleTimer; }
    void SetInvincible(bool invincible, int32_t timer)
    {
        mInvincible = invincible;
        mInvincibleTimer = timer;
    }

    // --- Enemies --------------------------------------------------------------------
    int32_t GetHitboxIndex() const { return mHitboxIndex; }
    void SetHitboxIndex(int32_t index) { mHitboxIndex = index; }
    // Held by ID: an enemy that is gone simply stops answering.
    void AttachToEnemy(int32_t enemyID)
    {
        mAttachedEnemyID = enemyID;
        mAttached = true;
    }
    bool IsAttachedToEnemy() const { return mAttached; }
    int32_t GetAttachedEnemyID() const { return mAttachedEnemyID; }
    void SetOwner(int32_t enemyID)
    {
        mOwnerID = enemyID;
        mHasOwner = true;
    }
    bool HasOwner() const { return mHasOwner; }
    int32_t GetOwnerID() const { return mOwnerID; }
    // Tells the enemy that fired this projectile that it hit the heroine.
    void NotifyOwner();

    // --- Drawing --------------------------------------------------------------------
    int32_t GetFlip() const { return mFlip; }
    void SetFlip(int32_t flip) { mFlip = flip; }
    float GetRotation() const { return mRotation; }
    void SetRotation(float degrees) { mRotation = degrees; }
    void SetUnderlay(float r, float g, float b);
    bool HasUnderlay() const { return mUnderlay; }
    int32_t GetAnimationTimer() const { return mAnimationTimer; }
    void SetAnimationTimer(int32_t ticks) { mAnimationTimer = ticks; }
    void SetAnimationPath(const char *path);
    const char *GetAnimationPath() const { return mAnimationPath ? mAnimationPath->c_str() : nullptr; }
    void SetQuietMissingAnimation(bool quiet) { mQuietMissingAnimation = quiet; }
    float GetDrawingOffsetX() const { return mDrawOffsetX; }
    float GetDrawingOffsetY() const { return mDrawOffsetY; }
    void SetDrawingOffsets(float x, float y)
    {
        mDrawOffsetX = x;
        mDrawOffsetY = y;
    }
    Bitmap *GetStaticFrame() const { return rStaticFrame; }
    void SetStaticFrame(Bitmap *frame);
    // Frame index of the animation at the library path; false (and a message) when
    // the path holds no animation, which leaves everything as it was.
    bool SetFrameFromAnimation(const char *path, int32_t index, float offsetX, float offsetY);
    // The frame to draw and its offsets this render, in order of precedence; null
    // for none. Advances the animation timer when the frame comes from the path.
    Bitmap *ChooseFrame(float &offsetX, float &offsetY);

    // --- Native behaviour -------------------------------------------------------------
    // Either replaces the logic script: setting one clears the other.
    void SetLogicScript(const char *path);
    const char *GetLogicScript() const { return GetEventScript(ProjectileEvent::Logic); }
    void SetNativeLogic(ProjectileNativeLogic logic);
    void SetNativeRender(ProjectileNativeRender render) { rNativeRender = render; }
    bool HasNativeLogic() const { return rNativeLogic != nullptr; }
    bool HasNativeRender() const { return rNativeRender != nullptr; }
    void SetNativeFrame(ProjectileFrameChooser chooser) { rNativeFrame = chooser; }
    void SetRenderScript(const char *path) { SetEventScript(ProjectileEvent::Render, path); }

  private:
    static constexpr int kEventCount = 7;

    // The live enemy this projectile is attached to, or null.
    RootEntity *AttachedEnemy() const;
    void ExitScreenCheck();
    void CheckBusterBlockers();
    void CheckBusterShots();
    void CheckHeroine();

    // In the order the data is documented.
    bool mIgnoreDamage = false;
    int32_t mAge = 0;
    ProjectileNativeLogic rNativeLogic = nullptr;
    bool mObstacle = false;
    bool mImmuneToInterception = false;
    bool mPiercing = false;
    int32_t mDamage = 0;
    int32_t mDealtDamage = 0;
    bool mInvincible = false;
    int32_t mInvincibleTimer = 0;
    bool mBusterShot = false;
    bool mBusterBlocker = false;
    bool mBusterTarget = false;
    uint8_t mTargetFlags = ProjectileTarget::kNone;
    bool mReflecting = false;
    bool mIgnoreClips = true;
    bool mKeepOnScreenExit = false;
    float mOffsetLeft = 0.0f, mOffsetTop = 0.0f, mOffsetRight = 0.0f, mOffsetBottom = 0.0f;
    HitboxRect mBox;
    int32_t mHitboxIndex = -1;
    bool mAttached = false;
    int32_t mAttachedEnemyID = 0;
    bool mHasOwner = false;
    int32_t mOwnerID = 0;
    // The seven event scripts, by event code.
    std::optional<std::string> mScripts[kEventCount];
    float mSpeedX = 0.0f, mSpeedY = 0.0f, mSpeedZ = 0.0f;
    int32_t mFlip = 0;
    int32_t mAnimationTimer = 0;
    float mRotation = 0.0f;
    bool mUnderlay = false;
    float mUnderlayColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    ProjectileNativeRender rNativeRender = nullptr;
    ProjectileFrameChooser rNativeFrame = nullptr;
    float mDrawOffsetX = 0.0f, mDrawOffsetY = 0.0f;
    std::optional<std::string> mAnimationPath;
    bool mQuietMissingAnimation = false;
    ResourceRef<Bitmap> rStaticFrame; // the DataLibrary owns the frames; null once purged
    bool mKeptOnWipe = false;
};

// The ID of the projectile that last hit the heroine; 0 when nothing hit her this tick.
int32_t GetPlayerLastHitID();
void SetPlayerLastHitID(int32_t id);
// Every projectile of the entity manager is flagged for destruction (doors do this).
void FlagAllProjectilesForDestruction();
