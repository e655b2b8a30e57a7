// The Windows-style profile functions, each over a SimpleIni reader of its own.
#include "GProfile.h"

#include "PlatformUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

// Debian's SimpleIni ships its templates compiled into libsimpleini and no UTF-8 converter
// header; the game's files are Windows-1252 bytes, so no conversion is wanted anyway.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

namespace
{
using ProfileReader = CSimpleIniTempl<char, SI_GenericNoCase<char>, SI_ConvertA<char>>;

// Reads the plain file into a fresh reader: no UTF-8, no repeated keys, no multi-line values.
std::unique_ptr<ProfileReader> ReadProfile(const char* file)
{
    auto reader = std::make_unique<ProfileReader>(false, false, false);
    const std::string path = PlatformUtils::CorrectFileName(file ? file : "");
    // A regular file only (a FIFO would block); a missing file is not logged: the caller says so.
    const int fd = PlatformUtils::OpenRegular(path.c_str(), O_RDONLY, 0);
    FILE* stream = fd >= 0 ? fdopen(fd, "rb") : nullptr;
    if (!stream && fd >= 0) close(fd);
    const bool loaded = stream && reader->LoadFile(stream) >= 0;
    if (stream) fclose(stream);
    if (!loaded)
    {
        fprintf(stderr, "Error Opening INI File: %s\n", file ? file : "");
        return nullptr;
    }
    return reader;
}
} // namespace

unsigned long GetPrivateProfileString(const char* section, const char* key, const char* def, char* out,
                                      unsigned long size, const char* file)
{
    const auto reader = ReadProfile(file);
    if (!reader || !out || size == 0) return 0;
    const char* value = section && key ? reader->GetValue(section, key, nullptr) : nullptr;
    const char* text = value ? value : (def ? def : "");
    const size_t length = std::min<size_t>(strlen(text), size - 1);
    memcpy(out, text, length);
    out[length] = '\0';
    return length;
}

unsigned long GetPrivateProfileSection(const char* section, char* out, unsigned long size, const char* file)
{
    const auto reader = ReadProfile(file);
    if (!reader || !section || !out || size == 0) return 0;
    // The reader keeps a section's keys ordered by name without regard to case.
    const ProfileReader::TKeyVal* keys = reader->GetSection(section);
    if (!keys) return 0;
    unsigned long position = 0;
    for (const auto& [entry, value] : *keys)
    {
        if (position >= size) break;
        const unsigned long room = size - position;
        const int written = snprintf(out + position, room, "%s=%s", entry.pItem, value ? value : "");
        if (written < 0) break;
        // A record cut by snprintf fills the rest of the buffer and ends the walk.
        position += std::min<unsigned long>(static_cast<unsigned long>(written) + 1, room);
    }
    return position;
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file)
{
    const auto reader = ReadProfile(file);
    if (!reader || !section || !key) return false;
    if (reader->SetValue(section, key, value ? value : "") < 0) return false;
    const std::string path = PlatformUtils::CorrectFileName(file);
    return reader->SaveFile(path.c_str(), false) >= 0;
}
