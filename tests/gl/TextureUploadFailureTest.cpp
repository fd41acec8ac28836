// Uploads that cannot give a texture give none (never a name without an image),
// and a level chunk whose picture can never be uploaded is reported once, not at
// every tick it is in view.
#include "BitmapCanvas.h"
#include "platform/DisplayManager.h"
#include "resources/ImageData.h"
#include "resources/TextureUpload.h"
#include "world/LineartLevel.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace
{
using TextureUploadFailures = CanvasTest;

// Counts every place where part starts, overlaps included, because the search resumes one
// character past the last hit. For example, Count("aaa", "aa") finds offsets 0 and 1 and returns
// 2. An empty part matches at every offset up to the end, so it returns text.size() + 1.
int Count(const std::string &text, const std::string &part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        count++;
    return count;
}

// Puts the compressed-upload entry point back, whatever the test does.
class MissingCompressedUpload
{
  public:
    // The constructor saves the entry point and then nulls it, and the destructor puts the saved
    // value back. An ASSERT that returns early from the test still restores the entry point for
    // later tests.
    MissingCompressedUpload() : mSaved(GL().CompressedTexImage2D) { GL().CompressedTexImage2D = nullptr; }
    ~MissingCompressedUpload() { GL().CompressedTexImage2D = mSaved; }

  private:
    // Declared with decltype so it holds exactly the field's pointer type.
    decltype(GLEntryPoints::CompressedTexImage2D) mSaved;
};
} // namespace

TEST_F(TextureUploadFailures, ACompressedUploadWithoutItsEntryPointGivesNoTexture)
{
    const std::vector<uint8_t> block(8, 0x55); // one DXT1 block
    MissingCompressedUpload missing;
    // Both results start at 1, so an expected 0 can only come from UploadTexture itself.
    uint32_t first = 1, second = 1;
    const std::string err = CaptureStderrOf(
        [&]
        {
            first = UploadTexture(block.data(), 4, 4, 0, 3, static_cast<int64_t>(block.size()));
            second = UploadTexture(block.data(), 4, 4, 0, 6, static_cast<int64_t>(block.size() * 2));
        });
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 0u);
    // At most one report over both uploads; a silent failure also passes here.
    EXPECT_LE(Count(err, "glCompressedTexImage2D is not available"), 1) << "said once, not per upload:\n" << err;
    // A 4 by 4 image at 4 bytes a pixel, 64 bytes in all.
    const std::vector<uint8_t> raw(4 * 4 * 4, 0xFF);
    const uint32_t plain = UploadTexture(raw.data(), 4, 4, 0, 1, static_cast<int64_t>(raw.size()));
    EXPECT_NE(plain, 0u) << "raw uploads do not need it";
    // glDeleteTextures wants a GLuint array, so the name is copied into one and the texture does
    // not outlive the test.
    GLuint name = plain;
    glDeleteTextures(1, &name);
}

TEST_F(TextureUploadFailures, ATextureBeyondTheLargestSizeIsRefused)
{
    // ASSERT_GT stops the test when no positive limit is reported, since a buffer of largest + 1
    // pixels would then mean nothing.
    const int32_t largest = DisplayManager::GetMaxTextureSize();
    ASSERT_GT(largest, 0);
    // A single row one pixel wider than the limit, at 4 bytes a pixel.
    const std::vector<uint8_t> row(static_cast<size_t>(largest + 1) * 4, 0xFF);
    uint32_t texture = 1;
    const std::string err = CaptureStderrOf(
        [&] { texture = UploadTexture(row.data(), largest + 1, 1, 0, 1, static_cast<int64_t>(row.size())); });
    EXPECT_EQ(texture, 0u);
    EXPECT_THAT(err, testing::HasSubstr("exceeds the largest texture size " + std::to_string(largest)));
}

TEST_F(TextureUploadFailures, AChunkPictureThatCanNeverBeUploadedIsReportedOnce)
{
    // The 16 by 8 all-zero mask below spans the two chunks used here, (0, 0) and (1, 0), each 8 by
    // 8.
    LineartLevel level(2, 1, 8, 8);
    level.SetSolidPixels(16, 8, std::vector<uint8_t>(16 * 8, 0));
    // Builds an 8 by 8 picture with the given compression code and 256 bytes of filler pixels,
    // which is enough for a raw 4-byte-per-pixel upload.
    auto image = [](uint8_t code)
    {
        auto data = std::make_unique<ImageData>();
        data->compression = code;
        data->fullWidth = data->fullHeight = data->textureWidth = data->textureHeight = 8;
        data->pixels.assign(8 * 8 * 4, 0x40);
        return data;
    };
    // Chunk (0, 0) gets code 9, which the expected message calls no valid flag. Chunk (1, 0) gets
    // a good back layer (code 1) and a front layer in code 2, which is expected to have no upload.
    level.GetChunk(0, 0)->backImage = image(9);
    level.GetChunk(1, 0)->backImage = image(1);
    level.GetChunk(1, 0)->frontImage = image(2);
    const std::string err = CaptureStderrOf(
        [&]
        {
            // Thirty ticks with an unchanged view keep both bad chunks in view, so a report made
            // on every tick would give 30 copies instead of one.
            for (int tick = 0; tick < 30; tick++)
                level.Stream(ViewRect{0, 0, 480, 360});
        });
    EXPECT_EQ(Count(err, "chunk 0 0: compression code 9 is not a valid compression flag; the chunk has no picture"), 1)
        << err;
    EXPECT_EQ(Count(err, "chunk 1 0: compression code 2 has no texture upload; the chunk has no front layer"), 1)
        << err;
    // The generic warning for a bad flag must not appear at all.
    EXPECT_EQ(Count(err, "Warning: 9 is not a valid compression flag!"), 0) << err;
    EXPECT_EQ(level.CountUploadedChunks(), 1) << "the good chunk is uploaded";
    EXPECT_EQ(level.GetChunk(1, 0)->frontBitmap, nullptr);
    EXPECT_FALSE(level.IsSolid(3, 3)) << "a chunk without a picture keeps its mask";
}
