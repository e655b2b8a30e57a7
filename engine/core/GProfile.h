// Windows-style profile functions over SimpleIni; the translation table reads the "strings"
// section of "data/strings.ini" through GetPrivateProfileSection.
//
// Each call reads the plain file afresh (never through an archive) with a reader of its own,
// released before it returns, so any thread may call them. Section and key names match
// without regard to case, and SimpleIni's rules for comments and white space apply (not
// IniLoader's dialect). A file that cannot be read or parsed writes
// "Error Opening INI File: %s\n" to the standard error stream, not to the logs.
#pragma once

// Copies the key's value (or `def`) into `out`, at most size - 1 characters and a zero byte;
// returns the length copied. `out` is left unchanged when the file cannot be read.
unsigned long GetPrivateProfileString(const char* section, const char* key, const char* def, char* out,
                                      unsigned long size, const char* file);
// Writes the section's entries into `out` as "key=value" records, each followed by a zero
// byte, in key order without regard to case; a record that does not fit is cut and ends the
// walk. Returns the bytes used (no extra zero after the last record); 0 for a missing section.
unsigned long GetPrivateProfileSection(const char* section, char* out, unsigned long size, const char* file);
// Sets the key in the section and writes the file back; false when the file cannot be read,
// parsed or written.
bool WritePrivateProfileString(const char* section, const char* key, const char* value, const char* file);
