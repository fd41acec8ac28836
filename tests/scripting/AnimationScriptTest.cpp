// Anim_* and ALB_SetTextureProperty as scripts call them.
#include "ScriptWorld.h"
#include "support/CallCaseName.h"
#include "core/DebugLog.h"
#include "entities/RootObject.h"
#include "resources/Bitmap.h"
#include "resources/TextureParameters.h"
#include "resources/TindleAnimation.h"

#include <GL/gl.h>
#include <cctype>
#include <cstring>

namespace
{
// A scripted object of another kind, to be the caller's active object.
class Caller : public RootObject
{
  public:
    // Type 11 is not the 101 that DL_GetActiveObjectType reports for a created animation, so this
    // object counts as "another kind".
    Caller() { mType = 11; }
};

// Adds the heading and then creates one animation under it. Rows and tests use it as their setup.
constexpr const char *kCreate = "DL_AddPath('Root/Anims/Test/Walk/')\nAnim_Create('Root/Anims/Test/Walk/Loop')";

struct MisuseCase
{
    const char *before; // run first, unchecked
    bool callerActive;  // a non-animation object is active for the call
    // Evaluated in parentheses and assigned to result, so a call that returns nothing leaves
    // result nil.
    const char *call;
    // The exact stderr text expected; an empty string means the call prints nothing.
    const char *stderrText;
    bool muted; // silent while LM_SetSilenceFlag is on
};

// Most Anim_SetProperty rows name a known property with the wrong arguments, each with the
// double-spaced "Failed to resolve" message. Property names are case-sensitive, so "totalframes"
// fails to resolve. Only the two ALB_SetTextureProperty rows with wrong argument counts are muted
// by the silence flag. An unknown texture name prints nothing at all.
const MisuseCase kMisuse[] = {
    {"", false, "Anim_Create()", "Anim_Create: Failed, invalid argument list\n", false},
    {"", false, "Anim_Create('Root/Anims/Test/Walk/A', 'x')", "Anim_Create: Failed, invalid argument list\n", false},
    {"", false, "Anim_SetProperty()", "Anim_SetProperty: Failed, invalid argument list\n", false},
    {"", false, "Anim_SetProperty('TotalFrames', 4)", "Anim_SetProperty: Failed, invalid object\n", false},
    {"", true, "Anim_SetProperty('TotalFrames', 4)", "Anim_SetProperty: Failed, invalid object\n", false},
    {kCreate, false, "Anim_SetProperty('TotalFrames', 4, 5)", "Anim_SetProperty:  Failed to resolve TotalFrames\n",
     false},
    {kCreate, false, "Anim_SetProperty('TotalFrames')", "Anim_SetProperty:  Failed to resolve TotalFrames\n", false},
    {kCreate, false, "Anim_SetProperty('ManualTiming')", "Anim_SetProperty:  Failed to resolve ManualTiming\n", false},
    {kCreate, false, "Anim_SetProperty('Frame', 0)", "Anim_SetProperty:  Failed to resolve Frame\n", false},
    {kCreate, false, "Anim_SetProperty('Frame', 0, 'p', 1, 2)", "Anim_SetProperty:  Failed to resolve Frame\n", false},
    {kCreate, false, "Anim_SetProperty('TicksPerFrame', 1, 2)", "Anim_SetProperty:  Failed to resolve TicksPerFrame\n",
     false},
    {kCreate, false, "Anim_SetProperty('totalframes', 4)", "Anim_SetProperty:  Failed to resolve totalframes\n", false},
    {kCreate, false, "Anim_SetProperty('Speed')", "Anim_SetProperty:  Failed to resolve Speed\n", false},
    {"", false, "ALB_SetTextureProperty('MinFilter')", "ALB_SetTextureProperty: Failed, invalid argument list\n", true},
    {"", false, "ALB_SetTextureProperty('MinFilter', 1, 2)", "ALB_SetTextureProperty: Failed, invalid argument list\n",
     true},
    {"", false, "ALB_SetTextureProperty('Anisotropy', 4)", "", false},
};

// Lets gtest print a failing case as its call text instead of the struct's raw bytes.
void PrintTo(const MisuseCase &c, std::ostream *out)
{
    *out << c.call;
}

class AnimationMisuse : public testing::TestWithParam<MisuseCase>
{
};

// Restores the process-wide texture parameters the scripts change.
class ScopedTextureParameters
{
  public:
    // Copies the parameters on construction and writes them back on destruction, so even an early
    // return from a failed ASSERT restores them.
    ScopedTextureParameters() : mSaved(CurrentTextureParameters()) {}
    ~ScopedTextureParameters() { CurrentTextureParameters() = mSaved; }

  private:
    TextureParameters mSaved;
};

// Four texture-less bitmaps at Root/Images/Test/Walk/0 to 3.
std::vector<Bitmap *> RegisterFrames(DataLibrary &library)
{
    // The library takes ownership through DeleteBitmap. The returned pointers are only compared
    // against frames while the library lives.
    std::vector<Bitmap *> frames;
    library.AddPath("Root/Images/Test/Walk/");
    for (int32_t i = 0; i < 4; i++)
    {
        frames.push_back(new Bitmap());
        library.Register(("Root/Images/Test/Walk/" + std::to_string(i)).c_str(), frames.back(), DeleteBitmap);
    }
    return frames;
}

// Gives null for a missing path or an object of another type, so the static_cast only ever applies
// to an animation.
TindleAnimation *AnimationAt(DataLibrary &library, const char *path)
{
    RootObject *object = library.GetObject(path);
    return object && object->GetType() == TypeCode::kAnimation ? static_cast<TindleAnimation *>(object) : nullptr;
}
} // namespace

TEST_P(AnimationMisuse, RejectedCallsPrintTheirWordsAndChangeNothing)
{
    const MisuseCase &misuse = GetParam();
    // Each case runs twice, unsilenced and silenced. Each run uses a fresh world and texture
    // guard, so no state carries over.
    for (bool silent : {false, true})
    {
        ScriptWorld world;
        ScopedTextureParameters restore;
        Caller caller;
        world.Run(misuse.before);
        if (misuse.callerActive)
            world.Library().SetActiveObject(&caller);
        // Snapshots of the active object, the library stack, the log depth and the texture
        // parameters, taken before the call so it can be shown to change none of them.
        RootObject *active = world.Library().GetActiveObject();
        const int32_t stack = world.Library().GetStackDepth(), log = DebugGetStackDepth();
        const TextureParameters parameters = CurrentTextureParameters();
        // Running an empty script leaves the unsilenced run as it was.
        world.Run(silent ? "LM_SetSilenceFlag(true)" : "");
        const std::string err = world.Run(std::string("result = (") + misuse.call + ")");
        // A muted row is silent only on the silenced run; every other row prints the same text
        // both times.
        EXPECT_EQ(err, silent && misuse.muted ? "" : misuse.stderrText) << (silent ? "silenced" : "");
        EXPECT_EQ(world.Eval("result"), "nil") << "no call returns a value";
        EXPECT_EQ(DebugGetStackDepth(), log);
        // memcmp compares the whole struct byte by byte, covering all six fields at once.
        EXPECT_EQ(std::memcmp(&CurrentTextureParameters(), &parameters, sizeof parameters), 0);
        // rfind at position 0 is a starts-with test.
        if (std::string(misuse.call).rfind("Anim_Create", 0) == 0)
        {
            // A failed creation still pushes, a null, so the script's pop stays balanced.
            EXPECT_EQ(world.Library().GetStackDepth(), stack + 1);
            // The pushed null is now the active object.
            EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
        }
        else
        {
            EXPECT_EQ(world.Library().GetStackDepth(), stack);
            EXPECT_EQ(world.Library().GetActiveObject(), active);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AnimationMisuse, testing::ValuesIn(kMisuse), CallCaseName<MisuseCase>);

TEST(AnimationScripts, CreateMakesTheAnimationActiveAndThePopRestoresTheCaller)
{
    ScriptWorld world;
    Caller caller;
    world.Library().SetActiveObject(&caller);
    EXPECT_EQ(world.Run(kCreate), "");
    // 101 is the type code reported for an animation.
    EXPECT_EQ(world.Eval("DL_GetActiveObjectType()"), "101");
    TindleAnimation *animation = AnimationAt(world.Library(), "Root/Anims/Test/Walk/Loop");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(world.Library().GetActiveObject(), animation);
    // The creation pushed the caller before making the animation active, so one pop brings the
    // caller back.
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(world.Library().GetActiveObject(), &caller);

    // Without a heading nothing is stored and nothing is left active; the pop
    // still brings the caller back.
    EXPECT_EQ(world.Run("Anim_Create('Root/Anims/Nowhere/Else/Loop')"),
              "[DataLibrary] GetHeading(N):  Error, Root/Anims/Nowhere/Else/Loop not found\n");
    // The missing heading still costs a push, and the pushed null is what is active now.
    EXPECT_EQ(world.Library().GetActiveObject(), nullptr);
    world.Run("DL_PopActiveObject()");
    EXPECT_EQ(world.Library().GetActiveObject(), &caller);

    // So does a creation with the wrong arguments.
    world.Run("Anim_Create()\nAnim_SetProperty('TotalFrames', 2)\nDL_PopActiveObject()");
    // The failed Anim_Create pushed a null. The Anim_SetProperty in between failed with no active
    // object, and the pop restored the caller.
    EXPECT_EQ(world.Library().GetActiveObject(), &caller);
    // Every push in this test has been matched by a pop.
    EXPECT_EQ(world.Library().GetStackDepth(), 0);
}

TEST(AnimationScripts, ScriptsBuildBothTimingsFromBitmapsInTheLibrary)
{
    ScriptWorld world;
    const std::vector<Bitmap *> frames = RegisterFrames(world.Library());
    EXPECT_EQ(world.Run("DL_AddPath('Root/Anims/Test/Walk/')\n"
                        "Anim_Create('Root/Anims/Test/Walk/Steady')\n"
                        "Anim_SetProperty('TotalFrames', 4)\n"
                        "Anim_SetProperty('TicksPerFrame', 2.5)\n"
                        "for i = 0, 3 do Anim_SetProperty('Frame', i, 'Root/Images/Test/Walk/' .. i) end\n"
                        "DL_PopActiveObject()\n"
                        "Anim_Create('Root/Anims/Test/Walk/Timed')\n"
                        "Anim_SetProperty('TotalFrames', 3)\n"
                        "Anim_SetProperty('ManualTiming', true)\n"
                        "Anim_SetProperty('Frame', 0, 'Root/Images/Test/Walk/3', 2)\n"
                        "Anim_SetProperty('Frame', 1, 'Root/Images/Test/Walk/2', 3)\n"
                        "Anim_SetProperty('Frame', 2, 'Root/Images/Test/Walk/1', 5)\n"
                        "DL_PopActiveObject()"),
              "");
    TindleAnimation *steady = AnimationAt(world.Library(), "Root/Anims/Test/Walk/Steady");
    ASSERT_NE(steady, nullptr);
    // Four frames of 2.5 ticks each make a loop of 10.
    EXPECT_EQ(steady->GetLoopLength(), 10);
    EXPECT_EQ(steady->GetFrameAt(4), frames[1]); // 4 / 2.5 = 1.6
    // 9 / 2.5 = 3.6, so frame 3.
    EXPECT_EQ(steady->GetFrameAt(9), frames[3]);

    TindleAnimation *timed = AnimationAt(world.Library(), "Root/Anims/Test/Walk/Timed");
    ASSERT_NE(timed, nullptr);
    EXPECT_TRUE(timed->IsManualTiming());
    // Manual durations of 2 + 3 + 5 add up to a loop of 10.
    EXPECT_EQ(timed->GetLoopLength(), 10);
    // Frame 0 covers ticks 0 to 1, frame 1 ticks 2 to 4 and frame 2 ticks 5 to 9. Frame 0 was
    // given image 3.
    EXPECT_EQ(timed->GetFrameAt(1), frames[3]);
    EXPECT_EQ(timed->GetFrameAt(4), frames[2]);
    EXPECT_EQ(timed->GetFrameAt(5), frames[1]);
}

// Only bitmaps become frames: another kind of entry, or none, leaves the frame empty.
TEST(AnimationScripts, AFramePathThatIsNotABitmapGivesNoFrame)
{
    ScriptWorld world;
    const std::vector<Bitmap *> frames = RegisterFrames(world.Library());
    world.Run(kCreate);
    world.Run("Anim_SetProperty('TotalFrames', 3)\n"
              "Anim_SetProperty('Frame', 0, 'Root/Images/Test/Walk/0')\n"
              "Anim_SetProperty('Frame', 1, 'Root/Images/Test/Walk/1')\n");
    TindleAnimation *animation = AnimationAt(world.Library(), "Root/Anims/Test/Walk/Loop");
    ASSERT_NE(animation, nullptr);

    // The animation's own path resolves to an object that is not a bitmap. The frame stays empty
    // and nothing is printed.
    EXPECT_EQ(world.Run("Anim_SetProperty('Frame', 0, 'Root/Anims/Test/Walk/Loop')"), "");
    EXPECT_EQ(animation->GetFrame(0), nullptr) << "an animation is not a bitmap";
    // A missing entry is reported by the library lookup, not by the animation call.
    EXPECT_EQ(world.Run("Anim_SetProperty('Frame', 1, 'Root/Images/Test/Walk/9')"),
              "[DataLibrary] GetEntry(N):  Error, Root/Images/Test/Walk/9 not found\n");
    EXPECT_EQ(animation->GetFrame(1), nullptr);

    // An index equal to the count changes nothing and logs nothing, even with the log on.
    world.Run("Anim_SetProperty('Frame', 2, 'Root/Images/Test/Walk/2')");
    // Opens a visible log section so the next call would show any log output. It is popped
    // straight after to keep the depth balanced.
    DebugPushPrint(true, "%s", "");
    EXPECT_EQ(world.Run("Anim_SetProperty('Frame', 3, 'Root/Images/Test/Walk/3')"), "");
    DebugPopPrint("%s", "");
    // Index 2 took its bitmap; index 3, equal to the count, was ignored and the count is still 3.
    EXPECT_EQ(animation->GetFrame(2), frames[2]);
    EXPECT_EQ(animation->GetFrameCount(), 3);
}

// The four names set the filters and wraps of later uploads; other names and the
// levels are left alone.
TEST(AnimationScripts, TexturePropertiesSetTheCurrentParameters)
{
    ScriptWorld world;
    ScopedTextureParameters restore;
    // Starting from the defaults means the two levels have known values.
    CurrentTextureParameters() = DefaultTextureParameters();
    // Only "MinFilter", "MagFilter", "Wrap S" and "Wrap T" take effect. "MaxLevel" and "WrapS",
    // without the space, change nothing and print nothing.
    EXPECT_EQ(world.Run("ALB_SetTextureProperty('MinFilter', DM_GetEnumeration('GL_LINEAR'))\n"
                        "ALB_SetTextureProperty('MagFilter', DM_GetEnumeration('GL_LINEAR'))\n"
                        "ALB_SetTextureProperty('Wrap S', DM_GetEnumeration('GL_REPEAT'))\n"
                        "ALB_SetTextureProperty('Wrap T', DM_GetEnumeration('GL_CLAMP_TO_EDGE'))\n"
                        "ALB_SetTextureProperty('MaxLevel', 3)\n"
                        "ALB_SetTextureProperty('WrapS', 7)"),
              "");
    const TextureParameters &p = CurrentTextureParameters();
    EXPECT_EQ(p.minFilter, GL_LINEAR);
    EXPECT_EQ(p.magFilter, GL_LINEAR);
    EXPECT_EQ(p.wrapS, GL_REPEAT);
    EXPECT_EQ(p.wrapT, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(p.baseLevel, 0);
    // The MaxLevel of 3 was not applied.
    EXPECT_EQ(p.maxLevel, 0);
}
