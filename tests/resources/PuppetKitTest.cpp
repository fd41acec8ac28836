// The skeletal kit: reading skeletons and atlases, posing, sampling animations,
// region corners, and the puppet built on them.
#include "resources/Bitmap.h"
#include "resources/PuppetAtlas.h"
#include "resources/PuppetFixture.h"
#include "resources/PuppetSkeleton.h"
#include "resources/PuppetSkeletonReader.h"
#include "resources/TindlePuppet.h"
#include "support/TestGlobals.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Absolute slack for float comparisons. The worked poses use values such as 0.5 and 1.875, so any
// larger difference is a real mismatch.
constexpr float kTolerance = 1e-4f;

// Reads the fixture atlas text. A failure is reported as a test failure and an empty atlas is
// returned, so callers go on and fail on their own lookups rather than dereferencing an empty
// optional.
PuppetAtlas HandAtlas()
{
    std::string error;
    std::optional<PuppetAtlas> atlas = PuppetAtlas::ReadText(kHandAtlas, "hand.atlas", error);
    EXPECT_TRUE(atlas) << error;
    return atlas ? *atlas : PuppetAtlas{};
}

// Members initialise in declaration order: the atlas is read first, the reader is built on it, and
// the skeleton data is read last. data is null when reading fails, and the reason is in
// reader.Error().
struct HandSkeleton
{
    PuppetAtlas atlas = HandAtlas();
    PuppetSkeletonReader reader{atlas};
    std::unique_ptr<PuppetSkeletonData> data = reader.ReadText(kHandSkeleton, "hand.json");
};

// Page loader that ignores the path and returns an empty bitmap.
std::unique_ptr<Bitmap> NoPage(const char *)
{
    return std::make_unique<Bitmap>();
}

// Logic tests have no display: the page is an empty bitmap.
class PuppetTest : public LogBalancedTest
{
  protected:
    // The base setup runs first, then the loader is swapped in before any test body boots a
    // puppet.
    void SetUp() override
    {
        LogBalancedTest::SetUp();
        TindlePuppet::SetPageLoader(NoPage);
    }
    // Undoes SetUp in reverse order and clears the loader so it does not stay set after this
    // fixture.
    void TearDown() override
    {
        TindlePuppet::SetPageLoader(nullptr);
        LogBalancedTest::TearDown();
    }
    // Each fixture gets its own temporary directory holding the atlas and skeleton text, removed
    // when the fixture is destroyed.
    PuppetFiles files;
};
} // namespace

TEST(PuppetKit, HandWrittenFilesLoadAndPoseThroughThreeBones)
{
    HandSkeleton hand;
    ASSERT_TRUE(hand.data) << hand.reader.Error();
    ASSERT_EQ(hand.atlas.PageName(), "hand.png");
    const PuppetAtlasRegion *cap = hand.atlas.FindRegion("cap");
    ASSERT_TRUE(cap);
    // These are the xy and size lines of the cap region in the atlas text.
    EXPECT_EQ((std::vector<int32_t>{cap->x, cap->y, cap->width, cap->height}), (std::vector<int32_t>{8, 4, 6, 6}));
    ASSERT_EQ(hand.data->bones.size(), 3u);
    ASSERT_EQ(hand.data->slots.size(), 2u);
    // The two animations are wave and the empty still.
    EXPECT_EQ(hand.data->animations.size(), 2u);

    PuppetSkeleton skeleton(*hand.data);
    // World values are read only after this call, and the bone array follows the file order with
    // root first.
    skeleton.UpdateWorldTransform();
    // Worked by hand: root turned 90 degrees and stretched 2 along its x; upper
    // turned 90 more; lower unturned, so both children inherit the stretch.
    struct Expected
    {
        float a, b, c, d, x, y;
    };
    // Each row is the world matrix a, b, c, d and the world position. For root, rotation 90 and
    // scaleX 2 give a = cos 90 * 2 = 0, b = -sin 90 = -1, c = sin 90 * 2 = 2 and d = 0. Upper sits
    // at local (5, 0), so it lands at 10 + 0 * 5 = 10 and 20 + 2 * 5 = 30, and its own 90 turn
    // gives a = -1 and d = -2. Lower at local (3, 0) lands at 10 - 3 = 7, with y staying 30.
    const Expected bones[] = {{0, -1, 2, 0, 10, 20}, {-1, 0, 0, -2, 10, 30}, {-1, 0, 0, -2, 7, 30}};
    for (size_t i = 0; i < 3; i++)
    {
        SCOPED_TRACE(hand.data->bones[i].name);
        const PuppetBone &bone = skeleton.Bones()[i];
        EXPECT_NEAR(bone.a, bones[i].a, kTolerance);
        EXPECT_NEAR(bone.b, bones[i].b, kTolerance);
        EXPECT_NEAR(bone.c, bones[i].c, kTolerance);
        EXPECT_NEAR(bone.d, bones[i].d, kTolerance);
        EXPECT_NEAR(bone.worldX, bones[i].x, kTolerance);
        EXPECT_NEAR(bone.worldY, bones[i].y, kTolerance);
    }
    // The 4 x 2 region centred one unit along the lower bone: bottom-left,
    // top-left, top-right, bottom-right.
    float xs[4], ys[4];
    ASSERT_TRUE(skeleton.RegionCorners(0, xs, ys));
    // Through lower's matrix a local point (x, y) maps to (7 - x, 30 - 2y). The region spans x
    // from -1 to 3 and y from -1 to 1, so bottom-left (-1, -1) lands at (8, 32) and top-right (3,
    // 1) at (4, 28).
    const float wantX[4] = {8, 8, 4, 4}, wantY[4] = {32, 28, 28, 32};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_NEAR(xs[i], wantX[i], kTolerance) << "corner " << i;
        EXPECT_NEAR(ys[i], wantY[i], kTolerance) << "corner " << i;
    }
    // Index 2 equals the slot count and -1 is negative, so both are refused.
    EXPECT_FALSE(skeleton.RegionCorners(2, xs, ys));
    EXPECT_FALSE(skeleton.RegionCorners(-1, xs, ys));
}

TEST(PuppetKit, AnimationSamplesAtAndBetweenKeysSteppedAndAcrossTheLoop)
{
    HandSkeleton hand;
    ASSERT_TRUE(hand.data) << hand.reader.Error();
    const PuppetAnimation *wave = hand.data->FindAnimation("wave");
    ASSERT_TRUE(wave);
    // The expected 4 matches the latest keys, the translate and scale keys at time 4.
    EXPECT_FLOAT_EQ(wave->duration, 4.0f);
    struct Case
    {
        float time;
        float upperRotation; // setup 90 plus the keyed angle
        float rootX, rootY, rootScaleX, rootScaleY;
    };
    // Rotate keys 0, 40, 40 (stepped) and -20 at times 0 to 3 are added to upper's setup 90.
    // Translate adds to root's setup (10, 20), reaching (8, -4) at time 4, so t = 0.5 gives (11,
    // 19.5). Scale multiplies the setup (2, 1), and the key at 0 without values counts as 1, so at
    // 0.5 x is 2 * (1 - 0.5 * 0.125) = 1.875 and y is 1 + 2 * 0.125 = 1.25.
    const Case cases[] = {
        {0.0f, 90, 10, 20, 2, 1},
        {0.5f, 110, 11, 19.5f, 1.875f, 1.25f},
        {1.0f, 130, 12, 19, 1.75f, 1.5f},
        {1.5f, 130, 13, 18.5f, 1.625f, 1.75f}, // equal keys
        {2.5f, 130, 15, 17.5f, 1.375f, 2.25f}, // stepped holds
        {3.0f, 70, 16, 17, 1.25f, 2.5f},
        {3.5f, 70, 17, 16.5f, 1.125f, 2.75f},  // after the last rotate key
        {4.5f, 110, 11, 19.5f, 1.875f, 1.25f}, // wrapped to 0.5
        {-1.0f, 70, 16, 17, 1.25f, 2.5f},      // wrapped to 3
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.time);
        // Each case gets a fresh skeleton, so every sample starts from the setup pose and no
        // earlier case carries over.
        PuppetSkeleton skeleton(*hand.data);
        ApplyPuppetAnimation(*wave, skeleton, c.time, true);
        EXPECT_NEAR(skeleton.Bones()[1].rotation, c.upperRotation, kTolerance);
        EXPECT_NEAR(skeleton.Bones()[0].x, c.rootX, kTolerance);
        EXPECT_NEAR(skeleton.Bones()[0].y, c.rootY, kTolerance);
        EXPECT_NEAR(skeleton.Bones()[0].scaleX, c.rootScaleX, kTolerance);
        EXPECT_NEAR(skeleton.Bones()[0].scaleY, c.rootScaleY, kTolerance);
        EXPECT_NEAR(skeleton.Bones()[2].rotation, 0.0f, kTolerance) << "an unkeyed bone keeps its pose";
    }

    // Slot timelines: colour between keys, an attachment taken away by a key.
    PuppetSkeleton skeleton(*hand.data);
    // Halfway from ff0000ff to 0000ff00, every channel is 0.5 except green. The key colour
    // replaces the setup ffffff80: if it were multiplied by that alpha, a would be 0.25, not 0.5.
    ApplyPuppetAnimation(*wave, skeleton, 1.0f, true);
    const PuppetColour head = skeleton.Slots()[1].colour;
    EXPECT_NEAR(head.r, 0.5f, 1e-3f);
    EXPECT_NEAR(head.g, 0.0f, 1e-3f);
    EXPECT_NEAR(head.b, 0.5f, 1e-3f);
    EXPECT_NEAR(head.a, 0.5f, 1e-3f);
    float xs[4], ys[4];
    EXPECT_TRUE(skeleton.RegionCorners(0, xs, ys));
    // The same skeleton is reused, and the null key at time 2 hides slot 0's region.
    ApplyPuppetAnimation(*wave, skeleton, 2.5f, true);
    EXPECT_FALSE(skeleton.RegionCorners(0, xs, ys)) << "the attachment key of null hides the region";
    // Going back before the null key restores bar from the key at time 0, so attachment keys
    // change state in both directions.
    ApplyPuppetAnimation(*wave, skeleton, 0.5f, true);
    EXPECT_TRUE(skeleton.RegionCorners(0, xs, ys));
}

TEST(PuppetKit, BezierCurveEasesBetweenItsKeys)
{
    // A bare rotate timeline with two keys. first keeps its default time and value, and second
    // reaches 100 at time 1.
    PuppetTimeline timeline{PuppetTimelineKind::Rotate, 0, {}};
    PuppetKey first;
    first.curve = PuppetCurve::Bezier;
    const float easeIn[4] = {0.6f, 0.0f, 1.0f, 1.0f};
    std::copy(easeIn, easeIn + 4, first.bezier);
    PuppetKey second;
    second.time = 1.0f;
    second.values[0] = 100.0f;
    timeline.keys = {first, second};
    float v[4];
    SamplePuppetTimeline(timeline, 0.5f, v);
    EXPECT_LT(v[0], 40.0f) << "an ease-in curve lags the straight line";
    EXPECT_GT(v[0], 0.0f);
    // At the second key's time the value is exactly that key's 100.
    SamplePuppetTimeline(timeline, 1.0f, v);
    EXPECT_FLOAT_EQ(v[0], 100.0f);
}

TEST(PuppetKit, SkeletonReaderRefusesBrokenFilesWithTheirReason)
{
    const std::string good = kHandSkeleton;
    // Replaces the first occurrence of from in the good text. A missing search string is reported,
    // and the unchanged text, which the reader accepts, makes that case fail loudly as well.
    const auto edit = [&](const std::string &from, const std::string &to)
    {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case
    {
        const char *name;
        std::string text;
        const char *message;
    };
    // Bone and key numbers in the messages count from zero: upper is bone 1 and the fourth rotate
    // key is key 3. Removing lower's parent makes it a second root, which is refused. Swapping "["
    // for "{ "a": [" leaves the brackets unbalanced, so that edit fails as JSON. 1e300 is valid
    // JSON but beyond a float, so it is refused as a coordinate and as a bezier control.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "hand.json: not JSON"},
        {"empty", "", "hand.json: not JSON"},
        {"not an object", "[1, 2]", "hand.json: the skeleton is not an object"},
        {"no bones", edit("\"bones\"", "\"bonez\""), "hand.json: the skeleton has no \"bones\""},
        {"bone without name", edit("{ \"name\": \"upper\",", "{"), "hand.json: bone 1 has no \"name\""},
        {"wrong type", edit("\"x\": 10", "\"x\": \"ten\""), "\"x\" of bone \"root\" is not a number"},
        {"number out of range", edit("\"x\": 10", "\"x\": 1e300"), "\"x\" of bone \"root\" is out of range"},
        {"unknown parent", edit("\"parent\": \"upper\"", "\"parent\": \"elbow\""),
         "bone \"lower\" has an unknown parent bone \"elbow\""},
        {"second root", edit("\"parent\": \"upper\", ", ""), "bone \"lower\" has no parent"},
        {"slot on unknown bone", edit("\"bone\": \"lower\"", "\"bone\": \"shin\""),
         "slot \"arm\" names an unknown bone \"shin\""},
        {"bad colour", edit("\"ffffff80\"", "\"white\""), "\"color\" of slot \"head\" is not a colour RRGGBBAA"},
        {"region missing from the atlas", edit("\"cap\": { \"width\": 6", "\"hat\": { \"width\": 6"),
         "region \"hat\" is not in the atlas"},
        {"skin of an unknown slot",
         edit("\"head\": { \"cap\": { \"width\": 6, \"height\": 6 } }",
              "\"neck\": { \"cap\": { \"width\": 6, \"height\": 6 } }"),
         "skin \"default\" names an unknown slot \"neck\""},
        {"animation of an unknown bone", edit("\"upper\": { \"rotate\"", "\"elbow\": { \"rotate\""),
         "animation \"wave\" names an unknown bone \"elbow\""},
        {"keys out of order", edit("{ \"time\": 3, \"angle\": -20 }", "{ \"time\": 0.5, \"angle\": -20 }"),
         "key 3 of \"rotate\" of bone \"upper\" in animation \"wave\" is earlier than the key before it"},
        {"key without colour", edit("{ \"time\": 0, \"color\": \"ff0000ff\" }", "{ \"time\": 0 }"),
         "key 0 of \"color\" of slot \"head\" in animation \"wave\" has no \"color\""},
        {"unknown curve", edit("\"curve\": \"stepped\"", "\"curve\": \"wobbly\""), "\"curve\" of key 2"},
        {"timeline not an array", edit("\"rotate\": [", "\"rotate\": { \"a\": ["), "not JSON"},
        {"bezier number beyond a float", edit("\"curve\": \"stepped\"", "\"curve\": [0.25, 1e300, 0.75, 1]"),
         "\"curve\" of key 2 of \"rotate\" of bone \"upper\" in animation \"wave\" holds a number out of range"},
    };
    const PuppetAtlas atlas = HandAtlas();
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        PuppetSkeletonReader reader(atlas);
        // Every refusal returns null with an error that starts with the name passed in, even when
        // the message points at a nested key.
        EXPECT_FALSE(reader.ReadText(c.text, "hand.json"));
        EXPECT_NE(reader.Error().find(c.message), std::string::npos) << reader.Error();
        EXPECT_EQ(reader.Error().rfind("hand.json: ", 0), 0u) << reader.Error();
    }
    PuppetSkeletonReader reader(atlas);
    // A path that cannot be opened gives exactly this message, with the path in front.
    EXPECT_FALSE(reader.ReadFile("/nonexistent/hand.json"));
    EXPECT_EQ(reader.Error(), "/nonexistent/hand.json: cannot be read");
}

// Every bone's scale is within range, but a chain of them multiplies past the
// floats: the world transform stays finite, so corners and hit tests do too.
TEST(PuppetKit, AChainOfLargeScalesKeepsTheCornersFinite)
{
    // Twelve bones, b0 to b11, each scale by 1e6 and are chained by parent. Their product, 1e72,
    // is far past the largest float, about 3.4e38.
    std::string bones = "{ \"name\": \"b0\", \"scaleX\": 1000000, \"scaleY\": 1000000 }";
    for (int i = 1; i < 12; i++)
        bones += ", { \"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" + std::to_string(i - 1) +
                 "\", \"x\": 1, \"scaleX\": 1000000, \"scaleY\": 1000000 }";
    // The text has no skeleton header and no animations, and the reader still accepts it.
    const std::string text = "{ \"bones\": [" + bones +
                             "], \"slots\": [ { \"name\": \"arm\", \"bone\": \"b11\", \"attachment\": \"bar\" } ],"
                             " \"skins\": { \"default\": { \"arm\": { \"bar\": { \"width\": 4, \"height\": 2 } } } } }";
    const PuppetAtlas atlas = HandAtlas();
    PuppetSkeletonReader reader(atlas);
    std::unique_ptr<PuppetSkeletonData> data = reader.ReadText(text, "tower.json");
    ASSERT_TRUE(data) << reader.Error();
    PuppetSkeleton skeleton(*data);
    skeleton.UpdateWorldTransform();
    float xs[4], ys[4];
    // The slot hangs on b11 at the end of the chain, so its corners carry the whole product.
    ASSERT_TRUE(skeleton.RegionCorners(0, xs, ys));
    for (int i = 0; i < 4; i++)
    {
        EXPECT_TRUE(std::isfinite(xs[i])) << i;
        EXPECT_TRUE(std::isfinite(ys[i])) << i;
    }
}

TEST(PuppetKit, AtlasReaderRefusesBrokenFilesWithTheirReason)
{
    const std::string good = kHandAtlas;
    const auto edit = [&](const std::string &from, const std::string &to)
    {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case
    {
        const char *name;
        std::string text;
        const char *message;
    };
    const Case cases[] = {
        {"empty", "", "hand.atlas: line 0: no page"},
        {"truncated inside a region", good.substr(0, good.find("size: 6, 6")),
         "region \"cap\" has no position and size"},
        {"region without size", edit("  size: 4, 2\n", ""), "line 13: region \"bar\" has no position and size"},
        {"bad position", edit("xy: 0, 0", "xy: 0"), "\"xy\" of \"bar\" is not two integers"},
        {"negative size", edit("size: 4, 2", "size: -4, 2"), "\"size\" of \"bar\" is not two sizes"},
        {"huge number", edit("xy: 8, 4", "xy: 8, 99999999999999"), "\"xy\" of \"cap\" is not two integers"},
        {"property before the page", "size: 1, 1\npage.png\n", "line 1: a property before the page name"},
        {"region twice", edit("cap\n", "bar\n"), "region \"bar\" appears twice"},
        {"second page", good + "\nother.png\nsize: 8,8\n", "a second page \"other.png\""},
        {"binary", std::string("page.png\n\0\0", 11), "not text"},
        {"too many regions",
         []
         {
             std::string text = "page.png\nsize: 8,8\n";
             for (size_t i = 0; i <= PuppetAtlas::kMaxRegions; i++)
                 text += "r" + std::to_string(i) + "\n  xy: 0, 0\n  size: 1, 1\n";
             return text;
         }(),
         "line 30003: more than 10000 regions"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(PuppetAtlas::ReadText(c.text, "hand.atlas", error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.rfind("hand.atlas: ", 0), 0u) << error;
    }
    // The newer shape: one "bounds" line instead of "xy" and "size".
    std::string error;
    // Tab indentation, a pma property and a bounds line giving x, y, width and height are all
    // accepted. Height 4 is the fourth bounds number.
    const std::optional<PuppetAtlas> newer =
        PuppetAtlas::ReadText("page.png\n\tsize: 64, 64\n\tpma: true\nbox\n\tbounds: 1, 2, 3, 4\n", "new.atlas", error);
    ASSERT_TRUE(newer) << error;
    ASSERT_TRUE(newer->FindRegion("box"));
    EXPECT_EQ(newer->FindRegion("box")->height, 4);
}

TEST_F(PuppetTest, BootsQueriesSlotsAndKeepsFlagsInRange)
{
    TindlePuppet puppet;
    testing::internal::CaptureStderr();
    // Boot reports its start and finish on stderr, which is captured so both lines can be checked.
    puppet.Boot(files.image.c_str(), files.atlas.c_str(), files.skeleton.c_str(), "red");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(puppet.IsBooted()) << log;
    EXPECT_NE(log.find("[TindlePuppet] Booting with " + files.image), std::string::npos) << log;
    EXPECT_NE(log.find("[TindlePuppet] Finished boot"), std::string::npos) << log;
    ASSERT_EQ(puppet.SlotCount(), 2);

    float xs[4], ys[4], rx[4], ry[4];
    ASSERT_TRUE(puppet.SlotCorners(0, xs, ys));
    ASSERT_TRUE(puppet.SlotCornersReversed(0, rx, ry));
    // The reversed corners keep the first and third and swap the second and fourth, which turns
    // the winding around.
    const int order[4] = {0, 3, 2, 1}; // the second and fourth exchanged
    for (int i = 0; i < 4; i++)
    {
        EXPECT_FLOAT_EQ(rx[i], xs[order[i]]);
        EXPECT_FLOAT_EQ(ry[i], ys[order[i]]);
    }
    float x = -1.0f, y = -1.0f;
    // The centre is the middle of slot 0's corners: x is (8 + 4) / 2 = 6 and y is (32 + 28) / 2 =
    // 30. x and y start at -1, so an untouched output would fail.
    puppet.SlotCentre(0, x, y);
    EXPECT_NEAR(x, 6.0f, kTolerance);
    EXPECT_NEAR(y, 30.0f, kTolerance);
    // The expected figures add the slot bone's rotation to its parent's only, not the whole chain:
    // 0 + 90 for lower and 90 + 90 for upper.
    EXPECT_NEAR(puppet.SlotBoneRotation(0), 90.0f, kTolerance) << "lower (0) plus upper (90)";
    EXPECT_NEAR(puppet.SlotBoneRotation(1), 180.0f, kTolerance) << "upper (90) plus root (90)";
    EXPECT_EQ(puppet.Skeleton()->Skin(), puppet.Skeleton()->Data().FindSkin("red"));

    // An index equal to the slot count is outside for every query.
    for (const int32_t outside : {2, -1})
    {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(puppet.SlotCorners(outside, xs, ys));
        EXPECT_FALSE(puppet.SlotCornersReversed(outside, xs, ys));
        float cx = 123.0f, cy = 456.0f;
        puppet.SlotCentre(outside, cx, cy);
        EXPECT_EQ(cx, 123.0f);
        EXPECT_EQ(cy, 456.0f);
        EXPECT_EQ(puppet.SlotBoneRotation(outside), 0.0f);
        puppet.SetSlotFlag(outside, true);
        EXPECT_FALSE(puppet.GetSlotFlag(outside));
    }
    // Flags start false and are kept per slot, so setting slot 1 leaves slot 0 clear.
    EXPECT_FALSE(puppet.GetSlotFlag(1));
    puppet.SetSlotFlag(1, true);
    EXPECT_TRUE(puppet.GetSlotFlag(1));
    EXPECT_FALSE(puppet.GetSlotFlag(0));
}

TEST_F(PuppetTest, AnimationNameAndTimePoseThePuppet)
{
    TindlePuppet puppet;
    testing::internal::CaptureStderr();
    puppet.Boot(files.image.c_str(), files.atlas.c_str(), files.skeleton.c_str(), "no such skin");
    // Ends the capture and discards the boot log.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(puppet.IsBooted());
    EXPECT_EQ(puppet.Skeleton()->Skin(), nullptr) << "an unknown skin leaves the skeleton skinless";

    // A time before any animation is only stored.
    puppet.SetTime(1.0f);
    // With no animation chosen, SetTime only records the time, and upper keeps its setup 90 plus
    // root's 90.
    EXPECT_EQ(puppet.GetTime(), 1.0f);
    EXPECT_NEAR(puppet.SlotBoneRotation(1), 180.0f, kTolerance);

    puppet.SetAnimation("wave");
    EXPECT_EQ(puppet.GetTime(), 1.0f) << "choosing an animation keeps the time";
    // The pose is checked only after SetTime applies the chosen animation.
    puppet.SetTime(1.0f);
    EXPECT_NEAR(puppet.SlotBoneRotation(1), 220.0f, kTolerance) << "upper 130 plus root 90";
    // 4.5 wraps by the duration of 4 to 0.5, where upper is at 110.
    puppet.SetTime(4.5f);
    EXPECT_NEAR(puppet.SlotBoneRotation(1), 200.0f, kTolerance) << "wrapped to 0.5";

    // An animation without timelines leaves the pose; an unknown one complains at every time.
    puppet.SetAnimation("still");
    puppet.SetTime(2.0f);
    EXPECT_NEAR(puppet.SlotBoneRotation(1), 200.0f, kTolerance);
    // dance names no animation. The error appears when SetTime tries to apply it, and the time is
    // still stored.
    puppet.SetAnimation("dance");
    testing::internal::CaptureStderr();
    puppet.SetTime(3.0f);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error in Animation dance: "), std::string::npos);
    EXPECT_EQ(puppet.GetTime(), 3.0f);
}

TEST_F(PuppetTest, BrokenFilesLeaveThePuppetUnbootedWithAMessage)
{
    // A property before any page line and a bone name that is a number each make Boot fail.
    const std::string badAtlas = files.Write("bad.atlas", "size: 1, 1\n");
    const std::string badSkeleton = files.Write("bad.json", "{ \"bones\": [ { \"name\": 3 } ] }");
    struct Case
    {
        const char *name;
        const char *image, *atlas, *skeleton;
        const char *log, *out;
    };
    // An empty expected text always matches, so the first case checks only the unbooted state
    // after a null atlas path. Only the skeleton case expects stdout to begin with Error: and name
    // bad.json.
    const Case cases[] = {
        {"missing path", files.image.c_str(), nullptr, files.skeleton.c_str(), "", ""},
        {"atlas missing", files.image.c_str(), "/nonexistent.atlas", files.skeleton.c_str(),
         "[TindlePuppet] Error occurred reading /nonexistent.atlas", ""},
        {"atlas broken", files.image.c_str(), badAtlas.c_str(), files.skeleton.c_str(),
         "a property before the page name", ""},
        {"skeleton broken", files.image.c_str(), files.atlas.c_str(), badSkeleton.c_str(), "[TindlePuppet] Error",
         "Error: "},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.name);
        TindlePuppet puppet;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        puppet.Boot(c.image, c.atlas, c.skeleton, nullptr);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(puppet.IsBooted());
        EXPECT_EQ(puppet.SlotCount(), 0);
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
        EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
        // out is non-empty only in the skeleton case, whose full reason is checked here.
        if (*c.out)
        {
            EXPECT_NE(out.find("bad.json: \"name\" of bone 0 is not a string"), std::string::npos) << out;
        }
        // After a failed boot every query refuses or returns zero, even once an animation is
        // chosen and a time is set.
        float xs[4], ys[4];
        EXPECT_FALSE(puppet.SlotCorners(0, xs, ys));
        puppet.SetAnimation("wave");
        puppet.SetTime(1.0f);
        EXPECT_EQ(puppet.SlotBoneRotation(0), 0.0f);
    }
}
