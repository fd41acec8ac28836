/*
 * Stores named values in one NamedList, each wrapped in a DataValue that records its deleter and
 * kind. Every typed adder allocates its value and funnels into AddValue. AddValue replaces earlier
 * entries of the same name, applies strict mode and sets the changed flag. A value it does not
 * store is destroyed at once when it has a deleter.
 */
#include "scripting/DataList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// An entry: the value, how to destroy it, and what it is, so scripts never read
// a text as a number or the other way round.
struct DataValue
{
    void *data;
    NamedListDeleter deleter;
    // GetKind reads this, so a script asking for a value can tell text from a number.
    DataKind kind;
};

void DeleteValue(void *value)
{
    // A null deleter frees only the wrapper and leaves the data alone.
    auto *entry = static_cast<DataValue *>(value);
    if (entry->deleter)
        entry->deleter(entry->data);
    delete entry;
}

bool IsAnonymous(const char *name)
{
    // Matches "X" and names beginning "X|"; the second character is read only after the first is
    // 'X', so an empty name is not overrun.
    return name[0] == 'X' && (name[1] == '\0' || name[1] == '|');
}

char *CopyText(const char *text)
{
    // The length includes the terminator, so the copy is a complete C string.
    const size_t length = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(std::malloc(length));
    std::memcpy(copy, text, length);
    return copy;
}
} // namespace

DataList::~DataList() = default;

void *DataList::GetData(const char *name) const
{
    auto *value = static_cast<DataValue *>(mEntries.GetDataByName(name));
    return value ? value->data : nullptr;
}

bool DataList::GetKind(const char *name, DataKind &kind) const
{
    auto *value = static_cast<DataValue *>(mEntries.GetDataByName(name));
    if (value)
        kind = value->kind;
    return value != nullptr;
}

void DataList::AddValue(const char *name, void *data, NamedListDeleter deleter, DataKind kind, bool define)
{
    if (!name || !data)
    {
        if (data && deleter)
            deleter(data); // nameless: stored nowhere, held by no one
        return;
    }
    bool existed = false;
    // Anonymous names are never replaced, so they can repeat. Any other name loses every earlier
    // entry of that name, not just the first.
    if (!IsAnonymous(name))
        while (mEntries.GetDataByName(name))
        {
            mEntries.RemoveByName(name);
            existed = true;
        }
    // A name that existed counts as defined, so strict mode still lets an existing value be
    // replaced.
    if (define || !mStrict || existed)
    {
        mEntries.AddTailWithDeleter(name, new DataValue{data, deleter, kind}, DeleteValue);
        mChanged = true;
        return;
    }
    std::fprintf(stderr, "DataList::AddDataEntry:  Failed, strict flag is on and entry %s does not exist\n", name);
    if (deleter)
        deleter(data); // the value is not stored and nothing else holds it
}

void DataList::DefineData(const char *name, void *data, NamedListDeleter deleter)
{
    AddValue(name, data, deleter, DataKind::Opaque, true);
}

void DataList::AddDataEntry(const char *name, void *data, NamedListDeleter deleter)
{
    AddValue(name, data, deleter, DataKind::Opaque, false);
}

// Both this and AddDataDefault free the data with std::free, so they suit only malloc'd data.
void DataList::AddDataFree(const char *name, void *data)
{
    AddValue(name, data, std::free, DataKind::Opaque, false);
}

void DataList::AddDataDefault(const char *name, void *data)
{
    AddValue(name, data, std::free, DataKind::Opaque, false);
}

void DataList::AddInteger(const char *name, int32_t value)
{
    auto *cell = static_cast<int32_t *>(std::malloc(sizeof(int32_t)));
    *cell = value;
    AddValue(name, cell, std::free, DataKind::Integer, false);
}

void DataList::AddString(const char *name, const char *text)
{
    // A null text stores nothing and allocates nothing.
    if (text)
        AddValue(name, CopyText(text), std::free, DataKind::String, false);
}

void DataList::AddFloat(const char *name, float value, bool define)
{
    auto *cell = static_cast<float *>(std::malloc(sizeof(float)));
    *cell = value;
    AddValue(name, cell, std::free, DataKind::Float, define);
}

void DataList::AddText(const char *name, const char *text, bool define)
{
    if (text)
        AddValue(name, CopyText(text), std::free, DataKind::String, define);
}
