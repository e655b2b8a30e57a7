// Writers of the picture files the game loads: DDS (uncompressed or S3TC, with mip levels), PNG,
// JPEG and BMP, from straight-alpha RGBA pixels.
#pragma once

/*
 * The game blends with straight alpha and one blend function for all four channels, so every
 * texel that is (nearly) transparent must carry the colour of the nearest covered texel:
 * otherwise filtering pulls the colour of empty texels (black) into every edge. The writers do
 * this themselves (BleedColours), and mip levels are averaged on premultiplied colour and
 * divided back, so a level never darkens a rim either.
 *
 * Pure functions of their input; any thread.
 */

#include <cstdint>
#include <string>
#include <vector>

namespace qvimg
{
// Straight-alpha pixels, rows top first, bytes red, green, blue, alpha.
struct Pixels
{
    Pixels() = default;
    Pixels(int width, int height) : Width(width), Height(height), Rgba(size_t(width) * height * 4, 0) {}
    uint8_t* At(int x, int y) { return &Rgba[(size_t(y) * Width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &Rgba[(size_t(y) * Width + x) * 4]; }

    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;
};

enum class DdsFormat
{
    BGRA, // 32-bit rows
    BGR,  // 24-bit rows, alpha dropped
    DXT1, // S3TC blocks, opaque
    DXT5, // S3TC blocks with interpolated alpha
};

// Gives every texel whose alpha is 0 the colour of its nearest texel with alpha (by rings
// of neighbours); alpha stays as it is. A picture with no alpha at all is left alone.
void BleedColours(Pixels& image);

// The next mip level: 2 x 2 texels averaged on premultiplied colour and divided back (a side
// of 1 stays 1), then bled.
Pixels HalfSize(const Pixels& image);

// A whole DDS file. With mips, every level down to 1 x 1 is written and announced in the
// header (mip-count flag and count); without, the header announces level 0 alone.
std::vector<uint8_t> EncodeDds(const Pixels& image, DdsFormat format, bool mips);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteDds(const std::string& path, const Pixels& image, DdsFormat format, bool mips);
bool WritePng(const std::string& path, const Pixels& image);
// Opaque: alpha is dropped (composite over a ground first).
bool WriteJpeg(const std::string& path, const Pixels& image, int quality);
bool WriteBmp(const std::string& path, const Pixels& image);
} // namespace qvimg
