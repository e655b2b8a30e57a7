// Writers of the picture files the game loads: DDS (uncompressed or S3TC, with mip levels), PNG,
// JPEG and BMP, from straight-alpha RGBA pixels.
#include "ImageWriter.h"

#include <stb_dxt.h>
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>

namespace qvimg
{
namespace
{
// Shifting by 0, 8, 16 and 24 bits writes the lowest byte first whatever the machine's own byte
// order: 124 becomes 7C 00 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Alpha is the fourth byte of a pixel, so the scan starts at 3 and steps by 4, stopping at the
// first value below 255.
bool HasAlpha(const Pixels& image)
{
    for (size_t i = 3; i < image.Rgba.size(); i += 4)
        if (image.Rgba[i] != 255) return true;
    return false;
}

// Must agree with what AppendLevel writes, as the header takes its size from here. Block formats
// round both sides up to whole blocks: 5 x 5 in DXT1 is 2 x 2 blocks of 8 bytes, 32 in all, and 1
// x 1 still takes 8.
size_t LevelBytes(DdsFormat format, int width, int height)
{
    switch (format)
    {
    case DdsFormat::BGRA:
        return size_t(width) * height * 4;
    case DdsFormat::BGR:
        return size_t(width) * height * 3;
    case DdsFormat::DXT1:
        return size_t((width + 3) / 4) * ((height + 3) / 4) * 8;
    case DdsFormat::DXT5:
        return size_t((width + 3) / 4) * ((height + 3) / 4) * 16;
    }
    return 0;
}

// Adds one mip level to the end of out, so levels have to be appended from the largest to the
// smallest.
void AppendLevel(std::vector<uint8_t>& out, const Pixels& image, DdsFormat format)
{
    if (format == DdsFormat::BGRA || format == DdsFormat::BGR)
    {
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x)
            {
                const uint8_t* p = image.At(x, y);
                // Pixels are held as red, green, blue and leave as blue, green, red, which is the
                // order the colour masks in the header describe.
                out.push_back(p[2]);
                out.push_back(p[1]);
                out.push_back(p[0]);
                if (format == DdsFormat::BGRA) out.push_back(p[3]);
            }
        return;
    }
    // 4 x 4 blocks; a level smaller than a block repeats its edge texels.
    const bool alpha = format == DdsFormat::DXT5;
    for (int by = 0; by < image.Height; by += 4)
        for (int bx = 0; bx < image.Width; bx += 4)
        {
            uint8_t block[64];
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                {
                    const uint8_t* p =
                        image.At(std::min(bx + x, image.Width - 1), std::min(by + y, image.Height - 1));
                    std::copy(p, p + 4, block + (y * 4 + x) * 4);
                    // DXT1 is written here as an opaque format, so alpha is set to full before the
                    // encoder sees the block.
                    if (!alpha) block[(y * 4 + x) * 4 + 3] = 255;
                }
            uint8_t encoded[16];
            stb_compress_dxt_block(encoded, block, alpha ? 1 : 0, STB_DXT_HIGHQUAL);
            // A DXT5 block is 16 bytes, 8 for alpha and 8 for colour; DXT1 has the 8 of colour
            // alone.
            out.insert(out.end(), encoded, encoded + (alpha ? 16 : 8));
        }
}
} // namespace

// Gives fully transparent texels the colour of nearby visible ones and leaves their alpha at 0.
// Without this, filtering or block compression would mix their hidden colour into the edges of a
// shape.
void BleedColours(Pixels& image)
{
    const int w = image.Width, h = image.Height;
    std::vector<int> queue;
    std::vector<uint8_t> known(size_t(w) * h, 0);
    for (int i = 0; i < w * h; ++i)
        if (image.Rgba[size_t(i) * 4 + 3] > 0)
        {
            known[i] = 1;
            queue.push_back(i);
        }
    // With no covered texel there is no colour to spread, and with all covered there is nothing to
    // fill.
    if (queue.empty() || int(queue.size()) == w * h) return;
    // Breadth first from every covered texel: each empty texel takes the colour of the
    // neighbour that reached it first, so colours spread outwards in rings.
    for (size_t head = 0; head < queue.size(); ++head)
    {
        const int i = queue[head];
        const int x = i % w, y = i / w;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const int n = ny * w + nx;
                if (known[n]) continue;
                // Marking a texel when it is queued, not when it is taken out, keeps it from being
                // queued twice.
                known[n] = 1;
                // Three bytes are copied, so alpha stays as it was.
                std::copy(&image.Rgba[size_t(i) * 4], &image.Rgba[size_t(i) * 4 + 3],
                          &image.Rgba[size_t(n) * 4]);
                queue.push_back(n);
            }
    }
}

// Averages blocks of 2 x 2 pixels, weighting colour by alpha. One opaque red pixel with three
// clear ones gives full red at alpha 64; a plain average would darken the red as well.
Pixels HalfSize(const Pixels& image)
{
    // A side of 1 stays 1 and is sampled once. An odd side drops its last row or column: 5 becomes
    // 2, made from the first four.
    const int w = std::max(1, image.Width / 2), h = std::max(1, image.Height / 2);
    const int sx = image.Width > 1 ? 2 : 1, sy = image.Height > 1 ? 2 : 1;
    Pixels half(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            double sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < sy; ++j)
                for (int i = 0; i < sx; ++i)
                {
                    const uint8_t* p = image.At(x * sx + i, y * sy + j);
                    const double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c] * a;
                    sum[3] += a;
                }
            uint8_t* q = half.At(x, y);
            const double n = sx * sy;
            const double alpha = sum[3] / n;
            // Colour is divided by the alpha sum, not by the pixel count. A block with no alpha
            // becomes black for now and takes a neighbour's colour in BleedColours below.
            for (int c = 0; c < 3; ++c)
                q[c] = sum[3] > 0 ? uint8_t(std::clamp(sum[c] / sum[3] + 0.5, 0.0, 255.0)) : 0;
            q[3] = uint8_t(std::clamp(alpha * 255.0 + 0.5, 0.0, 255.0));
        }
    BleedColours(half);
    return half;
}

// Builds the file in memory: the four magic bytes, a header of 124 bytes, then the levels from
// large to small. The header has fixed positions, so each word must be written in this order,
// zeros included.
std::vector<uint8_t> EncodeDds(const Pixels& image, DdsFormat format, bool mips)
{
    constexpr uint32_t kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000,
                       kMipMapCount = 0x20000, kLinearSize = 0x80000;
    constexpr uint32_t kAlphaPixels = 0x1, kFourCC = 0x4, kRgb = 0x40;
    constexpr uint32_t kComplex = 0x8, kTexture = 0x1000, kMipMap = 0x400000;
    int levels = 1;
    // Levels are counted on the longer side down to 1: 256 x 64 gives 9. HalfSize rounds down in
    // the same way, so the last level is 1 x 1.
    if (mips)
        for (int side = std::max(image.Width, image.Height); side > 1; side >>= 1)
            ++levels;
    const bool compressed = format == DdsFormat::DXT1 || format == DdsFormat::DXT5;

    std::vector<uint8_t> out = {'D', 'D', 'S', ' '};
    Put32(out, 124);
    Put32(out, kCaps | kHeight | kWidth | kPixelFormat | (compressed ? kLinearSize : kPitch) |
                   (levels > 1 ? kMipMapCount : 0));
    Put32(out, image.Height);
    Put32(out, image.Width);
    // Compressed files give the bytes of the whole top level here, others the bytes of one row,
    // matching the flag set above.
    Put32(out, compressed ? uint32_t(LevelBytes(format, image.Width, image.Height))
                          : uint32_t(image.Width * (format == DdsFormat::BGR ? 3 : 4)));
    Put32(out, 0); // depth
    Put32(out, levels > 1 ? levels : 0);
    for (int i = 0; i < 11; ++i)
        Put32(out, 0);
    Put32(out, 32);
    if (compressed)
    {
        Put32(out, kFourCC);
        out.insert(out.end(), {'D', 'X', 'T', uint8_t(format == DdsFormat::DXT1 ? '1' : '5')});
        // Bit count and the four masks mean nothing beside a four-character code, but their 20
        // bytes still fill up the 32 of the pixel format.
        for (int i = 0; i < 5; ++i)
            Put32(out, 0);
    }
    else
    {
        const bool alpha = format == DdsFormat::BGRA;
        Put32(out, kRgb | (alpha ? kAlphaPixels : 0));
        Put32(out, 0); // no four-character code
        Put32(out, alpha ? 32 : 24);
        Put32(out, 0x00FF0000);
        Put32(out, 0x0000FF00);
        Put32(out, 0x000000FF);
        Put32(out, alpha ? 0xFF000000 : 0);
    }
    Put32(out, kTexture | (levels > 1 ? kComplex | kMipMap : 0));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);

    Pixels level = image;
    // Works on a copy, so the caller's pixels stay unchanged. Opaque images skip the pass.
    if (HasAlpha(level)) BleedColours(level);
    for (int i = 0; i < levels; ++i)
    {
        // Each level is made from the one before it, not from the full image.
        if (i > 0) level = HalfSize(level);
        AppendLevel(out, level, format);
    }
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so the write does nothing and the result
    // is false.
    return bool(out);
}

bool WriteDds(const std::string& path, const Pixels& image, DdsFormat format, bool mips)
{
    return WriteFile(path, EncodeDds(image, format, mips));
}

bool WritePng(const std::string& path, const Pixels& image)
{
    // PNG keeps straight alpha, so the colours under clear pixels are stored too; they are bled on
    // a copy.
    Pixels bled = image;
    BleedColours(bled);
    return stbi_write_png(path.c_str(), bled.Width, bled.Height, 4, bled.Rgba.data(), bled.Width * 4) != 0;
}

namespace
{
// Drops alpha without blending: a half-clear red pixel comes out as full red. JPEG and BMP both
// take their pixels from here.
std::vector<uint8_t> Rgb(const Pixels& image)
{
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(image.Width) * image.Height * 3);
    for (size_t i = 0; i < image.Rgba.size(); i += 4)
        rgb.insert(rgb.end(), {image.Rgba[i], image.Rgba[i + 1], image.Rgba[i + 2]});
    return rgb;
}
} // namespace

bool WriteJpeg(const std::string& path, const Pixels& image, int quality)
{
    const std::vector<uint8_t> rgb = Rgb(image);
    return stbi_write_jpg(path.c_str(), image.Width, image.Height, 3, rgb.data(), quality) != 0;
}

bool WriteBmp(const std::string& path, const Pixels& image)
{
    const std::vector<uint8_t> rgb = Rgb(image);
    return stbi_write_bmp(path.c_str(), image.Width, image.Height, 3, rgb.data()) != 0;
}
} // namespace qvimg
