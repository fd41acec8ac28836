#pragma once
// NamedList: the engine's general container. A doubly linked list of entries,
// each with a private copy of a name and an untyped data pointer. Lookups are
// linear and by exact name, so it serves as dictionary, stack, queue and array.
// Two independent walks: one cursor (safe removal of the current entry) and a
// stack of iterators (nested walks over the same list).
#include <cstdint>

using NamedListDeleter = void (*)(void *);

struct NamedListEntry
{
    char *name = nullptr;
    NamedListEntry *next = nullptr;
    NamedListEntry *prev = nullptr;
    void *data = nullptr;
    NamedListDeleter deleter = nullptr;
};

class NamedList
{
public:
    explicit NamedList(bool ownsData = false);
    ~NamedList();
    NamedList(const NamedList &) = delete;
    NamedList &operator=(const NamedList &) = delete;

    void SetOwnsData(bool ownsData) { mOwnsData = ownsData; }
    bool OwnsData() const { return mOwnsData; }
    int32_t GetCount() const { return mCount; }
    void Clear();

    // Adding; each returns the data pointer. The name must not be null.
    void *AddTail(const char *name, void *data);
    void *AddTailWithDeleter(const char *name, void *data, NamedListDeleter deleter);
    void *AddHead(const char *name, void *data);
    void *AddHeadWithDeleter(const char *name, void *data, NamedListDeleter deleter);

    // Finding.
    void *GetDataByName(const char *name) const;
    void *GetDataByPrefix(const char *prefix) const;
    void *GetDataAt(int32_t index) const;
    const char *GetNameAt(int32_t index) const;
    int32_t GetIndexOfName(const char *name) const;
    int32_t GetIndexOfData(const void *data) const;
    bool ContainsData(const void *data) const;
    void *GetHeadData() const;
    void *GetTailData() const;
    void *SetDataByName(const char *name, void *data);

    // Removing: returns the data when the list does not own it, else null.
    void *RemoveHead();
    void *RemoveTail();
    void *RemoveAt(int32_t index);
    void *RemoveByName(const char *name);
    void *RemoveByData(const void *data);

    void SortByName(bool descending);

    // Cursor walk.
    void CursorToHead() { mCursor = mHead; }
    void CursorToTail() { mCursor = mTail; }
    void CursorNext() { mCursor = mCursor ? mCursor->next : mHead; }
    void CursorPrev() { mCursor = mCursor ? mCursor->prev : mTail; }
    void *GetCursorData() const { return mCursor ? mCursor->data : nullptr; }
    const char *GetCursorName() const { return mCursor ? mCursor->name : nullptr; }
    NamedListEntry *GetCursorEntry() const { return mCursor; }
    void *FirstData();
    void *LastData();
    void *NextData();
    void *PrevData();
    void *RemoveAtCursor();
    void *DetachAtCursor();

    // Iterator stack.
    void *PushIterator();
    void *AutoIterate();
    const char *GetIteratorName() const;
    void PopIterator();
    int32_t GetIteratorDepth() const { return mIteratorDepth; }

private:
    struct Iterator
    {
        NamedListEntry *entry;
        Iterator *outer;
    };

    void *Add(const char *name, void *data, NamedListDeleter deleter, bool atHead);
    NamedListEntry *EntryAt(int32_t index) const;
    NamedListEntry *FindForRemoval(bool (*match)(const NamedListEntry *, const void *), const void *key) const;
    void Unlink(NamedListEntry *entry);
    void *Destroy(NamedListEntry *entry, bool allowDelete);

    NamedListEntry *mHead = nullptr;
    NamedListEntry *mTail = nullptr;
    NamedListEntry *mCursor = nullptr;
    int32_t mCount = 0;
    bool mOwnsData = false;
    int32_t mIteratorDepth = 0;
    Iterator *mIteratorTop = nullptr;
};

// Typed view over a NamedList, for callers that store one kind of object.
template <typename T>
class TypedNamedList
{
public:
    explicit TypedNamedList(bool ownsData = false) : mList(ownsData) {}
    static void Delete(void *p) { delete static_cast<T *>(p); }

    T *AddTail(const char *name, T *item) { return static_cast<T *>(mList.AddTailWithDeleter(name, item, mList.OwnsData() ? &Delete : nullptr)); }
    T *Get(const char *name) const { return static_cast<T *>(mList.GetDataByName(name)); }
    T *At(int32_t index) const { return static_cast<T *>(mList.GetDataAt(index)); }
    const char *NameAt(int32_t index) const { return mList.GetNameAt(index); }
    int32_t GetCount() const { return mList.GetCount(); }
    NamedList &Raw() { return mList; }
    const NamedList &Raw() const { return mList; }

private:
    NamedList mList;
};
