// The heroine's drawing, read back from the canvas: blinking, mirroring (never on
// a ladder), the muzzle point taken from the frame and the contact outline.
#include "BitmapCanvas.h"
#include "player/PlayerPony.h"
#include "resources/Bitmap.h"
#include "resources/TindleAnimation.h"
#include "scripting/DataLibrary.h"
#include "world/Camera.h"
#include "world/CameraManager.h"

namespace
{
// The tests put her in the state the movement and damage code would have left.
template <typename T> T &Mutable(const T &view)
{
    return const_cast<T &>(view);
}

// Her box is (100, 100) - (119, 152); the camera shows (0, 0) - (480, 360), so
// canvas pixels are level pixels.
class PlayerRender : public CanvasTest
{
  protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        if (HasFailure())
            return;
        mCameras = std::make_unique<CameraManager>();
        Global().rCameraManager = mCameras.get();
        // 10 x 6: the left column red, the rest blue.
        std::vector<Rgba> texels(60, kBlue);
        for (int32_t y = 0; y < 6; y++)
            texels[static_cast<size_t>(y) * 10] = kRed;
        mFrame = std::make_unique<Bitmap>(MakeTexture(10, 6, texels));
        mFrame->SetPlacement(0, 0, 10, 6);
        mAnimation.SetFrameCount(1);
        mAnimation.SetFrame(0, mFrame.get());
        mPella = std::make_unique<PlayerPony>();
    }

    void TearDown() override
    {
        mPella.reset();
        Global().rCameraManager = nullptr;
        mCameras.reset();
        mFrame.reset();
        CanvasTest::TearDown();
    }

    // One frame, and what it left around her.
    CanvasArea Draw()
    {
        Clear();
        mPella->Render();
        return CanvasArea(40, 50, 120, 130);
    }

    PlayerPony &Pella() { return *mPella; }

    std::unique_ptr<CameraManager> mCameras;
    std::unique_ptr<Bitmap> mFrame;
    TindleAnimation mAnimation;
    std::unique_ptr<PlayerPony> mPella;
};

void OptionOn(const char *name)
{
    OptionCell cell{};
    cell.b = true;
    Global().rOptionsManager->DefineOwnedOption(name, OptionType::Bool, cell);
}
} // namespace

TEST_F(PlayerRender, TheFrameSitsAtTheSpriteOffsetAndMirroredFourPixelsFurtherRight)
{
    Pella().SetAnimation(PlayerSlot::kStand, &mAnimation);
    Pella().SetForcedAnimation(PlayerSlot::kStand, 0);
    CanvasArea facingRight = Draw();
    EXPECT_EQ(facingRight.Drawn(), (PixelBox{60, 70, 70, 76}));
    EXPECT_EQ(facingRight.At(60, 72), kRed);

    Mutable(Pella().Flags()).facingLeft = true;
    CanvasArea facingLeft = Draw();
    EXPECT_EQ(facingLeft.Drawn(), (PixelBox{64, 70, 74, 76}));
    EXPECT_EQ(facingLeft.At(73, 72), kRed) << "the frame is mirrored";
    EXPECT_EQ(facingLeft.At(64, 72), kBlue);

    // After a wall kick the sprite keeps the facing of the kick.
    Mutable(Pella().Timers()).kick = 3;
    Mutable(Pella().Flags()).kickFacingLeft = false;
    EXPECT_EQ(Draw().Drawn(), (PixelBox{60, 70, 70, 76}));
}

TEST_F(PlayerRender, LadderAnimationsAreNeverMirrored)
{
    Pella().SetAnimation(PlayerSlot::kLadderTop, &mAnimation);
    Mutable(Pella().Flags()).onLadder = true;
    Mutable(Pella().Timers()).ladderPose = 0;
    for (bool left : {false, true})
    {
        Mutable(Pella().Flags()).facingLeft = left;
        CanvasArea area = Draw();
        EXPECT_EQ(area.Drawn(), (PixelBox{60, 70, 70, 76})) << "facing left " << left;
        EXPECT_EQ(area.At(60, 72), kRed) << "facing left " << left;
    }
    EXPECT_EQ(Pella().Look().currentSlot, PlayerSlot::kLadderTop);
}

TEST_F(PlayerRender, WhileInvincibleSheIsDrawnTwoTicksOutOfFour)
{
    Pella().SetAnimation(PlayerSlot::kStand, &mAnimation);
    Pella().SetForcedAnimation(PlayerSlot::kStand, 0);
    for (int32_t countdown : {1, 2, 3, 4, 5, 6, 7, 8})
    {
        Mutable(Pella().Health()).invincibilityCountdown = countdown;
        const bool drawn = !Draw().Drawn().Empty();
        EXPECT_EQ(drawn, countdown % 4 >= 2) << "countdown " << countdown;
    }
}

TEST_F(PlayerRender, NothingIsDrawnWhereTheCameraDoesNotLook)
{
    Pella().SetAnimation(PlayerSlot::kStand, &mAnimation);
    Pella().SetForcedAnimation(PlayerSlot::kStand, 0);
    OptionOn("ShowHitboxes");
    mCameras->GetActiveCamera()->SetPosition(1000, 1000);
    EXPECT_TRUE(Draw().Drawn().Empty());
}

TEST_F(PlayerRender, TheMuzzleComesFromHitPointZeroOfTheFrameShown)
{
    mFrame->AllocatePoints(1);
    mFrame->SetPoint(0, 57 | (44 << 16), 0); // x in the low half, y in the high half
    Pella().SetAnimation(PlayerSlot::kStand, &mAnimation);
    Pella().SetForcedAnimation(PlayerSlot::kStand, 0);
    Draw();
    EXPECT_EQ(Pella().Buster().muzzleX, -40 + 57 - 5);
    EXPECT_EQ(Pella().Buster().muzzleY, -30 + 44 - 20);

    Pella().SetForcedAnimation(-1, -1);
    Pella().SetAnimation(PlayerSlot::kLadderTop, &mAnimation);
    Mutable(Pella().Flags()).onLadder = true;
    Mutable(Pella().Timers()).ladderPose = 0;
    Mutable(Pella().Motion()).spriteOffsetY = -46.0f;
    Draw();
    EXPECT_EQ(Pella().Buster().muzzleX, -40 + 57 - 5 + 6) << "six further out on a ladder";
    EXPECT_EQ(Pella().Buster().muzzleY, -46 + 44 - 20);
}

// A script's forced animation stands above her movement's choice and the shooting
// look, but being hurt or dying shows whatever she was forced into.
TEST_F(PlayerRender, HurtAndDyingOutrankAForcedAnimation)
{
    struct Case
    {
        const char *name;
        int32_t injury, deathTimer, shoot;
        int32_t slot;
    };
    const Case cases[] = {
        {"ForcedAlone", -1, -1, -1, PlayerSlot::kStand}, {"ForcedWhileShooting", -1, -1, 3, PlayerSlot::kStand},
        {"Hurt", 5, -1, -1, PlayerSlot::kHurt},          {"HurtWhileShooting", 5, -1, 3, PlayerSlot::kHurt},
        {"Dying", -1, 10, -1, PlayerSlot::kDying},       {"DyingWhileHurt", 5, 10, -1, PlayerSlot::kDying},
    };
    Mutable(Pella().Contacts()).onGround = true;
    Mutable(Pella().Flags()).idle = true;
    for (const Case &c : cases)
    {
        Pella().SetForcedAnimation(PlayerSlot::kStand, 0);
        Mutable(Pella().Timers()).injury = c.injury;
        Mutable(Pella().Timers()).shoot = c.shoot;
        Mutable(Pella().Life()).dying = c.deathTimer >= 0;
        Mutable(Pella().Life()).deathTimer = c.deathTimer;
        Draw();
        EXPECT_EQ(Pella().Look().currentSlot, c.slot) << c.name;
    }
}

TEST_F(PlayerRender, DyingShowsNoBodyFrame)
{
    Pella().SetAnimation(PlayerSlot::kDying, &mAnimation);
    Pella().SetAnimation(PlayerSlot::kStand, &mAnimation);
    Mutable(Pella().Life()).dying = true;
    Mutable(Pella().Life()).deathTimer = 10;
    EXPECT_TRUE(Draw().Drawn().Empty());
}

namespace
{
// The colour of the line drawn nearest to (x, y), looking up to a pixel either side.
Rgba EdgeAt(const CanvasArea &area, int32_t x, int32_t y, bool horizontal)
{
    for (int32_t d : {0, -1, 1})
    {
        const Rgba c = horizontal ? area.At(x, y + d) : area.At(x + d, y);
        if (!(c == kBackground))
            return c;
    }
    return kBackground;
}
} // namespace

TEST_F(PlayerRender, TheOutlineShowsEachContactInGreen)
{
    OptionOn("ShowHitboxes");
    PlayerContacts &contacts = Mutable(Pella().Contacts());
    contacts.blockedTop = true;
    contacts.onGround = true;
    CanvasArea area = Draw();
    EXPECT_EQ(EdgeAt(area, 110, 100, true), kGreen) << "top: blocked above";
    EXPECT_EQ(EdgeAt(area, 119, 126, false), kRed) << "right: no wall near";
    EXPECT_EQ(EdgeAt(area, 110, 152, true), kGreen) << "bottom: on the ground";
    EXPECT_EQ(EdgeAt(area, 100, 126, false), kRed) << "left: no wall near";

    contacts = PlayerContacts{};
    contacts.wallNearLeft = true;
    contacts.wallNearRight = true;
    area = Draw();
    EXPECT_EQ(EdgeAt(area, 110, 100, true), kRed);
    EXPECT_EQ(EdgeAt(area, 119, 126, false), kGreen);
    EXPECT_EQ(EdgeAt(area, 110, 152, true), kRed);
    EXPECT_EQ(EdgeAt(area, 100, 126, false), kGreen);
}

// Teleporting in she has no body frame; the "Ready" image blinks in the middle
// of the screen, wherever the camera is, a quarter of a second on and off.
TEST_F(PlayerRender, WhileSpawningTheReadyImageBlinksInTheMiddleOfTheScreen)
{
    DataLibrary library;
    DataLibrary *saved = Global().rDataLibrary;
    Global().rDataLibrary = &library;
    library.AddPath("Root/Images/Pella/Misc/");
    library.Register("Root/Images/Pella/Misc/Ready", new Bitmap(MakeTexture(10, 6, std::vector<Rgba>(60, kGreen))),
                     DeleteBitmap);
    static_cast<Bitmap *>(library.GetEntry("Root/Images/Pella/Misc/Ready"))->SetPlacement(0, 0, 10, 6);
    Pella().SetAnimation(PlayerSlot::kStand, &mAnimation);
    Pella().SetForcedAnimation(PlayerSlot::kStand, 0);
    mCameras->GetActiveCamera()->SetPosition(50, 40);
    Mutable(Pella().Life()).spawning = true;
    for (int32_t timer : {0, 14, 15, 29, 30, 89, 90})
    {
        Mutable(Pella().Life()).spawnTimer = timer;
        Clear();
        glPushMatrix();
        glTranslatef(-50.0f, -40.0f, 0.0f); // the world is drawn through the camera
        Pella().Render();
        glPopMatrix();
        const CanvasArea screen(0, 0, 480, 360);
        const bool shown = timer < 90 && timer % 30 < 15;
        EXPECT_EQ(screen.Drawn(), shown ? (PixelBox{235, 177, 245, 183}) : PixelBox{}) << "timer " << timer;
    }
    Global().rDataLibrary = saved;
}
