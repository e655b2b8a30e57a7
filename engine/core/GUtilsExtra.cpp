// Utility functions that lean on other core services: the resource folder, profile numbers and colours,
// free file names.
#include "GUtilsExtra.h"

#include "CSV.h"
#include "GFile.h"
#include "GProfile.h"
#include "GRandom.h"
#include "PlatformUtils.h"

#include <cstdio>
#include <cstdlib>

namespace
{
constexpr unsigned long kProfileValueSize = 32; // 31 characters and the zero byte
constexpr int kRandomDigits = 32;
} // namespace

std::string G_GetCurrentDirectory()
{
    return PlatformUtils::GetResourceDirectory();
}

float GetPrivateProfileFloat(const char* section, const char* key, float def, const char* file)
{
    // Left untouched when the file cannot be read, so that case reads as empty.
    char value[kProfileValueSize] = "";
    GetPrivateProfileString(section, key, "0", value, sizeof value, file);
    // Text that does not begin with a number gives 0 rather than def, because atof reports no
    // failure; "1.5x" gives 1.5.
    return value[0] == '\0' ? def : static_cast<float>(std::atof(value));
}

unsigned long GetPrivateProfileRGBA(const char* section, const char* key, const char* file)
{
    // Starts as four zeros, so a file that cannot be read packs to 0.
    char value[kProfileValueSize] = "0,0,0,0";
    GetPrivateProfileString(section, key, "0,0,0,0", value, sizeof value, file);
    CSV row;
    row.Initialise(value, ',');
    unsigned long packed = 0;
    // The mask keeps the low 8 bits, so an out-of-range number cannot spill into its neighbours:
    // 256 becomes 0 and -1 becomes 255. "255,128,0,255" packs to 0xFF0080FF.
    for (int shift = 0; shift < 32; shift += 8)
        packed |= (static_cast<unsigned long>(row.GetNextInt()) & 0xFF) << shift;
    return packed;
}

bool WritePrivateProfileFloat(const char* section, const char* key, float v, const char* file)
{
    char value[64];
    // Six decimals are kept, so 0.0000001 is written as 0.000000. The longest finite float needs
    // 47 characters.
    std::snprintf(value, sizeof value, "%f", v);
    return WritePrivateProfileString(section, key, value, file);
}

bool WritePrivateProfileInt(const char* section, const char* key, int v, const char* file)
{
    char value[32];
    std::snprintf(value, sizeof value, "%d", v);
    return WritePrivateProfileString(section, key, value, file);
}

std::string GetSafeFilename(std::string base, std::string ext)
{
    std::string name = base + "." + ext;
    // Nothing is created here, so a second call before the caller writes the file returns the same
    // name.
    for (int n = 1; GFile::FileExists(name); ++n)
        name = base + "(" + std::to_string(n) + ")." + ext;
    return name;
}

std::string GetRandomNumberString()
{
    // Kept as text, since 32 digits do not fit a 64-bit integer.
    std::string digits;
    for (int i = 0; i < kRandomDigits; ++i)
        digits += static_cast<char>('0' + GRandom::UIRandomChoice(9));
    return digits;
}
