#include "core/GlobalState.h"
#include "world/Camera.h"
#include "world/CameraManager.h"
#include "world/ViewRect.h"

ViewRect GetActiveCameraView()
{
    // Before the managers boot (and in tools) the view is the logical screen.
    const CameraManager *cameras = Global().rCameraManager;
    return cameras ? cameras->GetActiveCamera()->GetView() : ViewRect{};
}
