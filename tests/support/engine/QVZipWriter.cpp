// Zip archives made by the tests themselves, deflated block by block with zlib.
#include "QVZipWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace qvtest
{
namespace
{
// Writes a zip archive from front to back: a local header and data for each member, then the
// central directory and its end record. Deflate streams a member through fixed-size buffers and
// fills a Written with its checksum and sizes. WriteZip then goes back to complete the local
// header, and keeps the Written for the central entry. CommonFields builds the shared part of both
// headers, so they agree even when the declared size is false.
constexpr size_t kBlockBytes = 64 * 1024;
constexpr uint16_t kVersion = 20; // 2.0: deflate
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kDosDate = 0x21; // 1980-01-01

// Low byte first, as zip requires: 20 is written as the bytes 14 00 in hex.
void Put16(std::string& out, uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

// The low half goes first, so 0x04034b50 becomes the bytes 50 4B 03 04, which begin with "PK".
void Put32(std::string& out, uint32_t value)
{
    Put16(out, static_cast<uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<uint16_t>(value >> 16));
}

// What the central directory needs to know about a member already written. A folder keeps the zero
// checksum, sizes and method, which means stored without data.
struct Written
{
    uint32_t Crc = 0;
    uint32_t Compressed = 0;
    uint32_t Declared = 0;
    uint16_t Method = 0;
    uint32_t Offset = 0;
};

// The fields a local header and a central entry share, from the version needed on.
std::string CommonFields(const ZipMember& member, const Written& w)
{
    std::string out;
    Put16(out, kVersion);
    Put16(out, 0); // flags
    Put16(out, w.Method);
    Put16(out, 0); // time
    Put16(out, kDosDate);
    Put32(out, w.Crc);
    Put32(out, w.Compressed);
    Put32(out, w.Declared);
    Put16(out, static_cast<uint16_t>(member.Name.size()));
    Put16(out, 0); // extra field
    return out;
}

// Deflates the member's bytes into the file; false on a zlib or write failure.
bool Deflate(FILE* file, const ZipMember& member, Written* w)
{
    const uint64_t size = member.Size ? member.Size : member.Text.size();
    z_stream z{};
    // Negative window bits ask for raw deflate without zlib's own header and trailer, since zip
    // keeps the checksum in its headers.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // Whole repeats of the text, so that every block goes on where the last one ended.
    std::string block = member.Text.empty() ? std::string(kBlockBytes, '\0') : std::string();
    // A text of 3 bytes gives a block of 65538 bytes, 21846 whole repeats. With Size 70000 the
    // second pass takes the remaining 4462 bytes and starts at the beginning of the text, as it
    // should.
    while (block.size() < kBlockBytes)
        block += member.Text;
    std::string out(kBlockBytes, '\0');
    uint64_t done = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    bool ok = true;
    int flush = Z_NO_FLUSH;
    while (ok && flush != Z_FINISH)
    {
        const size_t take = static_cast<size_t>(std::min<uint64_t>(size - done, block.size()));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(block.data()), static_cast<uInt>(take));
        done += take;
        // An empty member gets here with done and size both 0, so it still goes through one
        // finishing pass and yields a valid empty stream.
        flush = done == size ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(block.data());
        z.avail_in = static_cast<uInt>(take);
        // A full output buffer may mean that deflate holds more, so it is called again until it
        // leaves room.
        do
        {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            // Z_BUF_ERROR is no failure here: it can follow an output that exactly filled the
            // buffer.
            if (deflate(&z, flush) == Z_STREAM_ERROR) ok = false;
            const size_t have = out.size() - z.avail_out;
            if (fwrite(out.data(), 1, have, file) != have) ok = false;
        } while (ok && z.avail_out == 0);
    }
    w->Compressed = static_cast<uint32_t>(z.total_out);
    w->Crc = static_cast<uint32_t>(crc);
    // Only the declared size can be false; the checksum and compressed size describe the real
    // data.
    w->Declared =
        member.DeclaredSize >= 0 ? static_cast<uint32_t>(member.DeclaredSize) : static_cast<uint32_t>(size);
    deflateEnd(&z);
    return ok;
}
} // namespace

bool WriteZip(const std::string& path, const std::vector<ZipMember>& members)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = true;
    std::vector<Written> written;
    for (const ZipMember& member : members)
    {
        Written w;
        // Taken before the header is written: the rewrite seeks here and the central entry points
        // here.
        w.Offset = static_cast<uint32_t>(ftell(file));
        const bool folder = !member.Name.empty() && member.Name.back() == '/';
        w.Method = folder ? 0 : kDeflated;
        // A header with room for the sizes, written again once they are known.
        std::string header;
        Put32(header, 0x04034b50);
        header += CommonFields(member, w) + member.Name;
        ok = ok && fwrite(header.data(), 1, header.size(), file) == header.size();
        if (!folder)
        {
            ok = ok && Deflate(file, member, &w);
            // The second header is as long as the first, with fixed-width fields and the same
            // name, so it does not touch the data. The position then returns to the end for the
            // next member.
            const long end = ftell(file);
            header.clear();
            Put32(header, 0x04034b50);
            header += CommonFields(member, w) + member.Name;
            ok = ok && fseek(file, static_cast<long>(w.Offset), SEEK_SET) == 0 &&
                 fwrite(header.data(), 1, header.size(), file) == header.size() &&
                 fseek(file, end, SEEK_SET) == 0;
        }
        written.push_back(w);
    }
    const uint32_t directory = static_cast<uint32_t>(ftell(file));
    std::string central;
    for (size_t i = 0; i < members.size(); ++i)
    {
        Put32(central, 0x02014b50);
        Put16(central, kVersion); // made by
        central += CommonFields(members[i], written[i]);
        Put16(central, 0); // comment
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        Put32(central, 0); // external attributes
        Put32(central, written[i].Offset);
        central += members[i].Name;
    }
    Put32(central, 0x06054b50);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, static_cast<uint16_t>(members.size()));
    Put16(central, static_cast<uint16_t>(members.size()));
    // Evaluated before its own four bytes are added: central then holds the entries plus a 4-byte
    // signature and four 2-byte fields, 12 bytes in all.
    Put32(central, static_cast<uint32_t>(central.size() - 12)); // the entries before this end record
    Put32(central, directory);
    Put16(central, 0);
    ok = ok && fwrite(central.data(), 1, central.size(), file) == central.size();
    // fclose comes first so the file is closed even after a failure, and an error while flushing
    // counts too.
    return fclose(file) == 0 && ok;
}
} // namespace qvtest
