/*
 * Owns the cameras in a named list and keeps one active. EnsureCamera, run by the constructor and
 * after each removal, keeps the list non-empty and the active pointer set. Update marks the active
 * camera as updating, so that a camera its own script removes is parked until its Update returns.
 */
#include "world/CameraManager.h"

#include "world/Camera.h"

CameraManager::CameraManager()
{
    EnsureCamera();
}

CameraManager::~CameraManager()
{
    // Each camera is deleted here as it leaves the list.
    while (mCameras.GetCount() > 0)
        delete static_cast<Camera *>(mCameras.RemoveHead());
}

Camera *CameraManager::AddCamera(const char *name, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!name)
        return nullptr;
    auto *camera =
        new Camera(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height));
    // The list's plain append: anonymous "X|..." names are kept as "X".
    mCameras.AddTail(name, camera);
    return camera;
}

void CameraManager::SetActiveCamera(const char *name)
{
    if (!name)
        return;
    Camera *camera = FindCamera(name);
    // Holds only the latest lookup's outcome; a null name returns before touching it.
    mLastLookupFailed = camera == nullptr;
    if (camera)
        mActive = camera;
}

void CameraManager::RemoveCamera(const char *name)
{
    Camera *camera = FindCamera(name);
    if (!camera)
        return;
    // Clearing it lets EnsureCamera pick the head of the list.
    if (camera == mActive)
        mActive = nullptr;
    mCameras.RemoveByData(camera);
    // A control script may remove the very camera that is running it.
    if (camera == mUpdating)
        mRemovedWhileUpdating.reset(camera);
    else
        delete camera;
    EnsureCamera();
}

Camera *CameraManager::FindCamera(const char *name) const
{
    return static_cast<Camera *>(mCameras.GetDataByName(name));
}

Camera *CameraManager::GetCameraAt(int32_t index) const
{
    return static_cast<Camera *>(mCameras.GetDataAt(index));
}

void CameraManager::Update()
{
    if (!mActive)
        return;
    mUpdating = mActive;
    mActive->Update();
    mUpdating = nullptr;
    // Destroys a camera parked during this update, now that its Update has returned.
    mRemovedWhileUpdating.reset();
}

void CameraManager::EnsureCamera()
{
    if (mCameras.GetCount() == 0)
        mCameras.AddTail(kDefaultName, new Camera(0.0f, 0.0f, 480.0f, 360.0f));
    if (!mActive)
        mActive = static_cast<Camera *>(mCameras.GetHeadData());
}
