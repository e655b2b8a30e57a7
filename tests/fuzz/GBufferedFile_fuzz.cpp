// Fuzzes the buffered line reader under every table and ini file: line ends, cut lines, empty files.
#include "FuzzSupport.h"
#include "GFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Reads every line through a buffer of exactly `length` bytes (so any write past it is caught)
// and returns the lines; the reader must consume a byte per call, or its callers loop forever.
std::vector<std::string> ReadLines(const std::string& path, int length, size_t fileSize)
{
    GBufferedFile file;
    file.Load(path.c_str());
    std::vector<char> buffer(length > 0 ? static_cast<size_t>(length) : 1);
    std::vector<std::string> lines;
    while (!file.BEOF)
    {
        qvfuzz::Check(lines.size() <= fileSize, "FGets hands out more lines than the file has bytes");
        std::fill(buffer.begin(), buffer.end(), 'q');
        const int32_t before = file.Position;
        file.FGets(length > 0 ? buffer.data() : nullptr, length);
        if (file.Position == before) // nothing left: the buffer stays as it was
        {
            qvfuzz::Check(std::count(buffer.begin(), buffer.end(), 'q') == static_cast<long>(buffer.size()),
                          "FGets writes to the buffer with nothing left to read");
            continue;
        }
        if (length > 0)
        {
            qvfuzz::Check(std::memchr(buffer.data(), '\0', buffer.size()) != nullptr,
                          "FGets leaves the line without its zero byte");
            lines.emplace_back(buffer.data());
        }
        else
            lines.emplace_back();
    }
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int length = input.ConsumeIntegralInRange<int>(-1, 64);
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    const std::string path = qvfuzz::WriteInput("data/lines.txt", bytes);

    // With room for every line the lines joined by LF give back the file, CR LF read as LF.
    const std::vector<std::string> whole = ReadLines(path, static_cast<int>(bytes.size()) + 1, bytes.size());
    if (bytes.find('\0') == std::string::npos)
    {
        std::string joined;
        for (size_t i = 0; i < whole.size(); ++i)
            joined += (i ? "\n" : "") + whole[i];
        std::string expected = bytes;
        for (size_t at = 0; (at = expected.find("\r\n", at)) != std::string::npos; ++at)
            expected.replace(at, 2, "\n");
        if (!expected.empty() && expected.back() == '\n') expected.pop_back();
        qvfuzz::Check(joined == expected, "the lines read do not give back the file");
    }

    // A small buffer cuts long lines, but the tail of a cut line never becomes a line of its own.
    const std::vector<std::string> cut = ReadLines(path, length, bytes.size());
    qvfuzz::Check(cut.size() == whole.size(), "a cut line changes the number of lines");
    if (length > 0)
        for (size_t i = 0; i < cut.size(); ++i)
            qvfuzz::Check(whole[i].compare(0, cut[i].size(), cut[i]) == 0,
                          "a cut line is not the start of the line");
    return 0;
}
