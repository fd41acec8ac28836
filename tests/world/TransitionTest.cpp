// The transition manager's state machine, the executors and the TM_* calls. The
// capture step needs Render; without a GL context its drawing does nothing, and
// only the state it advances matters here (the drawing is tested under tests/gl).
#include "core/Gears.h"
#include "entities/EntityTestSupport.h"
#include "support/CallCaseName.h"
#include "support/TestGlobals.h"
#include "world/LevelArchiveWorld.h"
#include "world/TransitionExecutors.h"
#include "world/TransitionManager.h"

#include <array>
#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <vector>

using testing::HasSubstr;

namespace
{
using Journal = std::vector<std::string>;

// Records its run and its destruction in a shared journal under its tag. An entry "run" means the
// manager executed it, and "~run" means it was destroyed, so a test can read ownership straight
// from the journal.
class ProbeExecutor : public RootExecutor
{
  public:
    ProbeExecutor(Journal &journal, std::string tag) : mJournal(journal), mTag(std::move(tag)) {}
    ~ProbeExecutor() override { mJournal.push_back("~" + mTag); }
    void Execute() override
    {
        mJournal.push_back(mTag);
        if (onExecute)
            onExecute();
    }
    std::function<void()> onExecute;

  private:
    // Held by reference, so the journal must outlive the probe and any manager that may still free
    // it.
    Journal &mJournal;
    std::string mTag;
};

// A transition manager in GlobalState for the scope; the gear handlers, which a map
// executor replaces, are put back afterwards.
class ScopedTransitions
{
  public:
    // mManager is declared first, so it exists before its address is installed. The previous
    // pointer and the three handlers are read from GlobalState before anything here changes them.
    ScopedTransitions() : mSaved(Global().rTransitionManager)
    {
        const GlobalState &g = Global();
        mHandlers = {g.rEventHandler, g.rTimerHandler, g.rRenderHandler};
        Global().rTransitionManager = &mManager;
    }
    // The destructor body runs before mManager is destroyed, so GlobalState is pointed back at the
    // old manager first. The handlers are restored in the order they were saved: event, timer,
    // render.
    ~ScopedTransitions()
    {
        GlobalState &g = Global();
        g.rTransitionManager = mSaved;
        g.rEventHandler = mHandlers[0];
        g.rTimerHandler = mHandlers[1];
        g.rRenderHandler = mHandlers[2];
    }
    // A copy would restore the same globals a second time when it is destroyed.
    ScopedTransitions(const ScopedTransitions &) = delete;
    ScopedTransitions &operator=(const ScopedTransitions &) = delete;

    TransitionManager &operator*() { return mManager; }
    TransitionManager *operator->() { return &mManager; }

  private:
    TransitionManager mManager;
    TransitionManager *mSaved;
    std::array<GearHandler, 3> mHandlers{};
};

// Render, then updates until the state is reached (at most limit updates); returns
// how many updates it took.
int UpdatesUntil(TransitionManager &manager, TransitionManager::State state, int limit = 100)
{
    // Only calls Update, so a caller whose manager is still capturing must call Render first. The
    // state is checked before each update, so a state already reached gives 0 and a state never
    // reached gives limit. With the default fade-out of 0.1, reaching kExecute after Render takes
    // 10 updates.
    int updates = 0;
    while (manager.GetState() != state && updates < limit)
    {
        manager.Update();
        updates++;
    }
    return updates;
}
} // namespace

// Each speed is checked on its own. For example, {-3, 0.05} keeps 0.05 for the fade-in and turns
// the fade-out into 0.1, the value a fresh manager starts with.
TEST(TransitionManager, FadeSpeedsOfZeroOrLessBecomeTheDefault)
{
    struct Case
    {
        float out, in, expectedOut, expectedIn;
    } cases[] = {{0.0f, -1.0f, 0.1f, 0.1f}, {0.25f, 0.5f, 0.25f, 0.5f}, {-3.0f, 0.05f, 0.1f, 0.05f}};
    for (const Case &c : cases)
    {
        TransitionManager manager;
        manager.SetFadeSpeeds(c.out, c.in);
        EXPECT_EQ(manager.GetFadeOutSpeed(), c.expectedOut) << c.out;
        EXPECT_EQ(manager.GetFadeInSpeed(), c.expectedIn) << c.in;
    }
    TransitionManager fresh;
    EXPECT_EQ(fresh.GetFadeOutSpeed(), 0.1f);
    EXPECT_EQ(fresh.GetState(), TransitionManager::kIdle);
    // A null executor is refused, and the manager stays idle instead of capturing.
    fresh.StartTransition(nullptr, true);
    EXPECT_EQ(fresh.GetState(), TransitionManager::kIdle);
}

// Fade-out 0.25, fade-in 0.5. Three updates raise alpha to 0.75, and the fourth reaches 1.0 and
// kExecute. The fifth runs and frees the executor and enters kFadeIn still at 1.0. Two more bring
// alpha to 0.5 and then 0.0, entering kCleanup, and one more returns to kIdle.
TEST(TransitionManager, WithFadeOutAQuarterTheExecutorRunsOnTheFifthUpdateAfterTheCapture)
{
    Journal journal;
    TransitionManager manager;
    manager.SetFadeSpeeds(0.25f, 0.5f);
    manager.StartTransition(new ProbeExecutor(journal, "run"), true);
    EXPECT_EQ(manager.GetState(), TransitionManager::kCapture);
    // Update leaves a capturing manager where it is, and it does not block yet; only Render moves
    // it on.
    manager.Update();
    EXPECT_EQ(manager.GetState(), TransitionManager::kCapture) << "only a frame captures";
    EXPECT_FALSE(manager.IsBlocking());
    manager.Render();
    EXPECT_EQ(manager.GetState(), TransitionManager::kFadeOut);

    struct Step
    {
        TransitionManager::State state;
        float alpha;
        // Blocking holds from the first fade-out update through kExecute and ends once the fade-in
        // begins.
        bool blocking;
        // Stays 0 until the executor runs, then becomes 2, because the owned executor is destroyed
        // in the same update that ran it.
        size_t journalSize;
    } steps[] = {
        {TransitionManager::kFadeOut, 0.25f, true, 0}, {TransitionManager::kFadeOut, 0.5f, true, 0},
        {TransitionManager::kFadeOut, 0.75f, true, 0}, {TransitionManager::kExecute, 1.0f, true, 0},
        {TransitionManager::kFadeIn, 1.0f, false, 2},  {TransitionManager::kFadeIn, 0.5f, false, 2},
        {TransitionManager::kCleanup, 0.0f, false, 2}, {TransitionManager::kIdle, 0.0f, false, 2},
    };
    for (size_t i = 0; i < std::size(steps); i++)
    {
        manager.Update();
        SCOPED_TRACE("update " + std::to_string(i + 1));
        EXPECT_EQ(manager.GetState(), steps[i].state);
        EXPECT_EQ(manager.GetFadeAlpha(), steps[i].alpha);
        EXPECT_EQ(manager.IsBlocking(), steps[i].blocking);
        EXPECT_EQ(journal.size(), steps[i].journalSize);
    }
    // Run, then destroyed as soon as it has run, since the manager owned it.
    EXPECT_EQ(journal, (Journal{"run", "~run"}));
    EXPECT_EQ(manager.GetExecutor(), nullptr);
}

TEST(TransitionManager, TheDefaultSpeedsTakeTenTicksToBlack)
{
    Journal journal;
    TransitionManager manager;
    ProbeExecutor probe(journal, "run");
    // Passed with false, so the manager only borrows the probe, and the probe's own scope destroys
    // it.
    manager.StartTransition(&probe, false);
    manager.Render();
    EXPECT_EQ(UpdatesUntil(manager, TransitionManager::kExecute), 10);
    // This update runs the probe. The journal then holds "run" alone, with no "~run", because a
    // borrowed executor is not freed.
    manager.Update();
    EXPECT_EQ(journal, Journal{"run"}) << "not owned: run but kept";
    // The fade-in back to kCleanup is bounded at 11 updates instead of being pinned to an exact
    // count.
    EXPECT_LE(UpdatesUntil(manager, TransitionManager::kCleanup), 11);
}

// A replaced executor is freed only if the manager owned it. "first" is destroyed when "borrowed"
// takes over, while "borrowed" survives its replacement by "third".
TEST(TransitionManager, ReplacingAnOwnedExecutorDestroysItAndABorrowedOneSurvives)
{
    Journal journal;
    TransitionManager manager;
    ProbeExecutor borrowed(journal, "borrowed");
    manager.StartTransition(new ProbeExecutor(journal, "first"), true);
    manager.Render();
    manager.Update();
    manager.StartTransition(&borrowed, false);
    EXPECT_EQ(journal, Journal{"~first"});
    // A replacement restarts at kCapture with alpha back at 0, whatever point the fade had
    // reached.
    EXPECT_EQ(manager.GetState(), TransitionManager::kCapture);
    EXPECT_EQ(manager.GetFadeAlpha(), 0.0f);
    manager.StartTransition(new ProbeExecutor(journal, "third"), true);
    EXPECT_EQ(journal, Journal{"~first"});
    // Starting the running executor again keeps it alive and owned.
    manager.StartTransition(manager.GetExecutor(), false);
    EXPECT_TRUE(manager.OwnsExecutor());
    EXPECT_EQ(journal, Journal{"~first"});
}

// A restart during the fade-in works like any other. The first executor has already run and been
// freed, alpha returns to 0, and the second transition needs its own Render before it fades out.
TEST(TransitionManager, ARestartDuringTheFadeInCapturesAgainFromTheDarkFrame)
{
    Journal journal;
    TransitionManager manager;
    manager.StartTransition(new ProbeExecutor(journal, "first"), true);
    manager.Render();
    UpdatesUntil(manager, TransitionManager::kFadeIn);
    // One update past the first kFadeIn update lowers alpha below 1.0, so the restart lands mid
    // fade-in; the ASSERT stops the test if it does not.
    manager.Update();
    ASSERT_EQ(manager.GetState(), TransitionManager::kFadeIn);
    manager.StartTransition(new ProbeExecutor(journal, "second"), true);
    EXPECT_EQ(manager.GetState(), TransitionManager::kCapture);
    EXPECT_EQ(manager.GetFadeAlpha(), 0.0f);
    manager.Render();
    EXPECT_EQ(manager.GetState(), TransitionManager::kFadeOut);
    UpdatesUntil(manager, TransitionManager::kFadeIn);
    // Each owned executor runs and is freed before the next one runs.
    EXPECT_EQ(journal, (Journal{"first", "~first", "second", "~second"}));
}

// The wrapper runs at the black point and starts a new transition through the manager in
// GlobalState, which is why ScopedTransitions installs one. The manager then frees the wrapper
// without undoing the transition it started.
TEST(TransitionManager, AnExecutorThatStartsATransitionLeavesItStanding)
{
    Journal journal;
    ScopedTransitions manager;
    auto *wrapped = new ProbeExecutor(journal, "wrapped");
    // The wrapper is owned by the manager and runs at the black point; the
    // transition it starts must survive its own clean-up.
    manager->StartTransition(new TransExec_CauseTransition(wrapped, 0.5f, 0.0f, true), true);
    manager->Render();
    UpdatesUntil(*manager, TransitionManager::kExecute);
    // This update runs the wrapper. The manager goes back to kCapture with wrapped as its owned
    // executor, fade-out 0.5 from the wrapper, and fade-in 0 replaced by the default 0.1.
    manager->Update();
    EXPECT_EQ(manager->GetState(), TransitionManager::kCapture);
    EXPECT_EQ(manager->GetExecutor(), wrapped);
    EXPECT_TRUE(manager->OwnsExecutor());
    EXPECT_EQ(manager->GetFadeOutSpeed(), 0.5f);
    EXPECT_EQ(manager->GetFadeInSpeed(), 0.1f);
    manager->Render();
    UpdatesUntil(*manager, TransitionManager::kIdle);
    EXPECT_EQ(journal, (Journal{"wrapped", "~wrapped"}));
}

// The GUI, audio and transition-causing executors all report type 20000. Run is called directly
// here, with no manager cycle around it.
TEST(TransitionExecutors, TypeCodesAndTheirTexts)
{
    ScopedTransitions manager;
    GUIExec_ShowHideObject show("PauseScreen", false);
    EXPECT_EQ(show.GetType(), 20000);
    EXPECT_EQ(CaptureStderrOf([&] { show.Run(); }), "Showed PauseScreen\n");
    AudioExec_StopMusic stop(30);
    AudioExec_PlaySound play("Jump");
    EXPECT_EQ(stop.GetType(), 20000);
    EXPECT_EQ(CaptureStderrOf(
                  [&]
                  {
                      stop.Run();
                      play.Run();
                  }),
              "")
        << "nothing to do without an audio manager";

    Journal journal;
    ProbeExecutor button(journal, "button");
    {
        // A GUI button's executor is borrowed: the wrapper never frees it.
        TransExec_CauseTransition cause(&button, 0.25f, -1.0f);
        EXPECT_EQ(cause.GetType(), 20000);
        // Run starts the button's transition on the installed manager without ownership. The
        // fade-in of -1 becomes the default 0.1.
        cause.Run();
        EXPECT_EQ(manager->GetExecutor(), &button);
        EXPECT_FALSE(manager->OwnsExecutor());
        EXPECT_EQ(manager->GetFadeOutSpeed(), 0.25f);
        EXPECT_EQ(manager->GetFadeInSpeed(), 0.1f);
    }
    // Destroying the wrapper at the end of the block left the borrowed button untouched.
    EXPECT_TRUE(journal.empty());
    {
        // Handed over but never run: the wrapper frees it.
        TransExec_CauseTransition unused(new ProbeExecutor(journal, "unused"), 0.25f, 0.25f, true);
    }
    // Because Run was never called, the wrapper's destructor frees the executor it was handed,
    // leaving "~unused" without "unused".
    EXPECT_EQ(journal, Journal{"~unused"});
}

// A level that cannot be loaded, whether its archive is missing or broken, is
// reported and the level select shown, never an empty world in the game gear.
TEST(TransitionExecutors, AMapThatFailsToLoadGoesToTheLevelSelectAndFadesIn)
{
    // Three ways a map can fail to load. "Nowhere" has no file, "NoInfo" has a lump but no
    // AMapInfo lump, and "CutInfo" has an AMapInfo lump cut to 20 bytes. Each case expects the
    // executor's line first, then its own loader fault and the fall-back warning.
    struct Case
    {
        const char *map;
        const char *fault;
    } cases[] = {
        {"Nowhere", "[LoadMapFile] Failed, file i/o error.\n"},
        {"NoInfo", "[LoadMapFile] Failed, type was invalid or no MapInfo found.\n"},
        {"CutInfo", "[LoadMapFile] Failed, problem loading level.\n"},
    };
    for (const Case &c : cases)
    {
        LevelArchiveWorld world;
        TlfWriter noInfo;
        noInfo.AddLump("C000000", LevelArchiveWorld::Clip(8, 8, std::vector<uint8_t>(8)));
        noInfo.WriteFile("Data/Maps/NoInfo.tlf");
        TlfWriter cutInfo;
        std::vector<uint8_t> info = LevelArchiveWorld::MapInfo(1, 2, 1, 8, 8);
        info.resize(20);
        cutInfo.AddLump("AMapInfo", info);
        cutInfo.WriteFile("Data/Maps/CutInfo.tlf");

        ScopedTransitions manager;
        // Starting in the game gear lets the test see the failure leave it.
        SwitchToGameGear();
        // At speeds of 1.0, Render and one update reach kExecute, so the captured update is the
        // one that runs the executor.
        manager->SetFadeSpeeds(1.0f, 1.0f);
        manager->StartTransition(new TransExec_AnyToMap(c.map), true);
        manager->Render();
        manager->Update();
        const std::string err = CaptureStderrOf([&] { manager->Update(); });
        EXPECT_THAT(err, testing::StartsWith(std::string("Executed any to level ") + c.map + "\n"));
        EXPECT_THAT(err, HasSubstr(c.fault));
        EXPECT_THAT(err,
                    HasSubstr(std::string("WARNING:  Level ") + c.map + " failed to load.  Going to level select.\n"));
        EXPECT_FALSE(IsGameGearActive()) << c.map;
        // The failed load does not stop the cycle; the manager goes on to its fade-in.
        EXPECT_EQ(manager->GetState(), TransitionManager::kFadeIn) << c.map;
    }
}

// Follows the script path of a map transition. TM_SetupTransition makes a pending map executor the
// active object, and TM_ExecutorSetProperty writes to it. TM_ExecTransition then hands it to the
// manager as an owned executor and clears the pending slot.
TEST(TransitionScript, AMapTransitionIsSetUpConfiguredAndStarted)
{
    EntityWorld world;
    ScopedTransitions manager;
    auto *caller = new RootEntity();
    world.Entities().Register("Caller", caller);
    world.Activate(caller);
    EXPECT_EQ(world.Run("TM_SetupTransition('MapTarget')\n"
                        "activeType = DL_GetActiveObjectType()\n"
                        "TM_ExecutorSetProperty('MapPath', 'Caverns')\n"
                        "TM_ExecutorSetProperty('FadeSpeeds', 0.5, 0)\n"
                        "TM_ExecTransition()"),
              "");
    // 20001 is the type the pending map executor reports while it is the active object, unlike the
    // 20000 of the executors in the type-code test.
    EXPECT_EQ(world.Eval("activeType"), "20001");
    // After the start, the caller is active again and the active-object stack is empty.
    EXPECT_EQ(world.Library().GetActiveObject(), caller);
    EXPECT_EQ(world.Library().GetStackDepth(), 0);
    auto *toMap = dynamic_cast<TransExec_AnyToMap *>(manager->GetExecutor());
    ASSERT_NE(toMap, nullptr);
    EXPECT_STREQ(toMap->GetMapPath(), "Caverns");
    EXPECT_TRUE(manager->OwnsExecutor());
    EXPECT_EQ(manager->GetPending(), nullptr);
    EXPECT_EQ(manager->GetState(), TransitionManager::kCapture);
    EXPECT_EQ(manager->GetFadeOutSpeed(), 0.5f);
    EXPECT_EQ(manager->GetFadeInSpeed(), 0.1f);
}

// A pending executor that is never started is replaced by the next TM_SetupTransition, whose
// executor becomes the active object and is the one TM_ExecTransition starts.
TEST(TransitionScript, ATransitionSetUpButNeverStartedIsDiscardedByTheNextOne)
{
    EntityWorld world;
    ScopedTransitions manager;
    world.Run("TM_SetupTransition('MapTarget') DL_PopActiveObject() TM_SetupTransition('MapTarget')");
    RootExecutor *second = manager->GetPending();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(world.Library().GetActiveObject(), second);
    world.Run("TM_ExecTransition()");
    EXPECT_EQ(manager->GetExecutor(), second);
    EXPECT_EQ(manager->GetPending(), nullptr);
    // With nothing of the kind active, starting does nothing.
    manager->StartTransition(nullptr, false);
    // With no pending executor, TM_ExecTransition prints nothing and leaves the current executor
    // in place.
    EXPECT_EQ(world.Run("TM_ExecTransition()"), "");
    EXPECT_EQ(manager->GetExecutor(), second);
}

namespace
{
struct MisuseCase
{
    const char *call;
    const char *stderrText;
};

// Covers wrong argument counts, unknown target names, and property calls with nothing pending; the
// same MapPath call that works after TM_SetupTransition cannot resolve here.
const MisuseCase kMisuse[] = {
    {"TM_SetupTransition()", "TM_SetupTransition: Failed, invalid argument list\n"},
    {"TM_SetupTransition('LevelTarget')", "TM_SetupTransition: Error, cannot resolve LevelTarget with 1 args\n"},
    {"TM_SetupTransition('MapTarget', 2)", "TM_SetupTransition: Error, cannot resolve MapTarget with 2 args\n"},
    {"TM_ExecutorSetProperty()", "TM_ExecutorSetProperty: Failed, invalid argument list\n"},
    {"TM_ExecutorSetProperty('MapPath', 'Caverns')",
     "TM_ExecutorSetProperty: Error, cannot resolve MapPath with 2 args\n"},
    {"TM_ExecutorSetProperty('FadeSpeeds', 0.5)",
     "TM_ExecutorSetProperty: Error, cannot resolve FadeSpeeds with 2 args\n"},
    {"TM_ExecutorSetProperty('Fade', 0.5, 0.5)", "TM_ExecutorSetProperty: Error, cannot resolve Fade with 3 args\n"},
    {"TM_ExecTransition()", ""},
};

class TransitionMisuse : public testing::TestWithParam<MisuseCase>
{
};
} // namespace

// The cannot-resolve texts are printed even with the silence flag set.
TEST_P(TransitionMisuse, PrintsItsWordsAndStartsNothing)
{
    EntityWorld world;
    ScopedTransitions manager;
    const MisuseCase &misuse = GetParam();
    // Only texts containing "Failed" are silenced, so "TM_SetupTransition()" prints nothing with
    // the flag set. A cannot-resolve text, or the empty text, is expected either way.
    const bool muted = std::string(misuse.stderrText).find("Failed") != std::string::npos;
    EXPECT_EQ(world.Run(std::string("LM_SetSilenceFlag(true) ") + misuse.call), muted ? "" : misuse.stderrText);
    EXPECT_EQ(world.Run(std::string("LM_SetSilenceFlag(false) ") + misuse.call), misuse.stderrText);
    // Whatever was printed, the manager stays idle with nothing pending and its default fade-out.
    EXPECT_EQ(manager->GetState(), TransitionManager::kIdle);
    EXPECT_EQ(manager->GetPending(), nullptr);
    EXPECT_EQ(manager->GetFadeOutSpeed(), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Table, TransitionMisuse, testing::ValuesIn(kMisuse), CallCaseName<MisuseCase>);

namespace
{
TestLevelSpec SmallLevel()
{
    TestLevelSpec spec;
    spec.solidRows = {"................", "################"};
    return spec;
}
} // namespace

// The map script counts its runs in loads and creates one checkpoint, so a restart that reran the
// script or cleared the lists would show up here.
TEST(MapManagerRestart, ReloadsTheCurrentMapThroughASlowFadeWithoutRunningItsScriptAgain)
{
    LevelArchiveWorld world;
    ScopedTransitions manager;
    world.WriteLevel("Arena", SmallLevel());
    world.WriteMapScript("Arena", "loads = (loads or 0) + 1\nCheckpoint_Create('Gate', 0, 0, 8, 8)\n");
    ASSERT_TRUE(world.Load("Arena"));
    EXPECT_EQ(world.Eval("loads"), "1");
    Global().rTimerHandler = nullptr;

    // RestartMap starts an owned transition with a fade-out of 1/30, so black comes after 30
    // updates, and 31 is allowed.
    world.Map().RestartMap();
    EXPECT_EQ(manager->GetState(), TransitionManager::kCapture);
    EXPECT_EQ(manager->GetFadeOutSpeed(), 1.0f / 30.0f);
    EXPECT_EQ(manager->GetFadeInSpeed(), 0.1f);
    EXPECT_TRUE(manager->OwnsExecutor());
    manager->Render();
    const int toBlack = UpdatesUntil(*manager, TransitionManager::kExecute);
    EXPECT_GE(toBlack, 30);
    EXPECT_LE(toBlack, 31);
    std::string err;
    testing::internal::CaptureStderr();
    // This update reloads Arena, and its captured standard error must show the executor line and
    // the loader's Done.
    manager->Update();
    err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, testing::StartsWith("Executed any to level Arena\n"));
    EXPECT_THAT(err, HasSubstr("[LoadMapFile] Done\n"));
    EXPECT_EQ(world.Eval("loads"), "1") << "a restart runs no script";
    EXPECT_EQ(Global().rEntityManager->GetSpecialList(SpecialList::kCheckpoints)->GetCount(), 1)
        << "and keeps the lists";
    EXPECT_STREQ(world.Map().GetMapName(), "Arena");
    EXPECT_TRUE(IsGameGearActive());
    EXPECT_EQ(manager->GetState(), TransitionManager::kFadeIn);
    EXPECT_EQ(manager->GetExecutor(), nullptr);
}

TEST(MapManagerRestart, WithNoMapLoadedNothingStarts)
{
    LevelArchiveWorld world;
    ScopedTransitions manager;
    EXPECT_EQ(CaptureStderrOf([&] { world.Map().RestartMap(); }), "MapManager::RestartMap error, no map is loaded.\n");
    EXPECT_EQ(manager->GetState(), TransitionManager::kIdle);
}
