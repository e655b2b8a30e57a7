// Loads the translation table and serves translated, random, graded and tokenised texts.
#include "GTranslation.h"

#include "GDebugEngine.h"
#include "GUtils.h"
#include "GProfile.h"
#include "IniLoader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

GHashTable GTranslation::HashTable;
std::vector<std::pair<std::string, std::string>> GTranslation::TokenList;
std::vector<std::unique_ptr<IniLoader>> GTranslation::LoadedSections;
char GTranslation::Result[GTranslation::kResultSize];

namespace
{
constexpr const char* kStringsSection = "strings";
constexpr const char* kStringsFile = "data/strings.ini";
constexpr size_t kMaxClearTokensLength = 512; // ClearTokens leaves longer texts alone
constexpr int kOtherCharacterSlot = 26;       // bucket slot of anything that is not a letter

int LetterSlot(unsigned char c)
{
    // Both letter cases share a slot, but GetValue compares exactly, so keys differing only in
    // case remain separate entries.
    const int lower = tolower(c);
    return lower >= 'a' && lower <= 'z' ? lower - 'a' : kOtherCharacterSlot;
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Copies a text into a caller's buffer of `size` bytes, cut to fit.
void CopyInto(char* out, size_t size, const std::string& text)
{
    // With a size of 0, size - 1 would wrap to a huge length and there would be no room for the
    // zero byte.
    if (size == 0) return;
    const size_t length = std::min(text.size(), size - 1);
    memcpy(out, text.data(), length);
    out[length] = '\0';
}

std::string Delimited(int number)
{
    // NumToDelimitedChar writes at most 15 bytes, its zero included, so this size and its limit
    // must change together.
    char digits[15];
    NumToDelimitedChar(number, digits);
    return digits;
}
} // namespace

int GHashTable::BucketOf(const char* key)
{
    const size_t length = strlen(key);
    if (length == 0) return 2 * kOtherCharacterSlot;
    // Two slots of 0 to 26 add up to at most 52, inside the 54 buckets. "MENU" gives 12 + 20 = 32.
    return LetterSlot(static_cast<unsigned char>(key[0])) +
           LetterSlot(static_cast<unsigned char>(key[length - 1]));
}

void GHashTable::Clear()
{
    for (auto& bucket : Buckets)
        bucket.clear();
}

void GHashTable::AddEntry(const char* key, const char* value)
{
    // Each entry has its own allocation, so texts handed out by GetValue stay where they are when
    // the bucket's vector grows.
    auto entry = std::make_unique<Entry>();
    entry->Key = key;
    entry->Value = value;
    Buckets[BucketOf(key)].push_back(std::move(entry));
}

const char* GHashTable::GetValue(const char* key) const
{
    for (const auto& entry : Buckets[BucketOf(key)])
        if (strcmp(entry->Key.c_str(), key) == 0) return entry->Value.c_str();
    return "";
}

void GHashTable::LoadSection(const char* section, const char* file, bool append)
{
    // Set before reading, so a missing or empty section also counts as loaded and is not read
    // again at each lookup.
    BLoaded = true;
    if (!append) Clear();
    SectionName = section;
    FileName = file;

    Buffer.assign(kBufferSize, '\0');
    const long read = static_cast<long>(GetPrivateProfileSection(section, Buffer.data(), kBufferSize, file));
    // Keeps the walk below inside the buffer whatever count comes back.
    Length = static_cast<int>(std::min<long>(read, kBufferSize));
    if (Length < 1)
    {
        Buffer.clear();
        return;
    }

    std::string key, value;
    for (ReadPosition = 0; ReadPosition < Length;)
    {
        key.clear();
        value.clear();
        int at = ReadPosition;
        // White space is dropped inside the key too: "MAIN TITLE=Hi" is stored under "MAINTITLE".
        // A record without "=" gets an empty value.
        for (; at < Length && Buffer[at] != '\0' && Buffer[at] != '='; ++at)
            if (!IsWhiteSpace(Buffer[at])) key += Buffer[at];
        if (at < Length && Buffer[at] == '=') ++at;
        // The flag lasts until the next quote, "=" or line feed, passing over ordinary characters
        // in between. The value say \"hi" becomes say "hi, since only the first quote has a
        // backslash before it.
        bool escapePending = false;
        for (; at < Length && Buffer[at] != '\0'; ++at)
        {
            const char c = Buffer[at];
            if (c == '\\')
                escapePending = true;
            else if (c == '"' || c == '=' || c == '\n')
            {
                if (escapePending) value += c;
                escapePending = false;
            }
            else
                value += c;
        }
        // Moves on by at least one byte even for an empty record, so the loop ends.
        ReadPosition = at + 1; // past the record's zero byte
        // Overlong texts from a mod are cut rather than refused.
        key.resize(std::min(key.size(), kMaxKeyLength));
        value.resize(std::min(value.size(), kMaxValueLength));
        AddEntry(key.c_str(), value.c_str());
    }
    Buffer.clear(); // the records are copied into the entries
}

void GTranslation::EnsureLoaded()
{
    if (!HashTable.BLoaded) HashTable.LoadSection(kStringsSection, kStringsFile, false);
}

const char* GTranslation::CopyToResult(const char* text)
{
    // The text is copied into a std::string before Result is written, so it may itself point into
    // Result.
    CopyInto(Result, kResultSize, text ? text : "");
    return Result;
}

GTranslation::KeyHook GTranslation::AskHook = nullptr;

const char* GTranslation::GetString(const char* key)
{
    if (!key || !*key) return "";
    EnsureLoaded();
    const char* text = HashTable.GetValue(key);
    // The hook runs before the fallback, and a key stored with an empty text is reported as not
    // found.
    if (AskHook) AskHook(key, *text != 0);
    // For a missing key the caller's own pointer comes back, which lives only as long as the
    // caller's buffer, unlike a text of the table.
    return *text ? text : key;
}

const char* GTranslation::GetRandomString(const char* section)
{
    return GetRandomString(section, kStringsFile);
}

const char* GTranslation::GetRandomString(const char* section, const char* file)
{
    IniLoader* loader = GetLoader(section, file);
    const int count = static_cast<int>(loader->Entries.size());
    if (count < 1)
    {
        GetDebug()->DebugOut("WARNING - No random translation keys found");
        return "";
    }
    char key[16];
    // The keys must run from "0" without gaps, since the number of entries sets the range: five
    // entries give "0" to "4". The draw advances the same rand() sequence that
    // GRandom::RandomChoice uses.
    snprintf(key, sizeof key, "%d", rand() % count);
    return CopyToResult(loader->GetValue(key));
}

const char* GTranslation::GetValueName(float value, const char* section)
{
    IniLoader* loader = GetLoader(section, kStringsFile);
    const int count = static_cast<int>(loader->Entries.size());
    // Clamping the value first keeps the product in range (and turns NaN into 0).
    const float unit = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
    // Five entries split the range into fifths: 0.5 gives 2.5 and so grade 2, while 1.0 gives 5
    // and is brought back to 4 below.
    int grade = std::max(static_cast<int>(unit * static_cast<float>(count)), 0);
    grade = std::min(grade, count - 1); // an empty section asks for key -1
    char key[16];
    snprintf(key, sizeof key, "%d", grade);
    return CopyToResult(loader->GetValue(key));
}

void GTranslation::BuildTokenList(const char* tokens)
{
    TokenList.clear();
    if (!tokens) return;
    const std::string list = tokens;
    size_t start = 0;
    while (start < list.size())
    {
        const size_t equals = list.find('=', start);
        if (equals == std::string::npos) break;
        // The comma is searched for after the "=", so a value may hold further "=" signs but no
        // comma: "A=x=y," stores "x=y" under "A". In "A=1,B=2" only A is stored.
        const size_t comma = list.find(',', equals + 1);
        if (comma == std::string::npos) break; // a pair without its comma is ignored
        TokenList.emplace_back(list.substr(start, equals - start),
                               list.substr(equals + 1, comma - equals - 1));
        start = comma + 1;
    }
}

std::string GTranslation::GetToken(const char* name)
{
    // The first pair with the name wins, as in GetTokenisedString; an unknown name gives an empty
    // text.
    for (const auto& [tokenName, value] : TokenList)
        if (tokenName == name) return value;
    return "";
}

std::string GTranslation::GetTokenisedString(const char* key, const char* tokens)
{
    // The list outlives this call, so GetToken can still read the values afterwards, until another
    // text is tokenised.
    BuildTokenList(tokens);
    const std::string text = GetString(key);
    std::string result;
    size_t at = 0;
    while (at < text.size())
    {
        // The search runs over the original text only, so a "<" inside an inserted value is not
        // taken for a token. "Hi <NAME>!" with "NAME=Bob," gives "Hi Bob!"; a token without a
        // value is logged and left out.
        const size_t open = text.find('<', at);
        if (open == std::string::npos)
        {
            result.append(text, at, std::string::npos);
            break;
        }
        result.append(text, at, open - at);
        const size_t close = text.find('>', open + 1);
        if (close == std::string::npos) break; // an unclosed token drops the rest of the text
        const std::string name = text.substr(open + 1, close - open - 1);
        const auto found = std::find_if(TokenList.begin(), TokenList.end(),
                                        [&name](const auto& pair) { return pair.first == name; });
        if (found != TokenList.end())
            result += found->second;
        else
            GetDebug()->Debug("failed to find token:%s", name.c_str());
        at = close + 1;
    }
    return result;
}

void GTranslation::ReplaceToken(std::string& text, const char* token, const char* replacement)
{
    if (!token || !*token) return;
    text = ReplaceWith(text, token, replacement ? replacement : "");
}

void GTranslation::ReplaceToken(std::string& text, const char* token, int number)
{
    // The number gets thousands separators: 1234567 is inserted as "1,234,567".
    ReplaceToken(text, token, Delimited(number).c_str());
}

void GTranslation::ReplaceToken(char* text, size_t size, const char* token, const char* replacement)
{
    if (!text || size == 0) return;
    // Reading stops at size - 1 even if the buffer has no zero byte. The work is done in a string
    // because the replacement may be longer than the token.
    std::string replaced(text, strnlen(text, size - 1));
    ReplaceToken(replaced, token, replacement);
    CopyInto(text, size, replaced);
}

void GTranslation::ReplaceToken(char* text, size_t size, const char* token, int number)
{
    ReplaceToken(text, size, token, Delimited(number).c_str());
}

void GTranslation::ClearTokens(char* text)
{
    if (!text) return;
    if (strlen(text) > kMaxClearTokensLength)
    {
        GetDebug()->DebugOut("clearing tokens from oversized buffer");
        return;
    }
    // The write position never passes the read position, so the text can be compacted in its own
    // buffer: "Hi <NAME>!" becomes "Hi !".
    char* out = text;
    for (const char* in = text; *in;)
    {
        if (*in != '<')
        {
            *out++ = *in++;
            continue;
        }
        const char* close = strchr(in, '>');
        if (!close) break;
        in = close + 1;
    }
    *out = '\0';
}

const char* GTranslation::Crop(const std::string& text, int n)
{
    constexpr int kEllipsis = 3;
    // A limit below 3 would make the length passed to substr negative, which turns into a huge
    // unsigned number.
    n = std::max(n, kEllipsis);
    if (text.size() <= static_cast<size_t>(n)) return CopyToResult(text.c_str());
    // The dots count towards the limit: "Manchester" cropped to 6 is "Man...".
    const std::string cropped = text.substr(0, static_cast<size_t>(n - kEllipsis)) + "...";
    return CopyToResult(cropped.c_str());
}

void GTranslation::AddStrings(const char* section, const char* file)
{
    // The main table must come first: loading the extra section sets BLoaded, after which
    // EnsureLoaded would no longer read "data/strings.ini". This order also lets the main file's
    // text win for a repeated key.
    EnsureLoaded();
    HashTable.LoadSection(section, file, true);
}

IniLoader* GTranslation::GetLoader(const char* section, const char* file)
{
    for (const auto& loader : LoadedSections)
        if (loader->SectionName == section && loader->FileName == file) return loader.get();
    auto loader = std::make_unique<IniLoader>();
    loader->LoadSection(section, file);
    // Keyed by what was asked for, so a missing section is not read again on every call.
    loader->SectionName = section;
    loader->FileName = file;
    LoadedSections.push_back(std::move(loader));
    // The vector owns the loader through a pointer, so this address stays valid as more sections
    // are added, until Close.
    return LoadedSections.back().get();
}

void GTranslation::Close()
{
    // Frees the texts GetString handed out from the table. BLoaded stays set, so later lookups
    // return their keys instead of reading the file again.
    TokenList.clear();
    LoadedSections.clear();
    HashTable.Clear();
}
