#include "world/Camera.h"

#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "scripting/LuaManager.h"
#include "scripting/Utilities.h"
#include "world/CameraFocus.h"
#include "world/MapManager.h"

#include <algorithm>
#include <cstdio>

namespace
{
// The logical screen: the view's size at zoom 1.
constexpr float kScreenWidth = 480.0f;
constexpr float kScreenHeight = 360.0f;
// Most pixels a pusher pulls the view vertically in one tick.
constexpr int32_t kPusherPullY = 3;

// The zoom is the map's and shared by every camera; without a map the view is unscaled.
float CurrentZoom()
{
    const MapManager *map = Global().rMapManager;
    return map ? map->GetZoom() : 1.0f;
}

void StoreZoom(float zoom)
{
    if (MapManager *map = Global().rMapManager)
        map->SetZoom(zoom);
}

RootEntity *Heroine()
{
    const EntityManager *entities = Global().rEntityManager;
    return entities ? entities->FindByName("Player") : nullptr;
}

FloatBox BoxOf(const ViewRect &r)
{
    return {r.left, r.top, r.right, r.bottom};
}
} // namespace

void Camera::View::Recentre()
{
    centreX = (left + right) / 2.0f;
    centreY = (top + bottom) / 2.0f;
}

Camera::Camera(float x, float y, float width, float height)
{
    mView = {x, y, x + width, y + height, 0.0f, 0.0f};
    mView.Recentre();
}

Camera::~Camera() = default;

void Camera::Update()
{
    if (mScriptControl)
    {
        // Unlocked while the script runs, so that it may steer with Camera_CallFunc.
        mLockedToPlayer = false;
        if (mControlScript != kHoldScript)
            if (LuaManager *lua = Global().rLuaManager)
            {
                // The script may replace or drop its own path while it runs.
                const std::string path = mControlScript;
                lua->ExecuteLuaFile(path.c_str(), {{"N", static_cast<double>(mScriptTick)}});
            }
        mScriptTick += 1;
        mLockedToPlayer = true;
    }
    else if (mLockedToPlayer)
    {
        // Never show more of the level than its boundaries hold.
        if (MapManager *map = Global().rMapManager; map && map->GetZoom() < mMinZoom)
            map->SetZoom(mMinZoom);
        CenterOnPlayer();
    }
    else
    {
        // A script unlocked the camera for the rest of last tick only.
        mLockedToPlayer = true;
    }
}

bool Camera::IsBoxVisible(float left, float top, float right, float bottom) const
{
    return BoxesOverlap(BoxOf(GetView()), FloatBox{left, top, right, bottom});
}

void Camera::SetViewSize(float width, float height)
{
    mView.right = mView.left + width;
    mView.bottom = mView.top + height;
}

void Camera::SetPosition(float x, float y)
{
    mView.left = x;
    mView.top = y;
    mView.right = x + kScreenWidth;
    mView.bottom = y + kScreenHeight;
    mView.Recentre();
}

void Camera::ForcePosition(int32_t x, int32_t y)
{
    const float width = mView.right - mView.left;
    const float height = mView.bottom - mView.top;
    mView.left = static_cast<float>(x);
    mView.top = static_cast<float>(y);
    mView.right = mView.left + width;
    mView.bottom = mView.top + height;
    mView.Recentre();
    std::fprintf(stderr, "Forced camera to %i %i\n", x, y);
}

void Camera::CenterOnTarget(float x, float y)
{
    // The centre from before the resize: a zoom change grows or shrinks the view
    // to the right and down, and the move below catches up with the target.
    const float centreX = mView.centreX;
    const float centreY = mView.centreY;
    const float zoom = CurrentZoom();
    SetViewSize(static_cast<float>(static_cast<int32_t>(kScreenWidth / zoom)),
                static_cast<float>(static_cast<int32_t>(kScreenHeight / zoom)));
    MoveBy(static_cast<int32_t>(x - centreX), static_cast<int32_t>(y - centreY));
}

void Camera::CenterOnPlayer()
{
    // Before the heroine exists (and between levels) there is nothing to follow.
    RootEntity *heroine = Heroine();
    if (!heroine)
        return;
    float x, y;
    if (auto *focus = dynamic_cast<CameraFocusSource *>(heroine))
        focus->GetCameraFocus(x, y);
    else
    {
        HitboxRect box;
        heroine->GetHitbox(box);
        x = (box.left + box.right) / 2.0f;
        y = (box.top + box.bottom) / 2.0f - 20.0f;
    }
    CenterOnTarget(x, y);
}

void Camera::CenterOnBox(int32_t left, int32_t top, int32_t right, int32_t bottom, bool keepZoom, bool followPlayerX,
                         bool followPlayerY)
{
    float zoom = CurrentZoom();
    if (!keepZoom)
    {
        // Ease towards the box's zoom by at most 0.1 in one call. The map keeps
        // its own copy within its limits; the target is placed with this one.
        const float target = static_cast<float>(int64_t{right} - left + 1) / kScreenWidth;
        if (zoom > target + 0.1f)
            zoom = target + 0.1f;
        else if (zoom < target - 0.1f)
            zoom = target - 0.1f;
        else
            zoom = target;
        StoreZoom(zoom);
    }

    int32_t x = static_cast<int32_t>((int64_t{left} + right) / 2);
    int32_t y = static_cast<int32_t>((int64_t{top} + bottom) / 2);
    if (followPlayerX || followPlayerY)
    {
        // Without a heroine the box's own centre stands in for hers.
        if (RootEntity *heroine = Heroine())
        {
            HitboxRect box;
            heroine->GetHitbox(box);
            if (followPlayerX)
                x = static_cast<int32_t>((box.left + box.right) / 2.0f);
            if (followPlayerY)
                y = static_cast<int32_t>((box.top + box.bottom - 120.0f / zoom) / 2.0f);
        }
    }
    CenterOnTarget(static_cast<float>(x), static_cast<float>(y));
}

int32_t Camera::StepAxis(int32_t remaining, bool horizontal, View &copy)
{
    float &low = horizontal ? copy.left : copy.top;
    float &high = horizontal ? copy.right : copy.bottom;
    float &centre = horizontal ? copy.centreX : copy.centreY;
    if (remaining >= 1)
    {
        low += 1.0f;
        high += 1.0f;
        centre += 1.0f;
        remaining -= 1;
    }
    else if (remaining < 0)
    {
        low -= 1.0f;
        high -= 1.0f;
        centre -= 1.0f;
        remaining += 1;
    }
    // A pixel that would break a zone or polygon is lost; the view never takes it.
    if (PassesZoneTest(copy) && PassesPolygonTest(copy))
        mView = copy;
    else
        copy = mView;
    return remaining;
}

void Camera::MoveBy(int32_t dx, int32_t dy)
{
    int32_t steps = mStepLimit;
    View copy = mView;
    if (const CameraPusher *pusher = GetCurrentPusher())
    {
        if (pusher->targetX != -1.0f)
            dx = static_cast<int32_t>(pusher->targetX - mView.left);
        if (pusher->targetY != -1.0f)
            dy = std::clamp(static_cast<int32_t>(pusher->targetY - mView.top), -kPusherPullY, kPusherPullY);
    }
    while ((dx != 0 || dy != 0) && steps > 0)
    {
        dx = StepAxis(dx, true, copy);
        dy = StepAxis(dy, false, copy);
        steps -= 1;
    }
    ClampToBoundaries();
    mCurrentPusher = -1;
}

void Camera::ClampToBoundaries()
{
    // Left before right and top before bottom: a view larger than the boundaries
    // ends flush with the right and bottom edges.
    const float width = mView.right - mView.left;
    const float height = mView.bottom - mView.top;
    if (mBoundLeft > mView.left)
    {
        mView.left = mBoundLeft;
        mView.right = mView.left + width;
    }
    if (mView.right > mBoundRight)
    {
        mView.right = mBoundRight;
        mView.left = mView.right - width;
    }
    if (mBoundTop > mView.top)
    {
        mView.top = mBoundTop;
        mView.bottom = mView.top + height;
    }
    if (mView.bottom > mBoundBottom)
    {
        mView.bottom = mBoundBottom;
        mView.top = mView.bottom - height;
    }
    mView.Recentre();
}

void Camera::SetBoundaries(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    mBoundLeft = static_cast<float>(left);
    mBoundTop = static_cast<float>(top);
    mBoundRight = static_cast<float>(right);
    mBoundBottom = static_cast<float>(bottom);
    // The least zoom at which the view still fits inside the boundaries.
    if (right == left || bottom == top)
        mMinZoom = 1.0f;
    else
        mMinZoom = std::max(kScreenHeight / (mBoundBottom - mBoundTop), kScreenWidth / (mBoundRight - mBoundLeft));
}

void Camera::SetStepLimit(int32_t steps)
{
    mStepLimit = steps > 0 ? steps : kDefaultStepLimit;
}

void Camera::SetControlScript(const char *path)
{
    mScriptControl = path != nullptr;
    mControlScript = path ? path : "";
    mScriptTick = 0;
}

void Camera::SetZoneCount(int32_t count)
{
    // A negative count frees the zones like 0 does.
    mZones.clear();
    mZones.shrink_to_fit();
    if (count > 0)
        mZones.resize(static_cast<size_t>(count));
}

void Camera::SetZoneData(int32_t index, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (index < 0 || index >= GetZoneCount())
        return;
    mZones[index] = {true, static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                     static_cast<float>(bottom)};
}

void Camera::SetZoneActive(int32_t index, bool active)
{
    if (index >= 0 && index < GetZoneCount())
        mZones[index].active = active;
}

const CameraZone *Camera::GetZone(int32_t index) const
{
    return index >= 0 && index < GetZoneCount() ? &mZones[index] : nullptr;
}

void Camera::SetPolygonMode(bool on)
{
    mPolygonMode = on;
    if (!on)
        mPolygons.clear();
}

void Camera::AddPolygon(std::span<const float> points)
{
    std::vector<float> polygon;
    polygon.reserve(points.size() + 1);
    polygon.push_back(static_cast<float>(points.size() / 2));
    polygon.insert(polygon.end(), points.begin(), points.begin() + static_cast<ptrdiff_t>(points.size() / 2 * 2));
    mPolygons.push_back(std::move(polygon));
}

void Camera::AddRectangle(float x, float y, float width, float height)
{
    const float points[] = {x, y, x + width, y, x + width, y + height, x, y + height};
    AddPolygon(points);
}

const float *Camera::GetPolygon(int32_t index) const
{
    return index >= 0 && index < GetPolygonCount() ? mPolygons[index].data() : nullptr;
}

void Camera::AddPusher(const char *name, float targetX, float targetY, float left, float top, float right, float bottom)
{
    mPushers.push_back({name ? name : "", targetX, targetY, left, top, right, bottom});
}

void Camera::CheckPushers(const HitboxRect &box)
{
    const FloatBox heroine{box.left, box.top, box.right, box.bottom};
    for (size_t i = 0; i < mPushers.size(); i++)
    {
        const CameraPusher &p = mPushers[i];
        if (BoxesOverlap(heroine, FloatBox{p.left, p.top, p.right, p.bottom}))
        {
            mCurrentPusher = static_cast<int32_t>(i);
            return;
        }
    }
}

const CameraPusher *Camera::GetCurrentPusher() const
{
    return mCurrentPusher >= 0 && mCurrentPusher < GetPusherCount() ? &mPushers[mCurrentPusher] : nullptr;
}

void Camera::ResetForLevelExit()
{
    mPolygons.clear();
    mPushers.clear();
    mCurrentPusher = -1;
    mPositiveActivity = false;
    SetZoneCount(0);
    SetControlScript(nullptr);
}

void Camera::ResetForMapLoad()
{
    SetBoundaries(0, 0, static_cast<int32_t>(kScreenWidth), static_cast<int32_t>(kScreenHeight));
    SetViewSize(kScreenWidth, kScreenHeight);
    mBoundariesSet = false;
    mLockedToPlayer = true;
}

bool Camera::PassesZoneTest(const View &view) const
{
    if (!mPositiveActivity || mZones.empty() || mScriptControl)
        return true;
    // Either rectangle may hold the other: a zone smaller than the view passes
    // while the view covers it.
    const FloatBox box{view.left, view.top, view.right, view.bottom};
    for (const CameraZone &zone : mZones)
        if (zone.active && BoxContains(box, FloatBox{zone.left, zone.top, zone.right, zone.bottom}))
            return true;
    return false;
}

bool Camera::PassesPolygonTest(const View &view) const
{
    if (!mPolygonMode || mScriptControl)
        return true;
    const float corners[4][2] = {{view.left + 1.0f, view.top},
                                 {view.left, view.bottom - 1.0f},
                                 {view.right - 1.0f, view.top},
                                 {view.right - 1.0f, view.bottom - 1.0f}};
    for (const std::vector<float> &polygon : mPolygons)
    {
        bool holdsAll = true;
        for (const auto &corner : corners)
            holdsAll = holdsAll && PointInPolygon(corner[0], corner[1], polygon.data());
        if (holdsAll)
            return true;
    }
    // With no polygon at all the view cannot move.
    return false;
}
