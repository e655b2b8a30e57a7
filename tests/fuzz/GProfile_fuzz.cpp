// Fuzzes the profile functions over SimpleIni that read the translation table and settings.
#include "FuzzSupport.h"
#include "GProfile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr size_t kSectionsRead = 8;                // sections of one input read in full
constexpr unsigned long kWholeSection = 128000;    // the translation table's buffer
constexpr unsigned long kSmallSizes[] = {1, 2, 7}; // buffers too small for most records
constexpr unsigned long kValueSize = 5;            // a value buffer shorter than most values

void ReadSection(const std::string& section, const std::string& file)
{
    // Exact-size heap buffers, so a write past the size is caught.
    for (const unsigned long size : kSmallSizes)
    {
        std::vector<char> out(size);
        const unsigned long used = GetPrivateProfileSection(section.c_str(), out.data(), size, file.c_str());
        qvfuzz::Check(used <= size, "GetPrivateProfileSection reports more bytes than its buffer");
    }
    std::vector<char> records(kWholeSection);
    const unsigned long used =
        GetPrivateProfileSection(section.c_str(), records.data(), kWholeSection, file.c_str());
    qvfuzz::Check(used <= kWholeSection, "GetPrivateProfileSection reports more bytes than its buffer");

    // Each record's key read back one at a time.
    for (unsigned long at = 0; at < used;)
    {
        const char* record = records.data() + at;
        const size_t length = strnlen(record, used - at);
        const std::string key(record, std::find(record, record + length, '='));
        std::vector<char> value(kValueSize);
        const unsigned long copied = GetPrivateProfileString(section.c_str(), key.c_str(), "default",
                                                             value.data(), kValueSize, file.c_str());
        qvfuzz::Check(copied < kValueSize && value[copied] == '\0',
                      "GetPrivateProfileString overruns its buffer");
        at += length + 1;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = qvfuzz::WriteInput("data/profile.ini", data, size);
    std::vector<std::string> sections = qvfuzz::FirstSections(file, kSectionsRead);
    sections.push_back("strings");
    for (const std::string& section : sections)
        ReadSection(section, file);
    // Settings are written back into the same file and read again.
    if (WritePrivateProfileString("strings", "FUZZ", "written", file.c_str())) ReadSection("strings", file);
    return 0;
}
