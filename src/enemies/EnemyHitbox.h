#pragma once
// EnemyHitbox: the enemy's hitboxes beyond its bounding box. Either a table of
// rectangles per animation, frame and facing, each carried in the level by a
// projectile of its own (which also deals the contact damage), or the boxes of the
// enemy's skeletal puppet, one four-cornered box per slot, some of which may block
// the heroine's shots. Placed every tick; finds the damage shots deal through them.
#include "enemies/EnemyAppearance.h"
#include "entities/HitboxRect.h"
#include "entities/RootObject.h"
#include "resources/TindleAnimation.h"

#include <array>
#include <cstdint>
#include <vector>

class Enemy;
class EnemyAppearance;
class RootProjectile;

struct HitboxEntry
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool set = false;
};

// Four corners in level pixels, y down.
struct PuppetBox
{
    float xs[4] = {}, ys[4] = {};
};

class EnemyHitbox : public RootObject
{
  public:
    // Hitbox projectiles are entities; a table sized beyond this is refused.
    static constexpr int32_t kMaxHitboxes = 64;
    // The table follows the appearance it describes: as many animations as it has
    // slots, as many frames as an animation may have.
    static constexpr int32_t kMaxAnimations = EnemyAppearance::kMaxSlots;
    static constexpr int32_t kMaxFrames = TindleAnimation::kMaxFrames;
    // Each limit alone multiplies into hundreds of megabytes per spawn; the whole
    // table (frames of every animation x 2 facings x hitboxes) stays under this,
    // about 2.6 MB, ten times what a detailed enemy needs.
    static constexpr int64_t kMaxTableEntries = 131072;
    // A puppet counts as ready for hit tests after this many renders.
    static constexpr int32_t kPuppetReadyRenders = 7;

    EnemyHitbox();
    ~EnemyHitbox() override;

    void SetOwner(Enemy *owner) { rOwner = owner; }
    Enemy *GetOwner() const { return rOwner; }
    bool IsIgnoringDamage() const { return mIgnoreDamage; }
    void SetIgnoreDamage(bool ignore) { mIgnoreDamage = ignore; }
    bool IsBusterBlocker() const { return mBusterBlocker; }
    // Also on every hitbox projectile.
    void SetBusterBlocker(bool blocker);
    // The "Damage" of every hitbox projectile; negative values are ignored.
    void SetContactDamage(int32_t damage);
    int32_t GetContactDamage() const { return mContactDamage; }
    int32_t GetDamageThisTick() const { return mDamageThisTick; }

    // --- The table (script calls) -------------------------------------------------------
    // count < 1 refused with a message; else the old projectiles go and count new ones come.
    void SetNumberOfHitboxes(int32_t count);
    void SetNumberOfAnimations(int32_t count);
    void SetFramesForAnimation(int32_t animation, int32_t frames);
    void SetAnimationSize(int32_t width, int32_t height);
    void SetQuietMissing() { mQuietMissing = true; }
    void AllocateHitboxData();
    // Facing 0 left, 1 right, anything else refused.
    void SetHitboxData(int32_t animation, int32_t frame, int32_t facing, int32_t hitbox, float x, float y, float width,
                       float height);
    void ClearHitboxes();
    void CalculateMissingHitboxes();
    // Copies the rectangles stored with the frame's image into the table.
    void DeriveFromAnimation(int32_t animation, int32_t frame, int32_t facing);
    // Null when the index is outside the projectiles or the projectile is gone.
    RootProjectile *HitboxProjectile(int32_t index) const;
    int32_t HitboxCount() const { return static_cast<int32_t>(mProjectileIDs.size()); }
    // Null for an entry outside the table.
    const HitboxEntry *Entry(int32_t animation, int32_t frame, int32_t facing, int32_t hitbox) const;
    bool IsHitboxDataSet(int32_t animation, int32_t frame, int32_t facing, int32_t hitbox) const;
    // Flags every hitbox projectile for destruction (the enemy goes).
    void DestroyProjectiles();

    // --- Per tick ------------------------------------------------------------------------
    // Places the boxes for this tick and returns the damage they took.
    int32_t EvaluateDamage(int32_t currentHealth);
    // Hitbox-list mode: moves the projectiles to the current frame's rectangles.
    // False (with its message) when the appearance does not match the table.
    bool UpdateFromAppearance(const EnemyAppearance *appearance);
    // Puppet mode: the slots' corners in the level, when the puppet was just drawn.
    void PlacePuppetBoxes();
    bool HasPuppetBoxes() const { return mPuppetBoxes; }
    bool IsPuppetReady() const { return mPuppetReady; }
    const std::vector<PuppetBox> &PuppetBoxes() const { return mPuppetBoxList; }
    bool PuppetBoxBlocks(int32_t index) const;

    // The test of a projectile attached to this enemy: with puppet boxes placed,
    // whether the box touches one of them (which one goes into hitIndex); else the
    // projectile's own box.
    bool ProjectileHitsBox(const RootProjectile &projectile, const HitboxRect &box, int32_t &hitIndex) const;
    // Whether an attached projectile stops the heroine's shots: the puppet box it
    // was last found touching, or the table's blocker flag.
    bool ProjectileBlocksBuster(const RootProjectile &projectile) const;

  private:
    using FrameEntries = std::array<std::vector<HitboxEntry>, 2>;
    bool IsListProjectile(const RootProjectile &projectile) const;
    int32_t Evaluate(int32_t currentHealth, bool puppet);

    std::vector<std::vector<FrameEntries>> mHitboxData; // animation, frame, facing, hitbox
    std::vector<int32_t> mProjectileIDs;                // held by ID: the EntityManager owns them
    bool mQuietMissing = false;
    bool mBusterBlocker = false;
    int32_t mAnimationCount = 0;
    int32_t mAnimWidth = 0, mAnimHeight = 0;
    std::vector<int32_t> mFrameCounts;
    bool mFrameCountsSet = false;
    int32_t mDamageThisTick = 0;
    bool mIgnoreDamage = false;
    Enemy *rOwner = nullptr;
    bool mPuppetBoxes = false;
    bool mPuppetReady = false;
    bool mPuppetDrawn = false; // the puppet was drawn since the previous placement
    std::vector<PuppetBox> mPuppetBoxList;
    std::vector<uint8_t> mPuppetBlocks;
    int32_t mContactDamage = 0;
};
