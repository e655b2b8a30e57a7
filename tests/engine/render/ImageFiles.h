// Picture files the image tests make in memory: PNG, JPEG, BMP and DDS, of any declared size,
// so a case can show a header that lies about its picture with a file of a few hundred bytes.
#pragma once

#include <turbojpeg.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvtest
{
inline void PutBigEndian32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(char(v >> shift));
}

inline void PutLittleEndian(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char(v >> (8 * i)));
}

// One PNG chunk: length, type, data and the CRC of type and data.
inline std::string PngChunk(const char* type, const std::string& data)
{
    std::string chunk;
    PutBigEndian32(chunk, uint32_t(data.size()));
    const std::string body = type + data;
    chunk += body;
    PutBigEndian32(chunk, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    return chunk;
}

// PNG colour types (8 bits a channel unless a file says otherwise).
enum PngColour : uint8_t
{
    kPngGrey = 0,
    kPngRgb = 2,
    kPngPalette = 3, // one palette entry, black
    kPngGreyAlpha = 4,
    kPngRgba = 6
};

inline std::string PngFromCompressed(uint32_t width, uint32_t height, PngColour colour,
                                     const std::string& idat, int depth = 8, bool interlaced = false)
{
    std::string ihdr;
    PutBigEndian32(ihdr, width);
    PutBigEndian32(ihdr, height);
    ihdr += std::string{char(depth), char(colour), 0, 0, char(interlaced)}; // deflate, filter 0
    const std::string palette = colour == kPngPalette ? PngChunk("PLTE", std::string(3, '\0')) : "";
    return "\x89PNG\r\n\x1a\n" + PngChunk("IHDR", ihdr) + palette + PngChunk("IDAT", idat) +
           PngChunk("IEND", "");
}

// A zlib stream of `mebibytes` MiB of zeros, made in milliseconds however long: each mebibyte is
// deflated on its own (a full flush), so every one after the first gives the same bytes, which
// are repeated instead of compressed again. About 1 kB a mebibyte.
inline std::string ZlibZeros(uint32_t mebibytes)
{
    constexpr uInt kChunk = 1 << 20;
    const std::vector<Bytef> zeros(kChunk, 0);
    std::vector<Bytef> out(compressBound(kChunk));
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15, 9, Z_RLE);
    auto deflated = [&](uInt bytes, int flush)
    {
        std::string piece;
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = bytes;
        do
        {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            deflate(&z, flush);
            piece.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
        return piece;
    };
    const std::string first = deflated(kChunk, Z_FULL_FLUSH);
    const std::string next = deflated(kChunk, Z_FULL_FLUSH);
    if (deflated(kChunk, Z_FULL_FLUSH) != next) throw std::runtime_error("deflate repeats no mebibyte");
    std::string tail = deflated(0, Z_FINISH); // the last, empty block, then the checksum of three
    deflateEnd(&z);
    std::string stream = first;
    for (uint32_t i = 1; i < mebibytes; ++i)
        stream += next;
    // Adler-32 of n zeros: its low half stays 1, its high half adds 1 a byte.
    tail.resize(tail.size() - 4);
    PutBigEndian32(tail, uint32_t((uint64_t(mebibytes) * kChunk % 65521) << 16 | 1));
    return stream + tail;
}

// A PNG declaring width x height whose image data are `rows` (each row its filter byte, 0,
// then its pixels); with no rows, a file that is all header.
inline std::string PngFile(uint32_t width, uint32_t height, PngColour colour, const std::string& rows = "",
                           int depth = 8, bool interlaced = false)
{
    std::string idat(compressBound(uLong(rows.size())), '\0');
    uLongf size = uLongf(idat.size());
    compress2(reinterpret_cast<Bytef*>(idat.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
              uLong(rows.size()), 9);
    idat.resize(size);
    return PngFromCompressed(width, height, colour, idat, depth, interlaced);
}

// A whole black PNG of any size, compressed a row at a time: a picture of 8192 x 8192 grey
// pixels is a file of some 70 kB, made without holding its 64 MB.
inline std::string BlackPng(uint32_t width, uint32_t height, PngColour colour)
{
    const int channels = colour == kPngGrey ? 1 : colour == kPngGreyAlpha ? 2 : colour == kPngRgb ? 3 : 4;
    std::vector<Bytef> row(size_t(width) * channels + 1, 0);
    std::vector<Bytef> out(1 << 16);
    std::string idat;
    z_stream z{};
    deflateInit(&z, 9);
    for (uint32_t y = 0; y <= height; ++y)
    {
        const bool last = y == height;
        z.next_in = row.data();
        z.avail_in = last ? 0 : uInt(row.size());
        do
        {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return PngFromCompressed(width, height, colour, idat);
}

// A real grey JPEG of 8 x 8 pixels whose frame header then declares width x height.
inline std::string JpegDeclaring(uint16_t width, uint16_t height)
{
    tjhandle encoder = tjInitCompress();
    const std::vector<unsigned char> grey(64, 128);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder, grey.data(), 8, 8, 8, TJPF_GRAY, &jpeg, &size, TJSAMP_GRAY, 90, 0);
    std::string file(reinterpret_cast<const char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(encoder);
    // The baseline frame header: FF C0, its length, the precision, then height and width.
    const size_t sof = file.find("\xff\xc0");
    if (sof == std::string::npos) throw std::runtime_error("the encoder wrote no baseline frame");
    file[sof + 5] = char(height >> 8);
    file[sof + 6] = char(height);
    file[sof + 7] = char(width >> 8);
    file[sof + 8] = char(width);
    return file;
}

// A real progressive JPEG of one colour (the standard ten scans of a colour picture): its
// later scans are a few bytes of runs of zeros, however large the picture.
inline std::string ProgressiveJpeg(int width, int height)
{
    std::vector<unsigned char> rgb(size_t(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); i += 3)
    {
        rgb[i] = 40;
        rgb[i + 1] = 90;
        rgb[i + 2] = 160;
    }
    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(encoder, rgb.data(), width, width * 3, height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 85,
                TJFLAG_PROGRESSIVE);
    std::string file(reinterpret_cast<const char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(encoder);
    return file;
}

// The JPEG with its last scan (from the last start-of-scan marker to the end-of-image marker)
// repeated `times` more times: a few bytes each, and a whole pass over the picture for a decoder.
inline std::string WithLastScanRepeated(const std::string& jpeg, int times)
{
    const size_t end = jpeg.rfind("\xff\xd9");
    const size_t last = jpeg.rfind("\xff\xda");
    if (end == std::string::npos || last == std::string::npos) throw std::runtime_error("not a JPEG");
    std::string file = jpeg.substr(0, end);
    const std::string scan = jpeg.substr(last, end - last);
    for (int i = 0; i < times; ++i)
        file += scan;
    return file + "\xff\xd9";
}

// The JPEG with `count` more scans that refine the first component's DC bit and hold no data:
// ten bytes each, decoded as a pass of zero bits over every block.
inline std::string WithEmptyScans(const std::string& jpeg, int count)
{
    const size_t end = jpeg.rfind("\xff\xd9");
    const size_t frame = jpeg.find("\xff\xc2"); // progressive frame: length, precision, sides, count
    if (end == std::string::npos || frame == std::string::npos) throw std::runtime_error("not progressive");
    const char component = jpeg[frame + 10];
    // Length 8, one component (its id, tables 0), spectral range 0 to 0, refinement from bit 1 to 0.
    const std::string scan =
        std::string("\xff\xda\x00\x08\x01", 5) + component + std::string("\0\0\0\x10", 4);
    std::string file = jpeg.substr(0, end);
    for (int i = 0; i < count; ++i)
        file += scan;
    return file + "\xff\xd9";
}

// A GIF of width x height whose one frame covers it, its raster the 9-bit codes given (8-bit
// pixels: 256 clears the code table, 257 ends the picture). The codes are written as they come,
// so a case must keep them below 512, where a decoder would widen them to 10 bits.
inline std::string GifFile(uint16_t width, uint16_t height, const std::vector<int>& codes)
{
    std::string file = "GIF89a";
    PutLittleEndian(file, width, 2);
    PutLittleEndian(file, height, 2);
    file += std::string("\xf7\0\0", 3); // a global table of 256 colours follows, all grey
    file += std::string(256 * 3, '\x80');
    file += ',';
    PutLittleEndian(file, 0, 4); // the frame at 0, 0
    PutLittleEndian(file, width, 2);
    PutLittleEndian(file, height, 2);
    file += '\0';    // no table of its own, not interlaced
    file += char(8); // the codes' starting width, less one
    std::string raster;
    uint32_t pending = 0;
    int bits = 0;
    for (int code : codes)
    {
        pending |= uint32_t(code) << bits;
        for (bits += 9; bits >= 8; bits -= 8, pending >>= 8)
            raster += char(pending);
    }
    if (bits > 0) raster += char(pending);
    for (size_t at = 0; at < raster.size(); at += 255) // in blocks of at most 255 bytes
    {
        const std::string block = raster.substr(at, 255);
        file += char(block.size()) + block;
    }
    return file + '\0' + ';';
}

// A 24-bit BMP of width x height (a negative height: rows stored top first), its rows blue,
// green, red padded to four bytes; with no pixels, a file that is all header.
inline std::string BmpFile(int32_t width, int32_t height, const std::string& pixels = "")
{
    std::string file = "BM";
    PutLittleEndian(file, uint32_t(54 + pixels.size()), 4);
    PutLittleEndian(file, 0, 4);  // reserved
    PutLittleEndian(file, 54, 4); // where the pixels start
    PutLittleEndian(file, 40, 4); // the info header's size
    PutLittleEndian(file, uint32_t(width), 4);
    PutLittleEndian(file, uint32_t(height), 4);
    PutLittleEndian(file, 1, 2);  // planes
    PutLittleEndian(file, 24, 2); // bits a pixel
    PutLittleEndian(file, 0, 4);  // no compression
    PutLittleEndian(file, uint32_t(pixels.size()), 4);
    for (int i = 0; i < 4; ++i)
        PutLittleEndian(file, 0, 4); // resolution and palette
    return file + pixels;
}

enum class DdsKind
{
    DXT1,
    DXT3,
    DXT5,
    BGR,
    BGRA,
    RGBA // red in the low byte: not a layout the reader hands to OpenGL
};

// A DDS file in memory; the fields are public so that a case can break one of them.
struct DdsBuilder
{
    uint32_t Magic = 0x20534444;
    uint32_t HeaderSize = 124;
    uint32_t Flags = 0x1007;
    uint32_t Width = 4;
    uint32_t Height = 4;
    uint32_t MipCount = 0;
    uint32_t PixelFormatSize = 32;
    DdsKind Format = DdsKind::BGRA;
    uint32_t Caps2 = 0;
    size_t DataBytes = 64;

    DdsBuilder& Mips(uint32_t count)
    {
        MipCount = count;
        Flags |= 0x20000;
        return *this;
    }

    std::vector<unsigned char> Build() const
    {
        std::vector<unsigned char> out;
        auto put = [&out](uint32_t v)
        {
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<unsigned char>(v >> (8 * i)));
        };
        put(Magic);
        put(HeaderSize);
        put(Flags);
        put(Height);
        put(Width);
        put(0); // pitch
        put(0); // depth
        put(MipCount);
        for (int i = 0; i < 11; ++i)
            put(0);
        put(PixelFormatSize);
        const bool compressed = Format == DdsKind::DXT1 || Format == DdsKind::DXT3 || Format == DdsKind::DXT5;
        if (compressed)
        {
            put(0x4);
            const char* code = Format == DdsKind::DXT1 ? "DXT1" : Format == DdsKind::DXT3 ? "DXT3" : "DXT5";
            uint32_t fourCC;
            memcpy(&fourCC, code, 4);
            put(fourCC);
            for (int i = 0; i < 5; ++i)
                put(0);
        }
        else
        {
            const bool alpha = Format != DdsKind::BGR;
            put(alpha ? 0x41 : 0x40);
            put(0);
            put(alpha ? 32 : 24);
            put(Format == DdsKind::RGBA ? 0xff : 0xff0000);
            put(0xff00);
            put(Format == DdsKind::RGBA ? 0xff0000 : 0xff);
            put(alpha ? 0xff000000u : 0);
        }
        put(0x1000);
        put(Caps2);
        for (int i = 0; i < 3; ++i)
            put(0);
        out.resize(out.size() + DataBytes, 0xab);
        return out;
    }

    // The same file as a string of bytes, as the other builders here give theirs.
    std::string Bytes() const
    {
        const std::vector<unsigned char> file = Build();
        return std::string(file.begin(), file.end());
    }
};
} // namespace qvtest
