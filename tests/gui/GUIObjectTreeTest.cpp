// The GUI tree: ownership, lookups, hit testing, the event pass front-most first,
// removal during a pass, buttons, the modal stack, fades and GUI animations.
#include "gui/GUIBaseObject.h"
#include "gui/GUIButton.h"
#include "gui/GUIManager.h"
#include "gui/GUITestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Notes each event it is asked to handle; its handler answers as told and may act.
class Probe : public GUIBaseObject
{
  public:
    // The log is held by reference and must outlive the probe. handles is what HandleEvent
    // returns.
    Probe(std::vector<std::string> &log, std::string tag, bool handles = false)
        : mLog(log), mTag(std::move(tag)), mHandles(handles)
    {
    }
    // Logs "~tag" in its body before the base destructor runs. So a parent's entry comes before
    // those of the children the base frees.
    ~Probe() override { mLog.push_back("~" + mTag); }
    // Logs the event's coordinates truncated to int, then runs the optional action, then answers
    // with mHandles.
    bool HandleEvent(int32_t, float x, float y) override
    {
        mLog.push_back(mTag + "@" + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
        if (mAction)
            mAction();
        return mHandles;
    }
    void OnFocusGained() override { mLog.push_back(mTag + "+focus"); }
    void OnFocusLost() override { mLog.push_back(mTag + "-focus"); }
    // Public so a test can give it work to do in the middle of a dispatch.
    std::function<void()> mAction;

  private:
    std::vector<std::string> &mLog;
    std::string mTag;
    bool mHandles;
};

// Allocates with new and sets the rectangle. The object the probe is added to is expected to free
// it.
Probe *MakeProbe(std::vector<std::string> &log, const char *tag, float left, float top, float right, float bottom,
                 bool handles = false)
{
    auto *probe = new Probe(log, tag, handles);
    probe->SetDimensions(left, top, right, bottom);
    return probe;
}

// Adds one to a counter it holds by reference, so several executors can share one count.
class CountingExecutor : public RootExecutor
{
  public:
    explicit CountingExecutor(int32_t &count) : mCount(count) {}
    void Execute() override { mCount++; }

  private:
    int32_t &mCount;
};
} // namespace

TEST(GUIObjectTree, ParentOwnsItsChildrenAndIgnoresNamelessOnes)
{
    std::vector<std::string> log;
    {
        // The root lives only in this block, so its destruction at the closing brace can be
        // checked in the log.
        GUIBaseObject root;
        Probe *a = MakeProbe(log, "a", 0, 0, 10, 10);
        root.AddSubObject("A", a);
        a->AddSubObject("B", MakeProbe(log, "b", 0, 0, 5, 5));
        // The nameless child is expected to be destroyed at once, and the null child ignored,
        // which leaves one child.
        root.AddSubObject(nullptr, MakeProbe(log, "nameless", 0, 0, 1, 1));
        root.AddSubObject("Nothing", nullptr);
        EXPECT_EQ(log, std::vector<std::string>{"~nameless"}) << "a child nobody can own is not leaked";
        EXPECT_EQ(root.GetSubObjectCount(), 1);
        EXPECT_EQ(a->GetParent(), &root);
        EXPECT_STREQ(a->GetName(), "A");
        // The log is emptied so the check after the block sees only the destruction of the tree:
        // "~a" before "~b".
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"~a", "~b"})) << "the whole subtree goes with its root";
}

TEST(GUIObjectTree, FindIsDepthFirstInListOrder)
{
    std::vector<std::string> log;
    GUIBaseObject root;
    Probe *first = MakeProbe(log, "first", 0, 0, 1, 1);
    Probe *deep = MakeProbe(log, "deep", 0, 0, 1, 1);
    Probe *second = MakeProbe(log, "second", 0, 0, 1, 1);
    root.AddSubObject("First", first);
    first->AddSubObject("Target", deep);
    root.AddSubObject("Target", second);
    // Both "Target" objects can be found. The one under First wins because First's subtree is
    // searched before the next root child.
    EXPECT_EQ(root.FindSubObject("Target"), deep) << "the first child's subtree is searched before the next child";
    EXPECT_EQ(root.FindSubObject("Missing"), nullptr);
    EXPECT_EQ(root.FindSubObject(nullptr), nullptr);
}

TEST(GUIObjectTree, HitTestIsInclusiveOnTruncatedValues)
{
    GUIBaseObject object;
    // HitTest truncates its point, and it is expected to count both edges, with 30.5 as the right
    // edge. So 30.9 becomes 30 and is inside, 31 is outside, 9.9 becomes 9 and is outside, and
    // 19.5 becomes 19 and is above the top.
    object.SetDimensions(10.0f, 20.0f, 30.5f, 40.0f);
    struct Case
    {
        float x, y;
        bool inside;
    } cases[] = {
        {10.0f, 20.0f, true},  {30.0f, 40.0f, true},  {30.9f, 40.9f, true},  {9.9f, 25.0f, false},
        {31.0f, 25.0f, false}, {20.0f, 19.5f, false}, {20.0f, 41.0f, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(object.HitTest(c.x, c.y), c.inside) << c.x << "," << c.y;
    GUIBaseObject origin;
    origin.SetDimensions(0.0f, 0.0f, 5.0f, 5.0f);
    EXPECT_TRUE(origin.HitTest(-0.5f, -0.9f)) << "truncation toward zero puts -0.5 at 0";
}

TEST(GUIObjectTree, CentreFollowsTheDimensions)
{
    GUIBaseObject object;
    // Position 10, 20 and size 30 by 40 give the right and bottom edges 40 and 60. The centre is
    // (10 + 40) / 2 = 25 and (20 + 60) / 2 = 40.
    object.SetPositionAndSize(10.0f, 20.0f, 30.0f, 40.0f);
    float left, top, right, bottom;
    object.GetRectangle(left, top, right, bottom);
    EXPECT_EQ(std::vector<float>({left, top, right, bottom}), std::vector<float>({10.0f, 20.0f, 40.0f, 60.0f}));
    EXPECT_EQ(object.GetCenterX(), 25.0f);
    EXPECT_EQ(object.GetCenterY(), 40.0f);
}

TEST(GUIObjectTree, EffectiveOpacityAndVisibilityFollowTheAncestors)
{
    GUIBaseObject root;
    // The child is on the heap because the root on the stack frees it.
    auto *child = new GUIBaseObject();
    root.AddSubObject("Child", child);
    root.SetAlpha(0.5f);
    child->SetAlpha(0.5f);
    // The alphas multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(child->GetEffectiveAlpha(), 0.25f);
    EXPECT_TRUE(child->IsEffectivelyVisible());
    // Hiding the root leaves the child's own flag alone; only the effective visibility changes.
    root.Hide();
    EXPECT_TRUE(child->IsVisible());
    EXPECT_FALSE(child->IsEffectivelyVisible());
}

TEST(GUIDispatch, ChildrenFrontMostFirstInTheirParentsCoordinates)
{
    std::vector<std::string> log;
    GUIBaseObject root;
    // The root starts at 100, 50, so the point 110, 60 reaches the children as 10, 10. Neither
    // child handles it, so both see it, the first one added first.
    root.SetDimensions(100.0f, 50.0f, 300.0f, 250.0f);
    root.AddSubObject("Front", MakeProbe(log, "front", 0, 0, 50, 50));
    root.AddSubObject("Back", MakeProbe(log, "back", 0, 0, 50, 50));
    EXPECT_FALSE(root.Dispatch(GUIEvent::kMouseDown, 110.0f, 60.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"front@10,10", "back@10,10"}));
    // The hit test during dispatch sets the mouse-over flag.
    EXPECT_TRUE(root.GetSubObject(0)->IsMouseOver());
}

TEST(GUIDispatch, TheDeepestFrontMostHandlerEndsThePass)
{
    std::vector<std::string> log;
    GUIBaseObject root;
    Probe *panel = MakeProbe(log, "panel", 0, 0, 100, 100);
    panel->AddSubObject("Button", MakeProbe(log, "button", 10, 10, 20, 20, true));
    root.AddSubObject("Panel", panel);
    root.AddSubObject("Behind", MakeProbe(log, "behind", 0, 0, 100, 100, true));
    EXPECT_TRUE(root.Dispatch(GUIEvent::kMouseDown, 15.0f, 15.0f));
    // The button handles the event, so the pass stops there. The panel around it and the handling
    // object behind it are not called.
    EXPECT_EQ(log, std::vector<std::string>{"button@15,15"}) << "neither the panel nor the object behind it sees it";
}

TEST(GUIDispatch, InvisibleObjectsAndTheirChildrenNeverSeeEvents)
{
    std::vector<std::string> log;
    GUIBaseObject root;
    Probe *hidden = MakeProbe(log, "hidden", 0, 0, 100, 100, true);
    hidden->AddSubObject("Child", MakeProbe(log, "child", 0, 0, 100, 100, true));
    hidden->Hide();
    root.AddSubObject("Hidden", hidden);
    root.AddSubObject("Visible", MakeProbe(log, "visible", 0, 0, 100, 100));
    EXPECT_FALSE(root.Dispatch(GUIEvent::kMouseDown, 5.0f, 5.0f));
    EXPECT_EQ(log, std::vector<std::string>{"visible@5,5"});
    // The hidden object is hit tested but not called.
    EXPECT_TRUE(hidden->IsMouseOver()) << "the hit test still runs, so the flag is fresh when it is shown";
}

TEST(GUIDispatch, ObjectsRemovedDuringAPassAreSkippedAndFreedAfterIt)
{
    std::vector<std::string> log;
    GUIWorld world;
    GUIManager &gui = world.GUI();
    Probe *first = MakeProbe(log, "first", 0, 0, 100, 100);
    Probe *second = MakeProbe(log, "second", 0, 0, 100, 100);
    Probe *third = MakeProbe(log, "third", 0, 0, 100, 100);
    gui.AddObject("First", first);
    gui.AddObject("Second", second);
    gui.AddObject("Third", third);
    // The first removes itself and the object after it while the pass runs.
    first->mAction = [&]
    {
        gui.RemoveObject(second);
        gui.RemoveObject(first);
        log.push_back("removed");
    };
    gui.Update(GUIEvent::kTick);
    EXPECT_EQ(log, (std::vector<std::string>{"first@0,0", "removed", "third@0,0", "~second", "~first"}))
        << "removed objects are not dispatched to and are destroyed once the pass is over";
    // Only Third is left once the pass is over.
    EXPECT_EQ(gui.GetObjectCount(), 1);
    EXPECT_EQ(gui.FindObject("First"), nullptr);
}

TEST(GUIDispatch, SendToBackReordersWithinTheParent)
{
    std::vector<std::string> log;
    GUIManager gui;
    gui.AddObject("A", MakeProbe(log, "a", 0, 0, 1, 1));
    gui.AddObject("B", MakeProbe(log, "b", 0, 0, 1, 1));
    gui.AddObject("C", MakeProbe(log, "c", 0, 0, 1, 1));
    // SendToBack moves an object to the end of its parent's list, so A goes from index 0 to 2.
    gui.SendToBack(gui.FindObject("A"));
    EXPECT_STREQ(gui.GetObjectAt(0)->GetName(), "B");
    EXPECT_STREQ(gui.GetObjectAt(2)->GetName(), "A");
    auto *child = MakeProbe(log, "x", 0, 0, 1, 1);
    gui.FindObject("B")->AddSubObject("X", child);
    gui.FindObject("B")->AddSubObject("Y", MakeProbe(log, "y", 0, 0, 1, 1));
    gui.SendToBack(child);
    // X moves after Y inside B, and the top-level list keeps its three objects.
    EXPECT_STREQ(gui.FindObject("B")->GetSubObject(1)->GetName(), "X");
    EXPECT_EQ(gui.GetObjectCount(), 3) << "a child stays in its parent's list";
}

TEST(GUIButtonClick, PressAndReleaseInsideRunTheExecutorsInOrder)
{
    struct Case
    {
        float pressX, releaseX;
        bool clicks;
    } cases[] = {{15, 15, true}, {15, 50, false}, {50, 15, false}, {50, 50, false}};
    for (const Case &c : cases)
    {
        int32_t runs = 0;
        GUIBaseObject root;
        auto *button = new GUIButton();
        button->SetDimensions(10.0f, 10.0f, 20.0f, 20.0f);
        // These heap executors are passed with false. The stack executor in the next test is
        // passed with true and used after its button is gone.
        button->AddExecutor(new CountingExecutor(runs), false);
        button->AddExecutor(new CountingExecutor(runs), false);
        root.AddSubObject("Button", button);
        const bool pressHandled = root.Dispatch(GUIEvent::kMouseDown, c.pressX, 15.0f);
        const bool releaseHandled = root.Dispatch(GUIEvent::kMouseUp, c.releaseX, 15.0f);
        EXPECT_EQ(pressHandled, c.pressX == 15) << "a press counts as handled exactly when it lands inside";
        EXPECT_EQ(releaseHandled, c.clicks);
        EXPECT_EQ(runs, c.clicks ? 2 : 0) << c.pressX << " -> " << c.releaseX;
        // Nothing is left over from the last press: a release alone never clicks.
        EXPECT_FALSE(root.Dispatch(GUIEvent::kMouseUp, 15.0f, 15.0f));
    }
}

TEST(GUIButtonClick, ExecutorsNotOwnedOutliveTheButton)
{
    int32_t runs = 0;
    CountingExecutor kept(runs);
    {
        GUIButton button;
        button.AddExecutor(&kept, true);
        // One run through the button and one direct call give 2.
        button.RunExecutors();
    }
    kept.Execute();
    EXPECT_EQ(runs, 2);
}

TEST(GUIModalStack, PushAndPopCallFocusAndKeepTheNewestOnTop)
{
    std::vector<std::string> log;
    GUIManager gui;
    gui.AddObject("A", MakeProbe(log, "a", 0, 0, 1, 1));
    gui.AddObject("B", MakeProbe(log, "b", 0, 0, 1, 1));
    GUIBaseObject *a = gui.FindObject("A"), *b = gui.FindObject("B");
    // Each push gives the pushed object focus without taking it from the one below. Per the log,
    // popping b takes b's focus but gives a none, and the third pop on an empty stack logs
    // nothing.
    gui.PushModal(a);
    gui.PushModal(b);
    EXPECT_EQ(gui.GetModalTop(), b);
    EXPECT_EQ(gui.GetModalStackSize(), 2);
    EXPECT_TRUE(gui.IsOnModalStack(a));
    gui.PopModal();
    EXPECT_EQ(gui.GetModalTop(), a);
    gui.PopModal();
    gui.PopModal();
    EXPECT_EQ(gui.GetModalTop(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a+focus", "b+focus", "b-focus", "a-focus"}));
}

TEST(GUIModalStack, AnObjectThatGoesAwayLeavesTheStackAndItsAnimations)
{
    std::vector<std::string> log;
    GUIWorld world;
    GUIManager &gui = world.GUI();
    gui.AddObject("A", MakeProbe(log, "a", 0, 0, 1, 1));
    GUIBaseObject *a = gui.FindObject("A");
    gui.PushModal(a);
    // A fade to 0 over 10 ticks that hides its target; it still holds the pointer when the target
    // is removed.
    gui.AddAnimation("Fade", CreateGUIFade(a, 0.0f, 10, true));
    gui.RemoveObject(a);
    EXPECT_EQ(gui.GetModalStackSize(), 0);
    world.Tick(12); // the orphaned fade runs out without touching freed memory
    EXPECT_EQ(gui.GetAnimationCount(), 0);
}

TEST(GUIFade, StepsUpThenStopsAndStepsDownToZero)
{
    GUIManager gui;
    // As traced by the checks, the step starts at 0, goes up by 1 each tick, and alpha is step /
    // 15. Tick 14 shows 14/15, and the fifteenth tick ends the fade.
    gui.StartFade(0, 1, 15, 0.0f, 0.0f, 0.0f, 0.0f);
    for (int32_t tick = 1; tick <= 14; tick++)
    {
        gui.Update(GUIEvent::kTick);
        ASSERT_TRUE(gui.IsFading());
        EXPECT_FLOAT_EQ(gui.GetFadeAlpha(), static_cast<float>(tick) / 15.0f) << tick;
    }
    gui.Update(GUIEvent::kTick);
    EXPECT_FALSE(gui.IsFading()) << "the step left 0..14";

    // Counting down from 44: the first tick shows 43/45, and 43 more ticks reach 0 with the fade
    // still running. One more tick ends it.
    gui.StartFade(44, -1, 45, 0.0f, 0.0f, 0.0f, 1.0f);
    gui.Update(GUIEvent::kTick);
    EXPECT_FLOAT_EQ(gui.GetFadeAlpha(), 43.0f / 45.0f);
    for (int32_t i = 0; i < 43; i++)
        gui.Update(GUIEvent::kTick);
    EXPECT_TRUE(gui.IsFading());
    EXPECT_FLOAT_EQ(gui.GetFadeAlpha(), 0.0f);
    gui.Update(GUIEvent::kTick);
    EXPECT_FALSE(gui.IsFading());
}

TEST(GUIAnimations, AFadeMovesTheOpacityEachTickAndCanHideTheTarget)
{
    GUIManager gui;
    auto *object = new GUIBaseObject();
    gui.AddObject("Panel", object);
    // From alpha 1 down to 0 in 4 ticks, 0.25 at a time. The last step removes the animation and
    // hides the panel.
    gui.AddAnimation("Out", CreateGUIFade(object, 0.0f, 4, true));
    std::vector<float> seen;
    for (int32_t i = 0; i < 4; i++)
    {
        gui.Update(GUIEvent::kTick);
        seen.push_back(object->GetAlpha());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(gui.GetAnimationCount(), 0);
    EXPECT_FALSE(object->IsVisible());
}

TEST(GUIAnimations, ZeroTicksLandsAtTheFirstTickAndANameHoldsOneAnimation)
{
    GUIManager gui;
    auto *object = new GUIBaseObject();
    object->SetAlpha(0.0f);
    gui.AddObject("Panel", object);
    gui.AddAnimation("Fade", CreateGUIFade(object, 0.5f, 100, false));
    // The same name replaces the first fade, so only the second is kept. With 0 ticks it reaches
    // 1.0 on the first tick. The panel stays visible because its hide flag is false.
    gui.AddAnimation("Fade", CreateGUIFade(object, 1.0f, 0, false));
    EXPECT_EQ(gui.GetAnimationCount(), 1);
    gui.Update(GUIEvent::kTick);
    EXPECT_EQ(object->GetAlpha(), 1.0f);
    EXPECT_TRUE(object->IsVisible());
    EXPECT_EQ(gui.GetAnimationCount(), 0);
}

TEST(GUIAnimations, ADelayWaitsBeforeTheFirstStep)
{
    GUIManager gui;
    auto *object = new GUIBaseObject();
    gui.AddObject("Panel", object);
    GUIAnimation *fade = CreateGUIFade(object, 0.0f, 2, false);
    // With a delay of 2, the first two ticks leave alpha at 1. The two steps of the fade then give
    // 0.5 and 0.
    fade->iDelay = 2;
    gui.AddAnimation("Fade", fade);
    std::vector<float> seen;
    for (int32_t i = 0; i < 4; i++)
    {
        gui.Update(GUIEvent::kTick);
        seen.push_back(object->GetAlpha());
    }
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 1.0f, 0.5f, 0.0f}));
}

TEST(GUIMouse, ClickPositionIsKeptAndFollowedWhileHeld)
{
    GUIWorld world;
    GUIManager &gui = world.GUI();
    float x = -1, y = -1;
    // The press stores the click point. While the button is held, each tick copies the mouse
    // position into it; after the release it stays at the release point.
    world.Press(40, 50);
    gui.GetMouseClickCoords(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(40.0f, 50.0f));
    world.Controls().SetMousePosition(60, 70);
    gui.Update(GUIEvent::kTick);
    gui.GetMouseClickCoords(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(60.0f, 70.0f)) << "followed while the button is down";
    world.Release(61, 71);
    world.Controls().SetMousePosition(200, 200);
    gui.Update(GUIEvent::kTick);
    gui.GetMouseClickCoords(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(61.0f, 71.0f)) << "kept where it was released";
}
