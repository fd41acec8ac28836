// The enemy script families: what each call does on an enemy, and every misuse -
// a wrong active object, a wrong count, an unknown name - with its exact report.
#include "EnemyTestSupport.h"
#include "gui/GUIManager.h"
#include "gui/GUISBossHealthBar.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"

#include <gmock/gmock.h>

namespace
{
// Fixture for the script-call tests: one enemy at 100,100 with a 20-wide box and health 5, plus a
// two-frame animation the appearance calls can resolve by name. The misuse tests compare against
// that health of 5 after every case.
class EnemyScript : public testing::Test
{
  protected:
    EnemyScript()
    {
        // The box spans x 100..120, which SideSensingAndMovingAgainstTheLevel places against its
        // wall at 130. The last argument is the health that the misuse cases expect to find
        // unchanged.
        enemy = world.AddEnemy(100, 100, 20, 30, 5);
        // The bitmaps are made before the animation so that each SetFrame below gets a live
        // pointer. They stay owned by the fixture, which keeps them for the whole test.
        for (auto &frame : frames)
            frame = std::make_unique<Bitmap>();
        // Two frames, so that slot index 1 and frame index 1 are both valid in the appearance
        // tests.
        auto *animation = new TindleAnimation();
        animation->SetFrameCount(2);
        for (int32_t i = 0; i < 2; i++)
            animation->SetFrame(i, frames[i].get());
        // Registering this path is what lets 'Animation', 1, 'Root/Animations/Enemies/Foe/Walk'
        // resolve in AppearanceAndHealthCalls. An unregistered path such as Root/Nothing produces
        // the two-line report checked in the misuse cases.
        world.Library().AddPath("Root/Animations/Enemies/Foe/Walk");
        world.Library().RegisterObject("Root/Animations/Enemies/Foe/Walk", animation);
    }

    // Runs the calls with the enemy active and returns what they wrote.
    std::string OnEnemy(const std::string &calls)
    {
        // The enemy stays active after the run, so a test can follow OnEnemy with world.Eval calls
        // that read the same enemy.
        world.Activate(enemy);
        return world.Run(calls);
    }

    EnemyWorld world;
    Enemy *enemy = nullptr;
    // Two bitmaps shared by every animation these tests build.
    // SettingAFrameFindsItsFirstTickInALongLoop reuses them as i % 2 for its four frames.
    std::unique_ptr<Bitmap> frames[2];
};

// Formats a pointer with %p so an expected warning can embed the stranger's address. The
// expectation matches only if the warning prints the address in that same form. 32 characters hold
// any hex pointer text.
std::string Address(const void *object)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%p", object);
    return text;
}
} // namespace

// An empty name gives "Unnamed Enemy". The constructor script sees only the arguments after its
// path, so LM_GetNumOfArgs is 2 and args becomes "2" .. "x" .. "4" = "2x4". Its Enemy_SetProperty
// acts on the new enemy because Enemy_Create has already made it active.
TEST_F(EnemyScript, CreateRegistersLeavesTheEnemyActiveAndPassesTheFurtherValues)
{
    const std::string constructor =
        world.WriteScript("Make.lua", "args = LM_GetNumOfArgs() .. LM_GetScriptArgument(0) .. LM_GetScriptArgument(1)\n"
                                      "Enemy_SetProperty('Health', 9)");
    // An empty result means no call wrote a report.
    EXPECT_EQ(world.Run("Enemy_Create('', '" + constructor + "', 'x', 4)"), "");
    auto *made = dynamic_cast<Enemy *>(world.Library().GetActiveObject());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetName(), "Unnamed Enemy");
    EXPECT_EQ(made->GetHealth(), 9);
    EXPECT_EQ(world.Eval("args"), "2x4");
    // The created enemy is also registered with the entity manager under the name it got, not just
    // left active.
    EXPECT_EQ(world.Entities().FindByName("Unnamed Enemy"), made);
}

// Every setter runs in a single script, and the empty result shows that none of them reported.
// This includes the valueless 'DoNotDespawnOffScreen' and 'MoveEntityFlag' forms.
TEST_F(EnemyScript, PropertiesReadBackAsTheyWereSet)
{
    EXPECT_EQ(OnEnemy("Enemy_SetProperty('Position', 40, 50)\n"
                      "Enemy_SetProperty('BoundingBoxSize', 12, 8)\n"
                      "Enemy_SetProperty('SpawnPointCoordinates', 7, 9)\n"
                      "Enemy_SetProperty('ContactDamage', 2.9)\n"
                      "Enemy_SetProperty('DamageTakenFrom', 1, 6)\n"
                      "Enemy_SetProperty('MoveEntityFlag', 'AllowBotSlopes', true)\n"
                      "Enemy_SetProperty('WaitTimeBeforeEnabled', 0)\n"
                      "Enemy_SetProperty('DoNotDespawnOffScreen')\n"
                      "Enemy_SetProperty('MoveEntityFlag')"),
              "");
    EXPECT_EQ(world.Eval("table.concat({Enemy_GetProperty('Position')}, ',')"), "40,50");
    // Dimensions are left, top, right, bottom: 40,50 plus the 12x8 size gives 52,58. Center is 40
    // + 12/2, 50 + 8/2 = 46,54.
    EXPECT_EQ(world.Eval("table.concat({Enemy_GetProperty('Dimensions')}, ',')"), "40,50,52,58");
    EXPECT_EQ(world.Eval("table.concat({Enemy_GetProperty('Center')}, ',')"), "46,54");
    EXPECT_EQ(world.Eval("table.concat({Enemy_GetProperty('BoundingBoxSize')}, ',')"), "12,8");
    EXPECT_EQ(world.Eval("table.concat({Enemy_GetProperty('SpawnPointCoordinates')}, ',')"), "7,9");
    // ContactDamage set to 2.9 reads back as 2, so the value is kept as a whole number.
    EXPECT_EQ(world.Eval("Enemy_GetProperty('ContactDamage')"), "2");
    EXPECT_EQ(world.Eval("Enemy_GetProperty('Health')"), "5");
    EXPECT_EQ(world.Eval("Enemy_GetProperty('Name')"), "Foe");
    EXPECT_EQ(world.Eval("Enemy_GetProperty('HitPlayer')"), "false");
    // DamageTakenFrom(1, 6) maps damage value 1 to 6 taken.
    EXPECT_EQ(enemy->DamageFromValue(1), 6);
    EXPECT_TRUE(enemy->GetMovementFlags().allowBotSlopes);
    EXPECT_TRUE(enemy->IsDespawnBlocked());
    EXPECT_EQ(enemy->GetWaitTimer(), 0);
}

// A push fails for an unknown name or missing arguments, yet a null entry is still expected on
// top. The pop that follows each case must then bring back the enemy, which holds only if every
// call pushed exactly one entry.
TEST_F(EnemyScript, PushPropertyAlwaysPushesSoThePopBalances)
{
    struct Case
    {
        const char *call;
        const RootObject *pushed;
        std::string errors;
    } cases[] = {
        {"Enemy_PushPropertyAsActiveObject('AIMovementHandler')", &enemy->Movement(), ""},
        {"Enemy_PushPropertyAsActiveObject('AIAttackHandler')", &enemy->Attacks(), ""},
        {"Enemy_PushPropertyAsActiveObject('Projectile')", enemy->ContactProjectile(), ""},
        {"Enemy_PushPropertyAsActiveObject('Hitbox')", &enemy->Hitbox(), ""},
        {"Enemy_PushPropertyAsActiveObject('Wings')", nullptr,
         "Enemy_PushPropertyAsActiveObject: Failed, Wings does not match any property.\n"},
        {"Enemy_PushPropertyAsActiveObject()", nullptr,
         "Enemy_PushPropertyAsActiveObject: Failed, invalid argument list\n"},
    };
    for (const Case &c : cases)
    {
        EXPECT_EQ(OnEnemy(c.call), c.errors) << c.call;
        EXPECT_EQ(world.Library().GetActiveObject(), c.pushed) << c.call;
        // The pop runs for failing cases too, which is only balanced because those cases pushed as
        // well.
        world.Run("DL_PopActiveObject()");
        EXPECT_EQ(world.Library().GetActiveObject(), enemy) << c.call;
    }
}

// The enemy floats at y 100 with the floor at y 200. The solid column from x 130 leaves a 10-pixel
// gap to the right of its box.
TEST_F(EnemyScript, SideSensingAndMovingAgainstTheLevel)
{
    // A wall from x 130 on; the enemy's box spans 100..120.
    ScopedLevel level(300, 300, [](int32_t x, int32_t y) { return x >= 130 || y >= 200; });
    enemy->MovementFlags().allowAirWalk = true;
    // Activated once for the whole test, since every call below reads the same enemy.
    world.Activate(enemy);
    EXPECT_EQ(world.Eval("Enemy_IsSideBlocked('Right')"), "false");
    EXPECT_EQ(world.Eval("Enemy_IsSideMovable('Right')"), "true");
    EXPECT_EQ(enemy->Box().x, 100);
    // Asking for 20 would put the right edge at 140, inside the wall. The move stops short, so x
    // ends below 120 rather than at it.
    EXPECT_EQ(world.Run("Enemy_ExecMove(20, 0, 0)"), "");
    EXPECT_LT(enemy->Box().x, 120);
    EXPECT_EQ(world.Eval("Enemy_IsSideMovable('Up')"), "false"); // any side but "Left" tests the right
    EXPECT_EQ(world.Eval("Enemy_IsSideMovable('Left')"), "true");
    EXPECT_EQ(world.Eval("Enemy_IsOnScreen()"), "true");
}

// The setters run in a single script and must write nothing. The getters and flags below then show
// what each one stored.
TEST_F(EnemyScript, AppearanceAndHealthCalls)
{
    EXPECT_EQ(OnEnemy("Enemy_Appearance_SetProperty('AnimationsTotal', 2)\n"
                      "Enemy_Appearance_SetProperty('Animation', 1, 'Root/Animations/Enemies/Foe/Walk')\n"
                      "Enemy_Appearance_SetProperty('AnimationIndex', 1)\n"
                      "Enemy_Appearance_SetProperty('AnimationDirectionFacing', 'Right')\n"
                      "Enemy_Health_SetProperty('Health', 12)\n"
                      "Enemy_Health_SetProperty('SecondWindFlagFlag', true)"),
              "");
    EXPECT_EQ(world.Eval("Enemy_Appearance_GetProperty('AnimationIndex')"), "1");
    EXPECT_EQ(world.Eval("Enemy_Appearance_GetProperty('AnimationDirectionFacing')"), "Right");
    // Slot 5 lies beyond the two allocated slots. It answers 0,0 instead of reporting.
    EXPECT_EQ(world.Eval("table.concat({Enemy_Appearance_GetProperty('AnimationSize', 5)}, ',')"), "0,0");
    // The facing is read back as flip state: Right flips the drawing and Left, set next, does not.
    EXPECT_TRUE(enemy->Appearance().GetFlip()); // unset -> right flips
    OnEnemy("Enemy_Appearance_SetProperty('AnimationDirectionFacing', 'Left')");
    EXPECT_FALSE(enemy->Appearance().GetFlip());
    EXPECT_EQ(enemy->GetHealth(), 12);
    // Setting Health through Enemy_Health_SetProperty raises the maximum to the same 12.
    EXPECT_EQ(enemy->GetMaxHealth(), 12);
    EXPECT_TRUE(enemy->Health().HasSecondWind());
    // Asking for 300 overlays yields 256. Index 255 is the last one that can be set, and setting
    // 256 is ignored without a report.
    EXPECT_EQ(OnEnemy("Enemy_AllocateOverlays(300) Enemy_SetOverlay(255, 1, 1) Enemy_SetOverlay(256, 1, 1)"), "");
    EXPECT_EQ(enemy->Appearance().GetOverlayCount(), 256);
    EXPECT_EQ(enemy->Appearance().GetOverlay(255), (std::pair<int32_t, int32_t>{1, 1}));
}

// The tick count is not reset by SetAnimationIndex itself. Re-selecting slot 0 still lets the next
// Update count on to 4. Switching to slot 1 makes the next Update show 0 rather than 1.
TEST_F(EnemyScript, ChangingTheSlotRestartsItsAnimationAndTheSameSlotDoesNot)
{
    EnemyAppearance &appearance = enemy->Appearance();
    // The slots have no animations set, yet the tick counter still advances on each Update.
    appearance.AllocateSlots(2);
    HitboxRect box;
    appearance.SetAnimationIndex(0);
    appearance.Update(box);
    appearance.Update(box);
    appearance.Update(box);
    EXPECT_EQ(appearance.GetAnimTicks(), 3);
    appearance.SetAnimationIndex(0);
    appearance.Update(box);
    EXPECT_EQ(appearance.GetAnimTicks(), 4);
    appearance.SetAnimationIndex(1);
    appearance.Update(box);
    EXPECT_EQ(appearance.GetAnimTicks(), 0);
}

// Each case runs on the enemy or on a plain RootEntity. Afterwards the enemy's health must still
// be 5 and the library's stack empty, so a failing call may neither change state nor leave a push
// behind.
TEST_F(EnemyScript, MisuseIsReportedAndChangesNothing)
{
    RootEntity stranger;
    // The type warning names the object actually active, so the stranger's address is part of the
    // expected text.
    const std::string notEnemy = "Warning, current active object is not Enemy type. " + Address(&stranger) + "\n";
    struct Case
    {
        bool onEnemy;
        const char *call;
        std::string errors;
    } cases[] = {
        {false, "Enemy_Create('Only')", "Enemy_Create: Failed, invalid argument list\n"},
        {true, "Enemy_SetProperty()", "Enemy_SetProperty: Cannot resolve with 0 args.\n"},
        {false, "Enemy_SetProperty('Health', 3)", notEnemy},
        {true, "Enemy_SetProperty('Health')", "Enemy_SetProperty: Failed, cannot resolve Health with 1 args.\n"},
        {true, "Enemy_SetProperty('Wings', 1)", "Enemy_SetProperty: Failed, cannot resolve Wings with 2 args.\n"},
        {true, "Enemy_SetProperty('BoundingBoxSize', -1, 4)",
         "Enemy::SetBoundingBoxSize failed, negative width or height specified.\n"},
        {true, "Enemy_SetProperty('MoveEntityFlag', 'Fly', true)", "Error in AIMovement, can't set flag Fly\n"},
        {false, "Enemy_GetProperty('Health')", notEnemy},
        {true, "Enemy_GetProperty('Wings')", "Enemy_GetProperty: Failed, cannot resolve Wings with 1 args.\n"},
        {true, "Enemy_IsSideBlocked()", "Enemy_IsSideBlocked: Failed, invalid argument list\n"},
        {true, "Enemy_IsSideBlocked('Up')",
         "Enemy_IsSideBlocked: Failed, invalid side given. Use Left|Right|Top|Bottom\n"},
        {false, "Enemy_IsSideBlocked('Left')", notEnemy},
        {true, "Enemy_IsSideMovable('Left', 2)", "Enemy_IsSideMovable: Failed, invalid argument list\n"},
        {false, "Enemy_IsSideMovable('Left')", "Enemy_IsSideMovable: Failed, rActiveObject was wrong type, or NULL.\n"},
        {false, "Enemy_IsOnScreen()", "Enemy_IsOnScreen: Failed, rActiveObject was wrong type, or NULL.\n"},
        {true, "Enemy_ExecMove(1, 2)", "Enemy_ExecMove: Failed, invalid argument list\n"},
        {false, "Enemy_ExecMove(1, 2, 3)", "Enemy_ExecMove: Failed, rActiveObject was wrong type, or NULL.\n"},
        {false, "Enemy_GetDistanceFromPlayer()", notEnemy},
        {false, "Enemy_SelfDestruct()", notEnemy},
        {true, "Enemy_OverrideAppearance(1, 2)", "Enemy_OverrideAppearance: Failed, invalid argument list\n"},
        {false, "Enemy_OverrideAppearance(1, 2, 3)",
         "Enemy_OverrideAppearance: Failed, rActiveObject was wrong type, or NULL.\n"},
        {true, "Enemy_AllocateOverlays()", "Enemy_AllocateOverlays: Failed, invalid argument list\n"},
        {true, "Enemy_SetOverlay(0, 0)", "Enemy_SetOverlay: Failed, invalid argument list\n"},
        {false, "Enemy_AllocateOverlays(2)", notEnemy},
        {true, "Enemy_AllocateOverlays(1) Enemy_SetOverlay(0, 9, 0)",
         "EnemyAppearance::SetOverlay - Warning, Animation index out of bounds, 9.\n"},
        {true, "Enemy_Appearance_SetProperty('Animation', 0, 'Root/Nothing')",
         "[DataLibrary] GetEntry(N):  Error, Root/Nothing not found\n"
         "Enemy_Appearance_SetProperty: Error, Animation Root/Nothing failed to resolve.\n"},
        {true, "Enemy_Appearance_SetProperty('AnimationsTotal', 1) Enemy_Appearance_SetProperty('AnimationIndex', 1)",
         "EnemyAppearance::SetAnimationIndex warning, Animation index out of bounds, 1.\n"},
        {true, "Enemy_Appearance_SetProperty('AnimationDirectionFacing', 'Up')",
         "EnemyAppearance::TranslateStringDirectionFacing: Failed, invalid direction given: Up\n"},
        {true, "Enemy_Appearance_SetProperty('Wings', 1)",
         "Enemy_Appearance_SetProperty: Failed, cannot resolve Wings with 2 args.\n"},
        {false, "Enemy_Appearance_SetProperty('AnimationIndex', 0)", notEnemy},
        {true, "Enemy_Appearance_GetProperty('AnimationDirectionFacing')",
         "Enemy_Appearance_GetProperty(AnimationDirectionFacing): Error, returned a direction that is not currently "
         "translateable: -1\n"},
        {false, "Enemy_Appearance_GetProperty('AnimationIndex')", notEnemy},
        {true, "Enemy_Health_SetProperty()", "Enemy_Health_SetProperty: Failed, Cannot resolve with 0 args.\n"},
        {true, "Enemy_Health_SetProperty('Health')",
         "Enemy_Health_SetProperty(Health): Failed, invalid argument list.\n"},
        {true, "Enemy_Health_SetProperty('Health', 0)",
         "Enemy_Health_SetProperty(Health): Failed, health cannot be less than 1.\n"},
        {true, "Enemy_Health_SetProperty('InvincibleFlag')",
         "Enemy_Health_SetProperty(InvincibleFlag): Failed, invalid argument list.\n"},
        {true, "Enemy_Health_SetProperty('SecondWindFlagFlag')",
         "Enemy_Health_SetProperty(SecondWindFlagFlag): Failed, invalid argument list.\n"},
        {true, "Enemy_Health_SetProperty('Mana', 3)",
         "Enemy_Health_SetProperty: Failed, Mana does not match any property.\n"},
        {false, "Enemy_Health_SetProperty('Health', 3)", notEnemy},
        {true, "Enemy_Appearance_SetProperty('PuppetMode', 'Orc')",
         "EnemyAppearance: Failed to boot puppet, no type Orc\n"},
        {true, "Enemy_Appearance_SetProperty('PuppetAnim')",
         "Enemy_Appearance_SetProperty: Failed, cannot resolve PuppetAnim with 1 args.\n"},
        {true, "Enemy_Appearance_SetProperty('PuppetHitboxBlocksBuster', 0)",
         "Enemy_Appearance_SetProperty: Failed, cannot resolve PuppetHitboxBlocksBuster with 2 args.\n"},
        {true,
         "Enemy_Appearance_SetProperty('PuppetAnim', 'walk') Enemy_Appearance_SetProperty('PuppetAnimPercent', 2) "
         "Enemy_Appearance_SetProperty('PuppetHitboxBlocksBuster', 40, true)",
         ""},
        {true, "assert(Enemy_Appearance_GetProperty('RotationOf', 3) == 0)", ""},
        {false, "Enemy_Appearance_SetProperty('PuppetMode', 'Goblin')", notEnemy},
        {false, "Hitbox_SetProperty('NumberOfHitboxes', 2)",
         "Warning, current active object is not EnemyHitbox type. " + Address(&stranger) + "\n"},
        {true, "Hitbox_PushProjectile(0) DL_PopActiveObject()",
         "Hitbox_PushProjectile: Failed, rActiveObject was wrong type, or NULL.\n"},
    };
    for (const Case &c : cases)
    {
        // The cast gives both branches of the conditional the common type RootObject *.
        world.Activate(c.onEnemy ? static_cast<RootObject *>(enemy) : &stranger);
        EXPECT_EQ(world.Run(c.call), c.errors) << c.call;
        // This catches any misuse that still wrote health, such as the rejected 'Health', 0 case,
        // because the minimum health is 1.
        EXPECT_EQ(enemy->GetHealth(), 5) << c.call;
        // A depth of 0 also covers Hitbox_PushProjectile, whose failed push is followed by a pop
        // in the same call text.
        EXPECT_EQ(world.Library().GetStackDepth(), 0) << c.call;
    }
}

// A setup of "M" or "A" wraps the call in a push of the movement or attack handler and a closing
// pop. An empty setup runs the call bare with the stranger active, so the type checks fire.
TEST_F(EnemyScript, MovementAndAttackMisuseIsReported)
{
    RootEntity stranger;
    const std::string address = Address(&stranger);
    struct Case
    {
        // Only the empty string, "M" or "A" is recognised.
        const char *setup; // run on the enemy; pushes the component the call acts on
        const char *call;
        std::string errors;
    } cases[] = {
        {"", "AIMovementHandler_AddMovement('AIR_MOVEMENT')",
         "Warning, current active object is not AIMovementHandler type. " + address + "\n"},
        {"M", "AIMovementHandler_AddMovement()",
         "AIMovementHandler_AddMovement: Failed, no movement type specified.\n"},
        {"M", "AIMovementHandler_AddMovement('SCRIPT_CONTROL')",
         "AIMovementHandler_AddMovement: Error, invalid movement type specified."},
        {"M", "AIMovementHandler_SetProperty()", "AIMovementHandler_SetProperty: Failed, invalid argument list\n"},
        {"M", "AIMovementHandler_SetProperty('LoopMovements', true)",
         "AIMovementHandler_SetProperty: AIMovementHandler has no AIMovements.\n"},
        {"M", "AIMovementHandler_AddMovement('AIR_MOVEMENT') AIMovementHandler_SetProperty('Speed', 1)",
         "AIMovementHandler_SetProperty: Failed, cannot resolve Speed with 2 args.\n"},
        {"M", "AIMovementHandler_AddMovement('AIR_MOVEMENT') AIMovementHandler_SetProperty('DestinationTarget', '')",
         "AIMovement::SetDestinationTarget error, no target name specified.\n"},
        {"M",
         "AIMovementHandler_AddMovement('AIR_MOVEMENT') "
         "AIMovementHandler_SetProperty('AnimationDirectionFacing', 'Up')",
         "EnemyAppearance::TranslateStringDirectionFacing: Failed, invalid direction given: Up\n"},
        {"M", "AIMovementHandler_GetProperty()", "AIMovementHandler_GetProperty: Failed, invalid argument list\n"},
        {"M", "AIMovementHandler_GetProperty('Delay')",
         "AIMovementHandler_GetProperty: Failed, cannot resolve Delay with 1 args.\n"},
        {"", "AIMovementHandler_IsDoneMoving()",
         "Warning, current active object is not AIMovementHandler type. " + address +
             "\nAIMovementHandler_IsDoneMoving: Failed, rActiveObject was wrong type, or NULL.\n"},
        {"", "AIAttackHandler_CreateAttack('LEMON_PROJECTILE')",
         "Warning, current active object is not AIAttackHandler type. " + address + "\n"},
        {"A", "AIAttackHandler_CreateAttack()", "AIAttackHandler_CreateAttack: No attack type specified.\n"},
        {"A", "AIAttackHandler_CreateAttack('LASER') DL_PopActiveObject()",
         "AIAttackHandler_CreateAttack: Failed, cannot resolve LASER with 1 args.\n"},
        {"A", "AIAttackHandler_SetProperty('CreateAllAttacksAtOnce')",
         "AIAttackHandler_SetProperty: Failed, cannot resolve CreateAllAttacksAtOnce with 1 args.\n"},
        {"", "AIAttack_SetProperty('Damage', 1)",
         "Warning, current active object is not AIAttack type. " + address + "\n"},
        {"A", "AIAttackHandler_CreateAttack('LEMON_PROJECTILE') AIAttack_SetProperty('Damage') DL_PopActiveObject()",
         "AIAttack_SetProperty: Failed, cannot resolve Damage with 1 args.\n"},
        {"A",
         "AIAttackHandler_CreateAttack('SPAWN_ENEMY') AILemonAttack_PushPropertyAsActiveObject('Projectile') "
         "DL_PopActiveObject() DL_PopActiveObject()",
         "Warning, current AIAttack is not a LEMON_PROJECTILE type.\n"},
        {"A",
         "AIAttackHandler_CreateAttack('LEMON_PROJECTILE') AILemonAttack_PushPropertyAsActiveObject('Shell') "
         "DL_PopActiveObject() DL_PopActiveObject()",
         "AILemonAttack_PushPropertyAsActiveObject: Failed, Shell does not match any property.\n"},
        {"A",
         "AIAttackHandler_CreateAttack('LEMON_PROJECTILE') AISpawnEnemyAttack_SetProperty('EnemyName', 'X') "
         "DL_PopActiveObject()",
         "Warning, current AIAttack is not a SPAWN_ENEMY type.\n"},
        {"A",
         "AIAttackHandler_CreateAttack('SPAWN_ENEMY') AISpawnEnemyAttack_SetProperty('EnemyName') "
         "DL_PopActiveObject()",
         "AISpawnEnemyAttack_SetProperty: Failed, cannot resolve EnemyName with 1 args.\n"},
        {"", "AISC_SetScript()", "AISC_SetScript: Failed, invalid argument list\n"},
        {"", "AISC_SetScript('x.lua')", "AISC_SetScript: Failed, rActiveObject was wrong type, or NULL.\n"},
        {"", "AISC_PushOwner() DL_PopActiveObject()",
         "AISC_PushOwner: Failed, rActiveObject was wrong type, or NULL.\n"},
        {"", "AISC_GetProperty('Timer')", "AISC_GetProperty: Failed, rActiveObject was wrong type, or NULL.\n"},
        {"", "AISC_SetProperty('Timer')", "AISC_SetProperty: Failed, invalid argument list\n"},
        {"", "AISC_DefineProperty('A', 'N')", "AISC_DefineProperty: Failed, invalid argument list\n"},
        {"", "SpawnManager_AddSpawnAuto('Tick', 'T', 1)", "SpawnManager_AddSpawnAuto: Failed, invalid argument list\n"},
        {"", "SpawnManager_AddSpawn() DL_PopActiveObject()", "SpawnManager_AddSpawn: Failed, invalid argument list\n"},
        {"", "SpawnManager_AddSpawn('Door') DL_PopActiveObject()",
         "SpawnManager_AddSpawn: Failed, cannot resolve Door with 1 args.\n"},
    };
    for (const Case &c : cases)
    {
        // The wrapping pop makes the enemy the active object again by the end, so the depth check
        // below holds.
        std::string text = c.call;
        if (std::string(c.setup) == "M")
            text = "Enemy_PushPropertyAsActiveObject('AIMovementHandler') " + text + " DL_PopActiveObject()";
        else if (std::string(c.setup) == "A")
            text = "Enemy_PushPropertyAsActiveObject('AIAttackHandler') " + text + " DL_PopActiveObject()";
        // Any non-empty setup puts the enemy underneath the pushed handler. An empty setup
        // activates the stranger.
        world.Activate(*c.setup ? static_cast<RootObject *>(enemy) : &stranger);
        // Several AISC and SpawnManager cases run with the stranger and still report a bad
        // argument list. That shows the argument count is checked before the active object's type.
        EXPECT_EQ(world.Run(text), c.errors) << text;
        EXPECT_EQ(world.Library().GetStackDepth(), 0) << text;
        // Clearing after every case keeps one case's added movement or attack from altering the
        // next. The 'LoopMovements' case relies on the handler having no movements at all.
        enemy->Movement().ClearAllMovements();
        enemy->Attacks().ClearAllAttacks();
    }
    // None of the rejected SpawnManager calls added a spawn point.
    EXPECT_EQ(world.spawns.GetSpawnPointCount(), 0);
}

// The boss bar shows the enemy a script names until a script purges it or the
// enemy goes; purging needs no active enemy.
TEST_F(EnemyScript, TheBossBarShowsTheNamedEnemyUntilPurgedOrGone)
{
    // A local GUIManager with the boss bar is swapped into the global slot for this test. Only
    // EXPECTs follow, so the restore at the end is always reached.
    GUIManager gui;
    auto *bar = new GUISBossHealthBar();
    gui.AddObject(GUIManager::kBossHealthBar, bar);
    // The bar starts hidden, so visibility afterwards comes only from the script calls.
    bar->Hide();
    GUIManager *saved = Global().rGUIManager;
    Global().rGUIManager = &gui;

    // With no active entity, becoming the target fails and leaves the bar untouched.
    EXPECT_EQ(world.Run("DL_ClearActiveEntity() Enemy_BecomeHealthBarTarget()"),
              "Enemy_BecomeHealthBarTarget: Failed, rActiveObject was wrong type, or NULL.\n");
    EXPECT_EQ(bar->GetTarget(), nullptr);
    EXPECT_FALSE(bar->IsVisible());

    EXPECT_EQ(OnEnemy("Enemy_BecomeHealthBarTarget()"), "");
    EXPECT_EQ(bar->GetTarget(), static_cast<HealthBarTarget *>(enemy));
    EXPECT_TRUE(bar->IsVisible());
    // Five chips match the fixture enemy's health of 5.
    EXPECT_EQ(bar->GetChipsShown(), 5) << "the enemy's health";

    // Purging succeeds with nothing active, as the comment above the test says.
    EXPECT_EQ(world.Run("DL_ClearActiveEntity() Enemy_PurgeHealthBarTarget()"), "");
    EXPECT_EQ(bar->GetTarget(), nullptr);
    EXPECT_FALSE(bar->IsVisible());

    OnEnemy("Enemy_BecomeHealthBarTarget()");
    // Clearing the level destroys the enemy. The pointer is nulled so nothing later uses it.
    world.Entities().ClearLevel();
    enemy = nullptr;
    EXPECT_EQ(bar->GetTarget(), nullptr) << "a destroyed enemy leaves the bar empty";
    EXPECT_EQ(bar->GetChipsShown(), 0);
    // Restores the global manager before the local one is destroyed.
    Global().rGUIManager = saved;
}

// Setting a frame finds the first tick that shows it however long the loop, and
// without walking every tick for a frame that the animation does not have.
TEST_F(EnemyScript, SettingAFrameFindsItsFirstTickInALongLoop)
{
    // A local four-frame animation with long frames. Searching for a frame's first tick has to
    // cope with six-figure tick counts.
    TindleAnimation animation;
    animation.SetFrameCount(4);
    for (int32_t i = 0; i < 4; i++)
        animation.SetFrame(i, frames[i % 2].get());
    // Frame n starts at tick n × 40,000, so frame 1 starts at 40,000 and frame 3 at 120,000.
    animation.SetTicksPerFrame(40000.0f); // frame 3 starts at tick 120,000
    EnemyAppearance &appearance = enemy->Appearance();
    appearance.AllocateSlots(1);
    appearance.SetSlot(0, &animation);
    appearance.SetAnimationIndex(0);
    struct Case
    {
        int32_t frame, shown;
    } cases[] = {{3, 3}, {1, 1}, {0, 0}, {7, 0}, {-2, 0}};
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.frame);
        appearance.SetFrame(c.frame);
        EXPECT_EQ(appearance.GetCurrentFrame(), c.shown);
    }
    // Drops the slot that points at this local animation before the animation goes out of scope at
    // the end of the test.
    appearance.AllocateSlots(0);
}
