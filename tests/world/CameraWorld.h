#pragma once
// A small world for camera tests: an entity manager with a heroine (registered as
// "Player"), a map manager for the shared zoom and a camera manager, all installed
// in GlobalState for the scope and restored after. The tests only place the
// heroine's box, so they hold for any heroine whose box keeps its size.
#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "entities/RootEntity.h"
#include "world/Camera.h"
#include "world/CameraManager.h"
#include "world/CameraManagerScript.h"
#include "world/CameraScript.h"
#include "world/MapManager.h"

#include <gtest/gtest.h>
#include <span>

// Until the entity manager brings the heroine herself, a stand-in with a box:
// her top-left corner at the position, like hers.
class FakeHeroine : public RootEntity
{
  public:
    bool HasHitbox() override { return true; }
    void GetHitbox(HitboxRect &box) override { box = mBox; }
    void SetPositionAutoCenter(float x, float y, float z) override
    {
        mBox.x = mBox.left = x;
        mBox.y = mBox.top = y;
        mBox.z = mBox.nearZ = z;
        mBox.right = x + 20.0f;
        mBox.bottom = y + 32.0f;
    }

  private:
    HitboxRect mBox;
};

class CameraWorld
{
  public:
    CameraWorld()
    {
        GlobalState &g = Global();
        mSavedEntities = g.rEntityManager;
        mSavedMap = g.rMapManager;
        mSavedCameras = g.rCameraManager;
        mEntities = new EntityManager();
        mMap = new MapManager();
        mCameras = new CameraManager();
        g.rEntityManager = mEntities;
        g.rMapManager = mMap;
        g.rCameraManager = mCameras;
        if (!mEntities->FindByName("Player"))
        {
            auto *standIn = new FakeHeroine();
            standIn->SetPositionAutoCenter(100.0f, 100.0f, 0.0f);
            mEntities->Register("Player", standIn);
        }
        mHeroine = mEntities->FindByName("Player");
    }

    ~CameraWorld()
    {
        GlobalState &g = Global();
        delete mCameras;
        delete mMap;
        delete mEntities;
        g.rEntityManager = mSavedEntities;
        g.rMapManager = mSavedMap;
        g.rCameraManager = mSavedCameras;
    }

    CameraWorld(const CameraWorld &) = delete;
    CameraWorld &operator=(const CameraWorld &) = delete;

    CameraManager &Cameras() { return *mCameras; }
    Camera &Active() { return *mCameras->GetActiveCamera(); }
    MapManager &Map() { return *mMap; }
    RootEntity &Heroine() { return *mHeroine; }
    HitboxRect HeroineBox() const
    {
        HitboxRect box;
        mHeroine->GetHitbox(box);
        return box;
    }
    // Places the heroine by her top-left corner, keeping her size.
    void PlaceHeroineAt(float left, float top) { mHeroine->SetPositionAutoCenter(left, top, 0.0f); }
    // Places the heroine so that her box is centred on (x, y).
    void PlaceHeroineCentre(float x, float y)
    {
        const HitboxRect box = HeroineBox();
        PlaceHeroineAt(x - (box.right - box.left) / 2.0f, y - (box.bottom - box.top) / 2.0f);
    }
    // Places the heroine so that the point the camera follows - her box centre,
    // 20 pixels up - lands on (x, y).
    void SetFocus(float x, float y) { PlaceHeroineCentre(x, y + 20.0f); }

    // One camera tick as the game runs it: the heroine hands her box to the pusher
    // check during her update, then the camera manager updates the active camera.
    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; i++)
        {
            Active().CheckPushers(HeroineBox());
            mCameras->Update();
        }
    }

  private:
    EntityManager *mEntities = nullptr;
    MapManager *mMap = nullptr;
    CameraManager *mCameras = nullptr;
    RootEntity *mHeroine = nullptr;
    EntityManager *mSavedEntities = nullptr;
    MapManager *mSavedMap = nullptr;
    CameraManager *mSavedCameras = nullptr;
};

// Registers the camera calls as plain globals: the process-wide record of
// families, which other tests walk, stays as the engine's own registration made it.
inline void RegisterCameraCalls(lua_State *L)
{
    for (std::span<const ScriptFunction> family : {CameraScriptFunctions(), CameraManagerScriptFunctions()})
        for (const ScriptFunction &function : family)
            lua_register(L, function.name, function.function);
}
