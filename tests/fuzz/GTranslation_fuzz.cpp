// Fuzzes the translation table a mod replaces: its escapes, random and graded sections, tokens and crops.
#include "FuzzSupport.h"
#include "GTranslation.h"
#include "IniLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr size_t kEntriesUsed = 32; // entries of one input put through every call
constexpr size_t kSectionsRead = 8; // numbered sections of one input drawn from
constexpr size_t kSmallText = 24;   // a caller's buffer shorter than most texts
constexpr const char* kFixedTokens = "NAME=Fuzz,COUNT=3,=empty,<X>=y,"; // names of every shape
constexpr float kGrades[] = {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f, NAN};

// The first "<...>" of a text, brackets included; "<NAME>" when there is none.
std::string FirstToken(const std::string& text)
{
    const size_t open = text.find('<');
    const size_t close = open == std::string::npos ? open : text.find('>', open);
    return close == std::string::npos ? "<NAME>" : text.substr(open, close - open + 1);
}

void UseEntry(const GHashTable::Entry& entry, const std::string& next)
{
    GTranslation::GetString(entry.Key.c_str());
    GTranslation::GetTokenisedString(entry.Key.c_str(), kFixedTokens);
    GTranslation::GetTokenisedString(entry.Key.c_str(), next.c_str());

    const std::string token = FirstToken(entry.Value);
    std::string text = entry.Value;
    GTranslation::ReplaceToken(text, token.c_str(), next.c_str());
    GTranslation::ReplaceToken(text, token.c_str(), std::atoi(next.c_str()));

    // Exact-size heap buffers, so a write past the size is caught.
    std::vector<char> small(kSmallText);
    std::strncpy(small.data(), entry.Value.c_str(), kSmallText - 1);
    GTranslation::ReplaceToken(small.data(), small.size(), token.c_str(), next.c_str());
    qvfuzz::Check(std::memchr(small.data(), '\0', small.size()) != nullptr,
                  "ReplaceToken overruns its buffer");
    GTranslation::ReplaceToken(small.data(), small.size(), token.c_str(), -2147483647 - 1);
    qvfuzz::Check(std::memchr(small.data(), '\0', small.size()) != nullptr,
                  "ReplaceToken overruns its buffer");

    std::vector<char> cleared(entry.Value.c_str(), entry.Value.c_str() + entry.Value.size() + 1);
    GTranslation::ClearTokens(cleared.data());
    const char* cropped = GTranslation::Crop(entry.Value, static_cast<int>(next.size()) - 4);
    qvfuzz::Check(std::strlen(cropped) < static_cast<size_t>(GTranslation::kResultSize),
                  "Crop overruns its result");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = qvfuzz::WriteInput("data/strings.ini", data, size);
    GTranslation::Close();
    GTranslation::HashTable.LoadSection("strings", "data/strings.ini", false);

    std::vector<const GHashTable::Entry*> entries;
    for (const auto& bucket : GTranslation::HashTable.Buckets)
        for (const auto& entry : bucket)
            if (entries.size() < kEntriesUsed) entries.push_back(entry.get());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        qvfuzz::Check(entries[i]->Key.size() <= GHashTable::kMaxKeyLength &&
                          entries[i]->Value.size() <= GHashTable::kMaxValueLength,
                      "an overlong text is kept");
        UseEntry(*entries[i], entries[(i + 1) % entries.size()]->Value);
    }

    // The numbered sections of random and graded texts, and a section added to the table.
    IniLoader names;
    names.LoadAllSectionNames(file.c_str());
    for (size_t s = 0; s < std::min(names.SectionNames.size(), kSectionsRead); ++s)
    {
        const char* section = names.SectionNames[s].c_str();
        GTranslation::GetRandomString(section);
        for (const float grade : kGrades)
            GTranslation::GetValueName(grade, section);
    }
    if (!names.SectionNames.empty())
        GTranslation::AddStrings(names.SectionNames.back().c_str(), "data/strings.ini");
    return 0;
}
