// The heroine's drawing: which animation slot and frame her state shows, the
// blinking, the teleport-in and death pictures, the muzzle point the buster fires
// from, and the debug outline of her box.
#include "core/GlobalState.h"
#include "core/OptionsManager.h"
#include "platform/GLEntryPoints.h"
#include "player/PlayerPony.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

#include <algorithm>

namespace
{
constexpr const char *kReadyImagePath = "Root/Images/Pella/Misc/Ready";
constexpr float kMirroredSpriteOffsetX = -36.0f;
// The death burst holds its first frame for kDeathBurstDelay ticks, then plays for these many
// ticks. That is 96 on the ground and 84 in the air, so it ends at death tick 126 or 114.
constexpr int32_t kDeathBurstDelay = 30;
constexpr int32_t kDeathBurstTicksGround = 6 * 16;
constexpr int32_t kDeathBurstTicksAir = 6 * 14;

// Guards every index into the slot array; the forced and current slots may hold -1 or values
// passed in from scripts.
bool IsSlot(int32_t slot)
{
    return slot >= 0 && slot < PlayerLook::kSlotCount;
}

// The frame used for jumping and falling: three steps by the air timer.
int32_t AirFrame(int32_t airTimer, int32_t first)
{
    // Air timer 0 to 2 gives first, 3 to 6 gives first + 1, and 7 or more gives first + 2. Jumping
    // starts at 0 and falling at 2, so falling at timer 8 shows frame 4.
    if (airTimer < 3)
        return first;
    return airTimer < 7 ? first + 1 : first + 2;
}

bool ShowHitboxes()
{
    // Without an options manager the outline stays off.
    OptionsManager *options = Global().rOptionsManager;
    return options && options->GetOptionBool("ShowHitboxes");
}

void EdgeColour(bool contact)
{
    if (contact)
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    else
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
}
} // namespace

void PlayerPony::SetAnimation(int32_t slot, TindleAnimation *animation)
{
    // A slot out of range is dropped silently, so naming a slot the heroine lacks changes nothing.
    if (IsSlot(slot))
        mLook.slots[static_cast<size_t>(slot)] = animation;
}

void PlayerPony::SetChargeAnimation(int32_t slot, TindleAnimation *animation)
{
    // Bounded by the charge array's own size, not by the body slot count.
    if (slot >= 0 && slot < static_cast<int32_t>(mLook.chargeSlots.size()))
        mLook.chargeSlots[static_cast<size_t>(slot)] = animation;
}

void PlayerPony::SetForcedAnimation(int32_t slot, int32_t frame)
{
    // Stored unchecked. ChooseAnimation honours it only while the slot is valid and the frame is
    // non-negative, so a frame of -1 ends the override.
    mLook.forcedSlot = slot;
    mLook.forcedFrame = frame;
}

int32_t PlayerPony::GetWeaponEnergyGauge(int32_t index) const
{
    const PlayerWeapon *weapon = GetWeapon(index);
    // -1 covers both an index out of range and a weapon with no supply.
    return weapon ? weapon->GetEnergyGauge() : -1;
}

const PlayerWeapon *PlayerPony::GetWeapon(int32_t index) const
{
    if (index < 0 || index >= kWeaponCount)
        return nullptr;
    return mWeapons[static_cast<size_t>(index)].get();
}

// Picks the slot and the frame for this render. With timed set, frame is the tick
// at which the slot's animation is sampled; otherwise it is a frame index. A slot
// of -1 (spawning) shows no body frame.
void PlayerPony::ChooseAnimation(TindleAnimation *&animation, int32_t &frame, bool &timed)
{
    animation = nullptr;
    frame = 0;
    timed = false;
    if (mLook.frozen)
    {
        // Hold whatever was on screen last tick.
        animation = IsSlot(mLook.currentSlot) ? mLook.slots[static_cast<size_t>(mLook.currentSlot)] : nullptr;
        // lastFrameIndex is already a frame index, which is why timed stays false here.
        frame = mLook.lastFrameIndex;
        return;
    }
    // Spawning leaves animation null, so Render draws only the teleport pictures.
    if (mLife.spawning)
        return;

    int32_t slot = -1;
    // Reset on each render; only the ladder branch sets it, so she is never mirrored while on the
    // ladder.
    mLook.noMirror = false;
    // A forced frame is used as a plain frame index, with timed left false.
    const bool forced = IsSlot(mLook.forcedSlot) && mLook.forcedFrame >= 0;
    if (forced)
    {
        // A cutscene's choice stands above every state rule.
        slot = mLook.forcedSlot;
        frame = mLook.forcedFrame;
    }
    else if (mFlags.onLadder)
    {
        mLook.noMirror = true;
        // Ladder pose 0 or 1 picks that frame of the top slot. In the first 12 ladder ticks she
        // shows the grab pose, then climbs, unless she has fired within shoot ticks 0 to 11.
        if (mTimers.ladderPose == 0 || mTimers.ladderPose == 1)
        {
            slot = PlayerSlot::kLadderTop;
            frame = mTimers.ladderPose;
        }
        else if (mTimers.ladderTime < 12)
            slot = PlayerSlot::kLadderGrab;
        else if (mTimers.shoot == -1 || mTimers.shoot > 11)
        {
            slot = PlayerSlot::kClimb;
            // Wraps the counter to a tick in 0 to 47 even when it is negative: -1 gives 47.
            frame = ((mTimers.climbCounter % 48) + 48) % 48;
            timed = true;
        }
        else
        {
            slot = PlayerSlot::kLadderShoot;
            // Shoot ticks 0 to 5 give frame 0 and 6 to 11 give frame 1. Facing left adds 2,
            // because mirroring is off on the ladder.
            frame = mTimers.shoot / 6 + (mFlags.facingLeft ? 2 : 0);
        }
    }
    else if (mContacts.onGround && !mFlags.idle)
    {
        // On the first ground tick the run clock restarts at tick 4.
        if (mTimers.ground < 1)
            mLook.frameCounter = 4;
        if (mTimers.step != -1)
            slot = PlayerSlot::kStep;
        else if (mFlags.dashing)
        {
            slot = PlayerSlot::kDash;
            frame = mTimers.dash < 5 ? 0 : 1;
        }
        else if (mTimers.dashEnd != -1)
            slot = PlayerSlot::kDash;
        else
        {
            slot = PlayerSlot::kRun;
            frame = mLook.frameCounter;
            timed = true;
        }
    }
    else if (mContacts.onGround)
    {
        // Landing shows jump frame 5 for ground ticks 0 and 1, then frame 6 for ticks 2 and 3,
        // before she stands.
        if (mTimers.ground < 2)
        {
            slot = PlayerSlot::kJump;
            frame = 5;
        }
        else if (mTimers.ground < 4)
        {
            slot = PlayerSlot::kJump;
            frame = 6;
        }
        else if (mTimers.idle >= 0 && mTimers.idle <= 2)
            slot = PlayerSlot::kStep;
        else
        {
            slot = PlayerSlot::kStand;
            const int32_t idle = mTimers.idle;
            // The quarter is taken in floats. With maxHealth 10 the limit is 2.5, so health 2
            // breathes heavily and health 3 does not.
            if (static_cast<float>(mHealth.health) < static_cast<float>(mHealth.maxHealth) / 4.0f)
            {
                // Low on health she breathes heavily.
                const int32_t t = ((idle % 150) + 150) % 150;
                // t runs from 0 to 149. The first half climbs through frames 0 to 4, one every 15
                // ticks, and the second half falls back; for example, t 90 gives 4 - 1 = 3.
                frame = t < 75 ? t / 15 : std::max(0, 4 - (t - 75) / 15);
            }
            else if (idle < 270)
                frame = 5;
            else if (idle < 280)
                frame = 6;
            else if (idle < 290)
                frame = 7;
            else
                frame = 6;
        }
    }
    else if (mFlags.wallJumping && mTimers.wallJump <= 5)
    {
        slot = PlayerSlot::kWallJump;
        // The wall-jump pose lasts wall-jump ticks 0 to 5: frame 0 for ticks 0 and 1, frame 1
        // after.
        frame = mTimers.wallJump < 2 ? 0 : 1;
    }
    else if (mFlags.dashing)
    {
        slot = PlayerSlot::kDash;
        frame = mTimers.dash < 5 ? 0 : 1;
    }
    else if (mFlags.falling)
    {
        if (mFlags.wallSliding)
        {
            slot = PlayerSlot::kWallSlide;
            // Slide frames step every 6 ticks and stay on frame 2 from tick 12.
            frame = mTimers.wallSlide < 6 ? 0 : (mTimers.wallSlide < 12 ? 1 : 2);
        }
        else
        {
            slot = PlayerSlot::kJump;
            frame = AirFrame(mTimers.air, 2);
        }
    }
    else
    {
        slot = PlayerSlot::kJump;
        frame = AirFrame(mTimers.air, 0);
    }

    // Dying and hurt replace every other choice, a forced one included.
    if (mLife.dying)
    {
        // Both timers are ticks, so timed is set and the slot's animation is sampled at them.
        slot = PlayerSlot::kDying;
        frame = mLife.deathTimer;
        timed = true;
    }
    else if (mTimers.injury != -1)
    {
        slot = PlayerSlot::kHurt;
        frame = mTimers.injury;
        timed = true;
    }
    else if (!forced)
    {
        // A shot within the last 16 ticks swaps in a shooting slot. The ladder's shooting pose is
        // chosen above instead.
        if (mTimers.shoot >= 0 && mTimers.shoot <= 15 && !mFlags.onLadder)
        {
            // The shooting look swaps the slot and keeps the frame rule.
            if (mContacts.onGround && !mFlags.idle)
            {
                // Running and dashing keep their tick or frame; other ground slots, such as the
                // step, are left as they are.
                if (slot == PlayerSlot::kRun)
                    slot = PlayerSlot::kRunShoot;
                else if (slot == PlayerSlot::kDash)
                    slot = PlayerSlot::kDashShoot;
            }
            else if (mContacts.onGround)
            {
                slot = PlayerSlot::kStandShoot;
                frame = mTimers.shoot < 4 ? 0 : 1;
                // The standing shot is two frame indices, not ticks, so timed is cleared.
                timed = false;
            }
            else if (mFlags.dashing)
                slot = PlayerSlot::kDashShoot;
            else if (mFlags.wallSliding && mFlags.falling)
                slot = PlayerSlot::kWallSlideShoot;
            else if (mFlags.wallJumping && mTimers.wallJump <= 5 && !mFlags.falling)
                slot = PlayerSlot::kWallJumpShoot;
            else
                slot = PlayerSlot::kJumpShoot;
        }
    }

    mLook.previousSlot = mLook.currentSlot;
    mLook.currentSlot = slot;
    animation = mLook.slots[static_cast<size_t>(slot)];
    // Timed choices are turned into a frame index here so the frozen branch can replay it
    // directly. With no animation, the tick itself is stored.
    mLook.lastFrameIndex = timed && animation ? animation->GetFrameIndexAt(frame) : frame;
}

void PlayerPony::Render()
{
    // Riding, the mech draws the pair of them: she only tells it what to show.
    if (rMechSuit)
        ChooseMechAnimation();
    CameraManager *cameras = Global().rCameraManager;
    // The cull against the active camera comes before any drawing, the debug outline included.
    if (!cameras || !cameras->GetActiveCamera()->IsBoxVisible(mBox.left, mBox.top, mBox.right, mBox.bottom))
        return;
    // Invincible, she is drawn two ticks out of four.
    if (mHealth.invincibilityCountdown > 0 && mHealth.invincibilityCountdown % 4 < 2)
        return;

    TindleAnimation *animation = nullptr;
    int32_t frame = 0;
    bool timed = false;
    // While she rides, animation stays null, so no body bitmap is drawn; sparks, burst and outline
    // still are.
    if (!rMechSuit)
        ChooseAnimation(animation, frame, timed);

    glPushMatrix();
    // The spawn pictures are placed in absolute coordinates, so they are drawn before the
    // translate to her box.
    if (mLife.spawning)
        RenderSpawn();
    // From here on, drawing is relative to the box's top-left corner, which RenderDebugOutline
    // relies on.
    glTranslatef(mBox.left, mBox.top, -0.5f);

    bool mirrored = false;
    Bitmap *bitmap = nullptr;
    // A dying heroine shows no body frame; RenderDeathBurst draws in her place.
    if (!mLife.dying && animation)
        bitmap = timed ? animation->GetFrameAt(frame) : animation->GetFrame(frame);
    if (bitmap)
    {
        // After a wall kick the sprite keeps the facing it kicked with.
        const bool facingLeft = mTimers.kick > 0 ? mFlags.kickFacingLeft : mFlags.facingLeft;
        mirrored = facingLeft && !mLook.noMirror;
        // A mirrored sprite uses a fixed X offset in place of the motion's offset.
        const float offsetX = mirrored ? kMirroredSpriteOffsetX : mMotion.spriteOffsetX;
        bitmap->Draw(offsetX, mMotion.spriteOffsetY, mirrored ? 1 : 0);

        if (bitmap->GetPointCount() > 0)
        {
            // The first point packs the muzzle position: the low 16 bits hold X and the high 16
            // bits hold Y. Only Y adds the sprite offset. For example, pointX 50 gives muzzleX -40
            // + 50 - 5 = 5, or 11 on the ladder.
            const auto word = static_cast<uint32_t>(bitmap->GetPoint(0).first);
            const auto pointX = static_cast<float>(word & 0xFFFFu);
            const auto pointY = static_cast<float>(word >> 16);
            mBuster.muzzleX = static_cast<int32_t>(-40.0f + pointX - 5.0f) + (mFlags.onLadder ? 6 : 0);
            mBuster.muzzleY = static_cast<int32_t>(mMotion.spriteOffsetY + pointY - 20.0f);
        }
    }

    RenderSparks(mirrored);
    RenderDeathBurst();
    RenderDebugOutline();
    glPopMatrix();
}

void PlayerPony::RenderSpawn()
{
    const int32_t timer = mLife.spawnTimer;
    // The banner blinks 15 ticks on and 15 off, showing for ticks 0 to 14, 30 to 44 and 60 to 74.
    if (timer < 90 && timer % 30 < 15)
    {
        // Looked up again each time: scripts may replace or purge the image.
        DataLibrary *library = Global().rDataLibrary;
        // The deleter check confirms the entry is a bitmap before the cast.
        Bitmap *ready = library && library->GetEntryDeleter(kReadyImagePath) == DeleteBitmap
                            ? static_cast<Bitmap *>(library->GetEntry(kReadyImagePath))
                            : nullptr;
        if (ready)
        {
            // In camera space, in the middle of the logical screen.
            CameraManager *cameras = Global().rCameraManager;
            const ViewRect view = cameras->GetActiveCamera()->GetView();
            // For example, a 320-wide canvas and a 100-wide image put the banner (320 - 100) / 2 =
            // 110 from the view's left edge.
            const float x = view.left + static_cast<float>((Global().iCanvasW - ready->GetFullWidth()) / 2);
            const float y = view.top + static_cast<float>((Global().iCanvasH - ready->GetFullHeight()) / 2);
            ready->Draw(x, y, 0);
        }
    }
    // From spawn tick 85 the beam is sampled at timer - 84, so it starts at its own tick 1.
    if (timer >= 85)
        if (TindleAnimation *beam = mLook.slots[PlayerSlot::kTeleportBeam])
            if (Bitmap *bitmap = beam->GetFrameAt(timer - 84))
                bitmap->Draw(mBox.left + mMotion.spriteOffsetX - 121.5f, mBox.top + mMotion.spriteOffsetY - 498.0f, 0);
}

void PlayerPony::RenderDeathBurst()
{
    if (!mLife.dying)
        return;
    const bool onGround = mContacts.onGround;
    const int32_t timer = mLife.deathTimer;
    const int32_t length = onGround ? kDeathBurstTicksGround : kDeathBurstTicksAir;
    TindleAnimation *burst = mLook.slots[onGround ? PlayerSlot::kDeathBurstGround : PlayerSlot::kDeathBurstAir];
    if (!burst || timer >= kDeathBurstDelay + length)
        return;
    // Before the delay the first frame is held; after it, the animation is sampled from zero. A
    // ground death at tick 40 samples tick 10.
    Bitmap *bitmap = timer < kDeathBurstDelay ? burst->GetFrame(0) : burst->GetFrameAt(timer - kDeathBurstDelay);
    if (!bitmap)
        return;
    const float dx = onGround ? -82.5f : -102.5f;
    const float dy = onGround ? -498.0f : -378.0f;
    bitmap->Draw(mMotion.spriteOffsetX + dx, mMotion.spriteOffsetY + dy, 0);
}

void PlayerPony::RenderDebugOutline()
{
    if (!ShowHitboxes())
        return;
    // Green edges touch something: top the ceiling, sides a near wall, bottom the ground.
    const float width = mBox.right - mBox.left;
    const float height = mBox.bottom - mBox.top;
    // Texturing is turned off so the lines take plain colours. Afterwards it is restored and the
    // colour reset to white so that later textured draws are not tinted.
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_LINES);
    // The edges go top, right, bottom, left, each coloured by its own contact flag.
    EdgeColour(mContacts.blockedTop);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(width, 0.0f);
    EdgeColour(mContacts.wallNearRight);
    glVertex2f(width, 0.0f);
    glVertex2f(width, height);
    EdgeColour(mContacts.onGround);
    glVertex2f(width, height);
    glVertex2f(0.0f, height);
    EdgeColour(mContacts.wallNearLeft);
    glVertex2f(0.0f, height);
    glVertex2f(0.0f, 0.0f);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
