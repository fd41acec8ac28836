// Which pixel data can become a texture at all: the loaders refuse the rest when
// they read it, naming the fault, instead of failing at every upload.
#include "resources/TextureUpload.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// One row of the table: the pixel data passed to UploadFault, a label printed when the row fails,
// and the exact text the call must return.
struct FaultCase
{
    const char *what;
    // Codes as the messages name them: 1 is rgba, 3 is dxt1, 5 is dxt3, 6 is dxt5; 0 and 2 have no
    // upload, and 9 is rejected as a flag.
    uint8_t compression;
    // Sixty-four bits let a width past int32 reach UploadFault, so 0x80000000 is reported as not a
    // size instead of wrapping.
    int64_t width, height, dataSize;
    // With 0 the largest-size check is skipped: 20000 x 8 raw passes.
    int32_t maxSize;
    const char *fault; // empty: uploadable
};

TEST(TextureUploadFault, NamesWhyDataCanNeverBecomeATexture)
{
    // Byte counts follow the format. Raw needs width x height x 4, so 8 x 8 needs 256 and 255
    // fails. Block formats round each side up to whole 4 x 4 blocks: dxt5 at 5 x 5 is 2 x 2 blocks
    // of 16 bytes, which is 64. Dxt1 at 8 x 8 is 4 blocks of 8 bytes, which is 32.
    const FaultCase cases[] = {
        {"raw", 1, 8, 8, 256, 16384, ""},
        {"raw, no display to ask", 1, 20000, 8, 640000, 0, ""},
        {"dxt1", 3, 8, 8, 32, 16384, ""},
        {"dxt5 rounds up to whole blocks", 6, 5, 5, 64, 16384, ""},
        {"single colour of any size", 7, 100000, 100000, 4, 16384, ""},
        {"no pixel format", 0, 8, 8, 256, 16384, "compression code 0 has no texture upload"},
        {"the unused code", 2, 8, 8, 256, 16384, "compression code 2 has no texture upload"},
        {"an unknown code", 9, 8, 8, 256, 16384, "compression code 9 is not a valid compression flag"},
        {"no width", 1, 0, 8, 256, 16384, "its texture size 0 x 8 is not a size"},
        {"no height", 3, 8, 0, 256, 16384, "its texture size 8 x 0 is not a size"},
        {"a width beyond int32", 1, 0x80000000LL, 1, 256, 0, "its texture size 2147483648 x 1 is not a size"},
        {"wider than the context takes", 1, 16385, 1, 16385 * 4, 16384,
         "its 16385 x 1 texture exceeds the largest texture size 16384"},
        {"taller than the context takes", 4, 4, 20000, 40000, 16384,
         "its 4 x 20000 texture exceeds the largest texture size 16384"},
        {"too few raw bytes", 1, 8, 8, 255, 16384, "255 pixel bytes are too few for a 8 x 8 rgba texture"},
        {"too few block bytes", 5, 8, 8, 63, 16384, "63 pixel bytes are too few for a 8 x 8 dxt3 texture"},
    };
    for (const FaultCase &c : cases)
        EXPECT_EQ(UploadFault(c.compression, c.width, c.height, c.dataSize, c.maxSize), c.fault) << c.what;
}
} // namespace
