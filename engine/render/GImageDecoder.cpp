// Pictures decoded from whole files in memory for the texture loader, refused before decoding
// when they are larger than any picture the game needs or their data would cost far more.
#include "GImageDecoder.h"

#include <SDL.h>
#include <stb_image.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <strings.h>
#include <utility>
#include <vector>

namespace
{
uint32_t ReadU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Width and height from a BMP's info header, before SDL allocates its surface from them;
// false when the header is too short to hold them (SDL then reports the file itself).
bool ReadBmpSize(const unsigned char* bytes, size_t length, uint64_t& width, uint64_t& height)
{
    constexpr size_t kInfoHeader = 14; // after "BM", file size, two reserved words, pixel offset
    if (length < kInfoHeader + 8 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const unsigned char* info = bytes + kInfoHeader;
    if (ReadU32(info) == 12) // the oldest header: 16-bit sides
    {
        width = uint64_t(info[4]) | uint64_t(info[5]) << 8;
        height = uint64_t(info[6]) | uint64_t(info[7]) << 8;
        return true;
    }
    if (length < kInfoHeader + 12) return false;
    // Signed 32-bit sides; a negative height marks rows stored top first.
    const auto w = int32_t(ReadU32(info + 4));
    const auto h = int32_t(ReadU32(info + 8));
    width = uint64_t(w < 0 ? -int64_t(w) : w);
    height = uint64_t(h < 0 ? -int64_t(h) : h);
    return true;
}

uint32_t ReadBigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// What stb_image reads of a PNG before it inflates anything.
struct PngLayout
{
    uint64_t Width = 0, Height = 0;
    int Depth = 0, Colour = 0, Interlace = 0;
    bool BRawDeflate = false; // a "CgBI" chunk: deflate without zlib's header and checksum
    std::vector<std::pair<const unsigned char*, size_t>> Data; // the IDAT chunks' bytes, in order
};

// The PNG's chunks as stb_image takes them: the first header chunk wherever it lies (stb reads
// the sides from it, and tells no size when it refuses them), the image data up to IEND. False
// when the file is no PNG or has no header.
bool ReadPng(const unsigned char* bytes, size_t length, PngLayout& png)
{
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (length < sizeof(kSignature) || memcmp(bytes, kSignature, sizeof(kSignature)) != 0) return false;
    bool header = false;
    for (size_t at = sizeof(kSignature); length - at >= 8;)
    {
        const size_t declared = ReadBigEndian32(bytes + at);
        const unsigned char* type = bytes + at + 4;
        const unsigned char* data = bytes + at + 8;
        const size_t held = std::min(declared, length - at - 8); // a cut file holds less
        if (memcmp(type, "IHDR", 4) == 0 && !header && held >= 13)
        {
            header = true;
            png.Width = ReadBigEndian32(data);
            png.Height = ReadBigEndian32(data + 4);
            png.Depth = data[8];
            png.Colour = data[9];
            png.Interlace = data[12];
        }
        else if (memcmp(type, "CgBI", 4) == 0)
            png.BRawDeflate = true;
        else if (memcmp(type, "IDAT", 4) == 0)
            png.Data.emplace_back(data, held);
        else if (memcmp(type, "IEND", 4) == 0)
            break;
        if (held < declared) break;
        at += 8 + held + std::min<size_t>(4, length - at - 8 - held); // and the chunk's CRC
    }
    return header;
}

// The bytes a PNG's image data inflate to: each row its filter byte and its pixels, pass by pass
// for an interlaced picture. 0 for a header that stb_image refuses before inflating.
uint64_t PngInflatedSize(const PngLayout& png)
{
    static const int kChannels[] = {1, 0, 3, 1, 2, 0, 4}; // by colour type (3: palette indices)
    const bool depth =
        png.Depth == 1 || png.Depth == 2 || png.Depth == 4 || png.Depth == 8 || png.Depth == 16;
    if (!depth || png.Colour > 6 || kChannels[png.Colour] == 0 || png.Interlace > 1) return 0;
    const uint64_t bitsPerPixel = uint64_t(kChannels[png.Colour]) * uint64_t(png.Depth);
    auto rows = [bitsPerPixel](uint64_t width, uint64_t height)
    { return width == 0 ? 0 : height * (1 + (width * bitsPerPixel + 7) / 8); };
    if (png.Interlace == 0) return rows(png.Width, png.Height);
    // Adam7: pass by pass, every StepX-th pixel from X of every StepY-th row from Y.
    struct Pass
    {
        uint64_t X, Y, StepX, StepY;
    };
    static const Pass kPasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    for (const Pass& p : kPasses)
        total += rows((png.Width + p.StepX - 1 - p.X) / p.StepX, (png.Height + p.StepY - 1 - p.Y) / p.StepY);
    return total;
}

std::string DataTooLong(uint64_t width, uint64_t height)
{
    return "Image data too long for " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// stb_image grows its inflate buffer to whatever the stream holds, 2 GB from a 2 MB file, before
// it compares the rows with the header. Its own inflater is run here first into a buffer of the
// rows' exact size, which it cannot grow: it stops at the first byte beyond, having done the work
// of the picture's real size (and no more pages are touched than the stream fills).
std::string PngDataRefusal(const PngLayout& png)
{
    const uint64_t needed = PngInflatedSize(png);
    if (needed == 0) return ""; // stb_image refuses the header
    // Within the size bounds, at most 2048 rows of 4096 pixels of 8 bytes and their filter bytes.
    if (needed > uint64_t(INT32_MAX)) return ImageSizeRefusal(png.Width, png.Height);
    std::string stream;
    for (const auto& [data, size] : png.Data)
        stream.append(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<char[]> rows(new (std::nothrow) char[needed]);
    if (!rows) return "Out of memory";
    const int inflated =
        png.BRawDeflate
            ? stbi_zlib_decode_noheader_buffer(rows.get(), int(needed), stream.data(), int(stream.size()))
            : stbi_zlib_decode_buffer(rows.get(), int(needed), stream.data(), int(stream.size()));
    if (inflated >= 0) return ""; // the rows, or fewer, which stb_image reports itself
    // The decoder's word for a full buffer; any other failure is the stream's, told as stb tells it.
    if (strcmp(stbi_failure_reason(), "output buffer limit") == 0) return DataTooLong(png.Width, png.Height);
    return stbi_failure_reason();
}

// Whether the bytes open as a JPEG does: FF, any fill bytes FF, then the start of the image.
bool IsJpeg(const unsigned char* bytes, size_t length)
{
    size_t at = 0;
    while (at < length && bytes[at] == 0xff)
        ++at;
    return at > 0 && at < length && bytes[at] == 0xd8;
}

// A decoder starts a scan wherever it meets the bytes FF DA, and decodes each one over the whole
// picture, even when the scan holds no data. Counted over the whole file those pairs are never
// fewer than the scans, however the file is laid out (metadata may add a few); one look a byte.
std::string JpegScanRefusal(const unsigned char* bytes, size_t length)
{
    int scans = 0;
    for (size_t at = 0; at + 1 < length; ++at)
        if (bytes[at] == 0xff && bytes[at + 1] == 0xda && ++scans > kMaxJpegScans)
            return "JPEG with more than " + std::to_string(kMaxJpegScans) + " scans";
    return "";
}

// Bytes read as stb_image reads them: a 0 past the end.
struct ByteReader
{
    const unsigned char* At;
    const unsigned char* End;
    int Get() { return At < End ? *At++ : 0; }
    int Get16()
    {
        const int low = Get();
        return low | Get() << 8;
    }
    void Skip(size_t bytes) { At += std::min(bytes, size_t(End - At)); }
};

// stb_image decodes a GIF's first frame and unrolls each code into its chain of earlier codes,
// one step a pixel, also once the frame is full: a 1 x 1 picture of a megabyte of codes, each
// naming the longest chain, takes seconds. The first frame's codes are read here as stb reads
// them, adding up their chains' lengths instead, and refused beyond the frame's pixels.
std::string GifDataRefusal(const unsigned char* bytes, size_t length)
{
    ByteReader in{bytes, bytes + length};
    if (length < 13 || memcmp(bytes, "GIF8", 4) != 0) return "";
    in.Skip(10); // signature, version, the screen's sides
    const int flags = in.Get();
    in.Skip(2); // background colour, aspect
    if (flags & 0x80) in.Skip(3 * (size_t(2) << (flags & 7)));
    for (;;) // the blocks before the first frame; anything stb refuses ends the look
    {
        const int tag = in.Get();
        if (tag == 0x21) // an extension: stb skips a control block of another length than 4 alone
        {
            if (in.Get() == 0xf9)
            {
                const int size = in.Get();
                in.Skip(size_t(size));
                if (size != 4) continue;
            }
            while (const int size = in.Get())
                in.Skip(size_t(size));
            continue;
        }
        if (tag != 0x2c) return "";
        break;
    }
    in.Skip(4); // the frame's place
    const uint64_t width = uint64_t(in.Get16()), height = uint64_t(in.Get16());
    const int frameFlags = in.Get();
    if (frameFlags & 0x80) in.Skip(3 * (size_t(2) << (frameFlags & 7)));
    const int rootBits = in.Get();
    if (rootBits > 12) return "";

    // The table of codes as stb keeps it: the roots, clear and end, then one code a code read.
    constexpr int kMostCodes = 8192;
    std::vector<uint64_t> chain(kMostCodes, 1);
    const int clear = 1 << rootBits;
    int codeBits = rootBits + 1, next = clear + 2, previous = -1;
    bool cleared = false;
    uint64_t pixels = 0;
    uint32_t bits = 0;
    int held = 0, blockLeft = 0;
    for (;;)
    {
        if (held < codeBits)
        {
            if (blockLeft == 0 && (blockLeft = in.Get()) == 0) return "";
            --blockLeft;
            bits |= uint32_t(in.Get()) << held;
            held += 8;
            continue;
        }
        const int code = int(bits & ((1u << codeBits) - 1));
        bits >>= codeBits;
        held -= codeBits;
        if (code == clear)
        {
            codeBits = rootBits + 1;
            next = clear + 2;
            previous = -1;
            cleared = true;
            continue;
        }
        if (code == clear + 1 || code > next || !cleared) return "";
        if (previous >= 0)
        {
            if (next + 1 > kMostCodes) return "";
            chain[size_t(next++)] = chain[size_t(previous)] + 1;
        }
        else if (code == next)
            return "";
        pixels += chain[size_t(code)];
        if (pixels > width * height) return DataTooLong(width, height);
        if ((next & ((1 << codeBits) - 1)) == 0 && next <= 0x0fff) ++codeBits;
        previous = code;
    }
}

GDecodedImage Failed(std::string reason)
{
    GDecodedImage image;
    image.Error = std::move(reason);
    return image;
}

GDecodedImage DecodeJpeg(const unsigned char* data, unsigned long length)
{
    const std::shared_ptr<void> decoder(tjInitDecompress(), [](void* d) { tjDestroy(d); });
    if (!decoder) return Failed(tjGetErrorStr());
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(decoder.get(), data, length, &width, &height, &subsampling, &colourspace) == -1)
        return Failed(tjGetErrorStr());
    std::string refusal = ImageSizeRefusal(uint64_t(width), uint64_t(height));
    if (refusal.empty()) refusal = JpegScanRefusal(data, length);
    if (!refusal.empty()) return Failed(refusal);

    GDecodedImage image;
    auto* pixels = static_cast<unsigned char*>(malloc(size_t(width) * 3 * size_t(height)));
    if (!pixels) return Failed("Out of memory");
    image.Owner.reset(pixels, free);
    // A warning fails the picture as an error does (tjDecompress2 returns -1 for both): the
    // decoder stops at the first instead of decoding the rest of a broken file for nothing. The
    // library's own scan limit (500) stays on behind the tighter count above, which goes first
    // because 500 scans of a large picture still cost seconds.
    if (tjDecompress2(decoder.get(), data, length, pixels, width, width * 3, height, TJPF_RGB,
                      TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) == -1)
        return Failed(tjGetErrorStr());
    image.Width = unsigned(width);
    image.Height = unsigned(height);
    image.Format = GL_RGB;
    image.InternalFormat = GL_RGB;
    image.Alignment = 1; // rows of width x 3 bytes, unpadded
    image.Pixels = pixels;
    return image;
}

GDecodedImage DecodeBmp(const unsigned char* data, size_t length)
{
    uint64_t declaredWidth = 0, declaredHeight = 0;
    if (ReadBmpSize(data, length, declaredWidth, declaredHeight))
    {
        std::string refusal = ImageSizeRefusal(declaredWidth, declaredHeight);
        if (!refusal.empty()) return Failed(refusal);
    }
    SDL_Surface* read = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, int(length)), 1);
    SDL_Surface* rgb = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (read) SDL_FreeSurface(read);
    if (!rgb) return Failed(SDL_GetError());

    GDecodedImage image;
    SDL_LockSurface(rgb);
    image.Owner.reset(rgb,
                      [](void* s)
                      {
                          SDL_UnlockSurface(static_cast<SDL_Surface*>(s));
                          SDL_FreeSurface(static_cast<SDL_Surface*>(s));
                      });
    image.Width = unsigned(rgb->w);
    image.Height = unsigned(rgb->h);
    image.Format = GL_RGB;
    image.InternalFormat = GL_RGB;
    // SDL pads rows to four bytes; any other pitch is repacked so that OpenGL reads whole rows.
    const size_t rowBytes = size_t(rgb->w) * 3;
    if (size_t(rgb->pitch) == ((rowBytes + 3) & ~size_t(3)))
    {
        image.Alignment = 4;
        image.Pixels = static_cast<const unsigned char*>(rgb->pixels);
        return image;
    }
    auto* packed = static_cast<unsigned char*>(malloc(rowBytes * size_t(rgb->h)));
    if (!packed) return Failed("Out of memory");
    for (int y = 0; y < rgb->h; ++y)
        memcpy(packed + size_t(y) * rowBytes,
               static_cast<unsigned char*>(rgb->pixels) + size_t(y) * rgb->pitch, rowBytes);
    image.Owner.reset(packed, free); // the surface goes at once
    image.Alignment = 1;
    image.Pixels = packed;
    return image;
}

GDecodedImage DecodeStb(const unsigned char* data, size_t length)
{
    const int bytes = int(length);
    int width = 0, height = 0, channels = 0;
    PngLayout png;
    const bool isPng = ReadPng(data, length, png);
    if (isPng)
    {
        std::string refusal = ImageSizeRefusal(png.Width, png.Height);
        if (!refusal.empty()) return Failed(refusal);
    }
    if (!stbi_info_from_memory(data, bytes, &width, &height, &channels)) return Failed(stbi_failure_reason());
    std::string refusal = ImageSizeRefusal(uint64_t(width), uint64_t(height));
    if (refusal.empty())
        refusal = isPng                  ? PngDataRefusal(png)
                  : IsJpeg(data, length) ? JpegScanRefusal(data, length) // stb reads JPEG whatever the name
                                         : GifDataRefusal(data, length);
    if (!refusal.empty()) return Failed(refusal);

    stbi_uc* pixels = stbi_load_from_memory(data, bytes, &width, &height, &channels, 0);
    if (!pixels) return Failed(stbi_failure_reason());
    GDecodedImage image;
    image.Owner.reset(pixels, stbi_image_free);
    image.Width = unsigned(width);
    image.Height = unsigned(height);
    // Grey is widened by OpenGL to RGB, grey with alpha to RGBA: OpenGL is only ever asked to
    // store 3 or 4 channels, as for every other picture.
    static const GLenum kFormats[] = {GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};
    image.Format = kFormats[channels - 1];
    image.InternalFormat = channels == 1 || channels == 3 ? GL_RGB : GL_RGBA;
    image.Alignment = 1;
    image.Pixels = pixels;
    return image;
}
} // namespace

std::string ImageSizeRefusal(uint64_t width, uint64_t height, uint64_t maxSide)
{
    if (width <= maxSide && height <= maxSide && width * height <= kMaxImagePixels) return "";
    return "Image too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

GDecodedImage GDecodeImage(const std::string& extension, const void* data, size_t length)
{
    // Every decoder takes an int length; a file beyond that is no picture of ours.
    if (!data || length == 0 || length > size_t(INT32_MAX)) return Failed("Bad image file");
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (strcasecmp(extension.c_str(), "jpg") == 0) return DecodeJpeg(bytes, length);
    if (strcasecmp(extension.c_str(), "bmp") == 0) return DecodeBmp(bytes, length);
    return DecodeStb(bytes, length);
}
