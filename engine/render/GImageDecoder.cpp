// Pictures decoded from whole files in memory for the texture loader, refused from their header
// when they are larger than any picture the game needs.
#include "GImageDecoder.h"

#include <SDL.h>
#include <stb_image.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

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

// Width and height from a PNG's first chunk. stb_image reads them too, but refuses a picture
// above a gigabyte with no word of its size; read here, the report can say how large it is.
bool ReadPngSize(const unsigned char* bytes, size_t length, uint64_t& width, uint64_t& height)
{
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    constexpr size_t kSides = 16; // signature, IHDR's length and type, then width and height
    if (length < kSides + 8 || memcmp(bytes, kSignature, sizeof(kSignature)) != 0 ||
        memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    auto bigEndian = [](const unsigned char* p)
    { return uint64_t(p[0]) << 24 | uint64_t(p[1]) << 16 | uint64_t(p[2]) << 8 | uint64_t(p[3]); };
    width = bigEndian(bytes + kSides);
    height = bigEndian(bytes + kSides + 4);
    return true;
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
    if (!refusal.empty()) return Failed(refusal);

    GDecodedImage image;
    auto* pixels = static_cast<unsigned char*>(malloc(size_t(width) * 3 * size_t(height)));
    if (!pixels) return Failed("Out of memory");
    image.Owner.reset(pixels, free);
    if (tjDecompress2(decoder.get(), data, length, pixels, width, width * 3, height, TJPF_RGB, 0) == -1)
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
    uint64_t declaredWidth = 0, declaredHeight = 0;
    if (ReadPngSize(data, length, declaredWidth, declaredHeight))
    {
        std::string refusal = ImageSizeRefusal(declaredWidth, declaredHeight);
        if (!refusal.empty()) return Failed(refusal);
    }
    if (!stbi_info_from_memory(data, bytes, &width, &height, &channels)) return Failed(stbi_failure_reason());
    std::string refusal = ImageSizeRefusal(uint64_t(width), uint64_t(height));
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
