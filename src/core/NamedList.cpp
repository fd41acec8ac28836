/*
 * Implements the doubly linked named list. Each entry holds a malloc'd copy of its name, and its
 * data is freed on removal only when the list owns data, through the entry's deleter or else free.
 * Adding at either end keeps head, tail and count in step. Searches walk from the head and return
 * the first match. Every removal passes through Unlink, which moves the cursor and each stacked
 * iterator off the removed entry, so later steps start from a live entry.
 */
#include "core/NamedList.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
char *CopyName(const char *name)
{
    // A null name is a caller fault; store it as empty rather than crash later.
    if (!name)
        name = "";
    // The copy takes length + 1 bytes so the terminating zero comes along.
    size_t length = std::strlen(name);
    char *copy = static_cast<char *>(std::malloc(length + 1));
    std::memcpy(copy, name, length + 1);
    return copy;
}

// Adapters for FindForRemoval, which hands its key over untyped.
bool MatchName(const NamedListEntry *entry, const void *name)
{
    return std::strcmp(entry->name, static_cast<const char *>(name)) == 0;
}

bool MatchData(const NamedListEntry *entry, const void *data)
{
    return entry->data == data;
}
} // namespace

NamedList::NamedList(bool ownsData) : mOwnsData(ownsData) {}

NamedList::~NamedList()
{
    // Entries go first; any iterators still pushed are then popped so their nodes are deleted too.
    Clear();
    while (mIteratorTop)
        PopIterator();
}

void NamedList::Clear()
{
    while (mHead)
        RemoveHead();
    mCursor = nullptr;
}

void *NamedList::Add(const char *name, void *data, NamedListDeleter deleter, bool atHead)
{
    auto *entry = new NamedListEntry;
    entry->name = CopyName(name);
    entry->data = data;
    entry->deleter = deleter;
    // At the head the new entry also becomes the tail when the list was empty; at the tail it
    // likewise becomes the head.
    if (atHead)
    {
        entry->next = mHead;
        if (mHead)
            mHead->prev = entry;
        mHead = entry;
        if (!mTail)
            mTail = entry;
    }
    else
    {
        entry->prev = mTail;
        if (mTail)
            mTail->next = entry;
        mTail = entry;
        if (!mHead)
            mHead = entry;
    }
    mCount++;
    return data;
}

void *NamedList::AddTail(const char *name, void *data)
{
    // Callers without a meaningful name pass "X|..." and the list keeps only "X".
    if (name && name[0] == 'X' && name[1] == '|')
        name = "X";
    // The X| shortening happens only here; AddTailWithDeleter, AddHead and AddHeadWithDeleter
    // store the name as given.
    return Add(name, data, nullptr, false);
}

void *NamedList::AddTailWithDeleter(const char *name, void *data, NamedListDeleter deleter)
{
    return Add(name, data, deleter, false);
}

void *NamedList::AddHead(const char *name, void *data)
{
    return Add(name, data, nullptr, true);
}

void *NamedList::AddHeadWithDeleter(const char *name, void *data, NamedListDeleter deleter)
{
    return Add(name, data, deleter, true);
}

NamedListEntry *NamedList::EntryAt(int32_t index) const
{
    // Any index out of range, including every index on an empty list, gives null; otherwise the
    // walk takes index steps, e.g. index 2 follows next twice from the head.
    if (index < 0 || index >= mCount)
        return nullptr;
    NamedListEntry *entry = mHead;
    while (index-- > 0)
        entry = entry->next;
    return entry;
}

void *NamedList::GetDataByName(const char *name) const
{
    if (!name)
        return nullptr;
    for (NamedListEntry *e = mHead; e; e = e->next)
        if (std::strcmp(e->name, name) == 0)
            return e->data;
    return nullptr;
}

void *NamedList::GetDataByPrefix(const char *prefix) const
{
    // An empty prefix would match every name, so it is refused; otherwise the first name that
    // begins with prefix wins, e.g. "ab" matches "abc" but not "a".
    if (!prefix || !prefix[0])
        return nullptr;
    size_t length = std::strlen(prefix);
    for (NamedListEntry *e = mHead; e; e = e->next)
        if (std::strncmp(e->name, prefix, length) == 0)
            return e->data;
    return nullptr;
}

void *NamedList::GetDataAt(int32_t index) const
{
    NamedListEntry *entry = EntryAt(index);
    return entry ? entry->data : nullptr;
}

const char *NamedList::GetNameAt(int32_t index) const
{
    NamedListEntry *entry = EntryAt(index);
    return entry ? entry->name : nullptr;
}

int32_t NamedList::GetIndexOfName(const char *name) const
{
    if (!name)
        return -1;
    int32_t index = 0;
    for (NamedListEntry *e = mHead; e; e = e->next, index++)
        if (std::strcmp(e->name, name) == 0)
            return index;
    return -1;
}

int32_t NamedList::GetIndexOfData(const void *data) const
{
    // A null pointer is never searched for, so an entry whose data is null counts as absent and
    // ContainsData(nullptr) is false.
    if (!data)
        return -1;
    int32_t index = 0;
    for (NamedListEntry *e = mHead; e; e = e->next, index++)
        if (e->data == data)
            return index;
    return -1;
}

bool NamedList::ContainsData(const void *data) const
{
    return GetIndexOfData(data) != -1;
}

void *NamedList::GetHeadData() const
{
    return mHead ? mHead->data : nullptr;
}

void *NamedList::GetTailData() const
{
    return mTail ? mTail->data : nullptr;
}

// Changes only the first entry with this name and returns its old data, which is never freed here,
// even in an owning list; null comes back both when nothing matches and when the old data was
// null.
void *NamedList::SetDataByName(const char *name, void *data)
{
    if (!name)
        return nullptr;
    for (NamedListEntry *e = mHead; e; e = e->next)
        if (std::strcmp(e->name, name) == 0)
        {
            void *old = e->data;
            e->data = data;
            return old;
        }
    return nullptr;
}

void NamedList::Unlink(NamedListEntry *entry)
{
    if (entry->prev)
        entry->prev->next = entry->next;
    else
        mHead = entry->next;
    if (entry->next)
        entry->next->prev = entry->prev;
    else
        mTail = entry->prev;
    mCount--;

    // A walk standing on the removed entry steps back to its predecessor, so the
    // next step continues with the entry that followed; never a dangling entry.
    if (mCursor == entry)
        mCursor = entry->prev;
    // Each stacked iterator on the entry also moves to the predecessor, or to null when the entry
    // was the head, which AutoIterate reads as standing before the list.
    for (Iterator *it = mIteratorTop; it; it = it->outer)
        if (it->entry == entry)
            it->entry = entry->prev ? entry->prev : nullptr;
}

void *NamedList::Destroy(NamedListEntry *entry, bool allowDelete)
{
    // The entry's fields are read before its node is deleted; with allowDelete false the data is
    // returned even from an owning list.
    Unlink(entry);
    void *data = entry->data;
    NamedListDeleter deleter = entry->deleter;
    std::free(entry->name);
    delete entry;
    if (mOwnsData && allowDelete)
    {
        // The entry's own deleter wins; without one the data is released with free.
        if (deleter)
            deleter(data);
        else
            std::free(data);
        return nullptr;
    }
    return data;
}

void *NamedList::RemoveHead()
{
    return mHead ? Destroy(mHead, true) : nullptr;
}

void *NamedList::RemoveTail()
{
    return mTail ? Destroy(mTail, true) : nullptr;
}

void *NamedList::RemoveAt(int32_t index)
{
    NamedListEntry *entry = EntryAt(index);
    return entry ? Destroy(entry, true) : nullptr;
}

NamedListEntry *NamedList::FindForRemoval(bool (*match)(const NamedListEntry *, const void *), const void *key) const
{
    // Order: the head, then the tail, then the entries in between.
    if (!mHead)
        return nullptr;
    if (match(mHead, key))
        return mHead;
    // In a one-entry list head and tail are the same, so this repeats the head test; the middle
    // walk stops before the tail because the tail was already checked.
    if (match(mTail, key))
        return mTail;
    for (NamedListEntry *e = mHead->next; e && e != mTail; e = e->next)
        if (match(e, key))
            return e;
    return nullptr;
}

void *NamedList::RemoveByName(const char *name)
{
    // Only the first match in FindForRemoval's order is removed; e.g. in B, A, A it is the tail A
    // that goes, not the middle one.
    if (!name)
        return nullptr;
    NamedListEntry *entry = FindForRemoval(MatchName, name);
    return entry ? Destroy(entry, true) : nullptr;
}

void *NamedList::RemoveByData(const void *data)
{
    if (!data)
        return nullptr;
    NamedListEntry *entry = FindForRemoval(MatchData, data);
    return entry ? Destroy(entry, true) : nullptr;
}

void NamedList::SortByName(bool descending)
{
    if (mCount < 2)
        return;
    // The nodes are gathered, sorted with qsort by strcmp on their names, then relinked in array
    // order. The nodes themselves are reused, so the cursor and iterators stay on valid entries at
    // their new positions. qsort is not stable, so equal names may swap places.
    std::vector<NamedListEntry *> entries;
    entries.reserve(mCount);
    for (NamedListEntry *e = mHead; e; e = e->next)
        entries.push_back(e);
    // Both lambdas capture nothing; the unary plus turns each into the plain function pointer
    // qsort needs, and each receives pointers to array slots that hold entry pointers.
    auto ascending = [](const void *a, const void *b) {
        return std::strcmp((*static_cast<NamedListEntry *const *>(a))->name, (*static_cast<NamedListEntry *const *>(b))->name);
    };
    auto reversed = [](const void *a, const void *b) {
        return std::strcmp((*static_cast<NamedListEntry *const *>(b))->name, (*static_cast<NamedListEntry *const *>(a))->name);
    };
    std::qsort(entries.data(), entries.size(), sizeof(NamedListEntry *), descending ? +reversed : +ascending);
    for (size_t i = 0; i < entries.size(); i++)
    {
        entries[i]->prev = i > 0 ? entries[i - 1] : nullptr;
        entries[i]->next = i + 1 < entries.size() ? entries[i + 1] : nullptr;
    }
    mHead = entries.front();
    mTail = entries.back();
}

void *NamedList::FirstData()
{
    CursorToHead();
    return GetCursorData();
}

void *NamedList::LastData()
{
    CursorToTail();
    return GetCursorData();
}

void *NamedList::NextData()
{
    CursorNext();
    return GetCursorData();
}

void *NamedList::PrevData()
{
    CursorPrev();
    return GetCursorData();
}

void *NamedList::RemoveAtCursor()
{
    // Unlink steps the cursor back first, so NextData afterwards yields the entry that followed
    // the removed one.
    return mCursor ? Destroy(mCursor, true) : nullptr;
}

void *NamedList::DetachAtCursor()
{
    // Unlike RemoveAtCursor, the data is never freed and is always handed back.
    return mCursor ? Destroy(mCursor, false) : nullptr;
}

void *NamedList::PushIterator()
{
    // A null return pushes nothing, so popping after it would remove an outer iterator instead.
    if (!mHead)
        return nullptr;
    mIteratorTop = new Iterator{mHead, mIteratorTop};
    mIteratorDepth++;
    return mHead->data;
}

// Advances the top iterator and returns its data; at the end the iterator pops itself and returns
// null, so PushIterator followed by AutoIterate until null leaves the stack as it was.
void *NamedList::AutoIterate()
{
    if (!mIteratorTop)
        return nullptr;
    // An iterator whose entry was removed from the head stands before the list.
    NamedListEntry *next = mIteratorTop->entry ? mIteratorTop->entry->next : mHead;
    if (!next)
    {
        PopIterator();
        return nullptr;
    }
    mIteratorTop->entry = next;
    return next->data;
}

const char *NamedList::GetIteratorName() const
{
    // Null when no iterator is pushed or when the top one stands before the list after its entry
    // was removed from the head.
    return mIteratorTop && mIteratorTop->entry ? mIteratorTop->entry->name : nullptr;
}

void NamedList::PopIterator()
{
    if (!mIteratorTop)
        return;
    Iterator *outer = mIteratorTop->outer;
    delete mIteratorTop;
    mIteratorTop = outer;
    mIteratorDepth--;
}
