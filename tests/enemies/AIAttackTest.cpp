// The attack queue: delays, one after the other or all at once, where a fired
// projectile starts, spawning an enemy with constructor arguments, and the limits.
#include "EnemyTestSupport.h"

#include <gmock/gmock.h>

namespace
{
// The box spans x 100 to 140 and y 50 to 80, so with an offset of (10, 5) the projectile test
// expects 130 facing right (140 less 10) and 110 otherwise (100 plus 10), with y 55.
HitboxRect EnemyBox()
{
    HitboxRect box;
    box.x = box.left = 100;
    box.y = box.top = 50;
    box.right = 140;
    box.bottom = 80;
    return box;
}

} // namespace

// The expected counts are 0, 1, 1, 1, 2 over five ticks: the first attack's delay before, then it
// fires, then its delay after, then the second attack's delay before, and then the second one
// fires.
TEST(AIAttacks, QueuedAttacksRunOneAfterTheOtherEachWithItsDelays)
{
    EnemyWorld world;
    AIAttackHandler handler;
    AIAttack *first = handler.CreateAttack(AttackKind::Lemon);
    first->SetDelayBefore(1);
    first->SetDelayAfter(1);
    AIAttack *second = handler.CreateAttack(AttackKind::Lemon);
    second->SetDelayBefore(1);
    // Observed through the projectiles they leave with the entity manager.
    const HitboxRect box = EnemyBox();
    std::vector<int32_t> fired;
    for (int i = 0; i < 5; i++)
    {
        handler.Update(box);
        // Progress is counted by the lemon projectiles registered with the world's entity manager.
        fired.push_back(world.Entities().CountProjectiles(AILemonAttack::kProjectileName));
    }
    EXPECT_EQ(fired, (std::vector<int32_t>{0, 1, 1, 1, 2}));
    EXPECT_TRUE(handler.IsDoneCreatingAttacks());
}

TEST(AIAttacks, AllAtOnceCountsDownTogetherAndTheFlagClearsWhenTheQueueEmpties)
{
    EnemyWorld world;
    AIAttackHandler handler;
    // The attack with delay 3 is first in the queue and the one with delay 1 is second.
    for (int delay : {3, 1})
        handler.CreateAttack(AttackKind::Lemon)->SetDelayBefore(delay);
    handler.SetCreateAllAtOnce(true);
    const HitboxRect box = EnemyBox();
    // On the first tick both delays count down together, to 2 and 0, and nothing fires yet.
    handler.Update(box);
    EXPECT_EQ(world.Entities().CountProjectiles(AILemonAttack::kProjectileName), 0);
    // The second fires and leaves; the walk starts over and the first counts down
    // once more in the same tick.
    handler.Update(box);
    EXPECT_EQ(world.Entities().CountProjectiles(AILemonAttack::kProjectileName), 1);
    EXPECT_EQ(handler.GetFirstAttack()->GetDelayBefore(), 0);
    EXPECT_TRUE(handler.IsCreatingAllAtOnce());
    // The first attack, now at 0, fires; the queue empties and the all-at-once flag turns off with
    // it.
    handler.Update(box);
    EXPECT_EQ(world.Entities().CountProjectiles(AILemonAttack::kProjectileName), 2);
    EXPECT_TRUE(handler.IsDoneCreatingAttacks());
    EXPECT_FALSE(handler.IsCreatingAllAtOnce());
}

TEST(AIAttacks, AProjectileStartsFromTheRightEdgeFacingRightAndFromThePositionOtherwise)
{
    EnemyWorld world;
    struct Case
    {
        int32_t facing;
        float x, y;
    } cases[] = {{Facing::kRight, 130, 55}, {Facing::kLeft, 110, 55}, {Facing::kUnset, 110, 55}};
    for (const Case &c : cases)
    {
        AIAttackHandler handler;
        // The cast relies on AttackKind::Lemon creating an AILemonAttack.
        auto *attack = static_cast<AILemonAttack *>(handler.CreateAttack(AttackKind::Lemon));
        attack->SetAnimationFacing(c.facing);
        attack->SetOffset(10, 5);
        attack->SetDamage(4);
        // The projectile exists before Update runs; the checks below need this same object, placed
        // and registered.
        RootProjectile *shot = attack->GetProjectile();
        handler.Update(EnemyBox());
        EXPECT_EQ(shot->Box().x, c.x) << c.facing;
        EXPECT_EQ(shot->Box().y, c.y) << c.facing;
        EXPECT_EQ(shot->GetDamage(), 4);
        EXPECT_EQ(shot->GetTargetFlags(), ProjectileTarget::kPlayer);
        // The registered name is "PROJ|ENEMY_LEMON_PROJECTILE|" followed by the projectile's id.
        EXPECT_EQ(world.Entities().FindByName(("PROJ|ENEMY_LEMON_PROJECTILE|" + std::to_string(shot->GetID())).c_str()),
                  shot);
    }
}

TEST(AIAttacks, ASpawnAttackCreatesAnEnemyWithItsConstructorArguments)
{
    EnemyWorld world;
    // The constructor script records how many arguments it got and the first two, then sets the
    // new enemy's health.
    const std::string constructor = world.WriteScript(
        "Spawnling.lua",
        "seen = LM_GetNumOfArgs() .. ':' .. LM_GetScriptArgument(0) .. ':' .. LM_GetScriptArgument(1)\n"
        "Enemy_SetProperty('Health', 6)");
    world.Activate(nullptr);
    AIAttackHandler handler;
    auto *attack = static_cast<AISpawnEnemyAttack *>(handler.CreateAttack(AttackKind::SpawnEnemy));
    attack->SetEnemyName("Spawnling");
    attack->SetConstructorScript(constructor.c_str());
    attack->SetOffset(7, 3);
    // There is room for two arguments; the third is refused with one line on standard error, so
    // the script sees "2:alpha:beta".
    attack->AllocateArguments(2);
    attack->AddArgument("alpha");
    attack->AddArgument("beta");
    testing::internal::CaptureStderr();
    attack->AddArgument("gamma");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "AISpawnEnemyAttack::AddScriptArgument error, no more arguments can be added.\n");
    handler.Update(EnemyBox());
    auto *spawned = dynamic_cast<Enemy *>(world.Entities().FindByName("Spawnling"));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(world.Eval("seen"), "2:alpha:beta");
    EXPECT_EQ(spawned->GetHealth(), 6);
    // The spawn lands at the box's corner plus the offset: 100 + 7 and 50 + 3.
    EXPECT_EQ(spawned->Box().x, 107);
    EXPECT_EQ(spawned->Box().y, 53);
    EXPECT_EQ(spawned->GetSpawnPointID(), 0);
    // No object was active before the spawn, and none may be left active after it.
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
}

TEST(AIAttacks, TheEleventhCreateAttackPushesTheTenth)
{
    EnemyWorld world;
    Enemy *enemy = world.AddEnemy(100, 100, 10, 10, 1);
    world.Activate(enemy);
    // Each created attack becomes the active object, so each line pops it, and the last line pops
    // the handler.
    std::string text = "Enemy_PushPropertyAsActiveObject('AIAttackHandler')\n";
    for (int i = 0; i < 10; i++)
        text += "AIAttackHandler_CreateAttack('LEMON_PROJECTILE') AIAttack_SetProperty('Damage', " + std::to_string(i) +
                ") DL_PopActiveObject()\n";
    text += "AIAttackHandler_CreateAttack('SPAWN_ENEMY') AIAttack_SetProperty('Damage', 99) DL_PopActiveObject()\n"
            "DL_PopActiveObject()";
    EXPECT_EQ(world.Run(text), "AIAttackHandler::CreateAttack warning, max number of attacks that can be created "
                               "reached. Check your scripts.\n");
    // At the limit of ten, the eleventh creation replaces the newest attack instead of adding one,
    // so the count stays 10 and the newest carries damage 99.
    EXPECT_EQ(enemy->Attacks().GetAttackCount(), 10);
    EXPECT_EQ(enemy->Attacks().GetNewestAttack()->GetDamage(), 99);
    EXPECT_EQ(world.Library().GetActiveObject(), enemy);
}

TEST(AIAttacks, WhileAnAttackIsQueuedTheEnemyShowsItsAnimation)
{
    EnemyWorld world;
    Enemy *enemy = world.AddEnemy(100, 100, 10, 10, 1);
    // Three slots make animation indexes 1 and 2 valid.
    enemy->Appearance().AllocateSlots(3);
    AIMovement *walk = enemy->Movement().AddMovement(MovementKind::Air);
    walk->SetDestinationPosition(300, 100);
    walk->SetAnimationIndex(1);
    walk->SetAnimationFacing(Facing::kRight);
    AIAttack *attack = enemy->Attacks().CreateAttack(AttackKind::Lemon);
    attack->SetAnimationIndex(2);
    attack->SetAnimationFacing(Facing::kLeft);
    attack->SetDelayBefore(1);
    // While the attack waits out its delay, its animation and facing override the movement's.
    enemy->Update();
    EXPECT_EQ(enemy->Appearance().GetAnimationIndex(), 2);
    EXPECT_EQ(enemy->Appearance().GetFacing(), Facing::kLeft);
    enemy->Update(); // fired and gone: the movement's animation and facing return
    EXPECT_EQ(enemy->Appearance().GetAnimationIndex(), 1);
    EXPECT_EQ(enemy->Appearance().GetFacing(), Facing::kRight);
    // An attack without a facing gives way to the movement altogether.
    attack = enemy->Attacks().CreateAttack(AttackKind::Lemon);
    attack->SetAnimationIndex(2);
    attack->SetDelayBefore(5);
    enemy->Update();
    // With its facing left unset, the attack's animation index 2 is not used either.
    EXPECT_EQ(enemy->Appearance().GetAnimationIndex(), 1);
}
