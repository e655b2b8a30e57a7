// The picture decoder: pictures larger than ours are refused from their header, with nothing
// allocated; pictures within the bounds decode, grey ones still one channel.
#include "GImageDecoder.h"

#include "ImageFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <string>

namespace
{
using namespace qvtest;

long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string Refused(unsigned int width, unsigned int height)
{
    return "Image too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// Rows of a picture whose channel c at (x, y) is 10 * y + x + 100 * c; in a PNG file each row
// comes after its filter byte (0, none).
std::string Rows(int width, int height, int channels, bool filtered)
{
    std::string rows;
    for (int y = 0; y < height; ++y)
    {
        if (filtered) rows += '\0';
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                rows += char(10 * y + x + 100 * c);
    }
    return rows;
}
} // namespace

TEST(GImageDecoder, PicturesLargerThanOursAreRefusedFromTheirHeader)
{
    struct Case
    {
        const char* What;
        const char* Extension;
        std::string File;
        std::string Error;
    } cases[] = {
        {"RGB PNG header", "png", PngFile(60000, 60000, kPngRgb), Refused(60000, 60000)},
        {"grey PNG header", "png", PngFile(60000, 60000, kPngGrey), Refused(60000, 60000)},
        {"grey and alpha PNG header", "png", PngFile(60000, 60000, kPngGreyAlpha), Refused(60000, 60000)},
        // Whole and valid: 64 MB once decoded, more than 250 MB widened as before.
        {"grey PNG with all its data", "png", BlackPng(8192, 8192, kPngGrey), Refused(8192, 8192)},
        {"one side too long", "PNG", PngFile(kMaxImageSide + 1, 1, kPngRgba), Refused(kMaxImageSide + 1, 1)},
        {"too many pixels", "png", PngFile(kMaxImageSide, kMaxImageSide, kPngRgb),
         Refused(kMaxImageSide, kMaxImageSide)},
        {"JPEG frame header", "jpg", JpegDeclaring(60000, 60000), Refused(60000, 60000)},
        {"BMP header", "bmp", BmpFile(60000, 60000), Refused(60000, 60000)},
        {"BMP header, rows top first", "BMP", BmpFile(60000, -60000), Refused(60000, 60000)},
    };
    const long before = PeakResidentKb();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        EXPECT_LT(c.File.size(), 100000u); // a small file that declares a huge picture
        const GDecodedImage image = GDecodeImage(c.Extension, c.File.data(), c.File.size());
        EXPECT_EQ(image.Error, c.Error);
        EXPECT_EQ(image.Pixels, nullptr);
        EXPECT_EQ(image.Owner, nullptr);
    }
    // Nothing was decoded: the peak stays far below one refused picture's pixels.
    EXPECT_LT(PeakResidentKb() - before, 32 * 1024);
}

TEST(GImageDecoder, PicturesWithinTheBoundsDecode)
{
    // In the file the bottom row first, blue, green, red: three blue pixels and a black one,
    // then four white ones. Decoded, the top row comes first, red, green, blue.
    const std::string blue("\xff\0\0", 3), black(3, '\0'), white(3, '\xff');
    const std::string bmpRows = blue + blue + blue + black + white + white + white + white;
    const std::string rgbBlue("\0\0\xff", 3);
    const std::string decodedBmp = white + white + white + white + rgbBlue + rgbBlue + rgbBlue + black;
    struct Case
    {
        const char* What;
        const char* Extension;
        std::string File;
        unsigned int Width, Height;
        GLenum Format;
        GLint InternalFormat;
        int Alignment;
        std::string Pixels; // first row first; empty: not compared
    } cases[] = {
        // Grey stays one channel (two with alpha); OpenGL widens it into the RGB(A) it stores.
        {"grey", "png", PngFile(3, 2, kPngGrey, Rows(3, 2, 1, true)), 3, 2, GL_LUMINANCE, GL_RGB, 1,
         Rows(3, 2, 1, false)},
        {"grey and alpha", "png", PngFile(2, 2, kPngGreyAlpha, Rows(2, 2, 2, true)), 2, 2, GL_LUMINANCE_ALPHA,
         GL_RGBA, 1, Rows(2, 2, 2, false)},
        {"RGB", "png", PngFile(2, 1, kPngRgb, Rows(2, 1, 3, true)), 2, 1, GL_RGB, GL_RGB, 1,
         Rows(2, 1, 3, false)},
        {"RGBA", "png", PngFile(1, 2, kPngRgba, Rows(1, 2, 4, true)), 1, 2, GL_RGBA, GL_RGBA, 1,
         Rows(1, 2, 4, false)},
        {"the largest picture allowed", "png", BlackPng(4096, 2048, kPngGrey), 4096, 2048, GL_LUMINANCE,
         GL_RGB, 1, ""},
        {"JPEG", "JPG", JpegDeclaring(8, 8), 8, 8, GL_RGB, GL_RGB, 1, ""},
        // Rows of 12 bytes, already whole words as OpenGL reads them by default.
        {"BMP", "bmp", BmpFile(4, 2, bmpRows), 4, 2, GL_RGB, GL_RGB, 4, decodedBmp},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        const GDecodedImage image = GDecodeImage(c.Extension, c.File.data(), c.File.size());
        ASSERT_EQ(image.Error, "");
        ASSERT_NE(image.Pixels, nullptr);
        EXPECT_NE(image.Owner, nullptr);
        EXPECT_EQ(image.Width, c.Width);
        EXPECT_EQ(image.Height, c.Height);
        EXPECT_EQ(image.Format, c.Format);
        EXPECT_EQ(image.InternalFormat, c.InternalFormat);
        EXPECT_EQ(image.Alignment, c.Alignment);
        if (!c.Pixels.empty())
        {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.Pixels), c.Pixels.size()), c.Pixels);
        }
    }
}

TEST(GImageDecoder, BrokenFilesSayWhy)
{
    std::string cutHeader = PngFile(2, 2, kPngRgb);
    cutHeader.resize(20);
    struct Case
    {
        const char* What;
        const char* Extension;
        std::string File;
    } cases[] = {
        {"empty", "png", ""},
        {"PNG cut inside its header", "png", cutHeader},
        {"PNG without its pixels", "png", PngFile(2, 2, kPngRgb)},
        {"not a JPEG", "jpg", "not a picture"},
        {"BMP without its pixels", "bmp", BmpFile(2, 2)},
        {"BMP cut inside its header", "bmp", BmpFile(2, 2).substr(0, 20)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        const GDecodedImage image = GDecodeImage(c.Extension, c.File.data(), c.File.size());
        EXPECT_NE(image.Error, "");
        EXPECT_EQ(image.Error.find("Image too large"), std::string::npos);
        EXPECT_EQ(image.Pixels, nullptr);
        EXPECT_EQ(image.Owner, nullptr);
    }
}
