// NamedList: naming rules, ownership, removal order, the cursor and iterator walks,
// sorting, and the repair of walks whose current entry is removed under them.
#include "core/NamedList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace
{
// Values the tests store; their addresses are the data pointers.
int gValues[8];

// Returns the address of slot index of gValues, which must lie in 0..7. The tests compare only
// these addresses, never the ints behind them, so each index gives a distinct, stable, non-null
// data pointer.
void *Value(int index)
{
    return &gValues[index];
}

// Every pointer passed to RecordDeletion, in call order; the fixtures clear it before each test.
std::vector<void *> gDeleted;

// The deleter handed to the lists. It only records, because the data are static array slots that
// must not be freed.
void RecordDeletion(void *data)
{
    gDeleted.push_back(data);
}

// Reads the names by index from 0 to the count, which exercises the forward order of the list;
// Data does the same for the data pointers.
std::vector<std::string> Names(const NamedList &list)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < list.GetCount(); i++)
        names.emplace_back(list.GetNameAt(i));
    return names;
}

std::vector<void *> Data(const NamedList &list)
{
    std::vector<void *> data;
    for (int32_t i = 0; i < list.GetCount(); i++)
        data.push_back(list.GetDataAt(i));
    return data;
}

// The names read from the tail back to the head through the prev links.
std::vector<std::string> NamesBackwards(NamedList &list)
{
    std::vector<std::string> names;
    // LastData puts the cursor on the tail and PrevData steps back until it returns null, so this
    // moves the list's cursor. A test that relies on the cursor position must not call this in
    // between.
    for (void *data = list.LastData(); data; data = list.PrevData())
        names.emplace_back(list.GetCursorName());
    return names;
}

// Fills a list with the given names; entry i holds Value(i).
void Fill(NamedList &list, const std::vector<std::string> &names)
{
    // The deleter variant keeps "X|..." names whole, so Fill stores every name exactly as given,
    // and entry i holds Value(i).
    for (size_t i = 0; i < names.size(); i++)
        list.AddTailWithDeleter(names[i].c_str(), Value(static_cast<int>(i)), RecordDeletion);
}

// The fixture clears the deletion record so each test sees only its own deleter calls.
class NamedListTest : public testing::Test
{
  protected:
    void SetUp() override { gDeleted.clear(); }
};
} // namespace

// ---- Names ---------------------------------------------------------------

struct NameCase
{
    const char *label;
    // A pointer to AddTail or AddHead, so one table checks the naming rule for both adders.
    void *(NamedList::*add)(const char *, void *);
    const char *given;
    // The name GetNameAt must return and GetDataByName must find.
    const char *stored;
};

class NamedListNameTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(NamedListNameTest, StoresTheExpectedName)
{
    const NameCase &c = GetParam();
    NamedList list;
    (list.*c.add)(c.given, Value(0));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_STREQ(list.GetNameAt(0), c.stored);
    EXPECT_EQ(list.GetDataByName(c.stored), Value(0));
    // The full given name is checked to be unfindable only when it was shortened; otherwise it
    // equals the stored name and would be found.
    if (std::strcmp(c.given, c.stored) != 0)
    {
        EXPECT_EQ(list.GetDataByName(c.given), nullptr) << "the full anonymous name must not be found";
    }
}

// The cases show that AddTail cuts a name beginning with exactly "X|" down to "X", even with
// nothing after the bar. A plain "X", another letter, a lowercase "x|", "Xenon" and the empty name
// are all kept whole, and AddHead never shortens.
INSTANTIATE_TEST_SUITE_P(AnonymousNameRule, NamedListNameTest,
                         testing::Values(NameCase{"TailAnonymous", &NamedList::AddTail, "X|Enemy 12", "X"},
                                         NameCase{"TailBarePrefix", &NamedList::AddTail, "X|", "X"},
                                         NameCase{"TailPlainX", &NamedList::AddTail, "X", "X"},
                                         NameCase{"TailOtherLetter", &NamedList::AddTail, "Y|abc", "Y|abc"},
                                         NameCase{"TailXWithoutBar", &NamedList::AddTail, "Xenon", "Xenon"},
                                         NameCase{"TailLowercase", &NamedList::AddTail, "x|abc", "x|abc"},
                                         NameCase{"TailEmpty", &NamedList::AddTail, "", ""},
                                         NameCase{"HeadKeepsFullName", &NamedList::AddHead, "X|Enemy 12",
                                                  "X|Enemy 12"}),
                         [](const testing::TestParamInfo<NameCase> &info) { return std::string(info.param.label); });

// Unlike AddTail, both deleter variants keep an "X|" name whole at either end.
TEST_F(NamedListTest, AddsWithDeleterKeepTheWholeName)
{
    NamedList list;
    list.AddTailWithDeleter("X|tail", Value(0), nullptr);
    list.AddHeadWithDeleter("X|head", Value(1), nullptr);
    EXPECT_THAT(Names(list), ElementsAre("X|head", "X|tail"));
}

// Changing the caller's buffer after the add leaves the stored name as it was, so the list holds
// its own copy of each name.
TEST_F(NamedListTest, NamesAreCopiedNotReferenced)
{
    NamedList list;
    char name[] = "Jump";
    list.AddTail(name, Value(0));
    name[0] = 'B';
    EXPECT_EQ(list.GetDataByName("Jump"), Value(0));
    EXPECT_EQ(list.GetDataByName("Bump"), nullptr);
}

// ---- Adding and finding --------------------------------------------------

TEST_F(NamedListTest, AddsReturnTheDataAndKeepHeadTailAndCountConsistent)
{
    NamedList list;
    EXPECT_EQ(list.GetHeadData(), nullptr);
    EXPECT_EQ(list.GetTailData(), nullptr);
    // Each adder returns the very data pointer it was given.
    EXPECT_EQ(list.AddTail("b", Value(1)), Value(1));
    EXPECT_EQ(list.AddHead("a", Value(0)), Value(0));
    EXPECT_EQ(list.AddTailWithDeleter("c", Value(2), nullptr), Value(2));
    EXPECT_EQ(list.AddHeadWithDeleter("z", Value(3), nullptr), Value(3));
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_THAT(Names(list), ElementsAre("z", "a", "b", "c"));
    // The backward walk checks the prev links after adds were mixed at both ends, with the head
    // and the tail each changing twice.
    EXPECT_THAT(NamesBackwards(list), ElementsAre("c", "b", "a", "z"));
    EXPECT_EQ(list.GetHeadData(), Value(3));
    EXPECT_EQ(list.GetTailData(), Value(2));
}

TEST_F(NamedListTest, LookupsFindTheFirstMatchFromTheHead)
{
    NamedList list;
    list.AddTail("Shoot", Value(0));
    list.AddTail("Jump", Value(1));
    list.AddTail("Jump", Value(2));
    list.AddTail("JumpHigh", Value(3));
    // "Other" reuses Value(1), so data lookups must stop at the first match at index 1 rather than
    // reach index 4.
    list.AddTail("Other", Value(1));

    EXPECT_EQ(list.GetDataByName("Jump"), Value(1));
    EXPECT_EQ(list.GetDataByName("jump"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(list.GetDataByName("Jum"), nullptr) << "names match exactly";
    EXPECT_EQ(list.GetDataByName(nullptr), nullptr);

    // Prefix lookup returns the first entry from the head whose name starts with the prefix, so
    // "Ju" finds "Jump" at index 1 before "JumpHigh". An empty prefix, a null prefix, or one
    // longer than every name finds nothing.
    EXPECT_EQ(list.GetDataByPrefix("Ju"), Value(1));
    EXPECT_EQ(list.GetDataByPrefix("JumpH"), Value(3));
    EXPECT_EQ(list.GetDataByPrefix("Shoot"), Value(0));
    EXPECT_EQ(list.GetDataByPrefix("Shooter"), nullptr);
    EXPECT_EQ(list.GetDataByPrefix(""), nullptr);
    EXPECT_EQ(list.GetDataByPrefix(nullptr), nullptr);

    // With "Jump" at indexes 1 and 2, the first from the head is reported.
    EXPECT_EQ(list.GetIndexOfName("Jump"), 1);
    EXPECT_EQ(list.GetIndexOfName("Missing"), -1);
    EXPECT_EQ(list.GetIndexOfName(nullptr), -1);

    EXPECT_EQ(list.GetIndexOfData(Value(1)), 1);
    EXPECT_EQ(list.GetIndexOfData(Value(3)), 3);
    EXPECT_EQ(list.GetIndexOfData(Value(7)), -1);
    EXPECT_EQ(list.GetIndexOfData(nullptr), -1);
    EXPECT_TRUE(list.ContainsData(Value(2)));
    EXPECT_FALSE(list.ContainsData(Value(7)));
    EXPECT_FALSE(list.ContainsData(nullptr));
}

// Any index outside 0 to count-1, negative ones included, gives null for both the name and the
// data instead of failing.
TEST_F(NamedListTest, IndexAccessOutOfRangeGivesNull)
{
    NamedList empty;
    EXPECT_EQ(empty.GetDataAt(0), nullptr);
    EXPECT_EQ(empty.GetNameAt(0), nullptr);

    NamedList list;
    Fill(list, {"a", "b", "c"});
    EXPECT_EQ(list.GetDataAt(-1), nullptr);
    EXPECT_EQ(list.GetDataAt(list.GetCount()), nullptr);
    EXPECT_EQ(list.GetDataAt(1000), nullptr);
    EXPECT_EQ(list.GetNameAt(-1), nullptr);
    EXPECT_EQ(list.GetNameAt(list.GetCount()), nullptr);
    EXPECT_EQ(list.GetDataAt(0), Value(0));
    EXPECT_EQ(list.GetDataAt(2), Value(2));
    EXPECT_STREQ(list.GetNameAt(2), "c");
}

TEST_F(NamedListTest, SetDataByNameReplacesTheFirstMatchOnly)
{
    NamedList list(true);
    Fill(list, {"a", "b", "b"});
    // Only the first "b" is replaced, and its old data comes back; the second "b" keeps Value(2).
    EXPECT_EQ(list.SetDataByName("b", Value(5)), Value(1)) << "returns the old data";
    EXPECT_THAT(Data(list), ElementsAre(Value(0), Value(5), Value(2)));
    EXPECT_TRUE(gDeleted.empty()) << "replacing data never runs a deleter, even in an owning list";

    // A missing or null name returns null and leaves every entry as it was.
    EXPECT_EQ(list.SetDataByName("missing", Value(6)), nullptr);
    EXPECT_EQ(list.SetDataByName(nullptr, Value(6)), nullptr);
    EXPECT_THAT(Data(list), ElementsAre(Value(0), Value(5), Value(2)));
}

// ---- Ownership -------------------------------------------------------------

struct RemovalCase
{
    const char *label;
    // Performs one removal on the list {a, b, c} and returns whatever the list returned.
    std::function<void *(NamedList &)> remove;
    void *removed; // the data of the entry the operation takes out of {a, b, c}
    // The names left afterwards, in head-to-tail order.
    std::vector<std::string> remaining;
};

class NamedListRemovalTest : public testing::TestWithParam<RemovalCase>
{
  protected:
    void SetUp() override { gDeleted.clear(); }
};

// An owning list runs the entry's deleter exactly once with the removed data and returns null, so
// the caller never receives a pointer to destroyed data.
TEST_P(NamedListRemovalTest, OwningListRunsTheDeleterAndReturnsNull)
{
    const RemovalCase &c = GetParam();
    NamedList list(true);
    Fill(list, {"a", "b", "c"});
    EXPECT_EQ(c.remove(list), nullptr);
    EXPECT_THAT(gDeleted, ElementsAre(c.removed));
    EXPECT_THAT(Names(list), ElementsAreArray(c.remaining));
}

// A non-owning list hands the data back and never calls the deleter, even though Fill supplied
// one.
TEST_P(NamedListRemovalTest, NonOwningListReturnsTheDataAndFreesOnlyTheEntry)
{
    const RemovalCase &c = GetParam();
    NamedList list(false);
    Fill(list, {"a", "b", "c"});
    EXPECT_EQ(c.remove(list), c.removed);
    EXPECT_TRUE(gDeleted.empty());
    EXPECT_THAT(Names(list), ElementsAreArray(c.remaining));
}

INSTANTIATE_TEST_SUITE_P(
    EveryRemoval, NamedListRemovalTest,
    testing::Values(RemovalCase{"RemoveHead", [](NamedList &l) { return l.RemoveHead(); }, Value(0), {"b", "c"}},
                    RemovalCase{"RemoveTail", [](NamedList &l) { return l.RemoveTail(); }, Value(2), {"a", "b"}},
                    RemovalCase{"RemoveAt1", [](NamedList &l) { return l.RemoveAt(1); }, Value(1), {"a", "c"}},
                    RemovalCase{"RemoveByName", [](NamedList &l) { return l.RemoveByName("b"); }, Value(1), {"a", "c"}},
                    RemovalCase{
                        "RemoveByData", [](NamedList &l) { return l.RemoveByData(Value(2)); }, Value(2), {"a", "b"}},
                    RemovalCase{"RemoveAtCursor",
                                [](NamedList &l)
                                {
                                    // FirstData followed by NextData leaves the cursor on "b",
                                    // which is the entry RemoveAtCursor takes.
                                    l.FirstData();
                                    l.NextData();
                                    return l.RemoveAtCursor();
                                },
                                Value(1),
                                {"a", "c"}}),
    [](const testing::TestParamInfo<RemovalCase> &info) { return std::string(info.param.label); });

TEST_F(NamedListTest, RemovalsThatFindNothingChangeNothing)
{
    NamedList empty(true);
    EXPECT_EQ(empty.RemoveHead(), nullptr);
    EXPECT_EQ(empty.RemoveTail(), nullptr);
    EXPECT_EQ(empty.RemoveAt(0), nullptr);
    EXPECT_EQ(empty.RemoveByName("a"), nullptr);
    EXPECT_EQ(empty.RemoveAtCursor(), nullptr);

    NamedList list(true);
    Fill(list, {"a", "b"});
    EXPECT_EQ(list.RemoveAt(-1), nullptr);
    EXPECT_EQ(list.RemoveAt(2), nullptr);
    EXPECT_EQ(list.RemoveByName("z"), nullptr);
    EXPECT_EQ(list.RemoveByName(nullptr), nullptr);
    // Null data and data not in the list both find nothing, so no deleter runs and the count stays
    // at 2.
    EXPECT_EQ(list.RemoveByData(nullptr), nullptr);
    EXPECT_EQ(list.RemoveByData(Value(7)), nullptr);
    EXPECT_EQ(list.RemoveAtCursor(), nullptr) << "a null cursor removes nothing";
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(gDeleted.empty());
}

// An owning list whose entries have no deleter, whether added without one or given null, releases
// data with free, so every pointer here comes from malloc.
TEST_F(NamedListTest, OwningListWithoutDeleterFreesWithFree)
{
    // Under the sanitizers a wrong or missing free shows up as a failure.
    NamedList list(true);
    list.AddTail("a", std::malloc(16));
    list.AddHead("b", std::malloc(16));
    list.AddTailWithDeleter("c", std::malloc(16), nullptr);
    list.AddTail("d", std::malloc(16));
    // The head is "b", added last at the head, and it is freed here, not returned.
    EXPECT_EQ(list.RemoveHead(), nullptr);
    EXPECT_EQ(list.RemoveByName("c"), nullptr);
    EXPECT_EQ(list.GetCount(), 2);
    // The rest is freed by the destructor.
}

// Clear runs the deleters from head to tail and resets the head, the tail and the cursor. The list
// stays usable afterwards, and its destructor later destroys the entries added after the Clear.
TEST_F(NamedListTest, ClearAndDestructionDestroyOwnedData)
{
    {
        NamedList list(true);
        Fill(list, {"a", "b", "c"});
        list.Clear();
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(list.GetHeadData(), nullptr);
        EXPECT_EQ(list.GetTailData(), nullptr);
        EXPECT_EQ(list.GetCursorEntry(), nullptr);
        EXPECT_THAT(gDeleted, ElementsAre(Value(0), Value(1), Value(2))) << "cleared from head to tail";

        gDeleted.clear();
        Fill(list, {"d", "e"});
    }
    // Only "d" and "e" are destroyed at the end of the block, again from head to tail.
    EXPECT_THAT(gDeleted, ElementsAre(Value(0), Value(1)));
}

// Ownership is read at removal time. The first removal returns its data; after SetOwnsData(true),
// the next removal runs the deleter that Fill supplied when the entry was added.
TEST_F(NamedListTest, SetOwnsDataAffectsLaterRemovals)
{
    NamedList list(false);
    Fill(list, {"a", "b"});
    EXPECT_EQ(list.RemoveHead(), Value(0));
    list.SetOwnsData(true);
    EXPECT_TRUE(list.OwnsData());
    EXPECT_EQ(list.RemoveHead(), nullptr);
    EXPECT_THAT(gDeleted, ElementsAre(Value(1)));
}

// DetachAtCursor takes the entry out and returns its data even from an owning list. The cursor
// moves to the previous entry, or to null when the detached entry was the head.
TEST_F(NamedListTest, DetachAtCursorNeverDestroys)
{
    NamedList list(true);
    Fill(list, {"a", "b", "c"});
    list.FirstData();
    list.NextData();
    EXPECT_EQ(list.DetachAtCursor(), Value(1));
    EXPECT_TRUE(gDeleted.empty());
    EXPECT_STREQ(list.GetCursorName(), "a") << "the cursor steps back as for RemoveAtCursor";
    EXPECT_THAT(Names(list), ElementsAre("a", "c"));

    list.CursorToHead();
    EXPECT_EQ(list.DetachAtCursor(), Value(0));
    EXPECT_EQ(list.GetCursorEntry(), nullptr);
    EXPECT_TRUE(gDeleted.empty());
}

// ---- Removal order by name and data ---------------------------------------

struct RemoveOrderCase
{
    const char *label;
    // Filled with Fill, so entry i holds Value(i), and the expected return tells which "a" was
    // removed.
    std::vector<std::string> names;
    int removedIndex; // which entry of names RemoveByName("a") must take
};

class NamedListRemoveOrderTest : public testing::TestWithParam<RemoveOrderCase>
{
};

// RemoveByName looks at the head first, then the tail, then the entries between them from front to
// back. For {"c","a","b","a"} the head does not match but the tail does, so index 3 goes rather
// than index 1.
TEST_P(NamedListRemoveOrderTest, ByNameTakesHeadThenTailThenMiddle)
{
    const RemoveOrderCase &c = GetParam();
    NamedList list;
    Fill(list, c.names);
    EXPECT_EQ(list.RemoveByName("a"), Value(c.removedIndex));
    EXPECT_EQ(list.GetCount(), static_cast<int32_t>(c.names.size()) - 1);
}

TEST_P(NamedListRemoveOrderTest, ByDataUsesTheSameOrder)
{
    const RemoveOrderCase &c = GetParam();
    NamedList list;
    // Entries named "a" hold the same pointer; the others their own. The removed
    // entry is identified by its name, which is its index.
    for (size_t i = 0; i < c.names.size(); i++)
        list.AddTail(std::to_string(i).c_str(), c.names[i] == "a" ? Value(7) : Value(static_cast<int>(i)));
    // Every "a" entry shares Value(7), so any of them matches, and which one disappears shows the
    // search order. The list does not own its data, so Value(7) comes back.
    EXPECT_EQ(list.RemoveByData(Value(7)), Value(7));
    // The removed entry was named by its index, so that name must now be gone.
    EXPECT_EQ(list.GetIndexOfName(std::to_string(c.removedIndex).c_str()), -1);
    EXPECT_EQ(list.GetCount(), static_cast<int32_t>(c.names.size()) - 1);
}

// FirstMiddle shows that when neither end matches, the earliest middle match is taken.
INSTANTIATE_TEST_SUITE_P(DuplicateNames, NamedListRemoveOrderTest,
                         testing::Values(RemoveOrderCase{"HeadAndTail", {"a", "b", "a"}, 0},
                                         RemoveOrderCase{"MiddleAndTail", {"b", "a", "a"}, 2},
                                         RemoveOrderCase{"TailBeforeEarlierMiddle", {"c", "a", "b", "a"}, 3},
                                         RemoveOrderCase{"FirstMiddle", {"c", "a", "a", "d"}, 1},
                                         RemoveOrderCase{"OnlyEntry", {"a"}, 0},
                                         RemoveOrderCase{"TwoEntriesTail", {"b", "a"}, 1}),
                         [](const testing::TestParamInfo<RemoveOrderCase> &info)
                         { return std::string(info.param.label); });

// ---- Cursor walk ------------------------------------------------------------

TEST_F(NamedListTest, CursorMovesWrapThroughNull)
{
    NamedList list;
    Fill(list, {"a", "b", "c"});
    EXPECT_EQ(list.GetCursorData(), nullptr) << "a new list's cursor stands before the head";
    EXPECT_EQ(list.GetCursorName(), nullptr);
    EXPECT_EQ(list.NextData(), Value(0));
    EXPECT_EQ(list.NextData(), Value(1));
    EXPECT_EQ(list.NextData(), Value(2));
    // Past the tail, NextData returns null and the cursor becomes null.
    EXPECT_EQ(list.NextData(), nullptr);
    EXPECT_EQ(list.NextData(), Value(0)) << "from null the cursor restarts at the head";
    // Stepping back from the head also gives null and leaves the cursor null, so the next PrevData
    // restarts at the tail.
    EXPECT_EQ(list.PrevData(), nullptr);
    EXPECT_EQ(list.PrevData(), Value(2)) << "from null backwards the cursor restarts at the tail";
    EXPECT_EQ(list.LastData(), Value(2));
    EXPECT_EQ(list.FirstData(), Value(0));
    EXPECT_STREQ(list.GetCursorName(), "a");
    // GetCursorEntry exposes the entry itself, whose data field is the same pointer the walk
    // returned.
    ASSERT_NE(list.GetCursorEntry(), nullptr);
    EXPECT_EQ(list.GetCursorEntry()->data, Value(0));
}

// Removing the tail under the cursor steps the cursor back to "b", whose next link is now null.
// The walk therefore ends after three items, without revisiting "b".
TEST_F(NamedListTest, RemoveAtCursorOnTheTailEndsTheWalk)
{
    NamedList list;
    Fill(list, {"a", "b", "c"});
    std::vector<void *> seen;
    for (void *data = list.NextData(); data; data = list.NextData())
    {
        seen.push_back(data);
        if (data == Value(2))
        {
            // The list does not own its data, so RemoveAtCursor hands it back.
            EXPECT_EQ(list.RemoveAtCursor(), Value(2));
        }
    }
    EXPECT_THAT(seen, ElementsAre(Value(0), Value(1), Value(2)));
    EXPECT_THAT(Names(list), ElementsAre("a", "b"));
    EXPECT_EQ(list.GetTailData(), Value(1));
}

// Removing the head leaves the cursor null, so the next NextData starts again at the new head.
TEST_F(NamedListTest, RemoveAtCursorOnTheHeadContinuesWithTheNewHead)
{
    NamedList list;
    Fill(list, {"a", "b", "c"});
    EXPECT_EQ(list.NextData(), Value(0));
    EXPECT_EQ(list.RemoveAtCursor(), Value(0));
    EXPECT_EQ(list.GetCursorEntry(), nullptr);
    EXPECT_EQ(list.NextData(), Value(1));
    EXPECT_EQ(list.GetHeadData(), Value(1));
}

// Each removal steps the cursor back, to null when the head goes, so the next NextData lands on
// the following entry. Every entry is visited and destroyed exactly once, in order.
TEST_F(NamedListTest, RemovingEveryEntryDuringAWalkVisitsEachOnce)
{
    NamedList list(true);
    Fill(list, {"a", "b", "c", "d"});
    std::vector<void *> seen;
    for (void *data = list.FirstData(); data; data = list.NextData())
    {
        seen.push_back(data);
        EXPECT_EQ(list.RemoveAtCursor(), nullptr);
    }
    EXPECT_THAT(seen, ElementsAre(Value(0), Value(1), Value(2), Value(3)));
    EXPECT_THAT(gDeleted, ElementsAre(Value(0), Value(1), Value(2), Value(3)));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHeadData(), nullptr);
    EXPECT_EQ(list.GetTailData(), nullptr);
}

TEST_F(NamedListTest, RemovingTheCursorEntryByOtherMeansKeepsTheWalkGoing)
{
    // Removal by name, index or from either end steps the cursor back exactly as
    // RemoveAtCursor does, so the walk never touches a freed entry.
    NamedList list;
    Fill(list, {"a", "b", "c", "d"});
    EXPECT_EQ(list.NextData(), Value(0));
    EXPECT_EQ(list.NextData(), Value(1));
    // The cursor stood on "b", so it steps back to "a".
    list.RemoveByName("b");
    EXPECT_STREQ(list.GetCursorName(), "a");
    EXPECT_EQ(list.NextData(), Value(2));
    // After NextData the cursor is on "c", which sits at index 1 of {a, c, d}.
    list.RemoveAt(1); // "c", under the cursor
    EXPECT_EQ(list.NextData(), Value(3));
    list.RemoveTail(); // "d", under the cursor
    // With "d" gone, the cursor is back on "a", whose next link is now null, so the walk ends.
    EXPECT_EQ(list.NextData(), nullptr);

    EXPECT_EQ(list.FirstData(), Value(0));
    list.RemoveHead(); // "a", under the cursor
    // Removing the head the cursor stood on leaves the cursor before the list, that is null.
    EXPECT_EQ(list.GetCursorEntry(), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.NextData(), nullptr);
}

// ---- Sorting ------------------------------------------------------------------

struct SortCase
{
    const char *label;
    std::vector<std::string> names;
    bool descending;
    std::vector<std::string> sorted;
};

class NamedListSortTest : public testing::TestWithParam<SortCase>
{
};

// After sorting, both the forward names and the backward walk must match, so the prev links are
// rebuilt as well as the next links.
TEST_P(NamedListSortTest, OrdersByStrcmpAndRelinksBothWays)
{
    const SortCase &c = GetParam();
    NamedList list;
    Fill(list, c.names);
    list.SortByName(c.descending);
    EXPECT_THAT(Names(list), ElementsAreArray(c.sorted));
    std::vector<std::string> backwards(c.sorted.rbegin(), c.sorted.rend());
    EXPECT_THAT(NamesBackwards(list), ElementsAreArray(backwards));
    EXPECT_EQ(list.GetCount(), static_cast<int32_t>(c.names.size()));
    if (!c.sorted.empty())
    {
        // The data travels with its name.
        EXPECT_EQ(list.GetHeadData(), list.GetDataByName(c.sorted.front().c_str()));
        EXPECT_EQ(list.GetTailData(), list.GetDataByName(c.sorted.back().c_str()));
        // The first input name was filled with Value(0) and still finds it, so the data moved with
        // its name.
        EXPECT_EQ(list.GetDataByName(c.names.front().c_str()), Value(0));
    }
}

// Under strcmp, uppercase letters sort before lowercase ones, and a name sorts before any longer
// name it is a prefix of. One entry and no entries stay as they are.
INSTANTIATE_TEST_SUITE_P(Orders, NamedListSortTest,
                         testing::Values(SortCase{"Ascending", {"b", "a", "c"}, false, {"a", "b", "c"}},
                                         SortCase{"Descending", {"b", "a", "c"}, true, {"c", "b", "a"}},
                                         SortCase{"AscendingMovesHeadAndTail", {"c", "b", "a"}, false, {"a", "b", "c"}},
                                         SortCase{"CaseSensitive", {"b", "B", "a", "A"}, false, {"A", "B", "a", "b"}},
                                         SortCase{
                                             "PrefixFirst", {"Jump2", "Jump", "Ju"}, false, {"Ju", "Jump", "Jump2"}},
                                         SortCase{"Single", {"a"}, true, {"a"}}, SortCase{"Empty", {}, false, {}}),
                         [](const testing::TestParamInfo<SortCase> &info) { return std::string(info.param.label); });

// ---- Iterator stack ---------------------------------------------------------------

TEST_F(NamedListTest, PushIteratorOnAnEmptyListPushesNothing)
{
    NamedList list;
    // On an empty list nothing is pushed and null is returned, so a walk loop never enters its
    // body and leaves nothing to pop.
    EXPECT_EQ(list.PushIterator(), nullptr);
    EXPECT_EQ(list.GetIteratorDepth(), 0);
    EXPECT_EQ(list.GetIteratorName(), nullptr);
    EXPECT_EQ(list.AutoIterate(), nullptr);
}

// Each PushIterator starts a new walk at the head, on top of a stack. AutoIterate advances only
// the top walk; when that walk runs past the tail it pops itself and returns null, which ends the
// loop and leaves the outer walk where it stood.
TEST_F(NamedListTest, NestedWalksOverTheSameListEachSeeEveryEntry)
{
    NamedList list;
    Fill(list, {"a", "b", "c"});
    std::vector<std::string> pairs;
    for (void *outer = list.PushIterator(); outer; outer = list.AutoIterate())
    {
        const std::string outerName = list.GetIteratorName();
        EXPECT_EQ(list.GetDataByName(outerName.c_str()), outer);
        EXPECT_EQ(list.GetIteratorDepth(), 1);
        for (void *inner = list.PushIterator(); inner; inner = list.AutoIterate())
        {
            EXPECT_EQ(list.GetIteratorDepth(), 2);
            pairs.push_back(outerName + ":" + list.GetIteratorName());
        }
        EXPECT_EQ(list.GetIteratorDepth(), 1) << "the finished inner walk popped itself";
        EXPECT_EQ(list.GetIteratorName(), outerName) << "the outer walk is where it was";
    }
    EXPECT_EQ(list.GetIteratorDepth(), 0);
    EXPECT_THAT(pairs, ElementsAre("a:a", "a:b", "a:c", "b:a", "b:b", "b:c", "c:a", "c:b", "c:c"));
}

// PopIterator drops the top walk without finishing it. Popping the last walk brings the depth back
// to 0, and a further pop does nothing.
TEST_F(NamedListTest, PopIteratorLeavesAWalkEarly)
{
    NamedList list;
    Fill(list, {"a", "b", "c"});
    EXPECT_EQ(list.PushIterator(), Value(0));
    EXPECT_EQ(list.AutoIterate(), Value(1));
    // A newly pushed walk always starts at the head, whatever the outer walk's position.
    EXPECT_EQ(list.PushIterator(), Value(0));
    list.PopIterator();
    EXPECT_EQ(list.GetIteratorDepth(), 1);
    EXPECT_STREQ(list.GetIteratorName(), "b");
    EXPECT_EQ(list.AutoIterate(), Value(2));
    list.PopIterator();
    EXPECT_EQ(list.GetIteratorDepth(), 0);
    list.PopIterator(); // popping with none left is harmless
    EXPECT_EQ(list.GetIteratorDepth(), 0);
}

// Iterator walks keep positions of their own, apart from the cursor moved by NextData and
// LastData.
TEST_F(NamedListTest, IteratorWalkIsIndependentOfTheCursor)
{
    NamedList list;
    Fill(list, {"a", "b"});
    list.LastData();
    EXPECT_EQ(list.PushIterator(), Value(0));
    EXPECT_EQ(list.NextData(), nullptr) << "the cursor stayed on the tail";
    EXPECT_EQ(list.AutoIterate(), Value(1));
    EXPECT_EQ(list.AutoIterate(), nullptr);
}

// Removing the entry an iterator stands on steps that iterator back, so the next AutoIterate gives
// the removed entry's successor. When the removed entry is the tail, the next step ends the walk
// and pops it.
TEST_F(NamedListTest, RemovingTheEntryUnderAnIteratorContinuesWithItsSuccessor)
{
    NamedList list(true);
    Fill(list, {"a", "b", "c", "d"});
    std::vector<std::string> seen;
    for (void *data = list.PushIterator(); data; data = list.AutoIterate())
    {
        seen.emplace_back(list.GetIteratorName());
        if (data == Value(1) || data == Value(3))
            list.RemoveByData(data); // the middle entry "b", then the tail "d"
    }
    EXPECT_THAT(seen, ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(Names(list), ElementsAre("a", "c"));
    EXPECT_EQ(list.GetIteratorDepth(), 0);
}

// Removing the head under the iterator leaves it before the list, with a null name, so the next
// AutoIterate returns the new head.
TEST_F(NamedListTest, RemovingTheHeadUnderAnIteratorContinuesWithTheNewHead)
{
    NamedList list;
    Fill(list, {"a", "b", "c"});
    EXPECT_EQ(list.PushIterator(), Value(0));
    list.RemoveHead();
    EXPECT_EQ(list.GetIteratorName(), nullptr) << "the iterator stands before the list";
    EXPECT_EQ(list.AutoIterate(), Value(1));
    EXPECT_EQ(list.AutoIterate(), Value(2));
    EXPECT_EQ(list.AutoIterate(), nullptr);
    EXPECT_EQ(list.GetIteratorDepth(), 0);
}

// Removal repairs every iterator on the stack, not only the top one. The outer and the inner walk
// both stand on "b" when the inner one removes it; both step back to "a", and the outer walk goes
// on to "c".
TEST_F(NamedListTest, InnerWalkRemovingTheOuterEntryKeepsTheOuterWalkValid)
{
    NamedList list;
    Fill(list, {"a", "b", "c"});
    std::vector<std::string> outerSeen;
    for (void *outer = list.PushIterator(); outer; outer = list.AutoIterate())
    {
        outerSeen.emplace_back(list.GetIteratorName());
        if (outer != Value(1))
            continue;
        // An inner walk (an entity destroying itself during an update, say) removes
        // the entry the outer walk stands on.
        for (void *inner = list.PushIterator(); inner; inner = list.AutoIterate())
            if (inner == Value(1))
            {
                list.RemoveByData(inner);
                // The inner iterator now stands on "a", the entry before the removed one.
                EXPECT_STREQ(list.GetIteratorName(), "a");
            }
    }
    EXPECT_THAT(outerSeen, ElementsAre("a", "b", "c"));
    EXPECT_THAT(Names(list), ElementsAre("a", "c"));
}

// Clear also ends any walk in progress: the next AutoIterate returns null and the stack is empty.
TEST_F(NamedListTest, ClearDuringAWalkEndsIt)
{
    NamedList list;
    Fill(list, {"a", "b", "c"});
    EXPECT_EQ(list.PushIterator(), Value(0));
    EXPECT_EQ(list.AutoIterate(), Value(1));
    list.Clear();
    EXPECT_EQ(list.AutoIterate(), nullptr);
    EXPECT_EQ(list.GetIteratorDepth(), 0);
}

TEST_F(NamedListTest, DestroyingAListWithIteratorsLeftOnItIsSafe)
{
    // Checked by the sanitizers: the iterators are freed with the list.
    auto *list = new NamedList(false);
    Fill(*list, {"a", "b"});
    list->PushIterator();
    list->PushIterator();
    delete list;
}

// ---- Against a model --------------------------------------------------------------

TEST_F(NamedListTest, RandomOperationsMatchASimpleModel)
{
    // A fixed-seed mix of adds and removals, checked after every step against a
    // vector, both directions of the links included.
    using Model = std::vector<std::pair<std::string, void *>>;
    // A fixed seed makes the 2000 steps identical on every run, so the step number in a failure
    // message reproduces it.
    std::mt19937 random(1234);
    NamedList list;
    Model model;
    // "X|anon" exercises the shortening rule, which the model applies only to tail adds.
    const char *names[] = {"a", "b", "c", "X|anon"};
    for (int step = 0; step < 2000; step++)
    {
        const std::string name = names[random() % 4];
        void *data = Value(static_cast<int>(random() % 8));
        bool sorted = false;
        switch (random() % 7)
        {
        case 0:
            list.AddTail(name.c_str(), data);
            model.emplace_back(name.compare(0, 2, "X|") == 0 ? "X" : name, data);
            break;
        case 1:
            list.AddHead(name.c_str(), data);
            model.emplace(model.begin(), name, data);
            break;
        case 2:
            EXPECT_EQ(list.RemoveHead(), model.empty() ? nullptr : model.front().second);
            if (!model.empty())
                model.erase(model.begin());
            break;
        case 3:
            EXPECT_EQ(list.RemoveTail(), model.empty() ? nullptr : model.back().second);
            if (!model.empty())
                model.pop_back();
            break;
        case 4:
        {
            // The index runs from -1 to the size, so one value below and one above the valid range
            // are tried. With 3 entries, random() % 5 gives 0..4, and subtracting 1 gives -1..3.
            const int32_t index = static_cast<int32_t>(random() % (model.size() + 2)) - 1;
            const bool inRange = index >= 0 && index < static_cast<int32_t>(model.size());
            EXPECT_EQ(list.RemoveAt(index), inRange ? model[index].second : nullptr);
            if (inRange)
                model.erase(model.begin() + index);
            break;
        }
        case 5:
        {
            // Head, then tail, then the entries in between.
            int found = -1;
            const int last = static_cast<int>(model.size()) - 1;
            // The model searches in the same order as RemoveByName: the head, then the tail, then
            // the middle entries from the front.
            if (!model.empty() && model[0].first == name)
                found = 0;
            else if (!model.empty() && model[last].first == name)
                found = last;
            else
                for (int i = 1; i < last && found < 0; i++)
                    if (model[i].first == name)
                        found = i;
            EXPECT_EQ(list.RemoveByName(name.c_str()), found < 0 ? nullptr : model[found].second);
            if (found >= 0)
                model.erase(model.begin() + found);
            break;
        }
        case 6:
        {
            const bool descending = random() % 2 == 0;
            list.SortByName(descending);
            sorted = true;
            for (int32_t i = 1; i < list.GetCount(); i++)
            {
                // Neighbouring names are compared with strcmp; equal names count as correctly
                // ordered in either direction.
                const int order = std::strcmp(list.GetNameAt(i - 1), list.GetNameAt(i));
                ASSERT_TRUE(descending ? order >= 0 : order <= 0) << "step " << step;
            }
            break;
        }
        }
        ASSERT_EQ(list.GetCount(), static_cast<int32_t>(model.size())) << "step " << step;
        Model actual;
        for (int32_t i = 0; i < list.GetCount(); i++)
            actual.emplace_back(list.GetNameAt(i), list.GetDataAt(i));
        // After a sort, the two are compared as sorted copies, which checks that no entry was lost
        // or changed. The list's order is then taken as the model.
        if (sorted)
        {
            // Equal names end in no defined order: the entries must only be the same.
            Model a = actual, b = model;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            ASSERT_EQ(a, b) << "sorting lost or changed entries at step " << step;
            model = actual;
        }
        ASSERT_EQ(actual, model) << "step " << step;
        // The backward walk, reversed, must equal the forward names, which catches a prev link
        // left stale by any operation.
        std::vector<std::string> backwards = NamesBackwards(list);
        std::reverse(backwards.begin(), backwards.end());
        ASSERT_EQ(backwards, Names(list)) << "prev links disagree with next links at step " << step;
        // Head and tail are checked on their own as well as through the walks.
        ASSERT_EQ(list.GetHeadData(), model.empty() ? nullptr : model.front().second);
        ASSERT_EQ(list.GetTailData(), model.empty() ? nullptr : model.back().second);
    }
}

// ---- Typed view -------------------------------------------------------------------------

TEST_F(NamedListTest, TypedListDeletesItsObjectsWhenOwning)
{
    // Tracked counts its live instances through a shared counter, so destructor runs can be
    // counted.
    struct Tracked
    {
        int *alive;
        explicit Tracked(int *counter) : alive(counter) { ++*alive; }
        ~Tracked() { --*alive; }
    };
    int alive = 0;
    {
        // In owning mode the typed list destroys its objects on removal and at the end of its
        // life, running their destructors.
        TypedNamedList<Tracked> owning(true);
        owning.AddTail("a", new Tracked(&alive));
        Tracked *b = owning.AddTail("b", new Tracked(&alive));
        EXPECT_EQ(owning.Get("b"), b);
        EXPECT_EQ(owning.At(1), b);
        EXPECT_STREQ(owning.NameAt(0), "a");
        EXPECT_EQ(alive, 2);
        // Raw() exposes the underlying list; removing through it still destroys the object, so the
        // count drops to 1.
        owning.Raw().RemoveHead();
        EXPECT_EQ(alive, 1);
    }
    // The object still in the list was destroyed when the list went out of scope.
    EXPECT_EQ(alive, 0);

    // A stack object placed in a non-owning typed list survives the list; the count stays at 1
    // until the object leaves the test.
    Tracked kept(&alive);
    {
        TypedNamedList<Tracked> borrowing(false);
        borrowing.AddTail("kept", &kept);
    }
    EXPECT_EQ(alive, 1);
}
