#pragma once
// CameraManager: owns the named cameras and knows the active one. Drawing, chunk
// streaming, visibility tests, the camera script calls and the map loader all ask
// it for the active camera; the in-level gear has it update that camera once per
// tick. There is always at least one camera, "Default".
#include "core/NamedList.h"

#include <cstdint>
#include <memory>

class Camera;

class CameraManager
{
  public:
    static constexpr const char *kDefaultName = "Default";

    CameraManager();
    ~CameraManager();
    CameraManager(const CameraManager &) = delete;
    CameraManager &operator=(const CameraManager &) = delete;

    // Never null.
    Camera *GetActiveCamera() const { return mActive; }

    // A view of (x, y, x + width, y + height). Names beginning "X|" are stored as
    // "X"; a name already in use is added again and lookups find the first.
    // Returns the new camera, or null for a null name.
    Camera *AddCamera(const char *name, int32_t x, int32_t y, int32_t width, int32_t height);
    // An unknown name leaves the active camera as it was.
    void SetActiveCamera(const char *name);
    bool LastLookupFailed() const { return mLastLookupFailed; }
    // Removes and destroys the first camera of that name; removing the active one
    // makes the head of the list active (a fresh "Default" when none is left).
    void RemoveCamera(const char *name);
    Camera *FindCamera(const char *name) const;
    int32_t GetCameraCount() const { return mCameras.GetCount(); }
    Camera *GetCameraAt(int32_t index) const;
    const char *GetNameAt(int32_t index) const { return mCameras.GetNameAt(index); }

    // One tick of the active camera.
    void Update();

  private:
    void EnsureCamera();

    NamedList mCameras{false}; // cameras are deleted here, see RemoveCamera
    Camera *mActive = nullptr;
    bool mLastLookupFailed = false;
    // The camera whose Update is running, and one its own control script removed:
    // that one lives until its Update has returned.
    Camera *mUpdating = nullptr;
    std::unique_ptr<Camera> mRemovedWhileUpdating;
};
