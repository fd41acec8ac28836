#pragma once
// What the camera centres on when it follows the heroine. An entity registered as
// "Player" that also derives from this supplies its own point (her follow modes
// and leads); any other "Player" is followed at the plain centre of her box,
// 20 pixels up.
class CameraFocusSource
{
  public:
    virtual ~CameraFocusSource() = default;
    // Asked once per camera update while the camera follows; modes with a lead
    // advance on every call.
    virtual void GetCameraFocus(float &x, float &y) = 0;
};
