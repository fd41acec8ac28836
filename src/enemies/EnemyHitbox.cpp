/*
 * Runs an enemy's hit detection through one of two sets of boxes. In list mode, a table holds one
 * rectangle per animation, frame, facing and hitbox, and each hitbox is a RootProjectile the
 * entity manager owns, kept here only by ID. The table must be built in order: SetNumberOfHitboxes
 * and SetNumberOfAnimations, then SetFramesForAnimation and AllocateHitboxData, and only then
 * SetHitboxData or DeriveFromAnimation. Each tick, EvaluateDamage either moves those projectiles
 * to the current frame's rectangles or places puppet-slot quads. It then collects the
 * enemy-targeting shots touching them and returns the largest damage among them.
 */
#include "enemies/EnemyHitbox.h"

#include "core/GlobalState.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAppearance.h"
#include "enemies/EnemyTypes.h"
#include "entities/EntityManager.h"
#include "entities/RootProjectile.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "resources/TindlePuppet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
// Can be null; every caller checks.
EntityManager *Entities()
{
    return Global().rEntityManager;
}

// Whether two convex outlines overlap (touching counts): no axis along an edge
// normal of either separates them.
bool ConvexOverlap(const float *ax, const float *ay, int an, const float *bx, const float *by, int bn)
{
    // Each edge of p gives an axis: (dy, -dx) is perpendicular to it. Both outlines are projected
    // onto that axis, and a gap between the ranges separates them. Equal ends count as touching,
    // so squares spanning x 0..1 and 1..2 overlap at 1.
    const auto separated = [](const float *px, const float *py, int pn, const float *qx, const float *qy, int qn)
    {
        for (int i = 0; i < pn; i++)
        {
            // j wraps to 0 to close the outline.
            const int j = (i + 1) % pn;
            // The normal is left unnormalized, since only the order of the projected values
            // matters.
            const float nx = py[j] - py[i], ny = px[i] - px[j];
            float pMin = INFINITY, pMax = -INFINITY, qMin = INFINITY, qMax = -INFINITY;
            for (int k = 0; k < pn; k++)
            {
                const float d = px[k] * nx + py[k] * ny;
                pMin = std::min(pMin, d), pMax = std::max(pMax, d);
            }
            for (int k = 0; k < qn; k++)
            {
                const float d = qx[k] * nx + qy[k] * ny;
                qMin = std::min(qMin, d), qMax = std::max(qMax, d);
            }
            if (pMax < qMin || qMax < pMin)
                return true;
        }
        return false;
    };
    // For convex outlines, overlap means no edge normal of either one separates them, so both
    // directions are tested.
    return !separated(ax, ay, an, bx, by, bn) && !separated(bx, by, bn, ax, ay, an);
}

bool BoxTouchesQuad(const HitboxRect &box, const PuppetBox &quad)
{
    // The rectangle's corners go in order around it, as the edge loop in separated needs.
    const float bx[4] = {box.left, box.right, box.right, box.left};
    const float by[4] = {box.top, box.top, box.bottom, box.bottom};
    return ConvexOverlap(bx, by, 4, quad.xs, quad.ys, 4);
}

bool BoxesTouch(const HitboxRect &a, const HitboxRect &b)
{
    // Inclusive comparisons: shared edges count as touching.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
} // namespace

EnemyHitbox::EnemyHitbox()
{
    mType = EnemyTypeCode::kHitbox;
}

EnemyHitbox::~EnemyHitbox() = default;

// IDs are resolved on each call, so a projectile the manager no longer finds gives null, as does
// an entity that is not a RootProjectile.
RootProjectile *EnemyHitbox::HitboxProjectile(int32_t index) const
{
    EntityManager *entities = Entities();
    if (!entities || index < 0 || index >= HitboxCount())
        return nullptr;
    return dynamic_cast<RootProjectile *>(entities->FindByID(mProjectileIDs[index]));
}

void EnemyHitbox::SetBusterBlocker(bool blocker)
{
    // Stored first, so projectiles made later by SetNumberOfHitboxes take the flag too.
    mBusterBlocker = blocker;
    for (int32_t i = 0; i < HitboxCount(); i++)
        if (RootProjectile *p = HitboxProjectile(i))
            p->SetBusterBlocker(blocker);
}

void EnemyHitbox::SetContactDamage(int32_t damage)
{
    // Zero is accepted.
    if (damage < 0)
        return;
    mContactDamage = damage;
    for (int32_t i = 0; i < HitboxCount(); i++)
        if (RootProjectile *p = HitboxProjectile(i))
            p->SetDamage(damage);
}

// Projectiles are only flagged; the IDs are dropped at once, so HitboxCount is 0 afterwards.
void EnemyHitbox::DestroyProjectiles()
{
    for (int32_t i = 0; i < HitboxCount(); i++)
        if (RootProjectile *p = HitboxProjectile(i))
            p->SetDestruct(true);
    mProjectileIDs.clear();
}

void EnemyHitbox::SetNumberOfHitboxes(int32_t count)
{
    if (count < 1)
    {
        std::fprintf(stderr, "EnemyHitbox::SetNumberOfHitboxes error, number of hitboxes specified is less than 1.\n");
        return;
    }
    // The old projectiles go even when no entity manager follows, which leaves zero hitboxes.
    DestroyProjectiles();
    EntityManager *entities = Entities();
    if (!entities)
        return;
    for (int32_t i = 0; i < count; i++)
    {
        auto projectile = std::make_unique<RootProjectile>();
        // Names run Hitbox0, Hitbox1, and so on. The stored hitbox index lets
        // ProjectileBlocksBuster find the projectile's slot later.
        const std::string name = "Hitbox" + std::to_string(i);
        projectile->SetName(name.c_str());
        projectile->SetTargetFlags(ProjectileTarget::kPlayer);
        projectile->SetKeepOnScreenExit(true);
        projectile->SetImmuneToInterception(true);
        projectile->SetDamage(mContactDamage);
        projectile->SetBusterBlocker(mBusterBlocker);
        projectile->SetHitboxIndex(i);
        if (rOwner)
        {
            projectile->SetOwner(rOwner->GetID());
            projectile->AttachToEnemy(rOwner->GetID());
        }
        // Nowhere until a frame places it.
        projectile->SetBoxOffsets(0.0f, 0.0f, 0.0f, 0.0f);
        // The same far-off spot UpdateFromAppearance uses for an entry not set.
        projectile->SetPosition(-1000.0f, -1000.0f);
        // The ID is read while the unique_ptr still holds the projectile; release then hands the
        // pointer to the manager.
        mProjectileIDs.push_back(projectile->GetID());
        entities->RegisterProjectile(name.c_str(), projectile.release());
    }
}

// All frame counts reset to 0; the table itself is untouched until AllocateHitboxData runs again.
void EnemyHitbox::SetNumberOfAnimations(int32_t count)
{
    if (count < 1)
    {
        std::fprintf(stderr,
                     "EnemyHitbox::SetNumberOfAnimations error, number of Animations specified is less than 1.\n");
        return;
    }
    mAnimationCount = count;
    mFrameCounts.assign(static_cast<size_t>(count), 0);
    mFrameCountsSet = true;
}

void EnemyHitbox::SetFramesForAnimation(int32_t animation, int32_t frames)
{
    // While mAnimationCount is 0, the default or after ClearHitboxes, every index fails here
    // before the "not set" check.
    if (animation < 0 || animation >= mAnimationCount)
    {
        std::fprintf(stderr,
                     "EnemyHitbox::SetNumberOfFramesForAnimation error, Animation index specified is out of bounds. "
                     "%d\n",
                     animation);
        return;
    }
    if (frames < 1)
    {
        std::fprintf(stderr, "EnemyHitbox::SetNumberOfFramesForAnimation error, number of frames specified is less "
                             "than 1.\n");
        return;
    }
    if (!mFrameCountsSet)
    {
        std::fprintf(stderr, "EnemyHitbox::SetNumberOfFramesForAnimation error, number of Animations was not set.\n");
        return;
    }
    mFrameCounts[animation] = frames;
}

// Used as the mirror width by CalculateMissingHitboxes.
void EnemyHitbox::SetAnimationSize(int32_t width, int32_t height)
{
    if (width < 0 || height < 0)
    {
        std::fprintf(stderr, "EnemyHitbox::SetAnimationSize error, width or height specified is a negative value.\n");
        return;
    }
    mAnimWidth = width;
    mAnimHeight = height;
}

// The table is sized from the frame counts and the current number of hitbox projectiles. Changing
// the hitbox count afterwards leaves entries missing, and SetHitboxData refuses them.
void EnemyHitbox::AllocateHitboxData()
{
    if (!mFrameCountsSet)
    {
        std::fprintf(stderr, "EnemyHitbox::CalculateHitboxes error, number of Animations was not set.\n");
        return;
    }
    int64_t frames = 0;
    for (int32_t count : mFrameCounts)
        frames += count;
    // Computed in 64 bits. Frames of 4, 4 and 8 with 5 hitboxes give 16 * 2 * 5 = 160 entries.
    const int64_t entries = frames * 2 * static_cast<int64_t>(mProjectileIDs.size());
    if (entries > kMaxTableEntries)
    {
        const char *name = rOwner ? rOwner->GetName() : nullptr;
        std::fprintf(stderr,
                     "EnemyHitbox::AllocateHitboxData error, %s asks for %d animations of %lld frames in all with %d "
                     "hitboxes: %lld entries, above the limit of %lld. No table allocated.\n",
                     name ? name : "(no enemy)", mAnimationCount, static_cast<long long>(frames), HitboxCount(),
                     static_cast<long long>(entries), static_cast<long long>(kMaxTableEntries));
        // Over the limit the table is emptied, so every Entry returns null and each SetHitboxData
        // call reports an error.
        mHitboxData.clear();
        return;
    }
    // Reallocating discards all earlier rectangles.
    mHitboxData.assign(mFrameCounts.size(), {});
    for (size_t a = 0; a < mFrameCounts.size(); a++)
    {
        mHitboxData[a].resize(static_cast<size_t>(mFrameCounts[a]));
        // Each frame gets two facing vectors, each holding one unset entry per hitbox.
        for (FrameEntries &frame : mHitboxData[a])
            for (std::vector<HitboxEntry> &facing : frame)
                facing.assign(mProjectileIDs.size(), {});
    }
}

const HitboxEntry *EnemyHitbox::Entry(int32_t animation, int32_t frame, int32_t facing, int32_t hitbox) const
{
    // Bounds come from the allocated table itself, so everything is null before
    // AllocateHitboxData.
    if (animation < 0 || animation >= static_cast<int32_t>(mHitboxData.size()) || facing < 0 || facing > 1)
        return nullptr;
    const auto &frames = mHitboxData[animation];
    if (frame < 0 || frame >= static_cast<int32_t>(frames.size()))
        return nullptr;
    const auto &entries = frames[frame][facing];
    return hitbox >= 0 && hitbox < static_cast<int32_t>(entries.size()) ? &entries[hitbox] : nullptr;
}

void EnemyHitbox::SetHitboxData(int32_t animation, int32_t frame, int32_t facing, int32_t hitbox, float x, float y,
                                float width, float height)
{
    if (animation < 0 || animation >= mAnimationCount)
    {
        std::fprintf(stderr, "EnemyHitbox::SetHitboxData error, Animation index given out of bounds.\n");
        return;
    }
    if (!mFrameCountsSet)
    {
        std::fprintf(stderr, "EnemyHitbox::SetHitboxData error, number of Animations was not set.");
        return;
    }
    if (frame < 0 || frame >= mFrameCounts[animation])
    {
        std::fprintf(stderr, "EnemyHitbox:SetHitboxData error, frame index given is out of bounds.\n");
        return;
    }
    if (facing != Facing::kLeft && facing != Facing::kRight)
    {
        std::fprintf(stderr, "EnemyHitbox::SetHitboxData error, direction facing not set.\n");
        return;
    }
    if (width < 0.0f || height < 0.0f)
    {
        std::fprintf(stderr, "EnemyHitbox::SetHitboxData error, size given of hitbox were negative values.\n");
        return;
    }
    // A table not allocated yet, or allocated for fewer hitboxes, has no such entry.
    const HitboxEntry *entry = Entry(animation, frame, facing, hitbox);
    if (!entry)
    {
        std::fprintf(stderr,
                     "EnemyHitbox::SetHitboxData error, hitbox index %d is outside the allocated hitbox data.\n",
                     hitbox);
        return;
    }
    *const_cast<HitboxEntry *>(entry) = {x, y, width, height, true};
}

void EnemyHitbox::ClearHitboxes()
{
    // Animation size, quiet flag and blocker flag are kept.
    DestroyProjectiles();
    mHitboxData.clear();
    mFrameCounts.clear();
    mFrameCountsSet = false;
    mAnimationCount = 0;
}

bool EnemyHitbox::IsHitboxDataSet(int32_t animation, int32_t frame, int32_t facing, int32_t hitbox) const
{
    if (animation < 0 || animation >= static_cast<int32_t>(mHitboxData.size()))
    {
        std::fprintf(stderr, "EnemyHitbox::IsHitboxDataSet error, Animation index specified is out of bounds.\n");
        return false;
    }
    // The hitbox is checked against the live projectile count; a facing outside 0 and 1 gives
    // false with no message.
    if (hitbox < 0 || hitbox >= HitboxCount())
    {
        std::fprintf(stderr, "EnemyHitbox::IsHitboxDataSet error, hitbox index specified is out of bounds.\n");
        return false;
    }
    if (frame < 0 || frame >= static_cast<int32_t>(mHitboxData[animation].size()))
    {
        std::fprintf(stderr,
                     "EnemyHitbox::IsHitboxDataSet error, frames were never set or frame index is out of bounds %d.\n",
                     frame);
        return false;
    }
    const HitboxEntry *entry = Entry(animation, frame, facing, hitbox);
    return entry && entry->set;
}

// When only one facing has an entry, it is copied to the other with x mirrored across mAnimWidth.
// Width 64, x 10 and width 20 give x = 64 - 10 - 20 = 34. An x of -10.7 is treated as 10. Pairs
// with both set are left alone.
void EnemyHitbox::CalculateMissingHitboxes()
{
    for (size_t a = 0; a < mHitboxData.size(); a++)
        for (size_t f = 0; f < mHitboxData[a].size(); f++)
        {
            FrameEntries &frame = mHitboxData[a][f];
            // Both facing vectors hold as many entries as there are hitboxes, and taking the
            // smaller keeps every index valid.
            const size_t count = std::min(frame[0].size(), frame[1].size());
            for (size_t h = 0; h < count; h++)
            {
                HitboxEntry &left = frame[0][h], &right = frame[1][h];
                if (left.set != right.set)
                {
                    const HitboxEntry &from = left.set ? left : right;
                    HitboxEntry &to = left.set ? right : left;
                    to = from;
                    to.x = static_cast<float>(mAnimWidth) - std::fabs(std::trunc(from.x)) - from.width;
                }
                else if (!left.set && !mQuietMissing)
                    std::fprintf(stderr,
                                 "EnemyHitbox::CalculateMissingHitboxes error, Animation index %i, frame index %i, "
                                 "hitbox index %i has no hitbox set for either direction facing.\n",
                                 static_cast<int>(a), static_cast<int>(f), static_cast<int>(h));
            }
        }
}

void EnemyHitbox::DeriveFromAnimation(int32_t animation, int32_t frame, int32_t facing)
{
    if (!rOwner || facing < 0 || facing > 1)
        return;
    const TindleAnimation *source = rOwner->Appearance().SlotAnimation(animation);
    const Bitmap *image = source ? source->GetFrame(frame) : nullptr;
    // The probe of hitbox 0 makes sure the table has this animation, frame and facing.
    if (!image || !Entry(animation, frame, facing, 0))
        return;
    std::vector<HitboxEntry> &entries = mHitboxData[animation][frame][facing];
    // Points beyond the hitbox count are ignored; hitboxes beyond the point count keep their
    // entries.
    const int32_t count = std::min<int32_t>(image->GetPointCount(), static_cast<int32_t>(entries.size()));
    for (int32_t i = 0; i < count; i++)
    {
        // Each point holds a rectangle: left and top in the first word, right and bottom in the second.
        const BitmapPoint point = image->GetPoint(i);
        // The unsigned cast makes the high shift logical, so each half lies in 0..65535.
        const auto low = [](int32_t word) { return static_cast<float>(static_cast<uint32_t>(word) & 0xFFFFu); };
        const auto high = [](int32_t word) { return static_cast<float>(static_cast<uint32_t>(word) >> 16); };
        const float left = low(point.first), top = high(point.first);
        // Low halves 16 and 48 with high halves 32 and 64 give left 16, top 32, width 32 and
        // height 32.
        entries[i] = {left, top, low(point.second) - left, high(point.second) - top, true};
    }
}

bool EnemyHitbox::UpdateFromAppearance(const EnemyAppearance *appearance)
{
    if (!appearance)
    {
        std::fprintf(stderr, "EnemyHitbox::Update warning, EnemyAppearance pointer is NULL. No updates performed.\n");
        return false;
    }
    const int32_t animation = appearance->GetAnimationIndex();
    const int32_t frame = appearance->GetCurrentFrame();
    const int32_t facing = appearance->GetFacing();
    // The table must cover the appearance's current animation, frame and facing, or nothing moves
    // this tick.
    if (animation < 0 || animation >= mAnimationCount)
    {
        std::fprintf(stderr, "EnemyHitbox::Update error, number of Animations set for hitboxes to account for does "
                             "not match actual number of Animations enemy has.\n");
        return false;
    }
    if (frame < 0 || frame >= mFrameCounts[animation])
    {
        std::fprintf(stderr,
                     "EnemyHitbox::Update error, number of frames set for hitboxes to account for does not match "
                     "actual number of frames Animation index %d has.\n",
                     animation);
        return false;
    }
    if (facing != Facing::kLeft && facing != Facing::kRight)
    {
        std::fprintf(stderr, "EnemyHitbox::Update error, direction facing from EnemyAppearance not set.\n");
        return false;
    }
    // The owner's box is used if there is one, else the appearance's own.
    const HitboxRect &box = rOwner ? rOwner->Box() : appearance->GetBox();
    for (int32_t i = 0; i < HitboxCount(); i++)
    {
        RootProjectile *projectile = HitboxProjectile(i);
        if (!projectile)
            continue;
        const HitboxEntry *entry = Entry(animation, frame, facing, i);
        if (entry && entry->set)
        {
            projectile->SetBoxOffsets(0.0f, 0.0f, entry->width, entry->height);
            // Entry coordinates are relative to the box position plus the appearance offsets.
            projectile->SetPosition(entry->x + box.x + appearance->GetOffsetX(),
                                    entry->y + box.y + appearance->GetOffsetY());
        }
        else
            projectile->SetPosition(-1000.0f, -1000.0f);
    }
    return true;
}

void EnemyHitbox::PlacePuppetBoxes()
{
    const TindlePuppet *puppet = rOwner ? rOwner->Appearance().GetPuppet() : nullptr;
    // The drawn flag is taken on every call, even when there is no puppet.
    mPuppetDrawn = rOwner && rOwner->Appearance().TakePuppetDrawn();
    if (!puppet)
        return;
    const int32_t slots = puppet->SlotCount();
    // The list and the block flags are rebuilt only when the slot count changes; only then are the
    // flags reread from the puppet.
    if (slots != static_cast<int32_t>(mPuppetBoxList.size()))
    {
        mPuppetBoxList.assign(static_cast<size_t>(slots), {});
        mPuppetBlocks.assign(static_cast<size_t>(slots), 0);
        for (int32_t i = 0; i < slots; i++)
            mPuppetBlocks[i] = puppet->GetSlotFlag(i);
    }
    if (!mPuppetDrawn)
        return;
    const HitboxRect &box = rOwner->Box();
    // The boxes turn with the drawing, which is mirrored whenever the enemy faces
    // left, whatever the preset: boxes that stayed unmirrored would sit beside
    // the puppet that is drawn.
    const bool mirrored = rOwner->Appearance().GetFacing() == Facing::kLeft;
    for (int32_t i = 0; i < slots; i++)
    {
        float xs[4], ys[4];
        PuppetBox &out = mPuppetBoxList[i];
        const bool found = mirrored ? puppet->SlotCornersReversed(i, xs, ys) : puppet->SlotCorners(i, xs, ys);
        if (!found)
        {
            // A slot showing nothing has no box: all corners far away.
            std::fill(out.xs, out.xs + 4, -100000.0f);
            std::fill(out.ys, out.ys + 4, -100000.0f);
            continue;
        }
        for (int c = 0; c < 4; c++)
        {
            // Slot x goes right of the box's left edge, or left of it when mirrored. Slot y is
            // subtracted, so a positive slot y lies above the box top.
            out.xs[c] = mirrored ? box.left - xs[c] : box.left + xs[c];
            out.ys[c] = box.top - ys[c];
        }
    }
    // From now on ProjectileHitsBox and ProjectileBlocksBuster use the quads.
    mPuppetBoxes = true;
    // Readiness counts the ticks the puppet was shown (one frame each at full speed),
    // not the frames a loaded machine managed to draw.
    if (rOwner->Appearance().GetPuppetShownTicks() > kPuppetReadyRenders)
        mPuppetReady = true;
}

bool EnemyHitbox::PuppetBoxBlocks(int32_t index) const
{
    // Out-of-range indices do not block.
    return index >= 0 && index < static_cast<int32_t>(mPuppetBlocks.size()) && mPuppetBlocks[index];
}

bool EnemyHitbox::IsListProjectile(const RootProjectile &projectile) const
{
    return std::find(mProjectileIDs.begin(), mProjectileIDs.end(), projectile.GetID()) != mProjectileIDs.end();
}

bool EnemyHitbox::ProjectileHitsBox(const RootProjectile &projectile, const HitboxRect &box, int32_t &hitIndex) const
{
    // The enemy's own hitbox projectiles, and every projectile before any puppet placement, use
    // the plain box test.
    if (!mPuppetBoxes || IsListProjectile(projectile))
        return BoxesTouch(projectile.Box(), box);
    // The first slot touched wins; hitIndex is left untouched when nothing is hit.
    for (size_t i = 0; i < mPuppetBoxList.size(); i++)
        if (BoxTouchesQuad(box, mPuppetBoxList[i]))
        {
            hitIndex = static_cast<int32_t>(i);
            return true;
        }
    return false;
}

bool EnemyHitbox::ProjectileBlocksBuster(const RootProjectile &projectile) const
{
    // Outside puppet mode, the single table-wide flag decides.
    if (!mPuppetBoxes || IsListProjectile(projectile))
        return mBusterBlocker;
    return PuppetBoxBlocks(projectile.GetHitboxIndex());
}

int32_t EnemyHitbox::EvaluateDamage(int32_t currentHealth)
{
    // Without an owner, this tick's damage is reset to 0.
    if (!rOwner)
        return mDamageThisTick = 0;
    if (rOwner->IsUsingPuppetHitboxes())
    {
        PlacePuppetBoxes();
        return Evaluate(currentHealth, true);
    }
    if (!UpdateFromAppearance(&rOwner->Appearance()))
        return mDamageThisTick; // the previous tick's damage stays
    return Evaluate(currentHealth, false);
}

int32_t EnemyHitbox::Evaluate(int32_t currentHealth, bool puppet)
{
    // Reset before every early return, so a skipped evaluation reports 0.
    mDamageThisTick = 0;
    EntityManager *entities = Entities();
    if (mIgnoreDamage || !entities || !rOwner)
        return 0;
    const EnemyAppearance &appearance = rOwner->Appearance();
    // Puppet mode needs the puppet drawn since the last placement and ready. List mode needs a
    // facing of at least 0.
    if (puppet ? !(mPuppetDrawn && mPuppetReady) : appearance.GetFacing() < 0)
        return 0;
    const int32_t animation = appearance.GetAnimationIndex(), frame = appearance.GetCurrentFrame();
    const int32_t facing = appearance.GetFacing();
    const size_t boxCount = puppet ? mPuppetBoxList.size() : mProjectileIDs.size();
    RootProjectile *strongest = nullptr;
    for (size_t i = 0; i < boxCount; i++)
    {
        std::unique_ptr<NamedList> hits;
        const bool blocks = puppet && PuppetBoxBlocks(static_cast<int32_t>(i));
        if (puppet)
            hits = entities->ProjectilesInPolygon(ProjectileTarget::kEnemies, 4, mPuppetBoxList[i].xs,
                                                  mPuppetBoxList[i].ys);
        else
        {
            RootProjectile *own = HitboxProjectile(static_cast<int32_t>(i));
            const HitboxEntry *entry = Entry(animation, frame, facing, static_cast<int32_t>(i));
            // Hitboxes with no rectangle in this frame, or whose projectile ignores damage, take
            // no hits.
            if (!own || !entry || !entry->set || own->IsIgnoringDamage())
                continue;
            hits = entities->ProjectilesHittingBox(ProjectileTarget::kEnemies, own->Box());
        }
        for (int32_t h = 0; hits && h < hits->GetCount(); h++)
        {
            // A shot touching several boxes is seen once per box, which changes nothing, since
            // only the maximum is kept.
            auto *shot = static_cast<RootProjectile *>(hits->GetDataAt(h));
            if (shot->IsReflecting())
                continue;
            // Damage passes through the owner's conversion before any comparison.
            const int32_t damage = rOwner->DamageFromValue(shot->GetDamage());
            if (blocks)
                shot->OnBlocked();
            else if (shot->IsPiercing() ? damage < currentHealth : damage < currentHealth || damage <= 1)
            {
                shot->SetDestruct(true);
                shot->OnImpact();
            }
            // The tick's damage is the largest single shot, not a sum, and ties keep the earlier
            // shot. Reflection is checked again after the hit calls.
            if (damage > mDamageThisTick && !shot->IsReflecting())
            {
                mDamageThisTick = damage;
                strongest = shot;
            }
        }
    }
    if (strongest)
        strongest->AddDealtDamage(mDamageThisTick);
    return mDamageThisTick;
}
