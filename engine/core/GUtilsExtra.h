// Utility functions that lean on other core services: the resource folder, profile numbers and colours,
// free file names.
#pragma once

#include <string>

// The installed resource folder.
std::string G_GetCurrentDirectory();
// atof of the key's value; a missing key reads as "0", so `def` is returned only when the
// value read is empty (or the file cannot be read).
float GetPrivateProfileFloat(const char* section, const char* key, float def, const char* file);
// "r,g,b,a" packed with red in the low byte; missing numbers count as 0.
unsigned long GetPrivateProfileRGBA(const char* section, const char* key, const char* file);
bool WritePrivateProfileFloat(const char* section, const char* key, float v, const char* file);
bool WritePrivateProfileInt(const char* section, const char* key, int v, const char* file);
// The first of "base.ext", "base(1).ext", "base(2).ext" ... that does not exist yet.
std::string GetSafeFilename(std::string base, std::string ext);
// 32 random decimal digits from the interface's random table.
std::string GetRandomNumberString();
