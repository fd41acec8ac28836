// The camera manager: the "Default" camera, which camera is active after adds,
// removals and failed lookups, the per-tick update, and the active view that the
// rest of the world reads.
#include "../scripting/ScriptWorld.h"
#include "CameraWorld.h"
#include "world/ViewRect.h"

#include <string>

namespace
{
// Joins the camera names in list order with single spaces, e.g. "Default Room", so the tests below
// can check both membership and order.
std::string Names(const CameraManager &cameras)
{
    std::string names;
    for (int32_t i = 0; i < cameras.GetCameraCount(); i++)
        names += std::string(names.empty() ? "" : " ") + cameras.GetNameAt(i);
    return names;
}

// Uses exact equality, which fits here because every expected edge is a whole number computed from
// whole-number inputs.
bool ViewIs(const ViewRect &view, float left, float top, float right, float bottom)
{
    return view.left == left && view.top == top && view.right == right && view.bottom == bottom;
}
} // namespace

TEST(CameraManager, StartsWithAnActiveDefaultCameraOnTheScreen)
{
    CameraManager cameras;
    EXPECT_EQ(Names(cameras), "Default");
    ASSERT_NE(cameras.GetActiveCamera(), nullptr);
    EXPECT_EQ(cameras.GetActiveCamera(), cameras.FindCamera("Default"));
    EXPECT_TRUE(ViewIs(cameras.GetActiveCamera()->GetView(), 0, 0, 480, 360));
}

TEST(CameraManager, AddedCamerasViewTheirRectangleAndNullNamesAddNothing)
{
    CameraManager cameras;
    // AddCamera takes left, top, width and height: right is 100+240 = 340, bottom is -50+180 =
    // 130, and the centre is (220, 40).
    Camera *room = cameras.AddCamera("Room", 100, -50, 240, 180);
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(ViewIs(room->GetView(), 100, -50, 340, 130));
    EXPECT_EQ(room->GetCentreX(), 220.0f);
    EXPECT_EQ(room->GetCentreY(), 40.0f);
    // A null name returns nullptr and leaves the list at Default and Room.
    EXPECT_EQ(cameras.AddCamera(nullptr, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(Names(cameras), "Default Room");
    EXPECT_EQ(cameras.GetActiveCamera(), cameras.FindCamera("Default")); // adding does not activate
}

TEST(CameraManager, RemovingTheOnlyCameraBringsAFreshDefault)
{
    CameraManager cameras;
    // Moving the camera first shows that the replacement is new, since its view is back at
    // (0,0,480,360).
    cameras.GetActiveCamera()->SetPosition(500, 500);
    cameras.RemoveCamera("Default");
    EXPECT_EQ(Names(cameras), "Default");
    ASSERT_NE(cameras.GetActiveCamera(), nullptr);
    EXPECT_TRUE(ViewIs(cameras.GetActiveCamera()->GetView(), 0, 0, 480, 360));
}

TEST(CameraManager, RemovingTheActiveCameraActivatesTheHeadOfTheList)
{
    struct Case
    {
        const char *active;
        const char *removed;
        const char *expectActive;
        const char *expectNames;
    };
    // Every row starts from Default, A and B with the given camera active; removing the active one
    // activates the first camera left in the list, and removing an inactive or unknown name leaves
    // the active camera as it was.
    const Case cases[] = {
        {"B", "B", "Default", "Default A"},  {"A", "A", "Default", "Default B"},
        {"Default", "Default", "A", "A B"},  {"A", "Default", "A", "A B"}, // not the active one: nothing changes hands
        {"B", "Nobody", "B", "Default A B"},
    };
    for (const Case &c : cases)
    {
        CameraManager cameras;
        cameras.AddCamera("A", 0, 0, 480, 360);
        cameras.AddCamera("B", 0, 0, 480, 360);
        cameras.SetActiveCamera(c.active);
        cameras.RemoveCamera(c.removed);
        EXPECT_EQ(Names(cameras), c.expectNames) << c.removed;
        EXPECT_EQ(cameras.GetActiveCamera(), cameras.FindCamera(c.expectActive)) << c.removed;
    }
}

TEST(CameraManager, DuplicateNamesAreAddedAndLookupsAndRemovalFindTheFirst)
{
    CameraManager cameras;
    Camera *first = cameras.AddCamera("A", 1, 0, 480, 360);
    Camera *second = cameras.AddCamera("A", 2, 0, 480, 360);
    EXPECT_EQ(Names(cameras), "Default A A");
    cameras.SetActiveCamera("A");
    EXPECT_EQ(cameras.GetActiveCamera(), first);
    cameras.SetActiveCamera("Default");
    // Only the first "A" is removed, so the second one (left at 2) is what FindCamera returns
    // afterwards.
    cameras.RemoveCamera("A");
    EXPECT_EQ(Names(cameras), "Default A");
    EXPECT_EQ(cameras.FindCamera("A"), second);
    EXPECT_EQ(cameras.GetActiveCamera(), cameras.FindCamera("Default"));
}

TEST(CameraManager, AnUnknownNameLeavesTheActiveCameraAndIsRemembered)
{
    CameraManager cameras;
    Camera *room = cameras.AddCamera("Room", 0, 0, 480, 360);
    cameras.SetActiveCamera("Room");
    EXPECT_FALSE(cameras.LastLookupFailed());
    // Lookups are case-sensitive: "room" fails, raises the flag, and Room stays active.
    cameras.SetActiveCamera("room");
    EXPECT_TRUE(cameras.LastLookupFailed());
    EXPECT_EQ(cameras.GetActiveCamera(), room);
    cameras.SetActiveCamera(nullptr); // does nothing at all
    // The null call leaves the flag from the previous failure in place.
    EXPECT_TRUE(cameras.LastLookupFailed());
    cameras.SetActiveCamera("Default");
    EXPECT_FALSE(cameras.LastLookupFailed());
}

TEST(CameraManager, OnlyTheActiveCameraIsUpdated)
{
    CameraWorld world;
    Camera *other = world.Cameras().AddCamera("Other", 0, 0, 480, 360);
    other->SetBoundaries(-10000, -10000, 10000, 10000);
    world.Active().SetBoundaries(-10000, -10000, 10000, 10000);
    // After one tick with the focus at x 1240, only the active camera's view moves (its left edge
    // becomes 7), while Other keeps its left edge at 0.
    world.SetFocus(1240, 180);
    world.Tick();
    EXPECT_EQ(world.Active().GetView().left, 7);
    EXPECT_EQ(other->GetView().left, 0);
}

TEST(CameraManager, TheActiveViewIsTheActiveCamerasOrTheScreenWithoutAManager)
{
    {
        CameraWorld world;
        world.Cameras().AddCamera("Room", 960, 360, 480, 360);
        EXPECT_TRUE(ViewIs(GetActiveCameraView(), 0, 0, 480, 360));
        world.Cameras().SetActiveCamera("Room");
        EXPECT_TRUE(ViewIs(GetActiveCameraView(), 960, 360, 1440, 720));
    }
    // Without a manager GetActiveCameraView falls back to the screen rectangle; the saved pointer
    // is put back so later tests see the manager again.
    CameraManager *saved = Global().rCameraManager;
    Global().rCameraManager = nullptr;
    EXPECT_TRUE(ViewIs(GetActiveCameraView(), 0, 0, 480, 360));
    Global().rCameraManager = saved;
}

namespace
{
class CameraManagerScripts : public testing::Test
{
  protected:
    // The camera calls are registered into the script state before any test runs a script.
    CameraManagerScripts() { RegisterCameraCalls(scripts.State()); }

    ScriptWorld scripts;
    CameraWorld world;
    CameraManager &Cameras() { return world.Cameras(); }
};
} // namespace

TEST_F(CameraManagerScripts, AddCameraCutsItsNumbersTowardZero)
{
    // Each number is cut toward zero before use: 10.9 gives 10, -5.9 gives -5, 100.7 gives 100 and
    // 50.2 gives 50, so the right edge is 110 and the bottom is 45.
    EXPECT_EQ(scripts.Run("CM_AddCamera('Cut', 10.9, -5.9, 100.7, 50.2)"), "");
    Camera *cut = Cameras().FindCamera("Cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(ViewIs(cut->GetView(), 10, -5, 110, 45));
}

TEST_F(CameraManagerScripts, AnonymousNamesAreStoredAsX)
{
    // The camera is stored under "X" alone, so looking up the full 'X|Cutscene' fails and Default
    // stays active until 'X' is asked for.
    scripts.Run("CM_AddCamera('X|Cutscene', 0, 0, 480, 360)\nCM_SetActiveCamera('X|Cutscene')");
    EXPECT_EQ(Names(Cameras()), "Default X");
    EXPECT_TRUE(Cameras().LastLookupFailed());
    EXPECT_EQ(Cameras().GetActiveCamera(), Cameras().FindCamera("Default"));
    scripts.Run("CM_SetActiveCamera('X')");
    EXPECT_EQ(Cameras().GetActiveCamera(), Cameras().FindCamera("X"));
}

TEST_F(CameraManagerScripts, SetAndRemoveTheActiveCamera)
{
    scripts.Run("CM_AddCamera('Boss', 960, 0, 480, 360)\nCM_SetActiveCamera('Boss')");
    EXPECT_EQ(Cameras().GetActiveCamera(), Cameras().FindCamera("Boss"));
    scripts.Run("CM_SetActiveCamera('Nobody')");
    EXPECT_EQ(Cameras().GetActiveCamera(), Cameras().FindCamera("Boss"));
    // Camera_* calls act on whichever camera is active.
    scripts.Run("Camera_SetProperty('ZonesTotal', 2)");
    EXPECT_EQ(Cameras().FindCamera("Boss")->GetZoneCount(), 2);
    EXPECT_EQ(Cameras().FindCamera("Default")->GetZoneCount(), 0);
    // Removing the active Boss hands activity to Default, the head of the list.
    scripts.Run("CM_RemoveCamera('Boss')");
    EXPECT_EQ(Names(Cameras()), "Default");
    EXPECT_EQ(Cameras().GetActiveCamera(), Cameras().FindCamera("Default"));
}

TEST_F(CameraManagerScripts, AControlScriptMayRemoveItsOwnCamera)
{
    // The camera running the script outlives the removal until its update returns.
    const std::string script =
        scripts.WriteScript("Farewell.lua", "CM_RemoveCamera('Cutscene')\nCM_AddCamera('After', 5, 5, 480, 360)\n");
    // The Cutscene camera becomes active and is given Farewell.lua, which runs on its update,
    // removes Cutscene itself and appends After.
    scripts.Run("CM_AddCamera('Cutscene', 0, 0, 480, 360)\nCM_SetActiveCamera('Cutscene')\n"
                "Camera_SetProperty('ScriptControl', '" +
                script + "')");
    world.Tick();
    // After the tick Cutscene is gone, After follows Default, and Default became active as the
    // head of the list.
    EXPECT_EQ(Names(Cameras()), "Default After");
    EXPECT_EQ(Cameras().GetActiveCamera(), Cameras().FindCamera("Default"));
    world.Tick(); // the new active camera simply follows
    // Default never had a control script, so the second tick runs no script.
    EXPECT_FALSE(Cameras().GetActiveCamera()->IsScriptControlled());
}
