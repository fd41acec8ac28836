// Sprites: lifetime, the update and render steps, the built-in overrides and
// settling onto the ground.
#include "SpriteTestSupport.h"
#include "entities/SpriteOverrides.h"
#include "world/AsciiWorld.h"

#include <gmock/gmock.h>

namespace
{
// Exercises RootSprite's per-tick behaviour through SpriteWorld. It covers lifetime countdown and
// removal during the world's Update passes, the order in which update, animate, mono and override
// steps run, how slot and frame pick the drawn bitmap, the built-in FUNCOVERRIDE_ names, and box
// geometry, including Sprite_HugSurface against an ASCII map. CountNamed is the shared helper: it
// scans the world's entities by name, so a sprite removed by its own lifetime simply stops being
// counted. Most tests make a sprite with MakeSprite, whose configure text calls Sprite_SetProperty
// on that sprite, then drive Update and Render directly and read back the state.
int32_t CountNamed(SpriteWorld &world, const char *name)
{
    int32_t count = 0;
    for (int32_t i = 0; i < world.Entities().GetEntityCount(); i++)
    {
        const char *entityName = world.Entities().GetEntityAt(i)->GetName();
        // An entity may have no name, so a null name is skipped before comparing; the bool adds 0
        // or 1 to the count.
        count += entityName && std::string(entityName) == name;
    }
    return count;
}
} // namespace

// --- Lifetime -----------------------------------------------------------------------

TEST(SpriteLifetime, LifetimeOneRemovesTheSpriteOnItsFirstUpdateWithoutAnyScript)
{
    SpriteWorld world;
    // The script records each update that it runs in.
    const std::string script = world.Script("Count.lua", "table.insert(seen, 'update')");
    world.MakeSprite("Puff", "Sprite_SetProperty('UpdatePath', '" + script + "') Sprite_SetProperty('Lifetime', 1)");
    // A single Update pass removes the sprite, and seen stays empty, so removal comes before any
    // script runs.
    world.Entities().Update();
    EXPECT_EQ(CountNamed(world, "Puff"), 0);
    EXPECT_EQ(world.Seen(), "");
}

// Lifetime L: scripts run on L - 1 updates, and the L-th update removes the sprite.
TEST(SpriteLifetime, ASpriteOfLifetimeThreeRunsItsScriptTwice)
{
    SpriteWorld world;
    const std::string script = world.Script("Count.lua", "table.insert(seen, 'update')");
    world.MakeSprite("Puff", "Sprite_SetProperty('UpdatePath', '" + script + "') Sprite_SetProperty('Lifetime', 3)");
    world.Entities().Update();
    world.Entities().Update();
    EXPECT_EQ(CountNamed(world, "Puff"), 1);
    // The third update reaches the lifetime and removes the sprite without running its script a
    // third time.
    world.Entities().Update();
    EXPECT_EQ(CountNamed(world, "Puff"), 0);
    EXPECT_EQ(world.Seen(), "update update");
}

TEST(SpriteLifetime, MinusOneKeepsTheSpriteAndCountsItsTicks)
{
    SpriteWorld world;
    // -1 means no limit, but the tick counter still advances once per update.
    RootSprite *sprite = world.MakeSprite("Puff", "Sprite_SetProperty('Lifetime', -1)");
    for (int i = 0; i < 200; i++)
        world.Entities().Update();
    ASSERT_EQ(CountNamed(world, "Puff"), 1);
    EXPECT_EQ(sprite->GetTickCounter(), 200);
    EXPECT_EQ(sprite->GetLifetime(), -1);
}

// -2 is one loop of the animation in slot 0, and only once slot 0 holds one.
TEST(SpriteLifetime, MinusTwoTakesTheLoopOfSlotZeroOnceThereIsOne)
{
    SpriteWorld world;
    world.AddAnimation("Root/Animations/Test/All/Puff", 5, 3.0f); // a loop of 15 ticks
    struct Case
    {
        const char *configure;
        int32_t lifetime;
    } cases[] = {
        {"Sprite_SetProperty('Lifetime', 7) Sprite_SetProperty('Lifetime', -2)", 7},
        {"Sprite_SetProperty('AnimationsTotal', 1) Sprite_SetProperty('Lifetime', -2)", -1},
        {"Sprite_SetProperty('AnimationsTotal', 2) "
         "Sprite_SetProperty('Animation', 1, 'Root/Animations/Test/All/Puff') Sprite_SetProperty('Lifetime', -2)",
         -1},
        {"Sprite_SetProperty('AnimationsTotal', 1) "
         "Sprite_SetProperty('Animation', 0, 'Root/Animations/Test/All/Puff') Sprite_SetProperty('Lifetime', -2)",
         15},
    };
    // Each case makes a new sprite. With no slots at all, -2 leaves the earlier 7; with an empty
    // slot 0, or an animation only in slot 1, it gives -1; with Puff in slot 0 it gives 5 frames x
    // 3 ticks = 15.
    for (const Case &c : cases)
        EXPECT_EQ(world.MakeSprite("Puff", c.configure)->GetLifetime(), c.lifetime) << c.configure;
}

// --- Update and render steps ----------------------------------------------------

TEST(SpriteSteps, AMonoScriptReplacesTheUpdateAndAnimateScripts)
{
    SpriteWorld world;
    world.AddAnimation("Root/Animations/Test/All/Puff", 2);
    const std::string update = world.Script("Update.lua", "table.insert(seen, 'update')");
    const std::string animate = world.Script("Animate.lua", "table.insert(seen, 'animate')");
    const std::string mono =
        world.Script("Mono.lua", "table.insert(seen, 'mono' .. tonumber(LM_GetScriptArgument(0)))");
    // The plain update and animate scripts run on Update and Render respectively.
    RootSprite *sprite = world.MakeSprite("Puff", "Sprite_SetProperty('UpdatePath', '" + update +
                                                      "') Sprite_SetProperty('AnimatePath', '" + animate + "')");
    sprite->Update();
    sprite->Render();
    EXPECT_EQ(world.Seen(), "update animate");

    world.Run("seen = {}");
    world.Activate(sprite);
    // Once a mono script is set, one script serves both steps and is told which by its first
    // argument: 1 on update, 2 on render.
    world.Run("Sprite_SetProperty('MonoScript', '" + mono + "')");
    sprite->Update();
    sprite->Render();
    EXPECT_EQ(world.Seen(), "mono1 mono2");
    // Clearing the mono script's path keeps the flag: neither the update nor the
    // animate script comes back.
    world.Run("seen = {} Sprite_SetProperty('MonoScript', nil)");
    sprite->Update();
    sprite->Render();
    EXPECT_EQ(world.Seen(), "");
    EXPECT_TRUE(sprite->IsMonoScriptSet());
}

// The override moves the piece first, so the mono script sees this tick's timer;
// the override's render replaces the mono script's.
TEST(SpriteSteps, AnOverrideRunsBeforeTheMonoScriptAndOwnsTheRender)
{
    SpriteWorld world;
    const std::string mono =
        world.Script("Mono.lua", "table.insert(seen, LM_GetScriptArgument(0) .. ':' .. RE_GetData('iTimer', 'N'))");
    // FUNCOVERRIDE_SCRAPPIECE as UpdatePath selects the built-in override; all seven values it
    // reads are defined as 0 so that it can run.
    RootSprite *piece = world.MakeSprite("Scrap", "Sprite_SetProperty('UpdatePath', 'FUNCOVERRIDE_SCRAPPIECE') "
                                                  "Sprite_SetProperty('MonoScript', '" +
                                                      mono +
                                                      "') "
                                                      "for _, name in ipairs({'iTimer', 'iFrame', 'fXPos', 'fYPos', "
                                                      "'fXSpeed', 'fYSpeed', 'fYAccel'}) do "
                                                      "RE_DefineData(name, 'N', 0) end");
    piece->Update();
    piece->Update();
    piece->Render();
    // Two updates record mono1 with iTimer at 1 and then 2, so the override advanced the timer
    // before the script ran; the render adds no entry because the override's render is used
    // instead.
    EXPECT_EQ(world.Seen(), "1.000000:1 1.000000:2");
}

// Scripts run with the sprite active; the caller's active object comes back.
TEST(SpriteSteps, ScriptsSeeTheSpriteAsTheActiveObject)
{
    SpriteWorld world;
    const std::string update = world.Script("Update.lua", "table.insert(seen, DL_GetActiveObjectType())");
    RootSprite *sprite = world.MakeSprite("Puff", "Sprite_SetProperty('UpdatePath', '" + update + "')");
    BoxEntity other(0, 0, 1, 1);
    world.Activate(&other);
    sprite->Update();
    // The update script records the type code of whatever is active while it runs, and here that
    // is the sprite.
    EXPECT_EQ(world.Seen(), "300");
    // After the step the previously active object is back and nothing is left on the stack.
    EXPECT_EQ(world.Library().GetActiveObject(), &other);
    EXPECT_EQ(world.Library().GetStackDepth(), 0);
    world.Activate(nullptr);
}

TEST(SpriteSteps, OnlyTheRenderStepChoosesWhatIsDrawn)
{
    SpriteWorld world;
    TindleAnimation *puff = world.AddAnimation("Root/Animations/Test/All/Puff", 4);
    // Chooses slot 0 and frame 2 from script.
    const std::string choose = world.Script("Choose.lua", "Sprite_SetAnimationProperties(0, 2, 0, 0)");
    RootSprite *sprite = world.MakeSprite("Puff", "Sprite_SetProperty('AnimationsTotal', 1) "
                                                  "Sprite_SetProperty('Animation', 0, 'Root/Animations/Test/All/Puff') "
                                                  "Sprite_SetProperty('UpdatePath', '" +
                                                      choose + "')");
    // The update script's choice sits in the slot until Render resets it to -1 and draws nothing,
    // because no animate script chose again.
    sprite->Update();
    EXPECT_EQ(sprite->GetCurrentSlot(), 0);
    sprite->Render();
    EXPECT_EQ(sprite->GetCurrentSlot(), -1);
    EXPECT_EQ(sprite->ChosenBitmap(), nullptr);

    world.Activate(sprite);
    // Run as the animate step, the same script's choice survives Render, and frame 2 is drawn.
    world.Run("Sprite_SetProperty('UpdatePath', nil) Sprite_SetProperty('AnimatePath', '" + choose + "')");
    sprite->Render();
    EXPECT_EQ(sprite->ChosenBitmap(), puff->GetFrame(2));
    world.Activate(nullptr);
}

// Frame -1 follows the tick counter; -2, empty slots and slots or frames out of
// range draw nothing.
TEST(SpriteSteps, SlotAndFrameChooseTheBitmap)
{
    SpriteWorld world;
    TindleAnimation *puff = world.AddAnimation("Root/Animations/Test/All/Puff", 4);
    RootSprite *sprite =
        world.MakeSprite("Puff", "Sprite_SetProperty('AnimationsTotal', 2) "
                                 "Sprite_SetProperty('Animation', 0, 'Root/Animations/Test/All/Puff')");
    // Three updates put the tick counter at 3, so frame -1 picks frame 3 of the four.
    sprite->Update();
    sprite->Update();
    sprite->Update(); // tick 3
    struct Case
    {
        int32_t slot, frame;
        Bitmap *expected;
    } cases[] = {
        {0, -1, puff->GetFrame(3)}, {0, 1, puff->GetFrame(1)}, {0, -2, nullptr}, {0, 4, nullptr},
        {0, -3, nullptr},           {1, -1, nullptr},          {2, 0, nullptr},  {-1, 0, nullptr},
    };
    // Slot 1 exists but is empty, slot 2 is past the two slots and frame 4 is past the four
    // frames, so each of these draws nothing, as do frames -2 and -3 and slot -1.
    for (const Case &c : cases)
    {
        sprite->SetAnimationProperties(c.slot, c.frame);
        EXPECT_EQ(sprite->ChosenBitmap(), c.expected) << c.slot << ", " << c.frame;
    }
}

// --- Overrides ------------------------------------------------------------------

TEST(SpriteOverrides, PlayOnceDrawsSlotZeroAtTheTickCounter)
{
    SpriteWorld world;
    // Three frames at 2 ticks each make a 6-tick loop, which Lifetime -2 turns into the lifetime.
    TindleAnimation *puff = world.AddAnimation("Root/Animations/Test/All/Puff", 3, 2.0f);
    RootSprite *sprite = world.MakeSprite("Puff", "Sprite_SetProperty('AnimationsTotal', 1) "
                                                  "Sprite_SetProperty('Animation', 0, 'Root/Animations/Test/All/Puff') "
                                                  "Sprite_SetProperty('UpdatePath', 'FUNCOVERRIDE_PLAYONCE') "
                                                  "Sprite_SetProperty('Lifetime', -2)");
    // An override name is not kept as an update script path.
    EXPECT_EQ(sprite->GetUpdateScript(), nullptr);
    std::vector<Bitmap *> shown;
    // Render is called only while the sprite still exists; the update that removes it ends the
    // loop.
    while (CountNamed(world, "Puff") == 1)
    {
        world.Entities().Update();
        if (CountNamed(world, "Puff") == 1)
        {
            sprite->Render();
            // After update n the frame is n / 2 with integer division: ticks 1 to 5 give 0, 1, 1,
            // 2, 2.
            shown.push_back(sprite->ChosenBitmap());
        }
    }
    // A loop of 6 ticks: drawn after updates 1 to 5, gone in the sixth.
    EXPECT_THAT(shown, testing::ElementsAre(puff->GetFrame(0), puff->GetFrame(1), puff->GetFrame(1), puff->GetFrame(2),
                                            puff->GetFrame(2)));
}

TEST(SpriteOverrides, AnOrdinaryUpdatePathAfterTheWaterKeepsTheWaterRender)
{
    SpriteWorld world;
    const std::string update = world.Script("Update.lua", "table.insert(seen, 'update')");
    RootSprite *sprite = world.MakeSprite("Pool", "Sprite_SetProperty('UpdatePath', 'FUNCOVERRIDE_WATER') "
                                                  "Sprite_SetProperty('UpdatePath', '" +
                                                      update + "')");
    // The plain path replaces the water update override, but the water render override stays in
    // place.
    EXPECT_EQ(sprite->GetUpdateOverride(), nullptr);
    EXPECT_EQ(sprite->GetRenderOverride(), FindSpriteOverride("FUNCOVERRIDE_WATER")->render);
    EXPECT_STREQ(sprite->GetUpdateScript(), update.c_str());
    sprite->Update();
    EXPECT_EQ(world.Seen(), "update");
    // Override names are exact.
    world.Activate(sprite);
    world.Run("Sprite_SetProperty('UpdatePath', 'FUNCOVERRIDE_water')");
    // A name that differs only in case is treated as an ordinary script path.
    EXPECT_STREQ(sprite->GetUpdateScript(), "FUNCOVERRIDE_water");
    world.Activate(nullptr);
}

TEST(SpriteOverrides, WaterArmsTheTiledDrawOnEveryRenderWhileUseOverRenderArmsItOnce)
{
    SpriteWorld world;
    world.AddAnimation("Root/Animations/Test/All/Surface", 1);
    const char *slots = "Sprite_SetProperty('AnimationsTotal', 1) "
                        "Sprite_SetProperty('Animation', 0, 'Root/Animations/Test/All/Surface') ";
    // The four RE_DefineData values give the water a 64 by 8 rectangle in its data list.
    RootSprite *water =
        world.MakeSprite("Pool", std::string(slots) + "Sprite_SetProperty('UpdatePath', 'FUNCOVERRIDE_WATER') "
                                                      "RE_DefineData('fLeft', 'N', 0) RE_DefineData('fTop', 'N', 0) "
                                                      "RE_DefineData('fRight', 'N', 64) "
                                                      "RE_DefineData('fBottom', 'N', 8)");
    for (int i = 0; i < 3; i++)
    {
        water->Render();
        // The water render chooses slot 0 at kFrameAtTick on every call, with no animate script
        // set.
        EXPECT_EQ(water->GetCurrentSlot(), 0);
        EXPECT_EQ(water->GetCurrentFrame(), RootSprite::kFrameAtTick);
        // Each render draws the armed quad and disarms it; the override arms it anew.
        EXPECT_FALSE(water->IsTiledDrawArmed());
    }

    RootSprite *tile = world.MakeSprite("Tile", slots);
    world.Activate(tile);
    // Sprite_UseOverRender arms the tiled draw a single time from script.
    world.Run("Sprite_UseOverRender(0, 0, 0, 0, 32, 32)");
    EXPECT_TRUE(tile->IsTiledDrawArmed());
    tile->Render(); // nothing chosen: the quad waits for a render that draws
    EXPECT_TRUE(tile->IsTiledDrawArmed());
    // With an animate script choosing slot 0, frame 0, the next render draws and so disarms the
    // quad.
    world.Run("Sprite_SetProperty('AnimatePath', '" +
              world.Script("Choose.lua", "Sprite_SetAnimationProperties(0, 0, 0, 0)") + "')");
    tile->Render();
    EXPECT_FALSE(tile->IsTiledDrawArmed());
    world.Activate(nullptr);
}

// iTimer 0 at creation: one update makes it 1 (hidden); 2 and 3 show the frame.
TEST(SpriteOverrides, AScrapPieceFallsAndBlinksWithItsTimer)
{
    SpriteWorld world;
    // Three frames; the piece shows frame 2, the value given as iFrame.
    TindleAnimation *scrap = world.AddAnimation("Root/Animations/Test/All/Scrap", 3);
    RootSprite *piece =
        world.MakeSprite("Scrap", "Sprite_SetProperty('AnimationsTotal', 1) "
                                  "Sprite_SetProperty('Animation', 0, 'Root/Animations/Test/All/Scrap') "
                                  "Sprite_SetProperty('UpdatePath', 'FUNCOVERRIDE_SCRAPPIECE') "
                                  "RE_DefineData('iTimer', 'N', 0) RE_DefineData('iFrame', 'N', 2) "
                                  "RE_DefineData('fXPos', 'N', 100) RE_DefineData('fYPos', 'N', 200) "
                                  "RE_DefineData('fXSpeed', 'N', 1.5) RE_DefineData('fYSpeed', 'N', -2) "
                                  "RE_DefineData('fYAccel', 'N', 0.5)");
    std::vector<bool> shown;
    for (int i = 0; i < 8; i++)
    {
        piece->Update();
        piece->Render();
        // The timer runs from 1 to 8 across the loop, and the frame shows at 2, 3, 6 and 7, that
        // is, when timer / 2 is odd.
        shown.push_back(piece->ChosenBitmap() == scrap->GetFrame(2));
    }
    EXPECT_THAT(shown, testing::ElementsAre(false, true, true, false, false, true, true, false));

    // Eight updates: x by 8 x 1.5; y by -2, -1.5, ... 1.5 (sum -2); the speed ends at 2.
    world.Activate(piece);
    EXPECT_EQ(world.Eval("RE_GetData('iTimer', 'N')"), "8");
    EXPECT_EQ(world.Eval("RE_GetData('fXPos', 'N')"), "112");
    EXPECT_EQ(world.Eval("RE_GetData('fYPos', 'N')"), "198");
    EXPECT_EQ(world.Eval("RE_GetData('fYSpeed', 'N')"), "2");
    world.Activate(nullptr);
    // The box ends up 30 below fXPos and fYPos on each axis: 112 gives 82 and 198 gives 168.
    EXPECT_EQ(piece->GetBox().x, 82.0f);
    EXPECT_EQ(piece->GetBox().y, 168.0f);
}

// The values are required; a piece without them says so once and stays hidden.
TEST(SpriteOverrides, AScrapPieceWithoutItsValuesSaysSoOnceAndStaysPut)
{
    SpriteWorld world;
    world.AddAnimation("Root/Animations/Test/All/Scrap", 1);
    RootSprite *piece =
        world.MakeSprite("Scrap", "Sprite_SetProperty('AnimationsTotal', 1) "
                                  "Sprite_SetProperty('Animation', 0, 'Root/Animations/Test/All/Scrap') "
                                  "Sprite_SetProperty('Position', 5, 6) "
                                  "Sprite_SetProperty('UpdatePath', 'FUNCOVERRIDE_SCRAPPIECE') "
                                  "RE_DefineData('iTimer', 'N', 1)");
    const std::string said = CaptureStderrOf(
        [&]
        {
            for (int i = 0; i < 4; i++)
            {
                piece->Update();
                piece->Render();
                EXPECT_EQ(piece->ChosenBitmap(), nullptr);
            }
        });
    // Four updates print a single line, and it names fXPos.
    EXPECT_EQ(said, "RootSprite: FUNCOVERRIDE_SCRAPPIECE needs the number fXPos in the data list of sprite Scrap\n");
    // The override leaves the box set by Position untouched when it cannot run.
    EXPECT_EQ(piece->GetBox().x, 5.0f);
    EXPECT_EQ(piece->GetBox().y, 6.0f);
}

// --- Box ------------------------------------------------------------------------

TEST(SpriteBox, PositionIsTheCentreAndSizesWidenTheBoxAroundIt)
{
    SpriteWorld world;
    // With no sizes set the box is a single point at the centre.
    RootSprite *sprite = world.MakeSprite("Puff", "Sprite_SetProperty('Position', 100, 50)");
    const HitboxRect &box = sprite->GetBox();
    EXPECT_EQ(std::vector<float>({box.left, box.top, box.right, box.bottom}),
              std::vector<float>({100.0f, 50.0f, 100.0f, 50.0f}));
    world.Activate(sprite);
    // Sizes 20 by 10 spread half each way: 100 ± 10 and 50 ± 5.
    world.Run("Sprite_SetProperty('Sizes', 20, 10)");
    EXPECT_EQ(std::vector<float>({box.left, box.top, box.right, box.bottom}),
              std::vector<float>({90.0f, 45.0f, 110.0f, 55.0f}));
    // Moving the centre keeps the sizes.
    world.Run("Sprite_SetProperty('Position', 0, 0)");
    EXPECT_EQ(std::vector<float>({box.left, box.top, box.right, box.bottom}),
              std::vector<float>({-10.0f, -5.0f, 10.0f, 5.0f}));
    // The second value returned is y, which is 0.
    EXPECT_EQ(world.Eval("select(2, Sprite_GetProperty('Position'))"), "0");
    float x = -1, y = -1, z = -1;
    // GetPosition overwrites all three outputs, and z comes back as 0.
    sprite->GetPosition(x, y, z);
    EXPECT_EQ(std::vector<float>({x, y, z}), std::vector<float>({0.0f, 0.0f, 0.0f}));
    world.Activate(nullptr);
}

// Ground from row 80 down; the sprite is 10 high, its centre at x 5.
TEST(SpriteBox, HugSurfaceSettlesOnTheGroundWithinFiftyMoves)
{
    // 150 rows of 10 columns, open above row 80 and solid from row 80 to row 149.
    std::vector<std::string> art(150, std::string(10, '.'));
    for (size_t y = 80; y < art.size(); y++)
        art[y] = std::string(10, '#');
    struct Case
    {
        // bottom is where the sprite's box bottom starts; settled is where it must end.
        float bottom, settled;
    } cases[] = {
        {40.0f, 79.0f},  // 39 down
        {79.0f, 79.0f},  // already standing
        {29.0f, 79.0f},  // exactly 50 down
        {20.0f, 70.0f},  // 59 above: only 50 closer
        {85.5f, 79.5f},  // sunk in: up until the bottom pixel is free
        {139.0f, 89.0f}, // 60 deep: only 50 up
        {79.9f, 79.9f},  // bottom row 79 is free and row 80 below is ground
    };
    // The Lua call runs in a separate ScriptWorld while the AsciiWorld built from art is alive.
    ScriptWorld scripts;
    AsciiWorld world(art);
    for (const Case &c : cases)
    {
        RootSprite sprite;
        sprite.SetSizes(4.0f, 10.0f);
        // Position sets the centre, so a 10-high sprite whose bottom is b is placed at b - 5.
        sprite.SetPosition(5.0f, c.bottom - 5.0f);
        // Set directly with no push, because the call acts on the active object.
        scripts.Library().SetActiveObject(&sprite);
        EXPECT_EQ(scripts.Run("Sprite_HugSurface()"), "");
        // E.g. bottom 85.5 sits 6 pixels into the ground and rises to 79.5, while bottom 139 is
        // limited to 50 moves and ends at 89.
        EXPECT_EQ(sprite.GetBox().bottom, c.settled) << c.bottom;
        EXPECT_EQ(sprite.GetBox().top, c.settled - 10.0f) << c.bottom;
        EXPECT_EQ(sprite.GetBox().y, c.settled - 5.0f) << c.bottom;
    }
}
