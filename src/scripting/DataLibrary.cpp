/*
 * Keeps resources in a four-level tree of NamedLists, addressed by paths that SplitLibraryPath
 * breaks into parts: sections hold catalogues, catalogues hold headings, and headings hold
 * LibraryEntry records. Lookup walks the levels and stops at the first empty or missing name; the
 * Get, Register, Remove and Purge methods build on it. AddPath must create a heading before
 * anything can be registered under it. Alongside the tree the library tracks the active object, a
 * stack of saved active objects in which mNullMarker stands for none, and an index of numbered
 * handles. ForgetObject clears a destroyed object from all three.
 */
#include "scripting/DataLibrary.h"

#include "core/DebugLog.h"
#include "core/GlobalState.h"
#include "entities/RootObject.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// What an entry of a heading holds: the resource and how to destroy it.
struct LibraryEntry
{
    void *object;
    NamedListDeleter deleter;
    // Set only by RegisterObject; GetObject returns null for entries without it, so plain
    // registered data is never handed out as a RootObject.
    bool isRootObject;
};

namespace
{
// Characters past this many in one path part are dropped, while scanning goes on to the next '/'.
constexpr size_t kMaxComponent = 255;

void DeleteLevel(void *list)
{
    delete static_cast<NamedList *>(list);
}

void DeleteLibraryEntry(void *data)
{
    auto *entry = static_cast<LibraryEntry *>(data);
    // Purge with keepObjects nulls the object, so here only the record is freed and the object
    // survives.
    if (entry->deleter && entry->object)
        entry->deleter(entry->object);
    delete entry;
}

void DeleteRootObject(void *object)
{
    delete static_cast<RootObject *>(object);
}

struct IndexRecord
{
    int32_t handle;
    RootObject *object;
};

void DeleteIndexRecord(void *record)
{
    delete static_cast<IndexRecord *>(record);
}

// Kept objects outlive the tree: strip the entries of their objects first.
void ReleaseObjects(NamedList *list, int depth)
{
    // Depth 0 is mSections itself and depth 3 is a heading's list, whose data are LibraryEntry
    // records; the levels above hold child lists.
    for (int32_t i = 0; i < list->GetCount(); i++)
    {
        void *data = list->GetDataAt(i);
        if (depth < 3)
            ReleaseObjects(static_cast<NamedList *>(data), depth + 1);
        else
            static_cast<LibraryEntry *>(data)->object = nullptr;
    }
}

NamedList *NewLevel(NamedList *parent, const std::string &name)
{
    // Each level is stored with DeleteLevel, so removing a section or catalogue frees everything
    // below it.
    auto *level = new NamedList(true);
    parent->AddTailWithDeleter(name.c_str(), level, DeleteLevel);
    return level;
}

const char *Printable(const char *path)
{
    return path ? path : "(null)";
}
} // namespace

LibraryPath SplitLibraryPath(const char *path)
{
    LibraryPath parts;
    if (!path)
        return parts;
    std::string *slots[] = {&parts.section, &parts.catalogue, &parts.heading, &parts.entry};
    int component = -1; // the root is component -1 and is skipped
    // For "Root/Fonts/All/All/SystemFont", "Root" is skipped and each '/' moves to the next slot.
    // A fifth '/' makes component 4 and ends the scan, and a trailing '/' leaves the entry empty.
    for (const char *c = path; *c && component < 4; c++)
    {
        if (*c == '/')
        {
            component++;
            continue;
        }
        if (component >= 0 && slots[component]->size() < kMaxComponent)
            *slots[component] += *c;
    }
    return parts;
}

DataLibrary::DataLibrary() : mSections(new NamedList(true)), mNullMarker(new RootObject()) {}

DataLibrary::~DataLibrary()
{
    // Objects destroyed from here on must not call back into a half-gone library.
    if (Global().rDataLibrary == this)
        Global().rDataLibrary = nullptr;
    // The stack and the index hold only bare pointers to objects; they are emptied before the tree
    // that may own those objects is deleted.
    mActiveStack.Clear();
    mPointerIndex.Clear();
    delete mSections;
    delete mNullMarker;
}

DataLibrary::Found DataLibrary::Lookup(const LibraryPath &parts) const
{
    Found found;
    // An empty part stops the walk as well, so levels that AddPath created with empty names are
    // never found here.
    if (parts.section.empty() || !(found.catalogues = static_cast<NamedList *>(mSections->GetDataByName(parts.section.c_str()))))
        return found;
    if (parts.catalogue.empty() ||
        !(found.headings = static_cast<NamedList *>(found.catalogues->GetDataByName(parts.catalogue.c_str()))))
        return found;
    if (parts.heading.empty() ||
        !(found.entries = static_cast<NamedList *>(found.headings->GetDataByName(parts.heading.c_str()))))
        return found;
    if (!parts.entry.empty())
        found.entry = static_cast<LibraryEntry *>(found.entries->GetDataByName(parts.entry.c_str()));
    return found;
}

DataLibrary::Found DataLibrary::LookupReporting(const char *path, Level level)
{
    // Indexed by Level, so the order must match the enum.
    static const char *const kLabels[] = {"GetSection(N)", "GetCatalogue(N)", "GetHeading(N)", "GetEntry(N)"};
    Found found = Lookup(SplitLibraryPath(path));
    const bool missing = (level == Level::Section && !found.catalogues) || (level == Level::Catalogue && !found.headings) ||
                         (level == Level::Heading && !found.entries) || (level == Level::Entry && !found.entry);
    if (missing && !mBusy)
        DebugForcePrint("[DataLibrary] %s:  Error, %s not found\n", kLabels[static_cast<int>(level)], Printable(path));
    return found;
}

NamedList *DataLibrary::GetSection(const char *path)
{
    return LookupReporting(path, Level::Section).catalogues;
}

NamedList *DataLibrary::GetCatalogue(const char *path)
{
    return LookupReporting(path, Level::Catalogue).headings;
}

NamedList *DataLibrary::GetHeading(const char *path)
{
    return LookupReporting(path, Level::Heading).entries;
}

void *DataLibrary::GetEntry(const char *path)
{
    LibraryEntry *entry = LookupReporting(path, Level::Entry).entry;
    return entry ? entry->object : nullptr;
}

RootObject *DataLibrary::GetObject(const char *path)
{
    LibraryEntry *entry = LookupReporting(path, Level::Entry).entry;
    return entry && entry->isRootObject ? static_cast<RootObject *>(entry->object) : nullptr;
}

NamedListDeleter DataLibrary::GetEntryDeleter(const char *path)
{
    // Unlike the Get methods, this lookup prints nothing when the path is missing.
    LibraryEntry *entry = Lookup(SplitLibraryPath(path)).entry;
    return entry ? entry->deleter : nullptr;
}

void DataLibrary::AddPath(const char *path)
{
    const LibraryPath parts = SplitLibraryPath(path);
    Found found = Lookup(parts);
    // Remembers the levels of the last added path; Purge resets all three to null.
    mCurrentSection = found.catalogues;
    mCurrentCatalogue = found.headings;
    mCurrentHeading = found.entries;
    // Missing levels are created even with empty names.
    if (!mCurrentSection)
        mCurrentSection = NewLevel(mSections, parts.section);
    if (!mCurrentCatalogue)
        mCurrentCatalogue = NewLevel(mCurrentSection, parts.catalogue);
    if (!mCurrentHeading)
        mCurrentHeading = NewLevel(mCurrentCatalogue, parts.heading);
}

bool DataLibrary::Register(const char *path, void *object, NamedListDeleter deleter)
{
    return RegisterEntry(path, new LibraryEntry{object, deleter, false});
}

bool DataLibrary::RegisterObject(const char *path, RootObject *object)
{
    return RegisterEntry(path, new LibraryEntry{object, DeleteRootObject, true});
}

bool DataLibrary::RegisterEntry(const char *path, LibraryEntry *entry)
{
    // The heading must already exist; a missing one is reported by the lookup and the entry is
    // then destroyed below.
    NamedList *heading = LookupReporting(path, Level::Heading).entries;
    const LibraryPath parts = SplitLibraryPath(path);
    if (!heading || parts.entry.empty() || !entry->object)
    {
        // Nothing else holds an object that could not be stored.
        DeleteLibraryEntry(entry);
        return false;
    }
    // An existing entry of the same name is kept; lookups keep finding it.
    heading->AddTailWithDeleter(parts.entry.c_str(), entry, DeleteLibraryEntry);
    return true;
}

void DataLibrary::RemoveEntry(const char *path)
{
    const LibraryPath parts = SplitLibraryPath(path);
    Found found = Lookup(parts);
    if (found.entries && found.entry)
        found.entries->RemoveByName(parts.entry.c_str());
}

void DataLibrary::ClearActiveState()
{
    mActiveStack.Clear();
    rActiveObject = nullptr;
}

void DataLibrary::Purge(const char *path, bool keepObjects)
{
    // "ALL" replaces the whole tree with an empty one; with keepObjects every entry lets go of its
    // object first.
    if (path && std::strcmp(path, "ALL") == 0)
    {
        if (keepObjects)
            ReleaseObjects(mSections, 0);
        delete mSections;
        mSections = new NamedList(true);
        mCurrentSection = mCurrentCatalogue = mCurrentHeading = nullptr;
        return;
    }

    const LibraryPath parts = SplitLibraryPath(path);
    Found found = Lookup(parts);
    if (!found.catalogues)
        return;
    // With keepObjects set, a named entry found here is removed together with its object.
    if (found.entry)
        found.entries->RemoveByName(parts.entry.c_str());
    else
    {
        // Otherwise the deepest level the lookup reached goes. For "Root/A/B" with section A
        // present but no catalogue B, headings is null, so section A is removed from mSections.
        NamedList *parent = found.entries ? found.headings : found.headings ? found.catalogues : mSections;
        NamedList *doomed = found.entries ? found.entries : found.headings ? found.headings : found.catalogues;
        // The depth matches the level of doomed, so ReleaseObjects reaches the LibraryEntry
        // records at depth 3.
        if (keepObjects)
            ReleaseObjects(doomed, found.entries ? 3 : found.headings ? 2 : 1);
        parent->RemoveByData(doomed);
    }
    // Any level these pointed at may now be freed.
    mCurrentSection = mCurrentCatalogue = mCurrentHeading = nullptr;
    ClearActiveState();
}

void DataLibrary::SetActiveObjectByPath(const char *path)
{
    rActiveObject = GetObject(path);
}

void DataLibrary::PushActiveEntity(RootObject *object)
{
    // A null active object is saved as mNullMarker.
    mActiveStack.AddHead("X|DL_ActiveEntity", rActiveObject ? rActiveObject : mNullMarker);
    rActiveObject = object;
}

RootObject *DataLibrary::PopActiveEntity()
{
    RootObject *previous = rActiveObject;
    auto *restored = static_cast<RootObject *>(mActiveStack.RemoveHead());
    // The marker turns back into null, so a pushed "nothing active" pops as nothing active.
    rActiveObject = restored == mNullMarker ? nullptr : restored;
    return previous;
}

int32_t DataLibrary::GetActiveObjectType() const
{
    if (!rActiveObject)
    {
        std::fprintf(stderr, "DataLibrary::GetActiveObjectType warning, active object is currently NULL.\n");
        return -1;
    }
    return rActiveObject->GetType();
}

int32_t DataLibrary::IndexActiveObject()
{
    if (!rActiveObject)
        return 0;
    // Each call gives a new handle, even for an object that already has one.
    mPointerIndex.AddTailWithDeleter("X", new IndexRecord{mNextIndex, rActiveObject}, DeleteIndexRecord);
    return mNextIndex++;
}

RootObject *DataLibrary::GetIndexedObject(int32_t handle) const
{
    // Handle 0 is what IndexActiveObject returns when nothing is active, so it never names an
    // object.
    if (handle == 0)
        return nullptr;
    for (int32_t i = 0; i < mPointerIndex.GetCount(); i++)
    {
        auto *record = static_cast<IndexRecord *>(mPointerIndex.GetDataAt(i));
        if (record->handle == handle)
            return record->object;
    }
    return nullptr;
}

void DataLibrary::ClearPointerIndex()
{
    mPointerIndex.Clear();
    mNextIndex = 1;
}

void DataLibrary::ForgetObject(RootObject *object)
{
    if (!object || object == mNullMarker)
        return;
    if (rActiveObject == object)
        rActiveObject = nullptr;
    // A saved stack slot becomes "nothing active", so pops stay balanced.
    for (void *saved = mActiveStack.FirstData(); saved; saved = mActiveStack.NextData())
        if (saved == object)
            mActiveStack.GetCursorEntry()->data = mNullMarker;
    // Runs backwards so that RemoveAt does not shift records not yet visited.
    for (int32_t i = mPointerIndex.GetCount() - 1; i >= 0; i--)
        if (static_cast<IndexRecord *>(mPointerIndex.GetDataAt(i))->object == object)
            mPointerIndex.RemoveAt(i);
}
