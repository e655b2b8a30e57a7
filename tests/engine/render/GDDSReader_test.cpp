// The DDS reader: formats it recognises, the levels it walks, and the files it refuses.
#include "GDDSReader.h"

#include "ImageFiles.h"
#include "QVTestSupport.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using qvtest::DdsBuilder;
using Kind = qvtest::DdsKind;

struct Result
{
    int Ok = 0;
    const void* Pixels = nullptr;
    unsigned long Size = 0;
    unsigned int Format = 0, Width = 0, Height = 0, Levels = 0;
};

// Pixels points into the caller's buffer, so the vector must outlive any use of that pointer.
// Calls on a temporary may look only at the other fields.
Result Read(const std::vector<unsigned char>& file)
{
    Result r;
    r.Ok = MOJODDS_getTexture(file.data(), file.size(), &r.Pixels, &r.Size, &r.Format, &r.Width, &r.Height,
                              &r.Levels);
    return r;
}
} // namespace

TEST(GDDSReader, RecognisesEachLayout)
{
    // Size is the exact byte count of level 0. DXT5 at 8 x 4 is 2 x 1 blocks of 16 bytes, so 32.
    // BGR at 3 x 2 is 3 * 2 * 3 = 18, with no padding at the row ends.
    struct Case
    {
        Kind Format;
        uint32_t Width, Height;
        unsigned int GlFormat;
        unsigned long Size;
    } cases[] = {
        {Kind::DXT1, 4, 4, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8},
        {Kind::DXT3, 4, 4, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16},
        {Kind::DXT5, 8, 4, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 32},
        // A partial block at the edge still takes a whole block: 5 x 3 is 2 x 1 blocks.
        {Kind::DXT1, 5, 3, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 16},
        {Kind::BGR, 3, 2, GL_BGR, 18},
        {Kind::BGRA, 3, 2, GL_BGRA, 24},
    };
    for (const Case& c : cases)
    {
        DdsBuilder b;
        b.Format = c.Format;
        b.Width = c.Width;
        b.Height = c.Height;
        // The file holds exactly the bytes that level 0 needs, so a reader that asked for more
        // would refuse it.
        b.DataBytes = c.Size;
        const std::vector<unsigned char> file = b.Build();
        const Result r = Read(file);
        SCOPED_TRACE(c.GlFormat);
        ASSERT_EQ(r.Ok, 1);
        EXPECT_EQ(r.Format, c.GlFormat);
        EXPECT_EQ(r.Width, c.Width);
        EXPECT_EQ(r.Height, c.Height);
        EXPECT_EQ(r.Size, c.Size);
        EXPECT_EQ(r.Levels, 1u);
        EXPECT_EQ(r.Pixels, file.data() + 128); // level 0 right after the header, not copied
    }
}

TEST(GDDSReader, WalksMipLevelsBackToBack)
{
    // 8 x 4 BGRA: 128 + 32 + 8 + 4 bytes for 8x4, 4x2, 2x1, 1x1.
    DdsBuilder b;
    b.Width = 8;
    b.Height = 4;
    b.Mips(4);
    // The sum of the four levels, 128 + 32 + 8 + 4, with nothing to spare.
    b.DataBytes = 172;
    const std::vector<unsigned char> file = b.Build();
    const Result r = Read(file);
    ASSERT_EQ(r.Ok, 1);
    ASSERT_EQ(r.Levels, 4u);

    // Each side halves on its own and stops at 1, so the height stays 1 while the width goes from
    // 2 to 1.
    const unsigned int sides[4][2] = {{8, 4}, {4, 2}, {2, 1}, {1, 1}};
    const unsigned char* expected = static_cast<const unsigned char*>(r.Pixels);
    for (unsigned int level = 0; level < 4; ++level)
    {
        const void* pixels = nullptr;
        unsigned long size = 0;
        unsigned int w = 0, h = 0;
        ASSERT_EQ(
            MOJODDS_getMipMapTexture(level, r.Format, r.Pixels, r.Width, r.Height, &pixels, &size, &w, &h),
            1);
        EXPECT_EQ(w, sides[level][0]);
        EXPECT_EQ(h, sides[level][1]);
        EXPECT_EQ(size, w * h * 4);
        EXPECT_EQ(pixels, expected) << "level " << level;
        // The next level must begin where this one ends. After the last one the pointer has to
        // meet the end of the file exactly.
        expected += size;
    }
    EXPECT_EQ(expected, file.data() + file.size());

    // Compressed levels below one block still take one whole block each.
    const void* pixels = nullptr;
    unsigned long size = 0;
    unsigned int w = 0, h = 0;
    ASSERT_EQ(MOJODDS_getMipMapTexture(3, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, file.data(), 16, 16, &pixels,
                                       &size, &w, &h),
              1);
    EXPECT_EQ(w, 2u);
    EXPECT_EQ(size, 16u);
    // Level 3 lies behind 4 x 4, 2 x 2 and 1 x 1 blocks of 16 bytes, so 256 + 64 + 16. Its own 2 x
    // 2 pixels still take 16 bytes.
    EXPECT_EQ(pixels, file.data() + 256 + 64 + 16);
}

TEST(GDDSReader, MipCountCountsOnlyWithItsFlag)
{
    DdsBuilder b;
    // Sets the count field directly. Mips(), used by the other tests, also sets the flag that
    // makes the count valid.
    b.MipCount = 3; // flag not set: level 0 alone
    EXPECT_EQ(Read(b.Build()).Levels, 1u);
}

TEST(GDDSReader, RefusesBrokenOrForeignFiles)
{
    struct Case
    {
        const char* What;
        DdsBuilder File;
    };
    std::vector<Case> cases;
    // Every case starts from a fresh builder, whose defaults give a readable file, so the change
    // made here is what causes the refusal.
    auto add = [&cases](const char* what, auto change)
    {
        DdsBuilder b;
        change(b);
        cases.push_back({what, b});
    };
    // Differs from the real magic, 0x20534444, in the lowest byte only.
    add("bad magic", [](DdsBuilder& b) { b.Magic = 0x20534445; });
    add("wrong header size", [](DdsBuilder& b) { b.HeaderSize = 120; });
    add("wrong pixel-format size", [](DdsBuilder& b) { b.PixelFormatSize = 24; });
    add("zero width", [](DdsBuilder& b) { b.Width = 0; });
    add("level 0 cut short", [](DdsBuilder& b) { b.DataBytes = 63; });
    // The file is refused as a whole, not cut down to the levels it does hold.
    add("announced mips missing", [](DdsBuilder& b) { b.Mips(3); });
    add("more mips than halvings",
        [](DdsBuilder& b)
        {
            b.Mips(4);
            // Ample data, so that the level count itself and not a short file is the reason for
            // the refusal.
            b.DataBytes = 1000;
        });
    add("cube map", [](DdsBuilder& b) { b.Caps2 = 0x200 | 0xfc00; });
    add("volume", [](DdsBuilder& b) { b.Caps2 = 0x200000; });
    add("RGBA byte order", [](DdsBuilder& b) { b.Format = Kind::RGBA; });
    add("huge sides",
        [](DdsBuilder& b)
        {
            // At 4 bytes a pixel the size is 2^31 * 2^31 * 4 = 2^64, which wraps to 0 in 64 bits.
            // A plain size check would then find enough data in any file.
            b.Width = 0x80000000u;
            b.Height = 0x80000000u;
        });
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.File.Build()).Ok, 0) << c.What;

    std::vector<unsigned char> empty;
    EXPECT_EQ(Read(empty).Ok, 0);
    // Correct magic and header size, but only 8 bytes in all: the length has to be checked before
    // the remaining header fields are read.
    const std::vector<unsigned char> tooShort = {'D', 'D', 'S', ' ', 124, 0, 0, 0};
    EXPECT_EQ(Read(tooShort).Ok, 0);
}

TEST(GDDSReader, ReadsTheCommittedFixture)
{
    const std::string bytes = qvtest::ReadFile(qvtest::FixturePath("device/bitmaps/mips.dds"));
    const std::vector<unsigned char> file(bytes.begin(), bytes.end());
    const Result r = Read(file);
    ASSERT_EQ(r.Ok, 1);
    EXPECT_EQ(r.Format, unsigned(GL_BGRA));
    EXPECT_EQ(r.Levels, 3u);
    // Level 2 (1 x 1) is blue: stored blue, green, red, alpha.
    const void* pixels = nullptr;
    unsigned long size = 0;
    unsigned int w = 0, h = 0;
    ASSERT_EQ(MOJODDS_getMipMapTexture(2, r.Format, r.Pixels, r.Width, r.Height, &pixels, &size, &w, &h), 1);
    const auto* p = static_cast<const unsigned char*>(pixels);
    // Blue comes first and red third. Were the two swapped, these values would be exchanged.
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[2], 0);
}
