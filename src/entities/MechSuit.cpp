/*
 * Runs the rideable mech: the constructor looks up one library animation per MechAnimation index,
 * and each Update plays the power-down, counts down the remount cooldown, boards the heroine when
 * the boxes touch and drops the unridden suit under gravity. mPowerDownTimer is shared by Dismount
 * and Update: 0 starts the power-down and -1 means it is over, so a new suit plays it once. While
 * mounted, Place and SetAnimation set the box and pose from outside. Render draws the chosen frame
 * from either a tick or a frame index.
 */
#include "entities/MechSuit.h"

#include "core/GlobalState.h"
#include "entities/EntityManager.h"
#include "platform/GLEntryPoints.h"
#include "player/PlayerPony.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"
#include "scripting/Utilities.h"
#include "world/Movement.h"

#include <string>

namespace
{
// Indexed by the MechAnimation constants, so the order here must match them one for one.
const char *const kAnimationNames[MechAnimation::kCount] = {"Idle",  "PowerUp", "Walk",    "WalkStart", "Slam",
                                                            "Punch", "Charge",  "RunJump", "Jump",      "Ram",
                                                            "Crack", "Turn",    "DashStop"};

PlayerPony *Heroine()
{
    // Null when there is no entity manager, and Mount and Update then do nothing with the heroine.
    EntityManager *entities = Global().rEntityManager;
    return entities ? entities->GetPlayer() : nullptr;
}
} // namespace

MechSuit::MechSuit()
{
    SetName("Unnamed Mech Suit");
    // Looked up quietly: a missing animation only means that pose draws nothing.
    DataLibrary *library = Global().rDataLibrary;
    for (int32_t i = 0; i < MechAnimation::kCount; i++)
    {
        // For example, index 4 gives "Root/Animations/Enemies/MechBase/Slam".
        const std::string path = std::string("Root/Animations/Enemies/MechBase/") + kAnimationNames[i];
        RootObject *object = library ? library->GetObject(path.c_str()) : nullptr;
        // The type check comes before the static cast, so an object of another type at the path is
        // left out like a missing one.
        if (object && object->GetType() == TypeCode::kAnimation)
            mAnimations[static_cast<size_t>(i)] = static_cast<TindleAnimation *>(object);
    }
}

MechSuit::~MechSuit() = default;

const char *MechSuit::AnimationName(int32_t index)
{
    // Any index outside 0..12 gives nullptr rather than reading past the table.
    return index >= 0 && index < MechAnimation::kCount ? kAnimationNames[index] : nullptr;
}

void MechSuit::GetPosition(float &x, float &y, float &z)
{
    x = mBox.left;
    y = mBox.top;
    z = 0.0f;
}

void MechSuit::Place(float x, float y)
{
    mBox.left = x;
    mBox.top = y;
    // The size is fixed: Place(100, 50) gives right 130 and bottom 117.
    mBox.right = x + kWidth;
    mBox.bottom = y + kHeight;
}

void MechSuit::SetAnimation(int32_t index, bool byTick, int32_t value)
{
    mAnimation = index;
    // Only the field that byTick selects is written; the other keeps its old value.
    mFrameByTick = byTick;
    if (byTick)
        mFrameTick = value;
    else
        mFrameIndex = value;
}

void MechSuit::Mount()
{
    PlayerPony *pella = Heroine();
    if (!pella)
        return;
    mMounted = true;
    rRider = pella;
    // The suit is handed to the heroine only after mMounted and rRider are set.
    pella->TakeMech(this);
}

void MechSuit::Dismount()
{
    if (!rRider)
        return;
    // Timer 0 makes the next Update play the power-down, and the cooldown keeps Update from
    // boarding her again for 180 ticks.
    mRemountCooldown = kRemountCooldown;
    mMounted = false;
    rRider = nullptr;
    mPowerDownTimer = 0;
}

void MechSuit::Update()
{
    if (mPowerDownTimer >= 0)
    {
        // The timer reaches 1..31 while frame tick 32 - timer plays PowerUp backwards from 31 down
        // to 1; at 32 the pose becomes Idle frame 1 and -1 stops the count.
        mPowerDownTimer++;
        mFrameByTick = true;
        mAnimation = MechAnimation::kPowerUp;
        mFrameTick = 32 - mPowerDownTimer;
        if (mPowerDownTimer > 31)
        {
            mFrameByTick = false;
            mAnimation = MechAnimation::kIdle;
            mFrameIndex = 1;
            mPowerDownTimer = -1;
        }
    }
    if (mRemountCooldown > 0)
        mRemountCooldown--;
    PlayerPony *pella = Heroine();
    // Boarding needs the cooldown at zero, no rider and a heroine.
    if (mRemountCooldown == 0 && !rRider && pella)
    {
        const HitboxRect &her = pella->Box();
        if (BoxesOverlap(TruncateBox(FloatBox{mBox.left, mBox.top, mBox.right, mBox.bottom}),
                         TruncateBox(FloatBox{her.left, her.top, her.right, her.bottom})))
        {
            Mount();
            // She is stopped in the same tick she boards.
            pella->Stop();
        }
    }
    // Only an unridden suit falls. Speed grows by 0.5 per tick up to 5, so it reaches the limit
    // after 10 airborne ticks.
    if (!rRider && !IsGrounded(mBox))
    {
        mFallSpeed += kFallStep;
        if (mFallSpeed > kFallLimit)
            mFallSpeed = kFallLimit;
        RunMove(0.0, mFallSpeed, 0.0, mBox);
    }
}

void MechSuit::Render()
{
    // An index out of range skips the whole draw, hitbox outline included.
    if (mAnimation < 0 || mAnimation >= MechAnimation::kCount)
        return;
    const TindleAnimation *animation = mAnimations[static_cast<size_t>(mAnimation)].Get();
    Bitmap *frame = nullptr;
    if (animation)
        frame = mFrameByTick ? animation->GetFrameAt(mFrameTick) : animation->GetFrame(mFrameIndex);
    glPushMatrix();
    glTranslatef(mBox.left, mBox.top, 0.0f);
    // The outline is drawn at the box corner before the shift to the frame's origin.
    RenderHitbox(mBox);
    glTranslatef(-kFrameLeft, -kFrameTop, 0.0f);
    // Punch frames sit a further 29 pixels up and left.
    if (mAnimation == MechAnimation::kPunch)
        glTranslatef(-29.0f, -29.0f, 0.0f);
    // Mounted draws at -0.49 and unmounted at -0.51, on opposite sides of -0.5.
    glTranslatef(0.0f, 0.0f, mMounted ? -0.49f : -0.51f);
    if (frame)
        frame->Draw(0.0f, 0.0f, mFacingLeft ? 1 : 0);
    glPopMatrix();
}
