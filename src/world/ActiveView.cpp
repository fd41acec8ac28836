// Until cameras exist the view is the logical screen at the origin.
#include "world/ViewRect.h"

ViewRect GetActiveCameraView()
{
    return ViewRect{};
}
