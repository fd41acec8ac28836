#pragma once
// Small archives for the archive tests, built in memory and written to files that
// each test owns. Nothing here is committed as a binary.
#include "core/DebugLog.h"
#include "resources/ImageData.h"
#include "resources/LumpEncoding.h"
#include "resources/PaletteData.h"
#include "resources/TlfFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Every reader must close the log sections it opens, on every path; a test that
// leaves one open fails.
class TlfTest : public testing::Test
{
  protected:
    void SetUp() override { mLogDepth = DebugGetStackDepth(); }
    void TearDown() override { EXPECT_EQ(DebugGetStackDepth(), mLogDepth) << "a log section was left open"; }

  private:
    int32_t mLogDepth = 0;
};

template <typename Body> std::string CaptureStderrOf(Body &&body)
{
    testing::internal::CaptureStderr();
    body();
    return testing::internal::GetCapturedStderr();
}

// A file path unique to the running test and process (CTest runs tests in parallel).
inline std::string TestFilePath(const std::string &suffix)
{
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char &c : name)
    {
        if (c == '/')
            c = '_';
    }
    return (std::filesystem::temp_directory_path() / ("zx-" + std::to_string(getpid()) + "-" + name + "-" + suffix))
        .string();
}

inline void WriteBytes(const std::string &path, const Bytes &bytes)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

// Deletes its file when the test ends.
class ScopedFile
{
  public:
    explicit ScopedFile(const std::string &suffix) : mPath(TestFilePath(suffix)) {}
    ScopedFile(const std::string &suffix, const Bytes &bytes) : ScopedFile(suffix) { WriteBytes(mPath, bytes); }
    ~ScopedFile() { std::remove(mPath.c_str()); }
    ScopedFile(const ScopedFile &) = delete;
    ScopedFile &operator=(const ScopedFile &) = delete;

    const std::string &Path() const { return mPath; }
    const char *CPath() const { return mPath.c_str(); }

  private:
    std::string mPath;
};

// An archive with its directory in exactly the given order (the writer would sort
// it), for unsorted and duplicate directories.
inline Bytes RawArchive(const std::vector<std::pair<std::string, Bytes>> &lumps)
{
    Bytes out(kTlfHeaderSize, 0);
    std::copy(kTlfSignature, kTlfSignature + kTlfSignatureSize, out.begin());
    AppendU32(out, static_cast<uint32_t>(lumps.size()));
    uint32_t offset = kTlfDirectoryStart;
    for (const auto &lump : lumps)
        offset += kTlfMinEntrySize + static_cast<uint32_t>(lump.first.size());
    for (const auto &lump : lumps)
    {
        out.push_back(static_cast<uint8_t>(lump.first.size()));
        out.insert(out.end(), lump.first.begin(), lump.first.end());
        AppendU32(out, offset);
        AppendU32(out, 0);
        offset += static_cast<uint32_t>(lump.second.size());
    }
    for (const auto &lump : lumps)
        out.insert(out.end(), lump.second.begin(), lump.second.end());
    return out;
}

// A body that is only a tag: enough for lookups by type.
inline Bytes TagOnly(const std::string &tag)
{
    Bytes out;
    AppendTag(out, tag);
    return out;
}

inline ImageData SampleImage(uint8_t compression, uint32_t width, uint32_t height, uint32_t pixelBytes)
{
    ImageData image;
    image.compression = compression;
    image.fullWidth = width + 6;
    image.fullHeight = height + 4;
    image.offsetX = 3;
    image.offsetY = 2;
    image.textureWidth = width;
    image.textureHeight = height;
    for (uint32_t i = 0; i < pixelBytes; i++)
        image.pixels.push_back(static_cast<uint8_t>(i * 7 + compression));
    image.hitboxes = {{1, 2, 5, 6}, {0, 0, 0xFFFF, 0x8001}};
    return image;
}

inline PaletteData SamplePalette()
{
    PaletteData palette;
    palette.baseColours = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 128 / 255.0f, 1.0f, 1.0f}};
    palette.variants = {{"Night", {{0.0f, 0.0f, 64 / 255.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}},
                        {"Toxic", {{0.0f, 1.0f, 0.0f, 1.0f}, {10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1.0f}}}};
    return palette;
}
