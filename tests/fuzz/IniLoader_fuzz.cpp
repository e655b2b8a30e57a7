// Fuzzes the ini-style section reader of missions, events, options and mods: headers, keys, quotes, the
// cursor.
#include "FuzzSupport.h"
#include "IniLoader.h"
#include "LibColor.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr size_t kSectionsRead = 8; // sections of one input read in full; more only repeat the work
constexpr int kSmallBuffer = 6;     // cursor buffers shorter than most keys, so copies must be cut

bool Terminated(const char* buffer, int size)
{
    return std::memchr(buffer, '\0', static_cast<size_t>(size)) != nullptr;
}

void ReadSection(const std::string& section, const std::string& file)
{
    IniLoader ini;
    ini.LoadSection(section, file);
    for (IniEntry* entry : ini.Entries)
    {
        qvfuzz::Check(entry->key[0] != '\0' && entry->key[0] != '/', "an empty or comment key is kept");
        ini.GetValueF(entry->key, 1.0f);
        ini.GetValueI(entry->key);
        ini.GetColor(entry->key);
        qvfuzz::Check(ini.HasValue(entry->key), "a key read is not found again");
    }
    ini.GetRandomValue();

    // Exact-size heap buffers, so a copy past the size is caught.
    std::vector<char> key(kSmallBuffer), value(kSmallBuffer);
    while (ini.GetNextLine(key.data(), kSmallBuffer, value.data(), kSmallBuffer))
        qvfuzz::Check(Terminated(key.data(), kSmallBuffer) && Terminated(value.data(), kSmallBuffer),
                      "GetNextLine leaves a buffer unterminated");
    ini.NextIndex = 0;
    while (ini.GetNextKey(key.data(), kSmallBuffer) && ini.GetNextValue(value.data(), kSmallBuffer))
    {
    }
    ini.NextIndex = 0;
    std::string k, v;
    while (ini.GetNextKey(k) && ini.GetNextValue(v))
    {
    }

    // Options and records are written back after reading; the written file must read again.
    const std::string copy = qvfuzz::Folder() + "/data/copy.ini";
    ini.SaveAsFile(copy);
    ini.AddToFile(copy);
    IniLoader again;
    again.LoadSection(section, copy);
    std::vector<std::string> values;
    again.FillVectorFromSection(&values, section, copy);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = qvfuzz::WriteInput("data/fuzz.ini", data, size);
    std::vector<std::string> sections = qvfuzz::FirstSections(file, kSectionsRead);
    sections.push_back("config"); // the section most files have, whether or not this one names it
    for (const std::string& section : sections)
        ReadSection(section, file);
    return 0;
}
