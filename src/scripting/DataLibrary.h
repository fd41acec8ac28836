#pragma once
// DataLibrary: the resource tree and the active object.
//
// Resources live under five-part paths: root (ignored), section, catalogue,
// heading, entry - "Root/Fonts/All/All/SystemFont". The active object is what the
// next property script call acts on; a stack saves and restores it around nested
// work, and a handle index lets scripts keep numbered references to objects.
#include "core/NamedList.h"

#include <cstdint>
#include <string>

class RootObject;
struct LibraryEntry;

struct LibraryPath
{
    std::string section, catalogue, heading, entry;
};

// Splits at "/"; the first component is skipped; each part keeps at most 255 characters.
LibraryPath SplitLibraryPath(const char *path);

class DataLibrary
{
public:
    DataLibrary();
    ~DataLibrary();
    DataLibrary(const DataLibrary &) = delete;
    DataLibrary &operator=(const DataLibrary &) = delete;

    // Lookups; a missing level is reported unless the library is busy.
    NamedList *GetSection(const char *path);
    NamedList *GetCatalogue(const char *path);
    NamedList *GetHeading(const char *path);
    void *GetEntry(const char *path);
    // The entry at the path if it was registered as a RootObject, else null.
    RootObject *GetObject(const char *path);
    // The deleter an entry was registered with (identifies what kind of resource it is).
    NamedListDeleter GetEntryDeleter(const char *path);

    void AddPath(const char *path);
    // Takes ownership: on success the tree destroys the object with the deleter;
    // when nothing could be registered (no heading, empty entry name) it is destroyed now.
    bool Register(const char *path, void *object, NamedListDeleter deleter);
    bool RegisterObject(const char *path, RootObject *object);
    void RemoveEntry(const char *path);
    void Purge(const char *path, bool keepObjects);

    // The active object.
    RootObject *GetActiveObject() const { return rActiveObject; }
    void SetActiveObject(RootObject *object) { rActiveObject = object; }
    void SetActiveObjectByPath(const char *path);
    void PushActiveEntity(RootObject *object);
    RootObject *PopActiveEntity();
    bool IsActiveValid() const { return rActiveObject != nullptr; }
    int32_t GetActiveObjectType() const;
    int32_t GetStackDepth() const { return mActiveStack.GetCount(); }

    // Numbered handles to objects.
    int32_t IndexActiveObject();
    RootObject *GetIndexedObject(int32_t handle) const;
    void ClearPointerIndex();

    void SetBusy(bool busy) { mBusy = busy; }
    bool IsBusy() const { return mBusy; }

    // Called as any RootObject is destroyed: every reference to it here lets go.
    void ForgetObject(RootObject *object);

private:
    enum class Level
    {
        Section,
        Catalogue,
        Heading,
        Entry,
    };
    struct Found
    {
        NamedList *catalogues = nullptr; // the section's list
        NamedList *headings = nullptr;   // the catalogue's list
        NamedList *entries = nullptr;    // the heading's list
        LibraryEntry *entry = nullptr;
    };

    Found Lookup(const LibraryPath &parts) const;
    bool RegisterEntry(const char *path, LibraryEntry *entry);
    Found LookupReporting(const char *path, Level level);
    void ClearActiveState();

    NamedList *mSections;
    NamedList mActiveStack{false};
    NamedList mPointerIndex{true};
    int32_t mNextIndex = 1;
    RootObject *mNullMarker;
    bool mBusy = false;
    RootObject *rActiveObject = nullptr;
    NamedList *mCurrentSection = nullptr;
    NamedList *mCurrentCatalogue = nullptr;
    NamedList *mCurrentHeading = nullptr;
};
