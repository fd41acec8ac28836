// An enemy's hitboxes: the per-frame table built by the Hitbox_* calls with its
// projectiles, damage through them, and the boxes of a skeletal puppet - placed from
// its slots, mirrored, ignored until the puppet has been shown for enough ticks, blocking.
#include "EnemyTestSupport.h"
#include "resources/Bitmap.h"
#include "resources/PuppetFixture.h"
#include "resources/TindleAnimation.h"
#include "resources/TindlePuppet.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace
{
class EnemyHitboxes : public testing::Test
{
  protected:
    EnemyHitboxes() { enemy = world.AddEnemy(100, 100, 64, 32, 5); }

    std::string OnHitbox(const std::string &calls)
    {
        world.Activate(&enemy->Hitbox());
        return world.Run(calls);
    }

    EnemyWorld world;
    Enemy *enemy = nullptr;
};

// A two-slot, two-frame animation whose frames carry stored rectangles.
struct FramesWithRectangles
{
    FramesWithRectangles()
    {
        for (auto &frame : frames)
            frame = std::make_unique<Bitmap>();
        // Frame 0: one rectangle from (2, 3) to (12, 23); frame 1: none.
        frames[0]->AllocatePoints(1);
        frames[0]->SetPoint(0, 2 | 3 << 16, 12 | 23 << 16);
        animation.SetFrameCount(2);
        animation.SetFrame(0, frames[0].get());
        animation.SetFrame(1, frames[1].get());
    }
    std::unique_ptr<Bitmap> frames[2];
    TindleAnimation animation;
};

const char *kTable = "Hitbox_SetProperty('NumberOfHitboxes', 2)\n"
                     "Hitbox_SetProperty('NumberOfAnimations', 1)\n"
                     "Hitbox_SetProperty('NumberOfFramesPerAnimation', 0, 2)\n"
                     "Hitbox_SetProperty('AnimationSize', 64, 32)\n"
                     "Hitbox_AllocateHitboxData()\n";
} // namespace

TEST_F(EnemyHitboxes, TableIsBuiltMirroredAndMisuseIsRefusedWithItsMessage)
{
    ASSERT_EQ(OnHitbox(kTable), "");
    EnemyHitbox &h = enemy->Hitbox();
    ASSERT_EQ(h.HitboxCount(), 2);
    for (int32_t i = 0; i < 2; i++)
    {
        RootProjectile *p = h.HitboxProjectile(i);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetTargetFlags(), ProjectileTarget::kPlayer);
        EXPECT_TRUE(p->IsKeptOnScreenExit());
        EXPECT_TRUE(p->IsImmuneToInterception());
        EXPECT_EQ(p->GetOwnerID(), enemy->GetID());
        EXPECT_NE(
            world.Entities().FindByName(("PROJ|Hitbox" + std::to_string(i) + "|" + std::to_string(p->GetID())).c_str()),
            nullptr);
    }
    EXPECT_EQ(OnHitbox("Hitbox_SetProperty('Hitbox', 0, 0, 'Left', 0, 10, 4, 20, 8)\n"
                       "Hitbox_SetProperty('Hitbox', 0, 1, 'Right', 0, 1, 2, 3, 4)\n"
                       "Hitbox_SetProperty('Hitbox', 0, 1, 'Left', 0, 5, 6, 7, 8)\n"
                       "Hitbox_SetProperty('IgnoreMissingHitboxData')\n"
                       "Hitbox_CalculateMissingHitboxes()"),
              "");
    // Only "Left" given: "Right" is mirrored in the frame width (64 - 10 - 20); both given: untouched.
    const HitboxEntry *right = h.Entry(0, 0, 1, 0);
    ASSERT_TRUE(right && right->set);
    EXPECT_EQ(right->x, 34.0f);
    EXPECT_EQ(right->y, 4.0f);
    EXPECT_EQ(right->width, 20.0f);
    EXPECT_EQ(h.Entry(0, 1, 1, 0)->x, 1.0f);
    EXPECT_EQ(h.Entry(0, 1, 0, 0)->x, 5.0f);
    EXPECT_FALSE(h.Entry(0, 0, 0, 1)->set);

    struct Case
    {
        const char *call, *message;
    } cases[] = {
        {"Hitbox_SetProperty('Hitbox', 0, 0, 'left', 1, 0, 0, 1, 1)",
         "EnemyAppearance::TranslateStringDirectionFacing: Failed, invalid direction given: left\n"
         "EnemyHitbox::SetHitboxData error, direction facing not set.\n"},
        {"Hitbox_SetProperty('Hitbox', 1, 0, 'Left', 1, 0, 0, 1, 1)",
         "EnemyHitbox::SetHitboxData error, Animation index given out of bounds.\n"},
        {"Hitbox_SetProperty('Hitbox', 0, 2, 'Left', 1, 0, 0, 1, 1)",
         "EnemyHitbox:SetHitboxData error, frame index given is out of bounds.\n"},
        {"Hitbox_SetProperty('Hitbox', 0, 0, 'Left', 1, 0, 0, -1, 1)",
         "EnemyHitbox::SetHitboxData error, size given of hitbox were negative values.\n"},
        {"Hitbox_SetProperty('Hitbox', 0, 0, 'Left', 2, 0, 0, 1, 1)",
         "EnemyHitbox::SetHitboxData error, hitbox index 2 is outside the allocated hitbox data.\n"},
        {"Hitbox_SetProperty('AnimationSize', -1, 2)",
         "EnemyHitbox::SetAnimationSize error, width or height specified is a negative value.\n"},
        {"Hitbox_SetProperty('NumberOfAnimations', 0)",
         "EnemyHitbox::SetNumberOfAnimations error, number of Animations specified is less than 1.\n"},
        {"Hitbox_SetProperty('NumberOfFramesPerAnimation', 3, 1)",
         "EnemyHitbox::SetNumberOfFramesForAnimation error, Animation index specified is out of bounds. 3\n"},
        {"Hitbox_SetProperty('NumberOfFramesPerAnimation', 0, 0)",
         "EnemyHitbox::SetNumberOfFramesForAnimation error, number of frames specified is less than 1.\n"},
        {"Hitbox_SetProperty('NumberOfHitboxes', 100000)",
         "Hitbox_SetProperty:  Failed, NumberOfHitboxes of 100000 is above its limit of 64\n"},
        {"Hitbox_DeriveFromAnimation(0, 0)", "Hitbox_DeriveFromAnimation: Failed, invalid argument list\n"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.call);
        EXPECT_THAT(OnHitbox(c.call), testing::HasSubstr(c.message));
    }
    EXPECT_EQ(h.Entry(0, 0, 0, 1)->set, false) << "no refused call stored anything";
    EXPECT_EQ(h.HitboxCount(), 2);

    // The wrong active object, and the push of a hitbox projectile.
    world.Activate(enemy);
    EXPECT_THAT(world.Run("Hitbox_AllocateHitboxData()"),
                testing::HasSubstr("Warning, current active object is not EnemyHitbox type."));
    world.Activate(&h);
    world.Run("Hitbox_PushProjectile(1)");
    EXPECT_EQ(world.Library().GetActiveObject(), h.HitboxProjectile(1));
    world.Run("DL_PopActiveObject() Hitbox_PushProjectile(5)");
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    world.Run("DL_PopActiveObject()");

    // Clearing destroys the projectiles and forgets the table.
    RootProjectile *first = h.HitboxProjectile(0);
    OnHitbox("Hitbox_ClearHitboxes()");
    EXPECT_TRUE(first->GetDestruct());
    EXPECT_EQ(h.HitboxCount(), 0);
    EXPECT_EQ(h.Entry(0, 0, 0, 0), nullptr);
    EXPECT_THAT(OnHitbox("Hitbox_AllocateHitboxData()"),
                testing::HasSubstr("EnemyHitbox::CalculateHitboxes error, number of Animations was not set.\n"));
}

// The table's total is bounded, not only each count: every limit at once would
// allocate hundreds of megabytes on each spawn. Frames follow the animations' limit.
TEST_F(EnemyHitboxes, ATableAboveItsTotalIsRefusedNamingTheEnemyAndTheSizes)
{
    EnemyHitbox &h = enemy->Hitbox();
    const std::string frames = std::to_string(TindleAnimation::kMaxFrames);
    // 64 hitboxes x 2 facings x (1 + 1024) frames = 131,200 entries, just above the limit.
    const std::string script = "Hitbox_SetProperty('NumberOfHitboxes', 64)\n"
                               "Hitbox_SetProperty('NumberOfAnimations', 2)\n"
                               "Hitbox_SetProperty('NumberOfFramesPerAnimation', 0, 1)\n"
                               "Hitbox_SetProperty('NumberOfFramesPerAnimation', 1, 1024)\n"
                               "Hitbox_AllocateHitboxData()\n";
    EXPECT_EQ(OnHitbox(script),
              "EnemyHitbox::AllocateHitboxData error, Foe asks for 2 animations of 1025 frames in all with 64 "
              "hitboxes: 131200 entries, above the limit of 131072. No table allocated.\n");
    EXPECT_EQ(h.Entry(0, 0, 0, 0), nullptr);

    // One frame fewer fits; an animation of as many frames as an animation may have is a valid count.
    EXPECT_EQ(OnHitbox("Hitbox_SetProperty('NumberOfFramesPerAnimation', 1, 1023)\nHitbox_AllocateHitboxData()"), "");
    EXPECT_NE(h.Entry(1, 1022, 1, 63), nullptr);
    EXPECT_EQ(OnHitbox("Hitbox_SetProperty('NumberOfFramesPerAnimation', 1, " + frames + ")"), "");
    EXPECT_THAT(OnHitbox("Hitbox_SetProperty('NumberOfFramesPerAnimation', 1, " +
                         std::to_string(TindleAnimation::kMaxFrames + 1) + ")"),
                testing::HasSubstr("above its limit of " + frames));
}

// Whatever destroys an enemy - its death in the update pass or an owner that deletes
// it outright - its contact and hitbox projectiles do not stay behind in the list.
TEST_F(EnemyHitboxes, AnEnemyDeletedWithoutItsDestructHookTakesItsProjectilesAlong)
{
    ASSERT_EQ(OnHitbox(kTable), "");
    world.Activate(nullptr);
    RootProjectile *contact = enemy->ContactProjectile();
    RootProjectile *boxes[] = {enemy->Hitbox().HitboxProjectile(0), enemy->Hitbox().HitboxProjectile(1)};
    ASSERT_TRUE(contact && boxes[0] && boxes[1]);
    const int32_t contactID = contact->GetID();
    world.Entities().Detach(enemy);
    delete enemy;
    enemy = nullptr;
    EXPECT_TRUE(contact->GetDestruct());
    EXPECT_TRUE(boxes[0]->GetDestruct());
    EXPECT_TRUE(boxes[1]->GetDestruct());
    world.Entities().Update();
    EXPECT_EQ(world.Entities().FindByID(contactID), nullptr);
}

TEST_F(EnemyHitboxes, ShotsHurtThroughTheCurrentFramesBoxesOnly)
{
    FramesWithRectangles walk;
    enemy->Appearance().AllocateSlots(1);
    enemy->Appearance().SetSlot(0, &walk.animation);
    enemy->SetUseBoundingBoxAsHitbox(false);
    enemy->SetContactDamage(3);
    ASSERT_EQ(OnHitbox(kTable), "");
    ASSERT_EQ(OnHitbox("Hitbox_DeriveFromAnimation(0, 0, 1)"), "");
    const HitboxEntry *derived = enemy->Hitbox().Entry(0, 0, 1, 0);
    ASSERT_TRUE(derived && derived->set);
    EXPECT_EQ((std::vector<float>{derived->x, derived->y, derived->width, derived->height}),
              (std::vector<float>{2, 3, 10, 20}));
    EXPECT_FALSE(enemy->Hitbox().Entry(0, 1, 1, 0)->set);
    enemy->Appearance().SetAnimationIndex(0);
    enemy->Appearance().SetFacing(Facing::kRight);

    // Frame 0: the box sits at the enemy's corner plus (2, 3).
    const HitboxRect &box = enemy->Box();
    RootProjectile *shot = world.AddShot(box.x + 5, box.y + 5, box.x + 6, box.y + 6, 2);
    enemy->Update();
    RootProjectile *carrier = enemy->Hitbox().HitboxProjectile(0);
    EXPECT_EQ(carrier->Box().left, box.x + 2);
    EXPECT_EQ(carrier->Box().top, box.y + 3);
    EXPECT_EQ(carrier->GetDamage(), 3) << "the hitbox projectiles carry the contact damage";
    EXPECT_EQ(enemy->GetHealth(), 2) << "class 2 deals 3";
    EXPECT_TRUE(shot->GetDestruct());
    EXPECT_EQ(enemy->Hitbox().HitboxProjectile(1)->Box().left, -1000.0f) << "an unset box is parked far away";

    // Frame 1 has no rectangle: the same shot place deals nothing there.
    RootProjectile *second = world.AddShot(box.x + 5, box.y + 5, box.x + 6, box.y + 6, 2);
    enemy->Appearance().SetFrame(1);
    enemy->Hitbox().EvaluateDamage(enemy->GetHealth());
    EXPECT_EQ(enemy->Hitbox().GetDamageThisTick(), 0);
    EXPECT_FALSE(second->GetDestruct());
    EXPECT_EQ(carrier->Box().left, -1000.0f);
}

namespace
{
// Puppet presets read their files from Data/Graphics under the working directory:
// the hand-written puppet stands in for both.
class PuppetEnemy : public EnemyHitboxes
{
  protected:
    PuppetEnemy() : mSavedDir(std::filesystem::current_path())
    {
        TindlePuppet::SetPageLoader([](const char *) { return std::make_unique<Bitmap>(); });
        mRoot = std::filesystem::temp_directory_path() / ("zx_puppet_enemy_" + std::to_string(getpid()));
        for (const auto &[dir, stem] : {std::pair{"Goblin", "goblins"}, std::pair{"DragonTank", "skeleton"}})
        {
            std::filesystem::create_directories(mRoot / "Data/Graphics" / dir);
            std::ofstream(mRoot / "Data/Graphics" / dir / (std::string(stem) + ".atlas")) << kHandAtlas;
            std::ofstream(mRoot / "Data/Graphics" / dir / (std::string(stem) + ".json")) << kHandSkeleton;
        }
        std::filesystem::current_path(mRoot);
    }
    ~PuppetEnemy() override
    {
        std::filesystem::current_path(mSavedDir);
        std::error_code ignored;
        std::filesystem::remove_all(mRoot, ignored);
        TindlePuppet::SetPageLoader(nullptr);
    }
    std::string Boot(const char *preset)
    {
        world.Activate(enemy);
        const std::string log = world.Run(std::string("Enemy_Appearance_SetProperty('PuppetMode', '") + preset +
                                          "') Enemy_Appearance_SetProperty('PuppetAnim', 'wave')");
        enemy->SetUsePuppetHitboxes(true);
        // The tick that created it ends: the next frame would show it.
        enemy->EndTick();
        return log;
    }
    // One tick of the enemy, to its end: the frame after it would show the puppet.
    void Frame()
    {
        enemy->Update();
        enemy->EndTick();
    }

  private:
    std::filesystem::path mSavedDir, mRoot;
};
} // namespace

TEST_F(PuppetEnemy, SlotsBecomeBoxesThatTakeShotsOnlyOnceThePuppetWasShownEnough)
{
    EXPECT_THAT(Boot("Goblin"), testing::HasSubstr("Using preset: Golbin\n"));
    ASSERT_TRUE(enemy->Appearance().GetPuppet() && enemy->Appearance().GetPuppet()->IsBooted());
    enemy->Appearance().SetFacing(Facing::kRight);
    const HitboxRect &box = enemy->Box();
    // Slot 0's region spans x 4..8, y 28..32 in puppet space (y up).
    RootProjectile *shot = world.AddShot(box.left + 5.5f, box.top - 30.5f, box.left + 6.5f, box.top - 29.5f, 2);
    for (int frame = 1; frame <= 7; frame++)
    {
        Frame();
        EXPECT_EQ(enemy->GetHealth(), 5) << "frame " << frame;
    }
    const std::vector<PuppetBox> &boxes = enemy->Hitbox().PuppetBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    const float wantX[4] = {8, 8, 4, 4}, wantY[4] = {32, 28, 28, 32};
    for (int c = 0; c < 4; c++)
    {
        EXPECT_NEAR(boxes[0].xs[c], box.left + wantX[c], 1e-3f);
        EXPECT_NEAR(boxes[0].ys[c], box.top - wantY[c], 1e-3f);
    }
    Frame();
    EXPECT_EQ(enemy->GetHealth(), 2) << "the eighth tick shown makes the boxes count";
    EXPECT_TRUE(shot->GetDestruct());

    // The queries scripts use: the centre and bone rotation of a slot.
    world.Activate(enemy);
    EXPECT_EQ(world.Run("x, y = Enemy_Appearance_GetProperty('PositionOf', 0) "
                        "r = Enemy_Appearance_GetProperty('RotationOf', 1)"),
              "");
    EXPECT_EQ(world.Eval("x .. ',' .. y .. ',' .. r"), "6,30,180");
    EXPECT_EQ(world.Eval("table.concat({Enemy_Appearance_GetProperty('PositionOf', 2)}, ',')"), "0,0");

    // Turned left, the goblin is drawn mirrored, and its boxes turn with it.
    enemy->Appearance().SetFacing(Facing::kLeft);
    Frame();
    for (int c = 0; c < 4; c++)
        EXPECT_NEAR(boxes[0].xs[c], box.left - wantX[c == 1 ? 3 : c == 3 ? 1 : c], 1e-3f);
}

TEST_F(PuppetEnemy, ShotsLandOnTheSameTickHoweverManyFramesAreDrawn)
{
    // A loaded machine draws no frame after some ticks; the hitboxes must not care.
    for (int framesPerTick : {0, 1, 3})
    {
        enemy = world.AddEnemy(100, 100, 64, 32, 5); // each row's own, where the view sees it
        Boot("Goblin");
        enemy->Appearance().SetFacing(Facing::kRight);
        const HitboxRect &box = enemy->Box();
        RootProjectile *shot = world.AddShot(box.left + 5.5f, box.top - 30.5f, box.left + 6.5f, box.top - 29.5f, 2);
        int landed = 0;
        for (int tick = 1; tick <= 12 && landed == 0; tick++)
        {
            for (int frame = 0; frame < framesPerTick; frame++)
                enemy->Appearance().GetPuppet()->CountRender();
            Frame();
            if (enemy->GetHealth() < 5)
                landed = tick;
        }
        EXPECT_EQ(landed, 8) << framesPerTick << " frames drawn a tick";
        EXPECT_TRUE(shot->GetDestruct()) << framesPerTick << " frames drawn a tick";
    }
}

TEST_F(PuppetEnemy, MirroredDragonBoxesAndABlockingSlot)
{
    EXPECT_THAT(Boot("DragonTank"), testing::HasSubstr("Using preset: Dragon Tank\n"));
    world.Activate(enemy);
    world.Run("Enemy_Appearance_SetProperty('PuppetHitboxBlocksBuster', 0, true)");
    enemy->Appearance().SetFacing(Facing::kLeft);
    const HitboxRect &box = enemy->Box();
    // Mirrored: x = left - corner x, corners in the reversed order.
    const float xs[4] = {8, 4, 4, 8}, ys[4] = {32, 32, 28, 28};
    RootProjectile *blocked = world.AddShot(box.left - 6.5f, box.top - 30.5f, box.left - 5.5f, box.top - 29.5f, 2);
    const std::string script = world.WriteScript("Reflect.lua", "Proj_SetProperty('IsReflecting', true)");
    blocked->SetBlockScript(script.c_str());
    for (int frame = 1; frame <= 8; frame++)
        Frame();
    const PuppetBox &mirrored = enemy->Hitbox().PuppetBoxes()[0];
    for (int c = 0; c < 4; c++)
    {
        EXPECT_NEAR(mirrored.xs[c], box.left - xs[c], 1e-3f);
        EXPECT_NEAR(mirrored.ys[c], box.top - ys[c], 1e-3f);
    }
    EXPECT_TRUE(enemy->Hitbox().PuppetBoxBlocks(0));
    EXPECT_TRUE(blocked->IsReflecting()) << "the block script ran";
    EXPECT_FALSE(blocked->GetDestruct());
    EXPECT_EQ(enemy->GetHealth(), 5) << "a shot the block turned away deals nothing";

    // The contact projectile answers for the puppet: a box over the blocking slot
    // is hit there and stops the heroine's shots; one over the other slot does not block.
    RootProjectile *contact = enemy->ContactProjectile();
    ASSERT_TRUE(contact);
    HitboxRect over{};
    over.left = box.left - 6.5f, over.right = box.left - 5.5f, over.top = box.top - 30.5f,
    over.bottom = box.top - 29.5f;
    EXPECT_TRUE(contact->IsHittingBox(over));
    EXPECT_TRUE(contact->IsBlockingBuster());
    over.left = box.left - 10.5f, over.right = box.left - 9.5f, over.top = box.top - 35.5f,
    over.bottom = box.top - 34.5f; // inside the head only
    EXPECT_TRUE(contact->IsHittingBox(over));
    EXPECT_FALSE(contact->IsBlockingBuster());
    over.left = box.left + 100, over.right = box.left + 101;
    EXPECT_FALSE(contact->IsHittingBox(over));
}
