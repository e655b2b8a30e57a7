// A reader of DirectDraw Surface (".dds") images: finds each mip level's pixels and its OpenGL format.
#include "GDDSReader.h"

#include <GL/glew.h>

#include <cstdint>
#include <cstring>

namespace
{
// Layout of the file: the magic "DDS ", then a 124-byte header, then level 0 and the
// smaller levels one after the other.
constexpr uint32_t kMagic = 0x20534444; // "DDS " read little-endian
constexpr unsigned long kHeaderSize = 124;
constexpr unsigned long kDataOffset = 4 + kHeaderSize;
constexpr uint32_t kPixelFormatSize = 32;

// Header flags, pixel-format flags and caps that matter here.
constexpr uint32_t kFlagMipMapCount = 0x20000;
constexpr uint32_t kPixelAlpha = 0x1;
constexpr uint32_t kPixelFourCC = 0x4;
constexpr uint32_t kPixelRGB = 0x40;
constexpr uint32_t kCaps2CubeMap = 0x200;
constexpr uint32_t kCaps2Volume = 0x200000;

constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 |
           uint32_t(uint8_t(d)) << 24;
}

// Far beyond any texture OpenGL takes, and small enough that level sizes cannot overflow.
constexpr uint32_t kMaxSide = 1u << 16;
// A level count cannot exceed the halvings of a 32-bit side.
constexpr unsigned int kMaxLevels = 32;

uint32_t ReadU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool IsCompressed(unsigned int glFormat)
{
    return glFormat == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT || glFormat == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT ||
           glFormat == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
}

// Bytes of one level; 0 for a format this reader does not produce.
uint64_t LevelSize(unsigned int glFormat, uint64_t width, uint64_t height)
{
    if (IsCompressed(glFormat))
    {
        // 4 x 4 pixel blocks; a partial block at the edge still takes a whole one.
        const uint64_t blockBytes = glFormat == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ? 8 : 16;
        return ((width + 3) / 4) * ((height + 3) / 4) * blockBytes;
    }
    if (glFormat == GL_BGR) return width * height * 3;
    if (glFormat == GL_BGRA) return width * height * 4;
    return 0;
}

uint64_t LevelSide(uint64_t side, unsigned int level)
{
    const uint64_t s = level < 64 ? side >> level : 0;
    return s ? s : 1;
}

// The OpenGL format of the pixel-format block, or 0 when it is none this reader handles.
unsigned int PixelFormat(const unsigned char* pf)
{
    const uint32_t flags = ReadU32(pf + 4);
    if (flags & kPixelFourCC)
    {
        const uint32_t fourCC = ReadU32(pf + 8);
        if (fourCC == FourCC('D', 'X', 'T', '1')) return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
        if (fourCC == FourCC('D', 'X', 'T', '3')) return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
        if (fourCC == FourCC('D', 'X', 'T', '5')) return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        return 0;
    }
    if (!(flags & kPixelRGB)) return 0;
    const uint32_t bits = ReadU32(pf + 12);
    const uint32_t red = ReadU32(pf + 16);
    const uint32_t green = ReadU32(pf + 20);
    const uint32_t blue = ReadU32(pf + 24);
    const uint32_t alpha = ReadU32(pf + 28);
    // Bytes in memory blue, green, red (and alpha): exactly what OpenGL calls BGR / BGRA.
    if (red != 0xff0000 || green != 0xff00 || blue != 0xff) return 0;
    if (bits == 24 && !(flags & kPixelAlpha)) return GL_BGR;
    if (bits == 32 && (flags & kPixelAlpha) && alpha == 0xff000000u) return GL_BGRA;
    return 0;
}
} // namespace

int MOJODDS_getTexture(const void* data, unsigned long length, const void** pixels, unsigned long* size,
                       unsigned int* glFormat, unsigned int* width, unsigned int* height,
                       unsigned int* mipCount)
{
    if (!data || length < kDataOffset) return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (ReadU32(bytes) != kMagic) return 0;
    const unsigned char* header = bytes + 4;
    if (ReadU32(header) != kHeaderSize || ReadU32(header + 72) != kPixelFormatSize) return 0;
    const uint32_t flags = ReadU32(header + 4);
    const uint32_t h = ReadU32(header + 8);
    const uint32_t w = ReadU32(header + 12);
    const uint32_t caps2 = ReadU32(header + 108);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || (caps2 & (kCaps2CubeMap | kCaps2Volume)))
        return 0;
    const unsigned int format = PixelFormat(header + 72);
    if (format == 0) return 0;

    // A count of 0 or a missing flag means level 0 alone; more levels than halvings to 1 x 1
    // cannot exist and mark a broken header.
    unsigned int levels = 1;
    if ((flags & kFlagMipMapCount) && ReadU32(header + 24) > 1)
    {
        levels = ReadU32(header + 24);
        unsigned int possible = 1;
        for (uint32_t side = w > h ? w : h; side > 1; side >>= 1)
            ++possible;
        if (levels > possible || levels > kMaxLevels) return 0;
    }

    // Every announced level must lie inside the buffer.
    uint64_t total = 0;
    for (unsigned int level = 0; level < levels; ++level)
        total += LevelSize(format, LevelSide(w, level), LevelSide(h, level));
    if (total > uint64_t(length - kDataOffset)) return 0;

    *pixels = bytes + kDataOffset;
    *size = static_cast<unsigned long>(LevelSize(format, w, h));
    *glFormat = format;
    *width = w;
    *height = h;
    *mipCount = levels;
    return 1;
}

int MOJODDS_getMipMapTexture(unsigned int level, unsigned int glFormat, const void* baseData,
                             unsigned int baseWidth, unsigned int baseHeight, const void** pixels,
                             unsigned long* size, unsigned int* width, unsigned int* height)
{
    if (!baseData || LevelSize(glFormat, 1, 1) == 0 || level >= kMaxLevels) return 0;
    uint64_t offset = 0;
    for (unsigned int i = 0; i < level; ++i)
        offset += LevelSize(glFormat, LevelSide(baseWidth, i), LevelSide(baseHeight, i));
    const uint64_t w = LevelSide(baseWidth, level);
    const uint64_t h = LevelSide(baseHeight, level);
    *pixels = static_cast<const unsigned char*>(baseData) + offset;
    *size = static_cast<unsigned long>(LevelSize(glFormat, w, h));
    *width = static_cast<unsigned int>(w);
    *height = static_cast<unsigned int>(h);
    return 1;
}
