#include "GLWorld.h"

#include "resources/Bitmap.h"
#include "resources/ImageData.h"
#include "world/LineartLevel.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
std::unique_ptr<ImageData> SolidImage(uint32_t size, uint8_t r, uint8_t g, uint8_t b, uint32_t coverTo)
{
    auto image = std::make_unique<ImageData>();
    image->compression = 1;
    image->fullWidth = image->fullHeight = size;
    image->textureWidth = coverTo;
    image->textureHeight = size;
    for (uint32_t i = 0; i < coverTo * size; i++)
        image->pixels.insert(image->pixels.end(), {r, g, b, 255});
    return image;
}

// A level of 20 x 3 chunks of 64 pixels; every chunk red behind, the left half of
// every chunk green in front.
std::unique_ptr<LineartLevel> StripedLevel()
{
    auto level = std::make_unique<LineartLevel>(20, 3, 64, 64);
    level->SetSolidPixels(20 * 64, 3 * 64, std::vector<uint8_t>(20 * 64 * 3 * 64, 0));
    for (uint32_t i = 0; i < 20; i++)
        for (uint32_t j = 0; j < 3; j++)
        {
            LineartChunk *chunk = level->GetChunk(i, j);
            chunk->backImage = SolidImage(64, 255, 0, 0, 64);
            chunk->frontImage = SolidImage(64, 0, 255, 0, 32);
        }
    return level;
}

// A blue quad over the whole canvas at the depth between a chunk's back and front
// layers: what is drawn in front of it and what behind shows in the colours.
void DrawBlueBetweenTheLayers()
{
    glDisable(GL_TEXTURE_2D);
    glColor4f(0, 0, 1, 1);
    glBegin(GL_QUADS);
    glVertex3f(0, 0, -0.5f);
    glVertex3f(480, 0, -0.5f);
    glVertex3f(480, 360, -0.5f);
    glVertex3f(0, 360, -0.5f);
    glEnd();
    glColor4f(1, 1, 1, 1);
    glEnable(GL_TEXTURE_2D);
}

} // namespace

TEST(LevelStreaming, ChunksNearTheViewAreUploadedAndDroppedAfterThreeHundredTicksAway)
{
    GLWorld world;
    ASSERT_NE(Global().rDisplay, nullptr);
    auto level = StripedLevel();
    const ViewRect start{0, 0, 480, 360};
    level->Stream(start);
    EXPECT_EQ(level->CountUploadedChunks(), 9 * 3); // columns 0..8: the view's 8 and a margin

    const ViewRect far{800, 0, 1280, 360};
    for (int tick = 0; tick < 300; tick++)
        level->Stream(far);
    EXPECT_EQ(level->CountUploadedChunks(), 9 * 3 + 10 * 3); // the old ones linger for 300 ticks
    level->Stream(far);
    EXPECT_EQ(level->CountUploadedChunks(), 10 * 3); // gone on the 301st
    EXPECT_EQ(level->GetChunk(0, 0)->idleTicks, -1);
    EXPECT_EQ(level->GetChunk(12, 1)->idleTicks, 0);
}

// Back layer at depth -0.75, front at -0.25: something drawn in between at -0.5
// covers the back layer but stays behind the front one, whatever the draw order.
TEST(LevelStreaming, TheTwoLayersSitAtTheirDepths)
{
    GLWorld world;
    ASSERT_NE(Global().rDisplay, nullptr);
    auto level = StripedLevel();
    const ViewRect view{0, 0, 480, 360};
    level->Stream(view);
    DisplayManager &display = world.Display();
    display.ComputeViewport();
    display.BeginCanvas();
    glClearDepth(1.0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    level->Render(view);

    DrawBlueBetweenTheLayers();

    // Window pixels: the canvas is scaled 800/480, so chunk x 10 of 64 is at about 17.
    auto frontPixel = GLWorld::ReadPixel(17, 100);
    auto backPixel = GLWorld::ReadPixel(80, 100); // x 48 in the chunk: no front there
    EXPECT_EQ(frontPixel[1], 255) << "the front layer stays in front";
    EXPECT_EQ(frontPixel[2], 0);
    EXPECT_EQ(backPixel[2], 255) << "the back layer lies behind";
    display.EndCanvas();
}

// A back layer marked opaque is drawn without blending and alpha test: the
// pictures and depths are the same as with them, and the see-through front layer
// of the same and the next chunk still blends.
TEST(LevelStreaming, AnOpaqueBackLayerDrawsTheSamePicture)
{
    GLWorld world;
    ASSERT_NE(Global().rDisplay, nullptr);
    DisplayManager &display = world.Display();
    std::vector<std::vector<uint8_t>> rows;
    for (bool opaque : {false, true})
    {
        auto level = StripedLevel();
        for (uint32_t i = 0; i < 20; i++)
            for (uint32_t j = 0; j < 3; j++)
            {
                LineartChunk *chunk = level->GetChunk(i, j);
                for (size_t a = 3; a < chunk->frontImage->pixels.size(); a += 4)
                    chunk->frontImage->pixels[a] = 128; // half see-through green
                chunk->backOpaque = opaque;
            }
        const ViewRect view{0, 0, 480, 360};
        level->Stream(view);
        display.ComputeViewport();
        display.BeginCanvas();
        DisplayManager::ClearFrame();
        level->Render(view);
        DrawBlueBetweenTheLayers();
        std::vector<uint8_t> row(800 * 4);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 500, 800, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
        rows.push_back(row);
        display.EndCanvas();
    }
    EXPECT_EQ(rows[0], rows[1]);
    // Chunk x 10 (window x 17): green blended over the red back; x 48 (window 80): blue in front of the back.
    const uint8_t *front = &rows[1][17 * 4], *back = &rows[1][80 * 4];
    EXPECT_NEAR(front[0], 127, 2) << "red shows through the front layer";
    EXPECT_NEAR(front[1], 128, 2);
    EXPECT_EQ(back[2], 255);
}

// An uploaded chunk keeps its picture in the texture only, and gets it back when
// the texture goes: uploaded again, it draws the same picture.
TEST(LevelStreaming, AnUploadedChunkKeepsItsPictureOnlyInTheTexture)
{
    GLWorld world;
    ASSERT_NE(Global().rDisplay, nullptr);
    auto level = StripedLevel();
    LineartChunk *chunk = level->GetChunk(0, 1);
    for (size_t i = 0; i < chunk->backImage->pixels.size(); i++)
        chunk->backImage->pixels[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : i * 7 % 251);
    const std::vector<uint8_t> back = chunk->backImage->pixels, front = chunk->frontImage->pixels;

    level->Stream({0, 0, 480, 360});
    ASSERT_NE(chunk->backBitmap, nullptr);
    EXPECT_TRUE(chunk->backImage->pixels.empty());
    EXPECT_TRUE(chunk->frontImage->pixels.empty());

    for (int tick = 0; tick <= LineartLevel::kUnloadAfterTicks; tick++)
        level->Stream({2000, 0, 2480, 360});
    ASSERT_EQ(chunk->backBitmap, nullptr);
    EXPECT_EQ(chunk->backImage->pixels, back);
    EXPECT_EQ(chunk->frontImage->pixels, front);

    level->Stream({0, 0, 480, 360});
    ASSERT_NE(chunk->backBitmap, nullptr);
    std::vector<uint8_t> texels(back.size());
    glBindTexture(GL_TEXTURE_2D, chunk->backBitmap->GetTexture());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels, back) << "uploaded again from what was read back";
}
