// Reading one section of an ini-style file in the game's dialect, and writing it back.
#include "IniLoader.h"

#include "CSV.h"
#include "GFile.h"
#include "LibColor.h"
#include "PlatformUtils.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
// Lines of a section are read through a buffer of this size; a longer line is cut.
constexpr int kIniLineSize = 2048;
// Section-name lines are read through a larger buffer.
constexpr int kSectionNameLineSize = 32000;
// Longest header text "[name]" compared with the file's lines.
constexpr int kHeaderSize = 256;
// Typed look-ups read at most this many characters of a value.
constexpr size_t kNumberTextLength = 63;
// A colour value is read as a row of at most this many characters.
constexpr size_t kColourTextLength = 255;
// Alpha of a colour whose value gives only red, green and blue.
constexpr int kOpaqueAlpha = 255;

bool IsIniSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void TrimTrailingSpace(std::string& text)
{
    while (!text.empty() && IsIniSpace(text.back()))
        text.pop_back();
}

char* CopyText(const char* text)
{
    const size_t length = strlen(text);
    char* copy = static_cast<char*>(malloc(length + 1));
    memcpy(copy, text, length + 1);
    return copy;
}

// Copies at most size - 1 bytes and always ends the buffer with a zero byte.
void CopyBounded(char* out, int size, const char* text)
{
    if (!out || size <= 0) return;
    const size_t room = static_cast<size_t>(size) - 1;
    const size_t length = std::min(strlen(text), room);
    memcpy(out, text, length);
    out[length] = '\0';
}

std::string FirstCharacters(const char* text, size_t count)
{
    return std::string(text, std::min(strlen(text), count));
}

std::string FormatInt(int value)
{
    char text[32];
    snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string FormatFloat(float value)
{
    char text[64];
    snprintf(text, sizeof text, "%.4f", value);
    return text;
}
} // namespace

// ---- IniEntry ----

IniEntry::IniEntry(const char* k, const char* v) : key(CopyText(k ? k : "")), value(CopyText(v ? v : "")) {}

IniEntry::~IniEntry()
{
    free(key);
    free(value);
}

// ---- IniLoader ----

IniLoader::~IniLoader()
{
    Clear();
}

bool IniLoader::LoadSection(const std::string& section, const std::string& file)
{
    return LoadSection(section.c_str(), file.c_str());
}

bool IniLoader::LoadSection(const char* section, const char* file)
{
    Clear();
    GBufferedFile data;
    data.Load(file);
    FileName = file ? file : "";
    SectionName = section ? section : "";
    char header[kHeaderSize];
    snprintf(header, sizeof header, "[%s]", SectionName.c_str());

    bool inside = false;
    char line[kIniLineSize];
    GDataLocation where(FileName);
    for (int row = 1; !data.BEOF; ++row)
    {
        where.SetRow(row);
        // FGets ends every line it hands out with a zero byte, so only the first byte needs
        // clearing (for the call that hands out nothing): clearing the whole buffer for each of
        // millions of empty lines would cost more than reading them.
        line[0] = '\0';
        data.FGets(line, sizeof line);
        if (line[0] == '[')
        {
            std::string trimmed = line;
            TrimTrailingSpace(trimmed);
            // A header line inside the section closes it and is not itself tested.
            inside = !inside && trimmed == header;
            continue;
        }
        if (!inside) continue;

        // Split at the first "=": both sides trimmed; a bare key keeps its trailing blanks.
        const char* c = line;
        while (*c && IsIniSpace(*c))
            ++c;
        if (*c == '\0' || *c == '=') continue; // an empty key adds nothing
        std::string key;
        while (*c && *c != '=' && *c != '\n')
            key += *c++;
        std::string value;
        if (*c == '=')
        {
            TrimTrailingSpace(key);
            ++c;
            while (*c && IsIniSpace(*c))
                ++c;
            value = c;
            TrimTrailingSpace(value);
        }
        if (key.empty()) continue;
        const size_t count = Entries.size();
        AddEntry(key.c_str(), value.c_str());
        if (Entries.size() > count) Entries.back()->row = row;
    }
    NextIndex = 0;
    return !Entries.empty();
}

void IniLoader::LoadAllSectionNames(const char* file)
{
    SectionNames.clear();
    GBufferedFile data;
    if (!data.Load(file)) return;
    std::vector<char> line(kSectionNameLineSize);
    while (!data.BEOF)
    {
        line[0] = '\0';
        data.FGets(line.data(), kSectionNameLineSize);
        if (line[0] != '[') continue;
        const std::string trimmed = TrimEnd(line.data());
        // The text between the first and the last character: "[config]" gives config.
        SectionNames.push_back(trimmed.size() >= 2 ? trimmed.substr(1, trimmed.size() - 2) : std::string());
    }
}

IniEntry* IniLoader::Find(const char* key)
{
    if (!key) return nullptr;
    for (IniEntry* entry : Entries)
        if (strcmp(entry->key, key) == 0) return entry;
    return nullptr;
}

const char* IniLoader::GetValue(const char* key)
{
    const IniEntry* entry = Find(key);
    return entry ? entry->value : "";
}

float IniLoader::GetValueF(const char* key, float def)
{
    const std::string text = FirstCharacters(GetValue(key), kNumberTextLength);
    return text.empty() ? def : static_cast<float>(atof(text.c_str()));
}

int IniLoader::GetValueI(const char* key)
{
    return atoi(FirstCharacters(GetValue(key), kNumberTextLength).c_str());
}

LibColor IniLoader::GetColor(const char* key)
{
    CSV row;
    row.Initialise(FirstCharacters(GetValue(key), kColourTextLength).c_str(), ',');
    LibColor colour;
    colour.r = row.GetNextInt();
    colour.g = row.GetNextInt();
    colour.b = row.GetNextInt();
    colour.a = row.Finished() ? kOpaqueAlpha : row.GetNextInt();
    return colour;
}

bool IniLoader::HasValue(const char* key)
{
    return Find(key) != nullptr;
}

GDataPlace IniLoader::PlaceOf(const char* key)
{
    const IniEntry* entry = Find(key);
    return {FileName, entry ? entry->row : 0};
}

bool IniLoader::GetNextKey(char* out, int size)
{
    if (NextIndex < 0 || NextIndex >= static_cast<int>(Entries.size())) return false;
    CopyBounded(out, size, Entries[NextIndex++]->key);
    return true;
}

bool IniLoader::GetNextKey(std::string& out)
{
    if (NextIndex < 0 || NextIndex >= static_cast<int>(Entries.size())) return false;
    out = Entries[NextIndex++]->key;
    return true;
}

bool IniLoader::GetNextValue(char* out, int size)
{
    if (NextIndex < 0 || NextIndex >= static_cast<int>(Entries.size())) return false;
    CopyBounded(out, size, Entries[NextIndex++]->value);
    return true;
}

bool IniLoader::GetNextValue(std::string& out)
{
    if (NextIndex < 0 || NextIndex >= static_cast<int>(Entries.size())) return false;
    out = Entries[NextIndex++]->value;
    return true;
}

bool IniLoader::GetNextLine(char* key, int keySize, char* value, int valueSize)
{
    if (NextIndex < 0 || NextIndex >= static_cast<int>(Entries.size()))
    {
        if (key && keySize > 0) memset(key, 0, static_cast<size_t>(keySize));
        if (value && valueSize > 0) memset(value, 0, static_cast<size_t>(valueSize));
        return false;
    }
    const IniEntry* entry = Entries[NextIndex++];
    CopyBounded(key, keySize, entry->key);
    CopyBounded(value, valueSize, entry->value);
    return true;
}

void IniLoader::FillVectorFromSection(std::vector<std::string>* out, std::string section, std::string file)
{
    LoadSection(section, file);
    for (; NextIndex < static_cast<int>(Entries.size()); ++NextIndex)
        if (out && Entries[NextIndex]->value[0] != '\0') out->push_back(Entries[NextIndex]->value);
}

std::string IniLoader::GetRandomValue()
{
    if (Entries.empty()) return "";
    return Entries[static_cast<size_t>(rand()) % Entries.size()]->value;
}

void IniLoader::AddEntry(const char* key, const char* value)
{
    if (!key || key[0] == '/') return;
    std::string stored = value ? value : "";
    if (!stored.empty() && stored[0] == '"')
    {
        stored.erase(0, 1);
        const size_t closing = stored.rfind('"');
        if (closing != std::string::npos) stored.erase(closing);
    }
    Entries.push_back(new IniEntry(key, stored.c_str()));
}

void IniLoader::AddEntry(const char* key, std::string value)
{
    AddEntry(key, value.c_str());
}

void IniLoader::AddEntry(const char* key)
{
    AddEntry(key, "");
}

void IniLoader::AddEntry(const char* key, int value)
{
    AddEntry(key, FormatInt(value).c_str());
}

void IniLoader::AddEntry(const char* key, float value)
{
    AddEntry(key, FormatFloat(value).c_str());
}

void IniLoader::AddEntry(const char* key, RECT value)
{
    char text[64];
    snprintf(text, sizeof text, "%d,%d,%d,%d", value.left, value.top, value.right, value.bottom);
    AddEntry(key, text);
}

void IniLoader::SetValue(const char* key, const char* value)
{
    RemoveEntry(key);
    AddEntry(key, value);
}

void IniLoader::SetValue(const char* key, std::string value)
{
    SetValue(key, value.c_str());
}

void IniLoader::SetValueI(const char* key, int value)
{
    SetValue(key, FormatInt(value).c_str());
}

void IniLoader::SetValueF(const char* key, float value)
{
    SetValue(key, FormatFloat(value).c_str());
}

void IniLoader::RemoveEntry(const char* key)
{
    IniEntry* entry = Find(key);
    if (!entry) return;
    Entries.erase(std::find(Entries.begin(), Entries.end(), entry));
    delete entry;
}

void IniLoader::Clear()
{
    for (IniEntry* entry : Entries)
        delete entry;
    Entries.clear();
}

void IniLoader::SaveAsFile(const char* file)
{
    WriteTo(file, "wt");
}

void IniLoader::SaveAsFile(std::string file)
{
    WriteTo(file.c_str(), "wt");
}

void IniLoader::AddToFile(const char* file)
{
    WriteTo(file, "at");
}

void IniLoader::AddToFile(std::string file)
{
    WriteTo(file.c_str(), "at");
}

void IniLoader::WriteTo(const char* file, const char* mode)
{
    if (!file) return;
    FILE* stream = PlatformUtils::OpenFile(file, mode);
    if (!stream) return; // the opener has logged it
    WriteToFile(stream);
    fclose(stream);
}

void IniLoader::WriteToFile(FILE* stream)
{
    if (!stream) return;
    fprintf(stream, "[%s]\n", SectionName.c_str());
    for (const IniEntry* entry : Entries)
    {
        if (entry->value[0] != '\0')
            fprintf(stream, "%s = %s\n", entry->key, entry->value);
        else
            fprintf(stream, "%s\n", entry->key);
    }
    fprintf(stream, "\n");
}
