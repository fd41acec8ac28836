#pragma once
// Entities that write what happens to them into a shared journal, and a world
// with an entity manager and the entity script families registered.
#include "entities/EntityManager.h"
#include "entities/EntityManagerScript.h"
#include "entities/RootEntity.h"
#include "entities/RootEntityScript.h"
#include "entities/RootProjectile.h"
#include "entities/ZoneScript.h"
#include "scripting/ScriptWorld.h"
#include "world/LineartLevel.h"
#include "world/MapManager.h"
#include "world/MovementSwitches.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Journal = std::vector<std::string>;

// Journal lines: "U:tag" update, "E:tag" end of tick, "R:tag" render,
// "D:tag" OnDestruct, "~:tag" destroyed.
template <typename Base> class Probe : public Base
{
public:
    Probe(Journal &journal, std::string tag, int32_t type = 0) : mJournal(journal), mTag(std::move(tag))
    {
        if (type != 0)
            this->mType = type;
    }
    ~Probe() override { mJournal.push_back("~:" + mTag); }

    void Update() override
    {
        mJournal.push_back("U:" + mTag);
        if (onUpdate)
            onUpdate(*this);
    }
    void EndTick() override { mJournal.push_back("E:" + mTag); }
    void Render() override { mJournal.push_back("R:" + mTag); }
    void OnDestruct() override
    {
        mJournal.push_back("D:" + mTag);
        if (onDestruct)
            onDestruct(*this);
    }

    std::function<void(Probe &)> onUpdate, onDestruct;

private:
    Journal &mJournal;
    std::string mTag;
};

using ProbeEntity = Probe<RootEntity>;
using ProbeProjectile = Probe<RootProjectile>;

// An entity with a box, a position and answers for side and pixel questions.
class BoxEntity : public RootEntity
{
public:
    BoxEntity(float left, float top, float right, float bottom)
    {
        box.left = left;
        box.top = top;
        box.right = right;
        box.bottom = bottom;
        box.x = left;
        box.y = top;
    }
    void GetPosition(float &x, float &y, float &z) override
    {
        x = box.x;
        y = box.y;
        z = box.z;
    }
    bool HasHitbox() override { return hasHitbox; }
    void GetHitbox(HitboxRect &out) override { out = box; }
    bool IsSideBlocked(int side) override
    {
        sidesAsked.push_back(side);
        return side == blockedSide;
    }
    bool IsSolidAt(int x, int y) override { return x == solidX && y == solidY; }
    bool ClaimsPixels() const override { return true; }
    void ApplyPush(float dx, float dy, float dz) override { pushes.push_back({dx, dy, dz}); }

    HitboxRect box;
    bool hasHitbox = true;
    int blockedSide = -1;
    int solidX = -1000000, solidY = -1000000;
    std::vector<int> sidesAsked;
    std::vector<std::vector<float>> pushes;
};

inline HitboxRect Rect(float left, float top, float right, float bottom)
{
    HitboxRect box;
    box.left = left;
    box.top = top;
    box.right = right;
    box.bottom = bottom;
    return box;
}

inline RootProjectile *MakeProjectile(float left, float top, float right, float bottom, uint8_t targets)
{
    auto *projectile = new RootProjectile();
    HitboxRect &box = projectile->Box();
    box.left = left;
    box.top = top;
    box.right = right;
    box.bottom = bottom;
    projectile->SetTargetFlags(targets);
    return projectile;
}

// An entity manager installed in GlobalState for the scope.
class ScopedEntityManager
{
public:
    ScopedEntityManager() : mSaved(Global().rEntityManager) { Global().rEntityManager = mManager.get(); }
    ~ScopedEntityManager()
    {
        mManager.reset();
        Global().rEntityManager = mSaved;
    }
    ScopedEntityManager(const ScopedEntityManager &) = delete;
    ScopedEntityManager &operator=(const ScopedEntityManager &) = delete;

    EntityManager &operator*() { return *mManager; }
    EntityManager *operator->() { return mManager.get(); }

private:
    std::unique_ptr<EntityManager> mManager = std::make_unique<EntityManager>();
    EntityManager *mSaved;
};

// Scripts, the DataLibrary and options (from ScriptWorld) plus an entity manager
// and the entity families. The manager goes before the library, as at teardown.
class EntityWorld : public ScriptWorld
{
public:
    EntityWorld()
    {
        // Straight into this state: the process-wide record of registered families
        // is the engine's own list, which other tests walk.
        for (auto functions : {RootEntityScriptFunctions(), LadderScriptFunctions(), DamageZoneScriptFunctions(),
                               SlipPushSlideScriptFunctions(), EntityManagerScriptFunctions()})
            for (const ScriptFunction &function : functions)
                lua_register(State(), function.name, function.function);
    }

    EntityManager &Entities() { return *mEntities; }
    // Makes the entity the active object, as a creation call would.
    void Activate(RootObject *object) { Library().SetActiveObject(object); }

    // Defines a boolean option (debug categories, "ShowHitboxes").
    void DefineBool(const char *name, bool value)
    {
        OptionCell cell{};
        cell.b = value;
        Global().rOptionsManager->DefineOwnedOption(name, OptionType::Bool, cell);
    }

private:
    ScopedEntityManager mEntities;
};

// A level whose solid pixels the predicate picks, installed for the scope.
class ScopedLevel
{
public:
    template <typename Solid>
    ScopedLevel(uint32_t width, uint32_t height, Solid solid)
        : mSavedMap(Global().rMapManager), mSavedSwitches(gMovementSwitches)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 0);
        for (uint32_t y = 0; y < height; y++)
            for (uint32_t x = 0; x < width; x++)
                pixels[static_cast<size_t>(y) * width + x] = solid(static_cast<int32_t>(x), static_cast<int32_t>(y));
        auto level = std::make_unique<LineartLevel>(1, 1, width, height);
        level->SetSolidPixels(width, height, pixels);
        mMap.SetLevel(std::move(level));
        Global().rMapManager = &mMap;
        gMovementSwitches.Clear();
    }
    ~ScopedLevel()
    {
        Global().rMapManager = mSavedMap;
        gMovementSwitches = mSavedSwitches;
    }
    ScopedLevel(const ScopedLevel &) = delete;
    ScopedLevel &operator=(const ScopedLevel &) = delete;

private:
    MapManager mMap;
    MapManager *mSavedMap;
    MovementSwitches mSavedSwitches;
};
