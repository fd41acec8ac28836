// An enemy against the heroine: its contact box hurts her and, being owned,
// survives the hit while telling the enemy, for that tick only; an enemy's shot,
// owned by nobody, is used up.
#include "enemies/AIAttackHandler.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAppearance.h"
#include "enemies/EnemyHitbox.h"
#include "enemies/EnemyTypes.h"
#include "entities/RootProjectile.h"
#include "player/PlayerWorld.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "support/TestGlobals.h"

namespace
{
// Notes whether the heroine's hit was reported when its update began.
class WatchingEnemy : public Enemy
{
  public:
    WatchingEnemy() : Enemy("Watcher") {}
    void Update() override
    {
        hits.push_back(GetHitPlayer());
        Enemy::Update();
    }
    std::vector<bool> hits;
};

class EnemyContact : public testing::Test
{
  protected:
    // She stands with her box at 100..119 x 148..200.
    EnemyContact() : world(FlatLevel())
    {
        world.Stand(100, 200);
        world.Pella().SetHealth(world.Pella().GetMaxHealth());
        world.Tick();
    }

    ScopedOptions options;
    PlayerWorld world;
};
} // namespace

TEST_F(EnemyContact, TheContactBoxHurtsHerSurvivesAndTellsItsEnemyForOneTick)
{
    auto *enemy = new WatchingEnemy();
    enemy->SetBoundingBoxSize(20, 20);
    enemy->SetPositionAutoCenter(110, 170, 0);
    enemy->SetContactDamage(3);
    enemy->SetDoNotDespawnOffScreen();
    world.Entities().Register(enemy->GetName(), enemy);
    RootProjectile *contact = enemy->ContactProjectile();
    ASSERT_NE(contact, nullptr);
    const int32_t health = world.Pella().GetHealth();
    world.Tick();
    EXPECT_EQ(world.Pella().GetHealth(), health - 3);
    EXPECT_EQ(world.Entities().FindByID(contact->GetID()), contact) << "an owned box is not used up";
    EXPECT_EQ(GetPlayerLastHitID(), contact->GetID());
    // She goes first: the enemy's own update in that tick saw the hit; the tick's end cleared it.
    EXPECT_EQ(enemy->hits, std::vector<bool>{true});
    EXPECT_FALSE(enemy->GetHitPlayer());
}

TEST_F(EnemyContact, AnEnemysShotIsUsedUpByTheHit)
{
    AIAttackHandler attacks;
    auto *attack = static_cast<AILemonAttack *>(attacks.CreateAttack(AttackKind::Lemon));
    attack->SetDamage(2);
    RootProjectile *shot = attack->GetProjectile();
    shot->SetBoxOffsets(0, 0, 8, 8);
    shot->SetKeepOnScreenExit(true);
    HitboxRect box;
    box.x = 104;
    box.y = 160;
    attacks.Update(box);
    const int32_t id = shot->GetID();
    ASSERT_EQ(world.Entities().FindByID(id), shot);
    const int32_t health = world.Pella().GetHealth();
    world.Tick();
    EXPECT_EQ(world.Pella().GetHealth(), health - 2);
    EXPECT_EQ(world.Entities().FindByID(id), nullptr);
}

TEST_F(EnemyContact, HitboxProjectilesHurtHerOnlyWhereTheCurrentFrameHasABox)
{
    Bitmap frames[2];
    TindleAnimation animation;
    animation.SetFrameCount(2);
    animation.SetFrame(0, &frames[0]);
    animation.SetFrame(1, &frames[1]);
    auto *enemy = new Enemy("Boxer");
    enemy->SetBoundingBoxSize(20, 20);
    enemy->SetPositionAutoCenter(200, 170, 0); // its own box is far from her
    enemy->SetDoNotDespawnOffScreen();
    enemy->SetLogicScript("unused.lua");
    world.Entities().Register(enemy->GetName(), enemy);
    enemy->SetUseBoundingBoxAsHitbox(false);
    EnemyHitbox &hitbox = enemy->Hitbox();
    hitbox.SetNumberOfHitboxes(1);
    hitbox.SetNumberOfAnimations(1);
    hitbox.SetFramesForAnimation(0, 2);
    hitbox.AllocateHitboxData();
    enemy->SetContactDamage(3);
    // Frame 0 reaches back over her (x -90 from the enemy's box); frame 1 has no box.
    const float toHer = 105.0f - enemy->Box().x;
    hitbox.SetHitboxData(0, 0, Facing::kRight, 0, toHer, 0.0f, 10.0f, 10.0f);
    EnemyAppearance &appearance = enemy->Appearance();
    appearance.AllocateSlots(1);
    appearance.SetSlot(0, &animation);
    appearance.SetAnimationIndex(0);
    appearance.SetFacing(Facing::kRight);

    const int32_t health = world.Pella().GetHealth();
    appearance.SetFrame(1);
    hitbox.UpdateFromAppearance(&appearance);
    world.Tick();
    EXPECT_EQ(world.Pella().GetHealth(), health) << "no box in this frame";
    appearance.SetFrame(0);
    hitbox.UpdateFromAppearance(&appearance);
    world.Tick();
    EXPECT_EQ(world.Pella().GetHealth(), health - 3) << "the frame's box carries the contact damage";
    EXPECT_EQ(GetPlayerLastHitID(), hitbox.HitboxProjectile(0)->GetID());
}
