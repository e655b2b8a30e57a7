// Stateless helpers every layer uses: rectangles, folder creation, string and path functions,
// thousands separators and the 2-D geometry of the circular game screen.
#pragma once

#include <cstdint>
#include <string>

// A screen rectangle in pixels; right and bottom are exclusive.
struct RECT
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct POINT
{
    int32_t x;
    int32_t y;
};

struct V2
{
    float x;
    float y;
};

// Rectangles keep the Win32 shapes: out-parameter first, true for success.
bool SetRect(RECT* r, int left, int top, int right, int bottom);
bool SetRectEmpty(RECT* r);
// False (and `out` zeroed) when the overlap has no positive width and height; touching
// edges do not overlap.
bool IntersectRect(RECT* out, const RECT* a, const RECT* b);
bool PtInRect(const RECT* r, POINT p);
bool CopyRect(RECT* dst, const RECT* src);
bool InflateRect(RECT* r, int dx, int dy);

// Creates the folder and every missing folder above it (mode 0777). Each failed creation
// shows the box "Unexpected Error" (through PlatformUtils::MessageBox) and the walk goes on.
void EnsureDirectoryExists(const char* path);

// The part before / after the last "/" or "\"; the whole path when it has none.
std::string DirName(const std::string& path);
std::string BaseName(const std::string& path);
// Without trailing spaces, LF and CR (tabs stay); texts of 1024 characters or more come back
// unchanged.
std::string TrimEnd(const char* text);
// Removes every blank (character 32 only).
std::string StripSpaces(std::string text);
// tolower / toupper of each character; texts of 1024 characters or more come back unchanged.
std::string LowerCase(const std::string& text);
std::string UpperCase(const std::string& text);
// Every `what` replaced by `with`, left to right, never searching inside an insertion.
// An empty `what` returns the text unchanged.
std::string ReplaceWith(const std::string& text, const std::string& what, const std::string& with);
// n in decimal with "," between groups of three digits; `out` must hold 15 bytes.
void NumToDelimitedChar(long n, char* out);

float GetDistSq(float x1, float y1, float x2, float y2);
float GetDist(float x1, float y1, float x2, float y2);
// Degrees from the first point to the second: 0 up the screen (smaller y), clockwise, 0..360.
float AngleToObject(double x1, double y1, double x2, double y2);

std::string MakeTwoDigits(int n);
// Halves round up.
int RoundFloatToInt(float x);
bool IsOnOurRight(float facing, float target);
float GetAngleDifference(float a, float b);
// Turns `from` towards `to` by at most `step` degrees, the shorter way round.
float InterpolateFacing(float from, float to, float step);
// The first meeting point of the line through start and end with the circle (it may lie
// behind start); false when the line misses.
bool GetLineCircleIntersect(V2 centre, float radius, V2 start, V2 end, V2* hit);
// Shows the box "Unexpected Error" with the current errno and its text.
void WindowsError(const char* ignored);
void CheckDebugHeap(bool);
bool IsVista();
bool IsWindows7();
bool IsWindowsXP();
// Each character that is not a letter or digit becomes "_".
std::string MakeFilenameSafe(std::string text);
// From the last "." on, the dot included; the whole name when it has no dot.
std::string FileExtension(const std::string& name);
// The text, or its first n characters followed by "..." when it is longer than n.
std::string AddDots(const char* text, int n);
// Cuts "key = value" at the first "="; the key and value are trimmed at their ends and the
// value also at its start. False when the line has no "=". Results are strings so that an
// overlong line from a mod cannot overflow a caller's buffer.
bool SplitKeyValue(const char* line, std::string& key, std::string& value);
// atan2 in radians.
double Angle(double x1, double y1, double x2, double y2);
// The name when it already ends in `ext` (and has at least 5 characters), else name + ext.
std::string EnsureExtension(std::string name, const char* ext);

// Launch wrappers for callers that hold C strings (see PlatformUtils).
void LaunchWebPage(const char* url);
void LaunchEmail(const char* subject, const char* body, const char* address);
void LaunchFile(const char* path, bool inResources);
