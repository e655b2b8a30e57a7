// The picture writers: DDS files the engine's reader accepts with every level announced, mips
// that keep a white rim white, and transparent texels that carry their neighbours' colour.
#include "GDDSReader.h"
#include "ImageWriter.h"
#include "Raster.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace
{
using qvimg::DdsFormat;
using qvimg::Pixels;

// A white disc on transparent texels, as the icons are.
Pixels WhiteDisc(int w, int h)
{
    qvimg::Image img(w, h);
    img.Paint(qvimg::Fill(qvimg::Path::Circle(w / 2.0f, h / 2.0f, std::min(w, h) * 0.4f), w, h),
              {1, 1, 1, 1});
    return img.ToPixels();
}

TEST(ImageWriter, TheEngineReadsEveryFormatWithItsLevels)
{
    struct Case
    {
        DdsFormat Format;
        bool Mips;
        int Width, Height;
        unsigned GlFormat, Levels;
    };
    const Case cases[] = {
        {DdsFormat::BGRA, true, 128, 128, GL_BGRA, 8},
        {DdsFormat::BGRA, false, 128, 128, GL_BGRA, 1},
        {DdsFormat::BGRA, true, 4, 256, GL_BGRA, 9}, // a thin strip halves to 1 x 1
        {DdsFormat::BGR, true, 64, 32, GL_BGR, 7},
        {DdsFormat::DXT1, true, 1024, 1024, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 11},
        {DdsFormat::DXT5, true, 256, 512, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 10},
        {DdsFormat::DXT5, false, 256, 256, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 1},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> file = qvimg::EncodeDds(WhiteDisc(c.Width, c.Height), c.Format, c.Mips);
        const void* pixels = nullptr;
        unsigned long size = 0;
        unsigned int format = 0, width = 0, height = 0, levels = 0;
        ASSERT_EQ(
            MOJODDS_getTexture(file.data(), file.size(), &pixels, &size, &format, &width, &height, &levels),
            1)
            << c.Width << "x" << c.Height;
        EXPECT_EQ(format, c.GlFormat);
        EXPECT_EQ(width, unsigned(c.Width));
        EXPECT_EQ(height, unsigned(c.Height));
        EXPECT_EQ(levels, c.Levels);
        // Nothing after the last level: the file is exactly header and levels.
        size_t total = 128;
        for (unsigned l = 0; l < levels; ++l)
        {
            const void* level = nullptr;
            unsigned long bytes = 0;
            unsigned int lw = 0, lh = 0;
            ASSERT_EQ(MOJODDS_getMipMapTexture(l, format, pixels, width, height, &level, &bytes, &lw, &lh),
                      1);
            total += bytes;
        }
        EXPECT_EQ(total, file.size());
    }
}

TEST(ImageWriter, MipsAndEmptyTexelsKeepTheEdgeColour)
{
    // One red opaque texel in a transparent 8 x 8: every level and every empty texel stays red,
    // so filtering never pulls black into the edge.
    Pixels image(8, 8);
    uint8_t* p = image.At(3, 3);
    p[0] = 200, p[1] = 10, p[2] = 20, p[3] = 255;
    Pixels level = image;
    qvimg::BleedColours(level);
    for (int i = 0; i < 4; ++i)
    {
        for (int y = 0; y < level.Height; ++y)
            for (int x = 0; x < level.Width; ++x)
            {
                const uint8_t* q = level.At(x, y);
                EXPECT_EQ(q[0], 200) << "level " << i << " at " << x << "," << y;
                EXPECT_EQ(q[1], 10);
                EXPECT_EQ(q[2], 20);
            }
        level = qvimg::HalfSize(level);
    }
    // The coverage averages: one texel in 64 leaves 1/64 of full alpha at 1 x 1.
    EXPECT_NEAR(level.At(0, 0)[3], 255.0 / 64, 1.0);
}
} // namespace
