/*
 * Runs the boss door as a four-state machine that Update drives once per tick. A waiting door
 * tests the heroine against its trigger. An opening door plays the animation and holds the camera
 * on the start view. A passing door pans the camera to the end view while pushing her right, and a
 * closing door plays the animation backwards before it releases her and runs the optional script.
 * mFrame, mPushSteps and mPanTimer carry progress from tick to tick, while ResetForMapLoad and
 * SkipToClose set that state from outside.
 */
#include "entities/Door.h"

#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "entities/EntityManager.h"
#include "platform/AudioManager.h"
#include "platform/GLEntryPoints.h"
#include "player/PlayerPony.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "scripting/LuaManager.h"
#include "scripting/Utilities.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// Each of these helpers gives null, or does nothing, when its manager is missing, so every caller
// below checks before use.
Camera *ActiveCamera()
{
    CameraManager *cameras = Global().rCameraManager;
    return cameras ? cameras->GetActiveCamera() : nullptr;
}

PlayerPony *Heroine()
{
    EntityManager *entities = Global().rEntityManager;
    return entities ? entities->GetPlayer() : nullptr;
}

void PlayDoorSound(const char *name)
{
    if (AudioManager *audio = Global().rAudioManager)
        audio->PlaySound(name);
}

// Truncates toward zero: 12.9 gives 12 and -3.7 gives -3.
int32_t Trunc(float value)
{
    return static_cast<int32_t>(value);
}
} // namespace

Door::Door()
{
    mType = kTypeCode;
    SetName("Unnamed Door");
}

Door::~Door() = default;

// Looked up by path on each use; it may be null, so every caller checks the result.
TindleAnimation *Door::Animation()
{
    return TindleAnimation::FromLibrary(kAnimationPath);
}

// Falls back to kFallbackLoopLength when the animation is missing.
int32_t Door::LoopLength()
{
    const TindleAnimation *animation = Animation();
    return animation ? animation->GetLoopLength() : kFallbackLoopLength;
}

// Solid column, bounds inclusive: with the door drawn at 100,50 the solid pixels run x 99..124 and
// y 50..122; kOpenShift serves as the width.
bool Door::IsSolidAt(int x, int y)
{
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    return mRenderX - 1.0f <= fx && fx <= mRenderX + kOpenShift && mRenderY <= fy && fy <= mRenderY + 72.0f;
}

// Arguments are origin and size; right and bottom are stored as edges.
void Door::SetTriggerBox(float x, float y, float width, float height)
{
    mTriggerBox.left = x;
    mTriggerBox.top = y;
    mTriggerBox.right = x + width;
    mTriggerBox.bottom = y + height;
}

void Door::SetPostExecScript(const char *path)
{
    if (path)
        mPostExecScript = path;
    else
        mPostExecScript.reset();
}

// Starts closing at the last frame. With no animation mFrame keeps its value, and a door at frame
// 0 finishes on the next tick.
void Door::SkipToClose()
{
    mSkipToClose = true;
    mActive = true;
    mState = kClosing;
    if (const TindleAnimation *animation = Animation())
        mFrame = animation->GetLoopLength() - 1;
}

// When her left edge is at or past the trigger's left she has already gone through, and the door
// is left untouched; otherwise a door that has opened is moved back by kOpenShift.
void Door::ResetForMapLoad()
{
    PlayerPony *pella = Heroine();
    if (pella && pella->Box().left >= mTriggerBox.left)
        return;
    if (mOpened)
    {
        mRenderX -= kOpenShift;
        mOpened = false;
    }
    mActive = false;
    mState = kWaiting;
    mPushSteps = 0;
    mPanTimer = 0;
    mSkipToClose = false;
    mFrame = 0;
}

// An inactive door only watches for the heroine; an active door in kWaiting does nothing.
void Door::Update()
{
    if (!mActive)
    {
        Begin();
        return;
    }
    switch (mState)
    {
    case kOpening:
        UpdateOpening();
        break;
    case kPassing:
        UpdatePassing();
        break;
    case kClosing:
        UpdateClosing();
        break;
    default:
        break;
    }
}

void Door::Begin()
{
    PlayerPony *pella = Heroine();
    if (!pella)
        return;
    const HitboxRect &box = pella->Box();
    const FloatBox herBox{box.left, box.top, box.right, box.bottom};
    const FloatBox trigger{mTriggerBox.left, mTriggerBox.top, mTriggerBox.right, mTriggerBox.bottom};
    // Nothing starts until the containment test between her box and the trigger passes.
    if (!BoxContains(herBox, trigger))
        return;
    mActive = true;
    mState = kOpening;
    if (Camera *camera = ActiveCamera())
        camera->SetControlScript(Camera::kHoldScript);
    // The "DoorControl" lock is only removed at the end of a normal close.
    pella->AddControlLock("DoorControl");
    PlayDoorSound("BossDoorOpen");
    // The room behind is left for good: its enemies, shots and platforms go.
    Global().rEntityManager->VisitEntities(
        [](RootEntity &entity)
        {
            if (entity.GetType() == TypeCode::kEnemy ||
                entity.IsTypeInRange(TypeCode::kProjectileFirst, TypeCode::kProjectileLast))
                entity.SetDestruct(true);
            return false;
        });
}

// Each tick the camera is re-centred on the start view. The door leaves kOpening only once the
// loop has played and the view's corner equals the start exactly, so it stays in this state while
// there is no camera.
void Door::UpdateOpening()
{
    mFrame++;
    const GlobalState &g = Global();
    Camera *camera = ActiveCamera();
    if (camera)
        camera->CenterOnBox(Trunc(mStartCameraX), Trunc(mStartCameraY), Trunc(mStartCameraX + g.iCanvasW),
                            Trunc(mStartCameraY + g.iCanvasH), true, false, false);
    const ViewRect view = camera ? camera->GetView() : ViewRect{};
    if (mFrame >= LoopLength() && camera && view.left == mStartCameraX && view.top == mStartCameraY)
    {
        mState = kPassing;
        mFrame = 0;
        mPushSteps = 0;
    }
    if (PlayerPony *pella = Heroine())
        pella->Freeze(false);
}

// The pan is linear: t = mPanTimer / 120, clamped, so at tick 60 the camera sits halfway between
// the start and end views.
void Door::UpdatePassing()
{
    Camera *camera = ActiveCamera();
    if (camera)
        camera->SetStepLimit(4);
    mPanTimer++;
    const float t = std::clamp(static_cast<float>(mPanTimer) / static_cast<float>(kPanTicks), 0.0f, 1.0f);
    if (camera)
        camera->SetPosition(mStartCameraX + (mEndCameraX - mStartCameraX) * t,
                            mStartCameraY + (mEndCameraY - mStartCameraY) * t);
    mFrame++;
    PlayerPony *pella = Heroine();
    // She moves 1 pixel right on two of every three frames (every frame except those where mFrame
    // % 3 is 2), so the 76 steps end on frame 114, after the close sound at frame 90.
    if (mFrame % 3 != 2 && mPushSteps < kPushSteps && pella)
    {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        pella->GetPosition(x, y, z);
        pella->SetPositionAutoCenter(x + 1.0f, y, z);
        mPushSteps++;
    }
    if (mFrame == kCloseSoundTick)
        PlayDoorSound("BossDoorClose");
    const ViewRect view = camera ? camera->GetView() : ViewRect{};
    // Leaves kPassing only when the view's corner equals the end exactly and all the pushes are
    // done; the door then shifts aside and closing runs its frames backwards from the last one.
    if (camera && view.left == mEndCameraX && view.top == mEndCameraY && mPushSteps >= kPushSteps)
    {
        mOpened = true;
        mState = kClosing;
        camera->SetStepLimit(-1);
        mRenderX += kOpenShift;
        mFrame = LoopLength() - 1;
    }
    if (pella)
        pella->Freeze(true);
}

// Frames count down. A skipped close ends without releasing her lock or running the script. A
// normal close does both once, when the frame drops below 1.
void Door::UpdateClosing()
{
    mFrame--;
    if (mSkipToClose && mFrame < 1)
    {
        mSkipToClose = false;
        mActive = false;
        mState = kWaiting;
        return;
    }
    if (mFrame < 1)
    {
        mActive = false;
        mState = kWaiting;
        if (PlayerPony *pella = Heroine())
            pella->RemoveControlLock("DoorControl");
        if (mPostExecScript)
            if (LuaManager *lua = Global().rLuaManager)
                lua->ExecuteFile(mPostExecScript->c_str());
    }
    // Runs on every closing tick, including the final one, but not on the skip path, which has
    // already returned.
    if (Camera *camera = ActiveCamera())
        camera->SetPositiveActivity(true);
}

void Door::Render()
{
    if (OptionsManager *options = Global().rOptionsManager; options && options->GetOptionBool("ShowHitboxes"))
    {
        glPushMatrix();
        glTranslatef(mTriggerBox.left, mTriggerBox.top, 0.0f);
        RootEntity::RenderHitbox(mTriggerBox);
        glPopMatrix();
    }
    // The door is hidden while she passes through and is drawn again once it closes.
    if (mState == kPassing)
        return;
    const TindleAnimation *animation = Animation();
    Bitmap *frame = animation ? animation->GetFrameAt(mFrame) : nullptr;
    if (!frame)
        return;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(mRenderX, mRenderY, 0.0f);
    // Drawn the way every sprite frame is, so the picture stands upright.
    frame->Draw(0.0f, 0.0f, 0);
    glPopMatrix();
}
