#pragma once
// Camera: the window onto the level. Its view rectangle translates every world
// drawing, decides which chunks stream in and what counts as on screen. It
// normally creeps after the heroine a few pixels per tick per axis; level scripts
// restrict it with hard boundaries, positive zones (rectangles the view must stay
// in), convex polygons (areas its corners must stay in) and pushers (rectangles
// that pull the view towards a point while the heroine stands in them), or hand
// it to a control script outright. The camera manager owns cameras; they are
// never in the entity manager.
#include "entities/RootEntity.h"
#include "world/ViewRect.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct CameraZone
{
    bool active = false;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

struct CameraPusher
{
    std::string name;
    float targetX, targetY; // -1 leaves that axis alone
    float left, top, right, bottom;
};

class Camera : public RootEntity
{
  public:
    static constexpr int32_t kDefaultStepLimit = 7;
    // A script may set at most this many zones; a level uses a few dozen.
    static constexpr int32_t kMaxZones = 4096;
    // Script control with this path holds the camera still and runs nothing.
    static constexpr const char *kHoldScript = "FAIL";

    Camera(float x, float y, float width, float height);
    ~Camera() override;

    // Once per tick for the active camera: runs the control script, or follows
    // the heroine, or only locks again after a script unlocked it.
    void Update() override;

    ViewRect GetView() const { return {mView.left, mView.top, mView.right, mView.bottom}; }
    float GetCentreX() const { return mView.centreX; }
    float GetCentreY() const { return mView.centreY; }
    // The view and the box overlap (closed intervals, truncated edges).
    bool IsBoxVisible(float left, float top, float right, float bottom) const;

    // Moving and sizing the view. Only MoveBy (and what calls it) respects zones
    // and polygons; only MoveBy clamps.
    void SetViewSize(float width, float height); // keeps the centre as it was
    void SetPosition(float x, float y);          // a 480 x 360 view at (x, y)
    void ForcePosition(int32_t x, int32_t y);    // keeps the size
    void CenterOnTarget(float x, float y);
    void CenterOnPlayer();
    void CenterOnBox(int32_t left, int32_t top, int32_t right, int32_t bottom, bool keepZoom, bool followPlayerX,
                     bool followPlayerY);
    void MoveBy(int32_t dx, int32_t dy);
    void ClampToBoundaries();

    void SetBoundaries(int32_t left, int32_t top, int32_t right, int32_t bottom);
    ViewRect GetBoundaries() const { return {mBoundLeft, mBoundTop, mBoundRight, mBoundBottom}; }
    bool HasBoundariesSet() const { return mBoundariesSet; }
    void SetBoundariesSet(bool set) { mBoundariesSet = set; }
    float GetMinZoom() const { return mMinZoom; }

    void SetStepLimit(int32_t steps); // 0 or less restores the default
    int32_t GetStepLimit() const { return mStepLimit; }

    bool IsLockedToPlayer() const { return mLockedToPlayer; }
    void SetLockedToPlayer(bool locked) { mLockedToPlayer = locked; }

    // Null hands the camera back to the heroine.
    void SetControlScript(const char *path);
    bool IsScriptControlled() const { return mScriptControl; }
    const char *GetControlScript() const { return mScriptControl ? mControlScript.c_str() : nullptr; }
    int32_t GetScriptTick() const { return mScriptTick; }

    // Zones.
    bool GetPositiveActivity() const { return mPositiveActivity; }
    void SetPositiveActivity(bool on) { mPositiveActivity = on; }
    void SetZoneCount(int32_t count); // count inactive empty zones; 0 or less frees them
    int32_t GetZoneCount() const { return static_cast<int32_t>(mZones.size()); }
    void SetZoneData(int32_t index, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetZoneActive(int32_t index, bool active);
    const CameraZone *GetZone(int32_t index) const;

    // Polygons: convex areas that must hold the view's corners.
    bool GetPolygonMode() const { return mPolygonMode; }
    void SetPolygonMode(bool on); // off also forgets every polygon
    // points: x, y pairs in the winding of a rectangle listed left to right along
    // the top, then down the right side.
    void AddPolygon(std::span<const float> points);
    void AddRectangle(float x, float y, float width, float height);
    int32_t GetPolygonCount() const { return static_cast<int32_t>(mPolygons.size()); }
    // Vertex count (as a float) followed by that many x, y pairs; null when out of range.
    const float *GetPolygon(int32_t index) const;

    // Pushers.
    void AddPusher(const char *name, float targetX, float targetY, float left, float top, float right, float bottom);
    int32_t GetPusherCount() const { return static_cast<int32_t>(mPushers.size()); }
    // The heroine hands over her box every tick; the first pusher it overlaps wins.
    void CheckPushers(const HitboxRect &box);
    const CameraPusher *GetCurrentPusher() const;

    // Leaving the level: drops the level's restrictions and any script control.
    void ResetForLevelExit();
    // Loading a map: the logical screen as boundaries and view size, following on.
    void ResetForMapLoad();

  private:
    struct View
    {
        float left, top, right, bottom, centreX, centreY;
        void Recentre();
    };

    bool PassesZoneTest(const View &view) const;
    bool PassesPolygonTest(const View &view) const;
    // Moves the view one pixel along an axis unless that would fail a test; returns
    // what is left of the move.
    int32_t StepAxis(int32_t remaining, bool horizontal, View &copy);

    bool mBoundariesSet = false;
    bool mPolygonMode = false;
    std::vector<std::vector<float>> mPolygons;
    std::vector<CameraPusher> mPushers;
    // An index, not a pointer: scripts may add pushers between the heroine's check
    // and the camera's move.
    int32_t mCurrentPusher = -1;
    View mView{};
    float mBoundLeft = 0.0f, mBoundTop = 0.0f, mBoundRight = 480.0f, mBoundBottom = 360.0f;
    float mMinZoom = 1.0f;
    int32_t mStepLimit = kDefaultStepLimit;
    bool mPositiveActivity = false;
    std::vector<CameraZone> mZones;
    // A new camera follows from its first tick.
    bool mLockedToPlayer = true;
    bool mScriptControl = false;
    std::string mControlScript;
    int32_t mScriptTick = 0;
};
