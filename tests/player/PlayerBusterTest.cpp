// The buster: small shots on a press, medium and full ones on the release of a
// charge, at most three in flight, and the sparks of the charge.
#include "PlayerWorld.h"
#include "entities/RootProjectile.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"

#include <cmath>

namespace
{
// The heroine's shots alive, oldest first.
std::vector<RootProjectile *> Shots(PlayerWorld &world)
{
    // Each entity is checked by index; anything that is not a RootProjectile fails the
    // dynamic_cast and is skipped, and so is a projectile whose IsBusterShot is false. Callers
    // take back() as the newest shot and front() as the oldest.
    std::vector<RootProjectile *> shots;
    EntityManager &entities = world.Entities();
    for (int32_t i = 0; i < entities.GetEntityCount(); i++)
        if (auto *shot = dynamic_cast<RootProjectile *>(entities.GetEntityAt(i)); shot && shot->IsBusterShot())
            shots.push_back(shot);
    return shots;
}

class Buster : public testing::Test
{
  protected:
    explicit Buster(std::vector<std::string> art = FlatLevel()) : world(art)
    {
        // The shot cooldown is set through a free function rather than through the world, so it is
        // zeroed before any tick. Otherwise a cooldown left by an earlier charged shot could
        // silence the first shot here.
        SetSharedShotCooldown(0);
        world.Stand(100, 200);
        Pella().SetHealth(Pella().GetMaxHealth());
        world.Tick(5); // her copy of the controls, and she settles idle on the ground
        // Sounds from setting up are dropped, so CountOf and TicksOf see only what each test
        // triggers.
        world.ClearSounds();
    }

    PlayerPony &Pella() { return world.Pella(); }
    // Counts by the "PellaShot" projectile name, while Shots filters on IsBusterShot; both are
    // expected to see the same shots.
    int32_t ShotCount() { return world.Entities().CountProjectiles("PellaShot"); }

    // Holds "Shoot" for the press tick and then ticks more ticks, and lets go.
    void Charge(int32_t ticks)
    {
        // The counter does not count the press tick. Charge(30) ticks 31 times and leaves
        // chargeCounter at 30. The release is only queued here, so callers must tick once more to
        // see the released shot.
        world.Hold("Shoot");
        world.Tick(1 + ticks);
        world.Release("Shoot");
    }

    PlayerWorld world;
};
} // namespace

TEST_F(Buster, FourQuickTapsGiveThreeShots)
{
    for (int i = 0; i < 4; i++)
    {
        world.Tap("Shoot");
        world.Tick(2);
    }
    // Four taps give three shots because the fourth tap finds three shots in flight. It fires
    // nothing and plays no sound, so the sound count is also three.
    EXPECT_EQ(ShotCount(), 3);
    EXPECT_EQ(world.CountOf("Rank1BusterShot"), 3);
    for (RootProjectile *shot : Shots(world))
    {
        // Small shots deal 0 damage; ShotSpawn relies on the same 0 through Kind::Small.
        EXPECT_EQ(shot->GetDamage(), 0);
        EXPECT_FALSE(shot->IsPiercing());
        EXPECT_EQ(shot->GetTargetFlags(), ProjectileTarget::kEnemies);
        EXPECT_EQ(shot->GetSpeedX(), 9.0f);
    }
}

TEST_F(Buster, ASmallShotLeavesTheMuzzleOfHerStandingPose)
{
    // The box is read before the firing tick; that tick spawns the shot at the muzzle and then
    // moves it once by its speed.
    const HitboxRect box = Pella().Box();
    world.Tap("Shoot");
    world.Tick();
    ASSERT_EQ(Shots(world).size(), 1u);
    const RootProjectile &shot = *Shots(world).front();
    // Standing: muzzle (10 + 10, 5 + 5); it has flown one tick already.
    EXPECT_EQ(shot.Box().x - shot.GetSpeedX(), box.left + 15 + 20);
    EXPECT_EQ(shot.Box().y, box.top + 8 + 10);
    EXPECT_EQ(shot.Box().right - shot.Box().left, 12.0f);
    EXPECT_EQ(shot.Box().bottom - shot.Box().top, 9.0f);
    // The shoot timer reads 0 on the firing tick and 1 on the tick after.
    EXPECT_EQ(Pella().Timers().shoot, 0) << "the shoot timer starts at the shot";
    world.Tick();
    EXPECT_EQ(Pella().Timers().shoot, 1);
    EXPECT_STREQ(shot.GetEventScript(ProjectileEvent::Blocked), "Data/Scripts/Enemies/Buster/Rank1Blocked.lua");
    EXPECT_STREQ(shot.GetEventScript(ProjectileEvent::Impact), "Data/Scripts/Enemies/Buster/Rank1Impact.lua");
}

namespace
{
struct ChargeCase
{
    const char *name;
    int32_t heldTicks;
    int32_t releaseShots; // shots the release adds
    int32_t damage;       // of the released shot
    float width, height;  // its box
    bool chargingSoundPlayed;
};

// Rows sit on the thresholds. 29 releases nothing, 30 gives the first medium shot and 79 the last,
// and 80 gives the full shot with damage 2 and a 48 by 48 box. The box of Held29 is never read,
// because that row returns before the shot checks.
const ChargeCase kCharges[] = {
    {"Held29", 29, 0, 0, 0, 0, false},
    {"Held30", 30, 1, 1, 56, 24, true},
    {"Held79", 79, 1, 1, 56, 24, true},
    {"Held80", 80, 1, 2, 48, 48, true},
};

class BusterCharge : public Buster, public testing::WithParamInterface<ChargeCase>
{
};
} // namespace

TEST_P(BusterCharge, TheReleaseFiresWhatTheChargeReached)
{
    const ChargeCase &c = GetParam();
    Charge(c.heldTicks);
    // Whatever the length of the hold, the press itself has already fired one small shot.
    EXPECT_EQ(world.CountOf("Rank1BusterShot"), 1) << "the press fires a small shot";
    EXPECT_EQ(Pella().Buster().chargeCounter, c.heldTicks);
    // The charging sound plays only once the counter reaches 30, so Held29 never hears it.
    EXPECT_EQ(world.CountOf("BusterCharging") == 1, c.chargingSoundPlayed);
    // Taken before the release tick, so the difference counts only what the release adds.
    const size_t before = Shots(world).size();
    world.Tick();
    EXPECT_EQ(Shots(world).size(), before + c.releaseShots);
    // Every row, Held29 included, ends with the counter back at -1 and charging cleared after the
    // release tick.
    EXPECT_EQ(Pella().Buster().chargeCounter, -1);
    EXPECT_FALSE(Pella().Buster().charging);
    EXPECT_EQ(world.TicksOf("BusterCharging", true).size(), 1u) << "the release stops the charging sound";
    // The release sound count equals releaseShots, so a hold of 29 plays neither Rank2 nor Rank3.
    EXPECT_EQ(world.CountOf("Rank2BusterShot") + world.CountOf("Rank3BusterShot"), c.releaseShots);
    if (c.releaseShots == 0)
        return;
    const RootProjectile &shot = *Shots(world).back();
    EXPECT_EQ(shot.GetDamage(), c.damage);
    EXPECT_TRUE(shot.IsPiercing());
    EXPECT_EQ(shot.Box().right - shot.Box().left, c.width);
    EXPECT_EQ(shot.Box().bottom - shot.Box().top, c.height);
    // She faces right here, so the charged shot is not mirrored.
    EXPECT_EQ(shot.GetFlip(), 0);
    // A charged shot sets the shared cooldown to 15 ticks.
    EXPECT_EQ(GetSharedShotCooldown(), 15);
    // Damage 1 goes with the Rank2 sound and damage 2 with Rank3.
    EXPECT_EQ(world.CountOf(c.damage == 1 ? "Rank2BusterShot" : "Rank3BusterShot"), 1);
}

// The name generator makes each row appear as Table/BusterCharge.HeldNN.
INSTANTIATE_TEST_SUITE_P(Table, BusterCharge, testing::ValuesIn(kCharges),
                         [](const testing::TestParamInfo<ChargeCase> &info) { return std::string(info.param.name); });

TEST_F(Buster, AChargedShotToTheLeftIsMirroredAndFliesLeft)
{
    // One tick of Left turns her; the following ticks let her stop and settle before the charge.
    world.Hold("Left");
    world.Tick();
    world.Release("Left");
    world.Tick(3);
    ASSERT_TRUE(Pella().IsFacingLeft());
    Charge(80);
    world.Tick();
    const RootProjectile &shot = *Shots(world).back();
    EXPECT_EQ(shot.GetDamage(), 2);
    // A full shot to the left has its speed negated and its flip set to 1.
    EXPECT_EQ(shot.GetSpeedX(), -9.0f);
    EXPECT_EQ(shot.GetFlip(), 1);
}

TEST_F(Buster, ASmallShotRightAfterAChargedOneIsSilent)
{
    Charge(30);
    world.Tick(); // the medium shot
    world.Tap("Shoot");
    world.Tick(2);
    // The three shots are the press's small one, the medium one from the release, and the new
    // tap's small one. The tap still fires during the 15-tick cooldown, but it plays no sound.
    EXPECT_EQ(ShotCount(), 3);
    EXPECT_EQ(world.CountOf("Rank1BusterShot"), 1) << "only the press before the charge was heard";

    world.Tick(60); // the cooldown is over and the shots have left the screen
    ASSERT_EQ(ShotCount(), 0);
    world.Tap("Shoot");
    world.Tick();
    // After the cooldown a tap is heard again, for a total of two Rank1 sounds.
    EXPECT_EQ(world.CountOf("Rank1BusterShot"), 2);
}

TEST_F(Buster, AReleaseDuringALockFiresOnTheFirstUnlockedGroundTick)
{
    // The queued release lands on the first of the locked ticks. The lock hides it, so nothing
    // fires until she is free on the ground.
    Charge(40);
    Pella().AddControlLock("Cutscene");
    world.Tick(3); // released while locked
    EXPECT_EQ(world.CountOf("Rank2BusterShot"), 0);
    Pella().RemoveControlLock("Cutscene");
    world.Tick();
    EXPECT_EQ(world.CountOf("Rank2BusterShot"), 1);
    ASSERT_FALSE(Shots(world).empty());
    // A 40-tick hold gives a counter of 40, between 30 and 79, so the late release still fires a
    // medium shot with damage 1.
    EXPECT_EQ(Shots(world).back()->GetDamage(), 1);
    EXPECT_EQ(Pella().Buster().chargeCounter, -1);
}

namespace
{
class BusterInTheAir : public Buster
{
  protected:
    // A 640 by 1400 level with a wall from x 0 to 50 and a floor at 1390, so a drop from y 0 falls
    // for many ticks.
    BusterInTheAir() : Buster(LevelArt(640, 1400).Fill(0, 0, 50, 1400).Floor(1390).Rows()) {}
};
} // namespace

TEST_F(BusterInTheAir, AReleaseDuringALockIsLostInTheAir)
{
    // She is placed near the top of the shaft, so the whole charge and lock happen while she is
    // falling.
    world.Place(300, 0);
    world.Tick();
    Charge(40);
    Pella().AddControlLock("Cutscene");
    world.Tick(3);
    Pella().RemoveControlLock("Cutscene");
    world.Tick();
    ASSERT_FALSE(Pella().Contacts().onGround);
    EXPECT_EQ(Pella().Buster().chargeCounter, -1) << "the charge ends at the first free air tick";
    EXPECT_FALSE(Pella().Buster().charging);
    // Exactly one stop of the charging sound is recorded, on the current tick, which is her first
    // free tick in the air.
    EXPECT_EQ(world.TicksOf("BusterCharging", true), std::vector<int32_t>{world.TickCount()});
    // Nor does it come back when she lands.
    for (int32_t tick = 0; tick < 400 && !Pella().Contacts().onGround; tick++)
        world.Tick();
    // The loop above ends when she lands or after 400 ticks; this check catches the cap.
    ASSERT_TRUE(Pella().Contacts().onGround);
    world.Tick(5);
    EXPECT_EQ(world.CountOf("Rank1BusterShot"), 1) << "the press's small shot";
    EXPECT_EQ(world.CountOf("Rank2BusterShot"), 0);
}

TEST_F(BusterInTheAir, AReleaseInTheAirFiresTheCharge)
{
    world.Place(300, 0);
    world.Tick();
    // Unlike a release during a lock, a plain release in the air fires the charge: 30 gives a
    // medium shot.
    Charge(30);
    world.Tick();
    ASSERT_FALSE(Pella().Contacts().onGround);
    EXPECT_EQ(world.CountOf("Rank2BusterShot"), 1);
    ASSERT_FALSE(Shots(world).empty());
    EXPECT_EQ(Shots(world).back()->GetDamage(), 1);
}

TEST_F(BusterInTheAir, SlidingDownAWallSheShootsAwayFromIt)
{
    // At x 50 her left edge meets the wall, which ends at 50, and holding Left presses her into
    // it.
    world.Place(50, 100); // against the wall on her left
    world.Hold("Left");
    world.Tick(8);
    ASSERT_TRUE(Pella().Flags().wallSliding);
    ASSERT_TRUE(Pella().Flags().falling);
    ASSERT_TRUE(Pella().IsFacingLeft());
    const HitboxRect box = Pella().Box();
    world.Tap("Shoot");
    world.Tick();
    ASSERT_EQ(Shots(world).size(), 1u);
    const RootProjectile &shot = *Shots(world).front();
    // She faces the wall, yet the shot flies away from it at +9.
    EXPECT_EQ(shot.GetSpeedX(), 9.0f);
    // Wall slide: muzzle (20 + 10, 8 + 5), from the box of the firing tick.
    EXPECT_EQ(shot.Box().x - shot.GetSpeedX(), std::trunc(box.left) + 15 + 30);
}

TEST_F(Buster, OnALadderSheTurnsToTheHeldSideToShootButNotJustAfterGrabbing)
{
    // The ladder spans x 100 to 120, over the spot where she stands. One tick of Up grabs it.
    world.AddLadder(100, 60, 120, 200);
    world.Hold("Up");
    world.Tick();
    world.Release("Up");
    ASSERT_TRUE(Pella().Flags().onLadder);
    world.Tap("Shoot");
    world.Tick(2);
    // A tap right after grabbing does not shoot.
    EXPECT_EQ(ShotCount(), 0) << "just grabbed: a press only charges";

    world.Tick(12);
    world.Hold("Left");
    // Holding Left in the same tick as the press turns her left before the shot, so it flies at
    // -9.
    world.Tap("Shoot");
    world.Tick();
    world.Release("Left");
    ASSERT_EQ(ShotCount(), 1);
    EXPECT_TRUE(Pella().IsFacingLeft());
    EXPECT_EQ(Shots(world).front()->GetSpeedX(), -9.0f);
    EXPECT_EQ(Pella().Timers().climbCounter, 28);
}

TEST_F(Buster, SparksGatherOnlyWhileTheChargeIsAtLeastThirty)
{
    auto busy = [&]
    {
        // An age of -1 marks an unused spark slot; live sparks must never pass age 32.
        int32_t count = 0;
        for (const ChargeSpark &spark : Pella().Buster().sparks)
            if (spark.age != -1)
            {
                EXPECT_LE(spark.age, 32);
                count++;
            }
        return count;
    };
    world.Hold("Shoot");
    world.Tick(30);
    // 30 held ticks leave the counter at 29, below the 30 at which sparks start.
    EXPECT_EQ(busy(), 0);
    world.Tick(40); // counter 69: a spark every fifth tick, each lives 32 ticks
    // Live sparks have ages 0, 5, and so on up to 30 within their 32 ticks, which gives seven.
    EXPECT_EQ(busy(), 7);
    world.Tick(30); // counter 99: the newest ones simmer
    int32_t full = 0;
    for (const ChargeSpark &spark : Pella().Buster().sparks)
        full += spark.age != -1 && spark.full;
    // Past a counter of 80 new sparks are full, and about four were spawned between 80 and 99.
    EXPECT_GE(full, 3);
    world.Release("Shoot");
    world.Tick();
    // The tick of the release frees every spark slot.
    EXPECT_EQ(busy(), 0);
}

namespace
{
// The animations the shots and sparks look up, in a library installed for the
// scope; each frame is a bare bitmap that is never drawn.
class BusterWithArt : public Buster
{
  protected:
    // The global library pointer is saved before it is replaced and restored in the destructor, so
    // later tests see the library they had before.
    BusterWithArt() : mSaved(Global().rDataLibrary)
    {
        Global().rDataLibrary = &mLibrary;
        mLibrary.AddPath("Root/Animations/Projectiles/All/");
        mLibrary.AddPath("Root/Animations/Pella/BusterCharge/");
        // Three projectile animations of three frames each, and below them twelve spark animations
        // of eleven frames each.
        for (const char *name : {"Lemon", "BusterMediumCycle", "BusterFullCycle"})
            Add((std::string("Root/Animations/Projectiles/All/") + name).c_str(), 3);
        for (const char *name : {"ChargeA", "ChargeB", "ChargeC", "ChargeD", "ChargeE", "ChargeF", "SimmerA", "SimmerB",
                                 "SimmerC", "SimmerD", "SimmerE", "SimmerF"})
            Add((std::string("Root/Animations/Pella/BusterCharge/") + name).c_str(), 11);
    }
    ~BusterWithArt() override { Global().rDataLibrary = mSaved; }

    // The Bitmaps stay owned by mFrames, so every registered animation points into frames that
    // live as long as the fixture.
    TindleAnimation *Add(const char *path, int32_t frames)
    {
        auto *animation = new TindleAnimation();
        animation->SetFrameCount(frames);
        for (int32_t i = 0; i < frames; i++)
        {
            mFrames.push_back(std::make_unique<Bitmap>());
            animation->SetFrame(i, mFrames.back().get());
        }
        mLibrary.RegisterObject(path, animation);
        return animation;
    }
    Bitmap *FrameOf(const char *path, int32_t index)
    {
        // The static_cast holds only for paths registered through Add, which always registers a
        // TindleAnimation.
        return static_cast<TindleAnimation *>(mLibrary.GetObject(path))->GetFrame(index);
    }

    std::vector<std::unique_ptr<Bitmap>> mFrames;
    DataLibrary mLibrary;
    DataLibrary *mSaved;
};
} // namespace

TEST_F(BusterWithArt, ShotsDrawTheirAnimationsAndChargedOnesWaitForTheSpawnEffect)
{
    world.Tap("Shoot");
    world.Tick();
    float x = 0, y = 0;
    RootProjectile *small = Shots(world).back();
    EXPECT_EQ(small->ChooseFrame(x, y), FrameOf("Root/Animations/Projectiles/All/Lemon", 0));
    // The small shot draws at a fixed offset of (-82, -76) from its position.
    EXPECT_EQ(std::vector<float>({x, y}), std::vector<float>({-82, -76}));
    // The small shot must be gone before the loop below, whose ASSERT demands no shots in flight.
    world.Tick(60); // gone off the screen

    struct Case
    {
        int32_t held;
        int32_t damage;
        int32_t delay; // ticks of age that show nothing
        const char *cycle;
        float offsetX, offsetY;
    };
    // The medium shot shows nothing for ages 1 to 3 and the full shot for ages 1 to 5. Each then
    // draws frame 0 of its cycle, and frame 1 a tick later.
    const Case cases[] = {
        {30, 1, 4, "Root/Animations/Projectiles/All/BusterMediumCycle", -42, -70},
        {80, 2, 6, "Root/Animations/Projectiles/All/BusterFullCycle", -56, -45},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.cycle);
        ASSERT_EQ(ShotCount(), 0);
        Charge(c.held);
        world.Tick(); // fired and flown once: age 1
        RootProjectile *charged = Shots(world).back();
        ASSERT_EQ(charged->GetDamage(), c.damage);
        // Starts at age 1 because the release tick has already aged the shot once.
        for (int32_t age = 1; age < c.delay; age++)
        {
            EXPECT_EQ(charged->GetAge(), age);
            EXPECT_EQ(charged->ChooseFrame(x, y), nullptr) << "age " << age;
            world.Tick();
        }
        EXPECT_EQ(charged->ChooseFrame(x, y), FrameOf(c.cycle, 0));
        EXPECT_EQ(std::vector<float>({x, y}), std::vector<float>({c.offsetX, c.offsetY}));
        world.Tick();
        EXPECT_EQ(charged->ChooseFrame(x, y), FrameOf(c.cycle, 1));
        // This lets the charged shot leave the screen and outlasts the 15-tick cooldown before the
        // next case.
        world.Tick(60);
    }
}

TEST_F(BusterWithArt, SparksTakeAChargeAnimationThenASimmerOne)
{
    world.Hold("Shoot");
    // 36 held ticks give a counter of 35, past the 30 at which sparks begin, and that is enough
    // for exactly one spark.
    world.Tick(36); // counter 35: one spark
    const ChargeSpark *spark = nullptr;
    for (const ChargeSpark &s : Pella().Buster().sparks)
        if (s.age != -1)
            spark = &s;
    ASSERT_NE(spark, nullptr);
    ASSERT_NE(spark->rAnimation, nullptr);
    EXPECT_FALSE(spark->full);
    // The counter is now 85, past 80, and exactly one spark has taken a simmer animation.
    world.Tick(50); // counter 85
    int32_t simmering = 0;
    for (const ChargeSpark &s : Pella().Buster().sparks)
        simmering += s.age != -1 && s.full && s.rAnimation != nullptr;
    EXPECT_EQ(simmering, 1);
}

// --- Where shots appear ----------------------------------------------------------

namespace
{
// The enumerators are ordered so that their integer values 0, 1 and 2 equal each kind's damage,
// which the spawn test compares directly.
enum class Kind
{
    Small,
    Medium,
    Full
};

// One pose to fire from: how to get there, the muzzle offset it gives (before the
// +10, +5 every shot adds) and the way the shot flies.
struct Pose
{
    const char *name;
    bool facingLeft;
    int32_t ox, oy;
    // Kept apart from facingLeft because on a wall slide she faces the wall and the shot flies
    // away from it.
    bool fliesRight;
};

const Pose kPoses[] = {
    {"Standing", false, 10, 5, true},
    {"StandingLeft", true, 10, 5, false},
    {"Running", false, 19, 6, true},
    {"RunningLeft", true, 19, 6, false},
    {"Rising", false, 10, -2, true},
    {"RisingLeft", true, 10, -2, false},
    {"WallSlideLeftWall", true, 20, 8, true},
    {"WallSlideRightWall", false, 20, 8, false},
    {"Ladder", false, 6, 2, true},
    {"LadderLeft", true, 10, 2, false},
};

// Ticks "Shoot" is held before the release: a counter of 39 (medium) or 89 (full).
int32_t HeldTicks(Kind kind)
{
    // One held tick is the uncounted press tick. 40 gives a counter of 39, within 30 to 79, and 90
    // gives 89, which is 80 or more.
    return kind == Kind::Medium ? 40 : 90;
}

bool IsPose(const Pose &pose, const char *prefix)
{
    // rfind with position 0 is a prefix test, so "Standing" also matches "StandingLeft".
    return std::string(pose.name).rfind(prefix, 0) == 0;
}

std::vector<std::string> PoseLevel(const Pose &pose)
{
    // A tall shaft between two walls, both inside the camera's 480 pixels: shots
    // outside its view are gone at once.
    if (IsPose(pose, "WallSlide"))
        return LevelArt(640, 1400).Fill(0, 0, 50, 1400).Fill(460, 0, 640, 1400).Floor(1390).Rows();
    // Every pose except the wall slides uses the flat level.
    return FlatLevel();
}

// Brings her into the pose. For a charged shot "Shoot" has been held long enough
// and the next tick's release fires; for a small one the next tick's press does.
void EnterPose(PlayerWorld &world, const Pose &pose, Kind kind)
{
    // A small shot needs no hold; its press comes from the caller on the firing tick.
    const int32_t held = kind == Kind::Small ? 0 : HeldTicks(kind);
    const char *side = pose.facingLeft ? "Left" : "Right";
    // Only the left-facing poses get input here: one tick of Left turns her, then four ticks let
    // her settle.
    auto face = [&]
    {
        if (pose.facingLeft)
        {
            world.Tap("Left");
            world.Tick();
        }
        world.Tick(4);
    };
    if (IsPose(pose, "Standing"))
    {
        world.Stand(200, 200);
        world.Tick(5);
        face();
        if (held)
            world.Hold("Shoot");
        world.Tick(held);
    }
    else if (IsPose(pose, "Running"))
    {
        // Each run starts at the side opposite its direction, which leaves room to run.
        world.Stand(pose.facingLeft ? 440.0f : 20.0f, 200);
        world.Tick(5);
        world.Hold(side);
        if (held)
            world.Hold("Shoot");
        // At least eight ticks pass even for a small shot, so she is running when she fires.
        world.Tick(std::max(held, 8));
        ASSERT_FALSE(world.Pella().Flags().idle);
        ASSERT_EQ(world.Pella().Timers().step, -1);
    }
    else if (IsPose(pose, "Rising"))
    {
        world.Stand(200, 200);
        world.Tick(5);
        face();
        if (held)
            world.Hold("Shoot");
        world.Tick(held);
        // The jump is pressed after the charge has built up, so on the firing tick she is one tick
        // into the rise.
        world.Hold("Jump");
        world.Tick();
        ASSERT_TRUE(world.Pella().Flags().jumping);
    }
    else if (IsPose(pose, "WallSlide"))
    {
        // Her box is 19 wide, so at 441 her right edge is at 460, flush with the right wall. At 50
        // her left edge touches the left wall.
        world.Place(pose.facingLeft ? 50.0f : 441.0f, 0);
        world.Hold(side);
        if (held)
            world.Hold("Shoot");
        // At least ten ticks pass so the slide can begin even without a charge.
        world.Tick(std::max(held, 10));
        ASSERT_TRUE(world.Pella().Flags().wallSliding);
    }
    else // ladder
    {
        world.AddLadder(100, 60, 120, 200);
        world.Stand(100, 200);
        world.Tick(5);
        world.Hold("Up");
        world.Tick();
        world.Release("Up");
        ASSERT_TRUE(world.Pella().Flags().onLadder);
        // Waiting 12 ticks gets her past the just-grabbed window, during which a press only
        // charges.
        world.Tick(12);
        if (held)
        {
            // The press turns her to the held side and fires a small shot.
            world.Hold(side);
            world.Hold("Shoot");
            world.Tick();
            world.Release(side);
            // The press tick already counted as one held tick, so the total hold matches HeldTicks
            // as in the other poses.
            world.Tick(held - 1);
        }
    }
}

struct Spot
{
    float x, y;
};

// The shot's spawn point for the box (left, top) and muzzle (mx, my).
Spot ShotSpot(Kind kind, bool right, float left, float top, float mx, float my)
{
    switch (kind)
    {
    case Kind::Small:
        // A left-flying shot mirrors about the box: left - 3 - mx, against left + 15 + mx.
        return right ? Spot{left + 15 + mx, top + 8 + my} : Spot{left - 3 - mx, top + 8 + my};
    case Kind::Medium:
        return right ? Spot{left - 20 + mx, top + my} : Spot{left - 10 - mx, top + my};
    case Kind::Full:
        return right ? Spot{left - 25 + mx, top + my - 10} : Spot{left + 10 - mx, top + my - 10};
    }
    // This is reached only by a value outside the three enumerators.
    return {};
}

// The spawn effect's point; small shots have none.
Spot EffectSpot(Kind kind, bool right, float left, float top, float mx, float my)
{
    if (kind == Kind::Medium)
        return right ? Spot{left + 12 + mx, top + my - 18} : Spot{left - 100 - mx, top + my - 18};
    // This branch is the full shot's; small shots never reach EffectSpot.
    return right ? Spot{left + 8 + mx, top + my - 25} : Spot{left - 35 - mx, top + my - 25};
}

// A plain parameterized test rather than the Buster fixture, because the level depends on the pose
// and must be chosen before the world is built.
class ShotSpawn : public testing::TestWithParam<std::tuple<Pose, Kind>>
{
};
} // namespace

TEST_P(ShotSpawn, EachPoseAndChargeHasItsOwnSpawnPoint)
{
    const auto &[pose, kind] = GetParam();
    // Without the Buster constructor the shared cooldown has to be cleared here.
    SetSharedShotCooldown(0);
    PlayerWorld world(PoseLevel(pose));
    world.Pella().SetHealth(world.Pella().GetMaxHealth());
    // Effects are recorded only after this call, and the spawn effect checks below read them.
    world.RecordEffects();
    EnterPose(world, pose, kind);
    // An ASSERT inside EnterPose returns only from EnterPose; this stops the test itself.
    if (HasFatalFailure())
        return;

    const HitboxRect box = world.Pella().Box(); // the firing tick does not move her before the shot
    const size_t before = Shots(world).size();
    const size_t effectsBefore = world.Effects().size();
    if (kind == Kind::Small)
    {
        // A small shot on the ladder facing left needs Left held with the press to turn her, as
        // the ladder test does.
        if (IsPose(pose, "Ladder") && pose.facingLeft)
            world.Hold("Left");
        world.Tap("Shoot");
    }
    else
    {
        world.Release("Shoot");
    }
    world.Tick();
    ASSERT_EQ(world.Pella().IsFacingLeft(), pose.facingLeft);
    ASSERT_EQ(Shots(world).size(), before + 1);
    const RootProjectile &shot = *Shots(world).back();
    EXPECT_EQ(shot.GetDamage(), static_cast<int32_t>(kind));
    EXPECT_EQ(shot.GetSpeedX(), pose.fliesRight ? 9.0f : -9.0f);

    const float mx = static_cast<float>(pose.ox + 10), my = static_cast<float>(pose.oy + 5);
    const Spot spot = ShotSpot(kind, pose.fliesRight, box.left, box.top, mx, my);
    // It has flown one tick already.
    EXPECT_NEAR(shot.Box().x - shot.GetSpeedX(), spot.x, 1e-3);
    EXPECT_NEAR(shot.Box().y, spot.y, 1e-3);

    // Keeps only effects from the firing tick, then drops any whose name does not start with
    // "Buster".
    std::vector<EffectEvent> effects(world.Effects().begin() + static_cast<std::ptrdiff_t>(effectsBefore),
                                     world.Effects().end());
    std::erase_if(effects, [](const EffectEvent &e) { return e.name.rfind("Buster", 0) != 0; });
    if (kind == Kind::Small)
    {
        EXPECT_TRUE(effects.empty());
        return;
    }
    ASSERT_EQ(effects.size(), 1u);
    const Spot effect = EffectSpot(kind, pose.fliesRight, box.left, box.top, mx, my);
    EXPECT_EQ(effects[0].name, kind == Kind::Medium ? "BusterMedSpawn" : "BusterFullSpawn");
    EXPECT_EQ(effects[0].text, "X");
    EXPECT_NEAR(effects[0].x, effect.x, 1e-3);
    EXPECT_NEAR(effects[0].y, effect.y, 1e-3);
    // The flag is 1 for a shot flying left, matching the mirrored shot.
    EXPECT_EQ(effects[0].flag, pose.fliesRight ? 0.0f : 1.0f);
}

std::string ShotSpawnName(const testing::TestParamInfo<std::tuple<Pose, Kind>> &info)
{
    const Kind kind = std::get<1>(info.param);
    // Names look like "WallSlideLeftWallFull", one for each of the 30 pose and kind pairs.
    return std::string(std::get<0>(info.param).name) + (kind == Kind::Small    ? "Small"
                                                        : kind == Kind::Medium ? "Medium"
                                                                               : "Full");
}

INSTANTIATE_TEST_SUITE_P(Table, ShotSpawn,
                         testing::Combine(testing::ValuesIn(kPoses),
                                          testing::Values(Kind::Small, Kind::Medium, Kind::Full)),
                         ShotSpawnName);
