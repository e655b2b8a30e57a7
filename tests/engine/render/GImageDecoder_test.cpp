// The picture decoder: pictures larger than ours are refused from their header, with nothing
// allocated, and data far beyond a picture's size at the cost of its size; pictures within the
// bounds decode, grey ones still one channel.
#include "GImageDecoder.h"

#include "ImageFiles.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <sys/resource.h>

#include <string>
#include <vector>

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

struct Refusal
{
    const char* What;
    const char* Extension;
    std::string File;
    std::string Error;
};

// Each file, none larger than `mostBytes`, is refused with its reason and nothing kept, and the
// peak memory stays far below what decoding any one of them would take.
void ExpectRefusedUndecoded(size_t mostBytes, const std::vector<Refusal>& cases)
{
    const long before = PeakResidentKb();
    for (const Refusal& c : cases)
    {
        SCOPED_TRACE(c.What);
        EXPECT_LT(c.File.size(), mostBytes);
        const GDecodedImage image = GDecodeImage(c.Extension, c.File.data(), c.File.size());
        EXPECT_EQ(image.Error, c.Error);
        EXPECT_EQ(image.Pixels, nullptr);
        EXPECT_EQ(image.Owner, nullptr);
    }
    EXPECT_LT(PeakResidentKb() - before, 32 * 1024);
}

std::string TooLong(unsigned int width, unsigned int height)
{
    return "Image data too long for " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

const std::string kTooManyScans = "JPEG with more than " + std::to_string(kMaxJpegScans) + " scans";

// An Apple PNG: a "CgBI" chunk before the header, its data deflate without zlib's header and
// checksum.
std::string ApplePng(uint32_t width, uint32_t height, const std::string& zlibStream)
{
    const std::string png =
        PngFromCompressed(width, height, kPngRgba, zlibStream.substr(2, zlibStream.size() - 6));
    return png.substr(0, 8) + PngChunk("CgBI", std::string(4, '\0')) + png.substr(8);
}

// A 1 x 1 GIF whose codes, cycle after cycle, each name a chain one longer than the last (253
// chains of 2 to 254 pixels a cycle, in 9-bit codes, never widened).
std::string GifOfLongChains(int cycles)
{
    std::vector<int> codes;
    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        codes.push_back(256); // clear
        codes.push_back(0);
        for (int code = 258; code <= 510; ++code)
            codes.push_back(code); // the code about to be made: the last chain and its first pixel
    }
    codes.push_back(257);
    return GifFile(1, 1, codes);
}
} // namespace

TEST(GImageDecoder, PicturesLargerThanOursAreRefusedFromTheirHeader)
{
    // Small files that declare huge pictures.
    ExpectRefusedUndecoded(
        100000,
        {
            {"RGB PNG header", "png", PngFile(60000, 60000, kPngRgb), Refused(60000, 60000)},
            {"grey PNG header", "png", PngFile(60000, 60000, kPngGrey), Refused(60000, 60000)},
            {"grey and alpha PNG header", "png", PngFile(60000, 60000, kPngGreyAlpha), Refused(60000, 60000)},
            // Whole and valid: 64 MB once decoded, more than 250 MB widened as before.
            {"grey PNG with all its data", "png", BlackPng(8192, 8192, kPngGrey), Refused(8192, 8192)},
            {"one side too long", "PNG", PngFile(kMaxImageSide + 1, 1, kPngRgba),
             Refused(kMaxImageSide + 1, 1)},
            {"too many pixels", "png", PngFile(kMaxImageSide, kMaxImageSide, kPngRgb),
             Refused(kMaxImageSide, kMaxImageSide)},
            {"JPEG frame header", "jpg", JpegDeclaring(60000, 60000), Refused(60000, 60000)},
            {"BMP header", "bmp", BmpFile(60000, 60000), Refused(60000, 60000)},
            {"BMP header, rows top first", "BMP", BmpFile(60000, -60000), Refused(60000, 60000)},
        });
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

TEST(GImageDecoder, DataFarBeyondThePictureAreRefusedAtTheirCostNotTheirLength)
{
    const std::string manyScans = WithLastScanRepeated(ProgressiveJpeg(64, 64), 10000);
    ExpectRefusedUndecoded(
        4 * 1024 * 1024,
        {
            // 2 MB of image data inflating to 2 GB, for 64 x 64 grey pixels (4160 bytes of rows).
            {"PNG inflating to 2 GB", "png", PngFromCompressed(64, 64, kPngGrey, ZlibZeros(1907)),
             TooLong(64, 64)},
            {"Apple PNG inflating to 64 MB", "png", ApplePng(4, 4, ZlibZeros(64)), TooLong(4, 4)},
            {"JPEG of 10,010 scans", "jpg", manyScans, kTooManyScans},
            // stb_image reads JPEG by its bytes: under another name it is bounded all the same.
            {"the same, named .jpeg", "jpeg", manyScans, kTooManyScans},
            {"the same, named .png", "png", manyScans, kTooManyScans},
            {"GIF of long chains for one pixel", "gif", GifOfLongChains(100), TooLong(1, 1)},
        });
}

TEST(GImageDecoder, PngDataOfExactlyTheRowsDecodeAndOneByteMoreIsRefused)
{
    // The rows' bytes worked out by hand: per row a filter byte and ceil(width x bits / 8), per
    // Adam7 pass for the interlaced ones. 5 x 3 pixels show the rounding of 1, 2 and 4 bits.
    struct Case
    {
        const char* What;
        PngColour Colour;
        int Depth;
        bool Interlaced;
        uint32_t Width, Height;
        size_t Rows;
    } cases[] = {
        {"grey 1 bit", kPngGrey, 1, false, 5, 3, 3 * (1 + 1)},
        {"grey 2 bits", kPngGrey, 2, false, 5, 3, 3 * (1 + 2)},
        {"grey 4 bits", kPngGrey, 4, false, 5, 3, 3 * (1 + 3)},
        {"grey 8 bits", kPngGrey, 8, false, 5, 3, 3 * (1 + 5)},
        {"grey 16 bits", kPngGrey, 16, false, 5, 3, 3 * (1 + 10)},
        {"RGB 8 bits", kPngRgb, 8, false, 5, 3, 3 * (1 + 15)},
        {"RGB 16 bits", kPngRgb, 16, false, 5, 3, 3 * (1 + 30)},
        {"palette 1 bit", kPngPalette, 1, false, 5, 3, 3 * (1 + 1)},
        {"palette 2 bits", kPngPalette, 2, false, 5, 3, 3 * (1 + 2)},
        {"palette 4 bits", kPngPalette, 4, false, 5, 3, 3 * (1 + 3)},
        {"palette 8 bits", kPngPalette, 8, false, 5, 3, 3 * (1 + 5)},
        {"grey and alpha 8 bits", kPngGreyAlpha, 8, false, 5, 3, 3 * (1 + 10)},
        {"grey and alpha 16 bits", kPngGreyAlpha, 16, false, 5, 3, 3 * (1 + 20)},
        {"RGBA 8 bits", kPngRgba, 8, false, 5, 3, 3 * (1 + 20)},
        {"RGBA 16 bits", kPngRgba, 16, false, 5, 3, 3 * (1 + 40)},
        // Passes 1 to 7 of 5 x 3 pixels: 1 x 1, 1 x 1, none, 1 x 1, 3 x 1, 2 x 2, 5 x 1.
        {"interlaced RGB", kPngRgb, 8, true, 5, 3, 4 + 4 + 0 + 4 + 10 + 2 * 7 + 16},
        {"interlaced grey 1 bit", kPngGrey, 1, true, 5, 3, 2 + 2 + 0 + 2 + 2 + 2 * 2 + 2},
        // Of 9 x 9: 2 x 2, 1 x 2, 3 x 1, 2 x 3, 5 x 2, 4 x 5, 9 x 4.
        {"interlaced palette 4 bits", kPngPalette, 4, true, 9, 9,
         2 * 2 + 2 * 2 + 3 + 3 * 2 + 2 * 4 + 5 * 3 + 4 * 6},
        {"interlaced RGBA 16 bits, one pixel", kPngRgba, 16, true, 1, 1, 1 + 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        auto png = [&c](size_t rows)
        { return PngFile(c.Width, c.Height, c.Colour, std::string(rows, '\0'), c.Depth, c.Interlaced); };
        // stb_image itself takes those rows and no fewer: the count above is its own.
        int width = 0, height = 0, channels = 0;
        const std::string exact = png(c.Rows), short_ = png(c.Rows - 1);
        stbi_uc* direct = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(exact.data()),
                                                int(exact.size()), &width, &height, &channels, 0);
        EXPECT_NE(direct, nullptr);
        stbi_image_free(direct);
        EXPECT_EQ(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(short_.data()), int(short_.size()),
                                        &width, &height, &channels, 0),
                  nullptr);

        const GDecodedImage image = GDecodeImage("png", exact.data(), exact.size());
        EXPECT_EQ(image.Error, "");
        EXPECT_NE(image.Pixels, nullptr);
        EXPECT_EQ(image.Width, c.Width);
        const std::string longer = png(c.Rows + 1);
        EXPECT_EQ(GDecodeImage("png", longer.data(), longer.size()).Error, TooLong(c.Width, c.Height));
    }
}

TEST(GImageDecoder, ProgressiveJpegAndGifWithinTheirBoundsDecode)
{
    const std::string progressive = ProgressiveJpeg(64, 64); // the standard ten scans
    const std::string allowed = WithEmptyScans(progressive, kMaxJpegScans - 10);
    const std::string oneMore = WithEmptyScans(progressive, kMaxJpegScans - 9);
    // 2 x 2 pixels of colour 7: the second and third come from a chain of two.
    const std::vector<int> fourPixels = {256, 7, 258, 7, 257};
    const std::vector<int> fivePixels = {256, 7, 258, 7, 7, 257};
    struct Case
    {
        const char* What;
        const char* Extension;
        std::string File;
        std::string Error; // empty: decodes
    } cases[] = {
        {"progressive JPEG", "jpg", progressive, ""},
        {"progressive JPEG, through stb_image", "jpeg", progressive, ""},
        // stb_image decodes a scan of no data (zero bits) without complaint; TurboJPEG stops at
        // the first scan that refines a bit already whole, but the count refuses it first.
        {"as many scans as allowed", "jpeg", allowed, ""},
        {"one scan more", "jpeg", oneMore, kTooManyScans},
        {"one scan more, TurboJPEG", "jpg", oneMore, kTooManyScans},
        {"GIF of its frame's pixels", "gif", GifFile(2, 2, fourPixels), ""},
        {"GIF of one pixel more", "gif", GifFile(2, 2, fivePixels), TooLong(2, 2)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        const GDecodedImage image = GDecodeImage(c.Extension, c.File.data(), c.File.size());
        EXPECT_EQ(image.Error, c.Error);
        EXPECT_EQ(image.Pixels != nullptr, c.Error.empty());
    }
}
