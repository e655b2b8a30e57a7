// The translation table: every text the player reads, looked up by key in "data/strings.ini".
#pragma once

/*
 * Screens and the simulation never hold user-visible text; they hold keys and ask
 * GTranslation::GetString for the text of section "strings" of "data/strings.ini" (read
 * through the profile function GetPrivateProfileSection into a GHashTable on first use).
 * A missing key shows as the key itself, so missing data never blanks a screen. Numbered
 * sections (keys 0..n-1) give random variants (GetRandomString) and graded names for a
 * value from 0 to 1 (GetValueName). Texts may hold tokens such as "<NAME>", filled by
 * GetTokenisedString from a "NAME=value," list or by ReplaceToken.
 *
 * Threading: no lock. The front-end loads the table before any worker job starts; after
 * that it is only read, from either thread. The token list and the shared result buffer
 * (GetRandomString, GetValueName, Crop) serve one thread at a time, and each such call
 * overwrites the text the previous one returned: callers copy it before the next call.
 * Ownership: the table owns its texts; returned pointers stay valid until Close.
 */

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class IniLoader;

// A hash table of key/value texts, spread over buckets by the first and last letter of the key.
class GHashTable
{
public:
    static constexpr int kBufferSize = 128000; // the section's records, read in one call
    static constexpr int kBucketCount = 54;
    static constexpr size_t kMaxKeyLength = 255;
    static constexpr size_t kMaxValueLength = 2047;

    struct Entry
    {
        std::string Key;
        std::string Value;
    };

    GHashTable() = default;
    virtual ~GHashTable() = default;

    // Reads the section's records; without append the table is emptied first. Keys lose
    // their white space; in values a backslash makes the next quote, "=" or line feed
    // literal (unescaped ones are dropped) and is never kept itself.
    void LoadSection(const char* section, const char* file, bool append);
    // Appends the entry to its bucket; a repeated key is stored again but never found.
    void AddEntry(const char* key, const char* value);
    // The text of the first entry with exactly this key; "" when there is none.
    const char* GetValue(const char* key) const;
    void Clear();

    static int BucketOf(const char* key);

    std::vector<char> Buffer; // the records as the profile function wrote them (while loading)
    int ReadPosition = 0;     // walk position in Buffer (while loading)
    int Length = 0;           // bytes of records read (while loading)
    std::vector<std::unique_ptr<Entry>> Buckets[kBucketCount];
    std::string SectionName; // of the last load
    std::string FileName;    // of the last load
    bool BLoaded = false;    // set by every load, never cleared
};

class GTranslation
{
public:
    static constexpr int kResultSize = 1024; // the shared result buffer

    // The text of the key; "" for an empty key, the key itself when missing or empty.
    static const char* GetString(const char* key);
    static const char* GetRandomString(const char* section);
    // A random key's text of a numbered section (rand(), not the simulation's tables).
    static const char* GetRandomString(const char* section, const char* file);
    // Key value x n of a numbered section of "data/strings.ini", kept within 0..n-1.
    static const char* GetValueName(float value, const char* section);
    // The key's text with each "<NAME>" replaced from a "NAME=value,NAME2=value2," list.
    static std::string GetTokenisedString(const char* key, const char* tokens);

    // Replace every occurrence of the token (brackets included) by the replacement, never
    // searching inside an inserted replacement. The buffer forms cut the result to fit.
    static void ReplaceToken(std::string& text, const char* token, const char* replacement);
    static void ReplaceToken(std::string& text, const char* token, int number);
    static void ReplaceToken(char* text, size_t size, const char* token, const char* replacement);
    static void ReplaceToken(char* text, size_t size, const char* token, int number);
    template <size_t N> static void ReplaceToken(char (&text)[N], const char* token, const char* replacement)
    {
        ReplaceToken(text, N, token, replacement);
    }
    template <size_t N> static void ReplaceToken(char (&text)[N], const char* token, int number)
    {
        ReplaceToken(text, N, token, number);
    }

    // Removes every run from "<" to the next ">" in place (an unclosed "<" ends the text).
    static void ClearTokens(char* text);
    // The text, or its first n - 3 characters and "..." when it is longer than n.
    static const char* Crop(const std::string& text, int n);
    // Adds another section and file to the table, after the entries already there.
    static void AddStrings(const char* section, const char* file);
    static std::string GetToken(const char* name);
    static IniLoader* GetLoader(const char* section, const char* file);
    static void BuildTokenList(const char* tokens);
    static void Close();

    // Told of every key GetString looks up and whether the table holds it (tests).
    using KeyHook = void (*)(const char* key, bool found);
    static KeyHook AskHook;

    static GHashTable HashTable;
    static std::vector<std::pair<std::string, std::string>> TokenList; // of the last tokenised text
    static std::vector<std::unique_ptr<IniLoader>> LoadedSections;     // random and graded sections
    static char Result[kResultSize];

private:
    static void EnsureLoaded();
    static const char* CopyToResult(const char* text);
};
