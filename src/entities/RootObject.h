#pragma once
// RootObject: the root of every scripted object. A type code tells scripts and
// engine code what an object is; IDs come from one counter and are never reused.
#include <cstdint>

class DataList;

// Type codes by range; each class sets its own.
namespace TypeCode
{
constexpr int32_t kPlayer = 10;
constexpr int32_t kEnemy = 11;
constexpr int32_t kAnimation = 101;
constexpr int32_t kDoor = 102;
constexpr int32_t kProjectileFirst = 200, kProjectileLast = 299;
constexpr int32_t kSpriteFirst = 300, kSpriteLast = 399;
constexpr int32_t kTriggerFirst = 400, kTriggerLast = 499;
constexpr int32_t kGUIFirst = 3000, kGUILast = 3300;
constexpr int32_t kExecutorFirst = 20000, kExecutorLast = 20001;
} // namespace TypeCode

class RootObject
{
public:
    RootObject();
    // Whatever still refers to a destroyed object (the DataLibrary's active object,
    // its stack, its handle index) lets go of it here, so no stale pointer survives.
    virtual ~RootObject();
    RootObject(const RootObject &) = delete;
    RootObject &operator=(const RootObject &) = delete;

    int32_t GetType() const { return mType; }
    int32_t GetID() const { return mID; }
    bool IsTypeInRange(int32_t first, int32_t last) const { return mType >= first && mType <= last; }

    // The script-defined named values this object carries, or null when it has none.
    virtual DataList *GetDataList() { return nullptr; }

protected:
    int32_t mType = 0;

private:
    int32_t mID;
};
