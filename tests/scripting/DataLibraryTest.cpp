/*
 * Exercises the data library through its C++ calls and through the DL_, VM_ and DataList_ script
 * calls. Paths split into four parts under an ignored root. Registered resources carry a deleter,
 * which runs when a registration is refused or the tree is destroyed, except where a purge keeps
 * objects. The active object works as a stack with numeric handles. Tests share the global
 * gDeleted counter through CountingDelete and reset it before counting. Thing provides the data
 * list that the DataList_ calls write into.
 */
#include "ScriptWorld.h"

#include "entities/RootObject.h"
#include "scripting/DataList.h"

#include <gmock/gmock.h>

namespace
{
// A scripted object with a type code and a data list, as entities have.
class Thing : public RootObject
{
public:
    explicit Thing(int32_t type = 11) { mType = type; }
    // Because of this override, the DataList_ calls can reach mData. NoData below has no such
    // override and is refused.
    DataList *GetDataList() override { return &mData; }
    DataList mData;
};

// Global, so every test that counts destructions resets it first.
int gDeleted = 0;
void CountingDelete(void *p)
{
    gDeleted++;
    delete static_cast<int *>(p);
}

std::string CaptureStderr(const std::function<void()> &body)
{
    testing::internal::CaptureStderr();
    body();
    return testing::internal::GetCapturedStderr();
}
} // namespace

TEST(DataLibraryPaths, SplitIgnoresTheRootAndKeepsFourParts)
{
    struct Case
    {
        const char *path;
        LibraryPath expected;
    } cases[] = {
        {"Root/Images/GUI/Overlay/BossHealthBar", {"Images", "GUI", "Overlay", "BossHealthBar"}},
        {"Anything/Images/GUI/Overlay/BossHealthBar", {"Images", "GUI", "Overlay", "BossHealthBar"}},
        {"Root/Images/GUI/Overlay/", {"Images", "GUI", "Overlay", ""}},
        {"Root/Images/", {"Images", "", "", ""}},
        {"Root/a/b/c/d/e/f", {"a", "b", "c", "d"}},
        {"", {"", "", "", ""}},
        {nullptr, {"", "", "", ""}},
    };
    // The first part is dropped whatever its name ("Root" or "Anything"). A trailing slash leaves
    // the later parts empty, parts past the fourth are dropped, and an empty or null path gives
    // four empty parts.
    for (const Case &c : cases)
    {
        LibraryPath parts = SplitLibraryPath(c.path);
        EXPECT_EQ(parts.section, c.expected.section) << (c.path ? c.path : "null");
        EXPECT_EQ(parts.catalogue, c.expected.catalogue);
        EXPECT_EQ(parts.heading, c.expected.heading);
        EXPECT_EQ(parts.entry, c.expected.entry);
    }
    // Each part is cut to 255 characters: 300 given, 255 kept.
    EXPECT_EQ(SplitLibraryPath(("Root/" + std::string(300, 'x') + "/b").c_str()).section.size(), 255u);
}

TEST(DataLibraryTree, RegisteredResourcesAreFoundByPathAndDestroyedWithTheTree)
{
    gDeleted = 0;
    {
        // An inner scope, so the library's destructor runs before the final count.
        DataLibrary library;
        library.AddPath("Root/Images/GUI/Overlay/");
        EXPECT_TRUE(library.Register("Root/Images/GUI/Overlay/Bar", new int(7), CountingDelete));
        // It differs only in the root, which the split ignores, so both land on the same heading
        // and entry name.
        EXPECT_TRUE(library.Register("Other/Images/GUI/Overlay/Bar", new int(8), CountingDelete));
        EXPECT_EQ(*static_cast<int *>(library.GetEntry("X/Images/GUI/Overlay/Bar")), 7); // the older one wins
        EXPECT_NE(library.GetHeading("Root/Images/GUI/Overlay/"), nullptr);

        // No heading or no entry name: nothing is stored and the object is destroyed.
        std::string err = CaptureStderr([&] { EXPECT_FALSE(library.Register("Root/Images/GUI/Missing/Bar", new int(1), CountingDelete)); });
        EXPECT_EQ(err, "[DataLibrary] GetHeading(N):  Error, Root/Images/GUI/Missing/Bar not found\n");
        // A trailing slash leaves an empty entry name, which is refused. The deleter runs, and
        // with the missing heading that makes two destroyed.
        EXPECT_FALSE(library.Register("Root/Images/GUI/Overlay/", new int(1), CountingDelete));
        // Only the two refused objects are gone. The second "Bar" was kept, even though lookups
        // find the first.
        EXPECT_EQ(gDeleted, 2);

        // Without a trailing slash, "Overlay" becomes the heading and the entry name is empty, so
        // the lookup fails.
        err = CaptureStderr([&] { EXPECT_EQ(library.GetEntry("Root/Images/GUI/Overlay"), nullptr); });
        EXPECT_EQ(err, "[DataLibrary] GetEntry(N):  Error, Root/Images/GUI/Overlay not found\n");
        // While busy, failed lookups print nothing.
        library.SetBusy(true);
        err = CaptureStderr([&] { library.GetEntry("Root/Nothing/Here/At/All"); });
        EXPECT_EQ(err, "");
        library.SetBusy(false);
    }
    // 4 = the 2 refused objects plus both stored ones, destroyed with the tree.
    EXPECT_EQ(gDeleted, 4);
}

TEST(DataLibraryTree, PurgeRemovesAnEntryOrTheDeepestLevelAndCanKeepObjects)
{
    gDeleted = 0;
    DataLibrary library;
    Thing active;
    library.AddPath("Root/A/B/C/");
    library.AddPath("Root/A/B/D/");
    library.Register("Root/A/B/C/one", new int(1), CountingDelete);
    library.Register("Root/A/B/C/two", new int(2), CountingDelete);
    library.Register("Root/A/B/D/three", new int(3), CountingDelete);

    // One entity is pushed on top of an active object, so the purge has both to clear.
    library.SetActiveObject(&active);
    library.PushActiveEntity(nullptr);
    library.Purge("Root/A/B/C/one", true); // keep-objects never applies to entries
    EXPECT_EQ(gDeleted, 1);
    EXPECT_EQ(library.GetActiveObject(), nullptr);
    // The purge also left nothing active and emptied the stack.
    EXPECT_EQ(library.GetStackDepth(), 0);

    // The object is taken before its heading is purged with keep-objects on. It stays alive, so
    // the test frees it itself.
    int *kept = static_cast<int *>(library.GetEntry("Root/A/B/C/two"));
    library.Purge("Root/A/B/C/", true); // the heading goes, its object stays alive
    EXPECT_EQ(gDeleted, 1);
    // Busy hides the not-found message this lookup is expected to raise.
    library.SetBusy(true);
    EXPECT_EQ(library.GetHeading("Root/A/B/C/"), nullptr);
    library.SetBusy(false);
    delete kept;

    library.Purge("Root/A/", false); // the section goes with everything in it
    // Only "three" was still in the tree under A, so the count rises by one.
    EXPECT_EQ(gDeleted, 2);
    // A missing section is purged with no effect on the count.
    library.Purge("Root/Missing/", false);

    library.AddPath("Root/E/F/G/");
    library.Register("Root/E/F/G/four", new int(4), CountingDelete);
    int *survivor = static_cast<int *>(library.GetEntry("Root/E/F/G/four"));
    // "ALL" with keep-objects removes the tree but leaves "four" alive for the test to free.
    library.Purge("ALL", true);
    EXPECT_EQ(gDeleted, 2);
    EXPECT_EQ(*survivor, 4);
    delete survivor;
}

TEST(DataLibraryActive, TheStackSavesAndRestoresAroundNestedWork)
{
    DataLibrary library;
    Thing caller, created;
    library.SetActiveObject(&caller);
    library.PushActiveEntity(nullptr);        // DL_PushActiveEntity
    library.PushActiveEntity(&created);       // a creation call
    EXPECT_EQ(library.GetActiveObject(), &created);
    // The pop hands back the object that was active and restores what the push saved.
    EXPECT_EQ(library.PopActiveEntity(), &created);
    EXPECT_EQ(library.GetActiveObject(), nullptr); // what the push saved: nothing active
    library.PopActiveEntity();
    EXPECT_EQ(library.GetActiveObject(), &caller);
    // Popping an empty stack leaves nothing active.
    library.PopActiveEntity(); // empty stack
    EXPECT_EQ(library.GetActiveObject(), nullptr);
}

TEST(DataLibraryActive, HandlesAreDistinctAndLeadToNothingOnceTheObjectIsGone)
{
    DataLibrary library;
    // Set only for this test and cleared at its end, so no later test sees this local library.
    Global().rDataLibrary = &library;
    auto *thing = new Thing();
    Thing other;
    library.SetActiveObject(thing);
    // Each call issues a new handle, even for the same object.
    const int32_t first = library.IndexActiveObject();
    const int32_t second = library.IndexActiveObject();
    EXPECT_NE(first, second);
    EXPECT_EQ(library.GetIndexedObject(first), thing);
    EXPECT_EQ(library.GetIndexedObject(second), thing);
    library.PushActiveEntity(&other);
    library.PushActiveEntity(nullptr);

    delete thing; // still active below on the stack and indexed twice
    EXPECT_EQ(library.GetIndexedObject(first), nullptr);
    EXPECT_EQ(library.GetIndexedObject(second), nullptr);
    library.PopActiveEntity();
    EXPECT_EQ(library.GetActiveObject(), &other);
    library.PopActiveEntity();
    EXPECT_EQ(library.GetActiveObject(), nullptr); // the destroyed object's slot
    library.SetActiveObject(nullptr);
    // With nothing active, no handle is issued and 0 comes back. Compare the first real handle, 1,
    // in the script test below.
    EXPECT_EQ(library.IndexActiveObject(), 0);
    Global().rDataLibrary = nullptr;
}

TEST(DataLibraryScripts, ActiveObjectCallsFromScripts)
{
    ScriptWorld world;
    // Type 101 is what the scripts report as the active type. The plain int registered below is
    // not an object.
    auto *animation = new Thing(101);
    world.Library().AddPath("Root/Anims/Pella/Run/");
    world.Library().RegisterObject("Root/Anims/Pella/Run/Loop", animation);
    world.Library().Register("Root/Anims/Pella/Run/Plain", new int(3), [](void *p) { delete static_cast<int *>(p); });

    EXPECT_EQ(world.Eval("DL_ActiveIsValid()"), "false");
    // With nothing active, the type call warns and returns -1.
    std::string err = world.Run("t = DL_GetActiveObjectType()");
    EXPECT_EQ(err, "DataLibrary::GetActiveObjectType warning, active object is currently NULL.\n");
    EXPECT_EQ(world.Eval("t"), "-1");

    // The push leaves nothing active, so none is false, and the pop brings the animation back.
    // After the clear, the handle h makes it active again.
    world.Run("DL_SetActiveObject('Root/Anims/Pella/Run/Loop')\nh = DL_IndexDLObject()\n"
              "DL_PushActiveEntity()\nnone = DL_ActiveIsValid()\nDL_PopActiveObject()\n"
              "t = DL_GetActiveObjectType()\nDL_ClearActiveEntity()\nDL_PushIndexedObject(h)\n");
    EXPECT_EQ(world.Eval("none"), "false");
    EXPECT_EQ(world.Eval("t"), "101");
    EXPECT_EQ(world.Eval("h"), "1");
    EXPECT_EQ(world.Library().GetActiveObject(), animation);

    // A resource that is not an object never becomes active.
    world.Run("DL_SetActiveObject('Root/Anims/Pella/Run/Plain')");
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);

    // Each call has the wrong number of arguments and names itself. DL_PrintSysVars(1) prints
    // nothing, while DL_Purge needs more than 'ALL'.
    EXPECT_EQ(world.Run("DL_AddPath()\nDL_Purge('ALL')\nDL_PushIndexedObject()\nDL_PrintSysVars()\nDL_PrintSysVars(1)"),
              "DL_AddPath:  Failed, invalid argument list\nDL_Purge:  Failed, invalid argument list\n"
              "DL_PushIndexedObject:  Failed, invalid argument list\nDL_PrintSysVars:  Failed, invalid argument list\n");
    // The purge runs with keep-objects off, so it destroys the animation and leaves nothing
    // active.
    world.Run("DL_PushIndexedObject(h)\nDL_Purge('Root/Anims/Pella/Run/', false)");
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    // Whatever the push returns, the expression ends on the active check, which is false once h
    // leads to nothing.
    EXPECT_EQ(world.Eval("DL_PushIndexedObject(h) or DL_ActiveIsValid()"), "false"); // destroyed by the purge
}

TEST(VariableScripts, VariablesHoldANumberAndATextAtOnce)
{
    ScriptWorld world;
    // Setting Lives again replaces the 3 with 4.
    EXPECT_EQ(world.Run("VM_SetVar('Root/Vars/Game/Pella/Lives', 'N', 3)\n"
                        "VM_SetVar('Root/Vars/Game/Pella/Name', 'B', 1)\n"
                        "VM_SetVar('Root/Vars/Game/Pella/Lives', 'N', 4)\n"),
              "");
    EXPECT_EQ(world.Eval("VM_GetVar('Root/Vars/Game/Pella/Lives', 'N')"), "4");
    // A number variable reads "NULL" as text, and a 'B' variable reads 0 as a number. A missing
    // variable also reads 0.
    EXPECT_EQ(world.Eval("VM_GetVar('Root/Vars/Game/Pella/Lives', 'S')"), "NULL");
    EXPECT_EQ(world.Eval("VM_Exists('Root/Vars/Game/Pella/Name')"), "true");
    EXPECT_EQ(world.Eval("VM_GetVar('Root/Vars/Game/Pella/Name', 'N')"), "0");
    EXPECT_EQ(world.Eval("VM_GetVar('Root/Vars/Game/Pella/Missing', 'N')"), "0");
    EXPECT_EQ(world.Run("x = VM_GetVar('Root/Vars/Game/Pella/Lives', 'Q')"), "VM_GetVar:  Failed, can't resolve Q\n");
    world.Run("VM_RemVar('Root/Vars/Game/Pella/Lives')\nVM_RemVar('Root/Vars/Game/Nope/Nope')");
    EXPECT_EQ(world.Eval("VM_Exists('Root/Vars/Game/Pella/Lives')"), "false");
    // Each call is one argument short, and each reports itself by name.
    EXPECT_EQ(world.Run("VM_Exists()\nVM_SetVar('a', 'N')\nVM_GetVar('a')\nVM_RemVar()\nVM_SetSaveFlag('a')"),
              "VM_Exists:  Failed, invalid argument list\nVM_SetVar:  Failed, invalid argument list\n"
              "VM_GetVar:  Failed, invalid argument list\nVM_RemVar:  Failed, invalid argument list\n"
              "VM_SetSaveFlag:  Failed, invalid argument list\n");
}

TEST(VariableScripts, AResourceIsNeverReadOrWrittenAsAVariable)
{
    ScriptWorld world;
    world.Library().AddPath("Root/Images/GUI/Icons/");
    world.Library().Register("Root/Images/GUI/Icons/Star", new int(5), [](void *p) { delete static_cast<int *>(p); });
    EXPECT_EQ(world.Eval("VM_Exists('Root/Images/GUI/Icons/Star')"), "true");
    // VM_Exists is true for any entry, but reading a resource as a variable gives 0. Writing one
    // is refused, and the int is left at 5.
    EXPECT_EQ(world.Eval("VM_GetVar('Root/Images/GUI/Icons/Star', 'S')"), "0");
    EXPECT_EQ(world.Run("VM_SetVar('Root/Images/GUI/Icons/Star', 'S', 'x')"),
              "VM_SetVar:  Failed, Root/Images/GUI/Icons/Star holds a resource, not a variable\n");
    EXPECT_EQ(*static_cast<int *>(world.Library().GetEntry("Root/Images/GUI/Icons/Star")), 5);
}

TEST(DataListScripts, StrictObjectsOnlyTakeDefinedNamesAndValuesReadBackTyped)
{
    ScriptWorld world;
    Thing enemy;
    // With strict on, only names already defined can be set.
    enemy.mData.SetStrict(true);
    world.Library().SetActiveObject(&enemy);
    EXPECT_EQ(world.Run("DataList_SetData('fSpeed', 'N', 2.5)"),
              "DataList::AddDataEntry:  Failed, strict flag is on and entry fSpeed does not exist\n");
    EXPECT_EQ(world.Run("DataList_Define('fSpeed', 'N', 2.5)\nDataList_SetData('fSpeed', 'N', 3.5)\n"
                        "DataList_SetData('fSpeed', 'N', 4.5)\nDataList_Define('sName', 'S', 'Wasp')"),
              "");
    // The two SetData calls after the Define replaced fSpeed's value instead of adding entries.
    EXPECT_EQ(enemy.mData.GetEntryCount(), 2);
    EXPECT_EQ(world.Eval("DataList_GetData('fSpeed', 'N')"), "4.5");
    // A number reads back as text, but text reads as number 0, as does a missing name.
    EXPECT_EQ(world.Eval("DataList_GetData('fSpeed', 'S')"), "4.5");
    EXPECT_EQ(world.Eval("DataList_GetData('sName', 'S')"), "Wasp");
    EXPECT_EQ(world.Eval("DataList_GetData('sName', 'N')"), "0");
    EXPECT_EQ(world.Eval("DataList_GetData('missing', 'N')"), "0");
    // 'B' is not a data list type, although VM_SetVar accepts it.
    EXPECT_EQ(world.Run("x = DataList_GetData('fSpeed', 'B')\nDataList_SetData('a', 'B', 1)\nDataList_Define('a')"),
              "DataList_GetData:  Failed, cannot resolve type B\nDataList_SetData:  Failed, cannot resolve type B\n"
              "DataList_Define:  Failed, invalid argument list\n");

    // Objects without a data list are refused, not written into.
    struct NoData : RootObject
    {
    } animation;
    // An object without a data list reports "no active object", even though one is active.
    world.Library().SetActiveObject(&animation);
    EXPECT_EQ(world.Run("DataList_SetData('fSpeed', 'N', 1)\nx = DataList_GetData('fSpeed', 'N')"),
              "DataList_SetData:  Failed, no active object\nDataList_GetData:  Failed, no active object\n");
    // Cleared before the locals declared after world are destroyed, so the library never points at
    // a destroyed object.
    world.Library().SetActiveObject(nullptr);
}

// A value handed over without a name is destroyed, not stored and not lost.
TEST(DataList, AValueWithoutANameIsDestroyed)
{
    DataList list;
    gDeleted = 0;
    // A null name stores nothing, and each deleter runs once.
    list.AddDataEntry(nullptr, new int(1), CountingDelete);
    list.DefineData(nullptr, new int(2), CountingDelete);
    EXPECT_EQ(gDeleted, 2);
    EXPECT_EQ(list.GetEntryCount(), 0);

    ScriptWorld world;
    Thing thing;
    world.Library().SetActiveObject(&thing);
    for (const char *call :
         {"DataList_SetData(nil, 'N', 1)", "DataList_SetData(nil, 'S', 'text')", "DataList_Define(nil, 'S', 'text')"})
    {
        // The text before the parenthesis, such as "DataList_SetData", begins the expected
        // message.
        const std::string name = std::string(call).substr(0, std::string(call).find('('));
        EXPECT_EQ(world.Run(call), name + ":  Failed, invalid argument list\n") << call;
    }
    EXPECT_EQ(thing.mData.GetEntryCount(), 0);
    world.Library().SetActiveObject(nullptr);
}

TEST(DataList, AnonymousNamesRepeatAndNamedOnesReplace)
{
    DataList list;
    list.AddInteger("X", 1);
    list.AddInteger("X|a", 2);
    list.AddInteger("iHits", 3);
    list.AddInteger("iHits", 4);
    list.AddInteger("iHits", 5);
    // Three distinct names give three entries; the two later iHits calls replaced its value.
    EXPECT_EQ(list.GetEntryCount(), 3);
    EXPECT_EQ(*static_cast<int32_t *>(list.GetData("iHits")), 5);
    list.AddDataEntry(nullptr, nullptr, nullptr);
    list.AddString("sText", nullptr);
    // A null name, and a null string value, each add nothing.
    EXPECT_EQ(list.GetEntryCount(), 3);
    // The earlier adds set the changed flag, and ClearChanged resets it.
    EXPECT_TRUE(list.GetChanged());
    list.ClearChanged();
    EXPECT_FALSE(list.GetChanged());
}
