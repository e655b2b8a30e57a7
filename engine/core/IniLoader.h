// The reader and writer of one section of the game's ini-style files (missions, events,
// dilemmas, options, records, mod descriptions).
//
// LoadSection reads the file through the archive-aware reader, so it may lie inside a mod
// archive, and keeps the section's entries in file order. The dialect:
//   - a section opens at a line "[name]" (case matters, nothing before the "[", only white
//     space after the "]") and runs to the next line that begins with "["; the same header
//     later in the file adds its lines after the earlier ones;
//   - a line is cut at its first "=" into a key and a value, both trimmed at both ends;
//   - a line without "=" is a bare key (value ""), trimmed only at its start;
//   - a key beginning with "/" is a comment ("//"); nothing else is;
//   - a value beginning with a double quote loses it and is cut at the last quote, which is
//     how blanks at its ends are kept;
//   - a key given twice stays twice; look-ups take the first.
// Each entry read keeps its line number, and a line cut while reading is reported with the
// file and its row.
// The writers emit "[%s]\n", then "%s = %s\n" per entry ("%s\n" for a bare key), then one
// empty line; nothing is quoted or escaped.
//
// Threads: a loader is used by one thread at a time; the worker loads with loaders of its own.
#pragma once

#include "GDataLocation.h"
#include "GUtils.h"

#include <cstdio>
#include <string>
#include <vector>

struct LibColor;

// One key and its value, owned copies (malloc/free).
struct IniEntry
{
    IniEntry(const char* key, const char* value);
    ~IniEntry();
    IniEntry(const IniEntry&) = delete;
    IniEntry& operator=(const IniEntry&) = delete;

    char* key;
    char* value; // "" for a bare key
    int row = 0; // its line in the file it was read from, from 1; 0 for an entry added in code
};

class IniLoader
{
public:
    IniLoader() = default;
    virtual ~IniLoader();
    IniLoader(const IniLoader&) = delete;
    IniLoader& operator=(const IniLoader&) = delete;

    // Replaces the entries with the section's lines; false for a missing file, a missing
    // section or an empty one.
    bool LoadSection(const char* section, const char* file);
    bool LoadSection(const std::string& section, const std::string& file);
    // The names of every header line of the file, in file order.
    void LoadAllSectionNames(const char* file);

    // The value of the first entry with exactly this key; "" when there is none. The text
    // belongs to the loader.
    virtual const char* GetValue(const char* key);
    // atof of the value; `def` when the value is empty (a missing or a bare key).
    float GetValueF(const char* key, float def);
    // atoi of the value; 0 for a missing key.
    int GetValueI(const char* key);
    // "r,g,b[,a]" as a colour; alpha 255 when not given; 0,0,0,255 for a missing key.
    LibColor GetColor(const char* key);
    bool HasValue(const char* key);
    // Where the first entry with this key was read: FileName and its line (row 0 for a
    // missing key or one added in code), for reports about its value.
    GDataPlace PlaceOf(const char* key);

    // The cursor: each call hands out the entry at NextIndex and advances it, so one
    // GetNextKey followed by one GetNextValue gives the key of one entry and the value of the
    // next. False after the last entry. Copies are cut to the buffer and always
    // zero-terminated; after the last entry GetNextLine clears both buffers.
    bool GetNextKey(char* out, int size);
    bool GetNextKey(std::string& out);
    bool GetNextValue(char* out, int size);
    bool GetNextValue(std::string& out);
    bool GetNextLine(char* key, int keySize, char* value, int valueSize);
    // LoadSection, then every non-empty value from NextIndex on, appended to `out`.
    void FillVectorFromSection(std::vector<std::string>* out, std::string section, std::string file);
    // "" without entries, else the value of the entry at rand() modulo the count.
    std::string GetRandomValue();

    // Appending keeps file order. A key beginning with "/" is dropped, and a value beginning
    // with a double quote is unquoted, as when reading.
    void AddEntry(const char* key, const char* value);
    void AddEntry(const char* key, std::string value);
    void AddEntry(const char* key);
    void AddEntry(const char* key, int value);   // "%d"
    void AddEntry(const char* key, float value); // "%.4f"
    void AddEntry(const char* key, RECT value);  // "%d,%d,%d,%d"
    // Remove the first entry with the key and append it anew, so a changed key moves to the
    // end of the written order.
    void SetValue(const char* key, const char* value);
    void SetValue(const char* key, std::string value);
    void SetValueI(const char* key, int value);   // "%d"
    void SetValueF(const char* key, float value); // "%.4f"
    void RemoveEntry(const char* key);
    void Clear();

    // Writes the section as a new plain file; nothing when it cannot be opened.
    void SaveAsFile(const char* file);
    void SaveAsFile(std::string file);
    // Appends the section to the end of a file, so one SaveAsFile and AddToFile calls write a
    // file of several sections.
    void AddToFile(const char* file);
    void AddToFile(std::string file);
    // Writes the section to an open stream and leaves it open.
    void WriteToFile(FILE* stream);

    std::vector<std::string> SectionNames; // filled only by LoadAllSectionNames
    int NextIndex = 0;                     // the cursor's next entry; 0 after every load
    std::vector<IniEntry*> Entries;        // owned, in the order added
    std::string SectionName;               // the header the writers use
    std::string FileName;                  // the file last loaded

private:
    IniEntry* Find(const char* key);
    void WriteTo(const char* file, const char* mode);
};
