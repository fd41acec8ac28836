#pragma once
// DataList: named values that scripts attach to an object (numbers and texts an
// enemy, projectile or GUI object carries). In strict mode only names defined
// first can be set, which catches misspelt names in scripts.
#include "core/NamedList.h"

#include <cstdint>

enum class DataKind
{
    Opaque, // native data of any kind, set with a deleter
    Float,
    Integer,
    String,
};

class DataList
{
public:
    DataList() = default;
    virtual ~DataList();
    DataList(const DataList &) = delete;
    DataList &operator=(const DataList &) = delete;

    virtual bool GetChanged() const { return mChanged; }
    virtual int32_t GetEntryCount() const { return mEntries.GetCount(); }
    // The data of the first entry of that name, or null.
    virtual void *GetData(const char *name) const;
    virtual void ClearChanged() { mChanged = false; }
    // As AddDataEntry, with strict mode off for the call.
    virtual void DefineData(const char *name, void *data, NamedListDeleter deleter);
    // Replaces any entry of that name (anonymous "X" / "X|..." names may repeat).
    virtual void AddDataEntry(const char *name, void *data, NamedListDeleter deleter);
    virtual void AddDataFree(const char *name, void *data);
    virtual void AddDataDefault(const char *name, void *data);
    virtual void AddInteger(const char *name, int32_t value);
    virtual void AddString(const char *name, const char *text);
    virtual void Clear() { mEntries.Clear(); }

    void SetStrict(bool strict) { mStrict = strict; }
    bool IsStrict() const { return mStrict; }

    // Typed values, as scripts set them.
    void AddFloat(const char *name, float value, bool define);
    void AddText(const char *name, const char *text, bool define);
    // The kind of the first entry of that name; false when there is none.
    bool GetKind(const char *name, DataKind &kind) const;

private:
    void AddValue(const char *name, void *data, NamedListDeleter deleter, DataKind kind, bool define);

    bool mStrict = false;
    bool mChanged = false;
    NamedList mEntries{true};
};
