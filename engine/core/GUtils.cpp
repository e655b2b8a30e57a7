// Stateless helpers: rectangles, folders, strings, number formatting and screen geometry.
#include "GUtils.h"

#include "PlatformUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Texts this long are handed back unchanged by TrimEnd, LowerCase and UpperCase.
constexpr size_t kLongText = 1024;
// The angle helpers use this value, not the exact pi, so facings match the game's own numbers.
constexpr double kPi = 3.141592654;

bool PathExists(const std::string& path)
{
    // True for a plain file as well as a folder, so a file with the wanted name also stops
    // MakeFolder from trying.
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

void ShowErrnoBox()
{
    // Saved first, because the calls that follow may change errno.
    const int err = errno;
    char text[512];
    snprintf(text, sizeof(text), "Error Occured (%d) %s", err, strerror(err));
    PlatformUtils::MessageBox(PlatformUtils::ICON_INFORMATION, "Unexpected Error", text, "OK", "");
}

void MakeFolder(const std::string& path)
{
    if (PathExists(path)) return;
    // The process's umask reduces these permissions. A failure shows a box and returns, so the
    // caller carries on with the next folder.
    if (mkdir(path.c_str(), 0777) != 0) ShowErrnoBox();
}

std::string MapCase(const std::string& text, int (*map)(int))
{
    if (text.size() >= kLongText) return text;
    std::string out = text;
    // The cast to unsigned char is needed because the C case functions are undefined for negative
    // values other than EOF, which a plain char may hold.
    for (char& c : out)
        c = static_cast<char>(map(static_cast<unsigned char>(c)));
    return out;
}
} // namespace

bool SetRect(RECT* r, int left, int top, int right, int bottom)
{
    if (!r) return false;
    r->left = left;
    r->top = top;
    r->right = right;
    r->bottom = bottom;
    return true;
}

bool SetRectEmpty(RECT* r)
{
    return SetRect(r, 0, 0, 0, 0);
}

bool IntersectRect(RECT* out, const RECT* a, const RECT* b)
{
    if (!out || !a || !b) return false;
    // Built in a local rectangle, so the output may be one of the inputs.
    RECT r;
    r.left = std::max(a->left, b->left);
    r.top = std::max(a->top, b->top);
    r.right = std::min(a->right, b->right);
    r.bottom = std::min(a->bottom, b->bottom);
    // Rectangles that only touch do not intersect: spans 0..10 and 10..20 give left and right both
    // 10, so the output is emptied.
    if (r.right > r.left && r.bottom > r.top)
    {
        *out = r;
        return true;
    }
    SetRectEmpty(out);
    return false;
}

bool PtInRect(const RECT* r, POINT p)
{
    // The right and bottom edges lie outside, so of two adjoining rectangles only one contains a
    // point on the shared edge.
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

bool CopyRect(RECT* dst, const RECT* src)
{
    if (!dst || !src) return false;
    *dst = *src;
    return true;
}

bool InflateRect(RECT* r, int dx, int dy)
{
    if (!r) return false;
    // Each side moves, so the width grows by twice dx; negative amounts shrink the rectangle.
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return true;
}

void EnsureDirectoryExists(const char* path)
{
    if (!path || !*path) return;
    std::string copy = path;
    if (PathExists(copy)) return;
    // Parents first, from the outermost; the first character is skipped so that an absolute
    // path does not try to create "". Each cut is put back as "/", so "\\" separates too.
    for (size_t i = 1; i < copy.size(); ++i)
    {
        if (copy[i] == '/' || copy[i] == '\\')
        {
            MakeFolder(copy.substr(0, i));
            copy[i] = '/';
        }
    }
    MakeFolder(copy);
}

std::string DirName(const std::string& path)
{
    // "data/save.ini" gives "data". A path without a separator comes back whole, here and from
    // BaseName, not as "" or ".".
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(0, cut);
}

std::string BaseName(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string TrimEnd(const char* text)
{
    if (!text) return "";
    std::string out = text;
    if (out.size() >= kLongText) return out;
    // Tabs are not in this set and stop the trimming.
    while (!out.empty() && (out.back() == ' ' || out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

std::string StripSpaces(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

std::string LowerCase(const std::string& text)
{
    return MapCase(text, ::tolower);
}

std::string UpperCase(const std::string& text)
{
    return MapCase(text, ::toupper);
}

std::string ReplaceWith(const std::string& text, const std::string& what, const std::string& with)
{
    // An empty search text matches everywhere without moving the position on, so the loop below
    // would never end.
    if (what.empty()) return text;
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, from))
    {
        out.append(text, from, at - from);
        out += with;
        // Continues behind the match in the source text, so inserted text is never searched and a
        // replacement may contain the search text.
        from = at + what.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

void NumToDelimitedChar(long n, char* out)
{
    constexpr size_t kOutSize = 15; // "-2,147,483,648" and its zero
    if (!out) return;
    // Zero needs its own case: stripping leading zeros below would leave no digit.
    if (n == 0)
    {
        snprintf(out, kOutSize, "0");
        return;
    }
    // Negating in unsigned arithmetic also works for the smallest long, whose positive value does
    // not fit a long.
    unsigned long long v =
        n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    char digits[64];
    // Writes four groups and then strips the front: 1234567 becomes "0,001,234,567" and then
    // "1,234,567".
    snprintf(digits, sizeof(digits), "%llu,%03llu,%03llu,%03llu", v / 1000000000ull, v / 1000000ull % 1000,
             v / 1000ull % 1000, v % 1000);
    const char* first = digits;
    while (*first == '0' || *first == ',')
        ++first;
    // Every long beyond the 15 bytes the callers hold is cut rather than overflowing.
    std::string text = n < 0 ? std::string("-") + first : std::string(first);
    text.resize(std::min(text.size(), kOutSize - 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
}

float GetDistSq(float x1, float y1, float x2, float y2)
{
    // Leaves out the square root, so compare the result with a squared range.
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

float GetDist(float x1, float y1, float x2, float y2)
{
    return std::sqrt(GetDistSq(x1, y1, x2, y2));
}

float AngleToObject(double x1, double y1, double x2, double y2)
{
    // Turns the result of atan2 into degrees with 0 towards smaller y, 90 towards larger x, 180
    // towards larger y and 270 towards smaller x. For a target straight along x, atan2 is 0 and
    // the sum is 180 - 90 = 90.
    const double a = (std::atan2(y2 - y1, x2 - x1) + kPi) * 180.0 / kPi - 90.0;
    float angle = static_cast<float>(a);
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

std::string MakeTwoDigits(int n)
{
    char text[16];
    snprintf(text, sizeof(text), n > 9 ? "%d" : "0%d", n);
    return text;
}

int RoundFloatToInt(float x)
{
    const float f = std::floor(x);
    // Halves go up, towards positive infinity: 2.5 gives 3, and -2.5 has floor -3 and remainder
    // 0.5, giving -2.
    return static_cast<int>(f) + (x - f >= 0.5f ? 1 : 0);
}

bool IsOnOurRight(float facing, float target)
{
    // Both angles must lie in 0..360, as one added turn is the only correction. Facing 350 with
    // target 10 gives -340 + 360 = 20, which is on the right; exactly opposite, 180, is not.
    float d = target - facing;
    if (d < 0.0f) d += 360.0f;
    return d < 180.0f;
}

float GetAngleDifference(float a, float b)
{
    const float d = std::fabs(a - b);
    // Takes the shorter way round: 350 and 10 differ by 340, so the result is 20.
    return d > 180.0f ? 360.0f - d : d;
}

float InterpolateFacing(float from, float to, float step)
{
    // Ends exactly on the target when the step reaches it, so a turn does not swing past and back.
    if (step >= GetAngleDifference(from, to)) return to;
    float d = to - from;
    if (d < 0.0f) d += 360.0f;
    const float s = std::min(d, step);
    // Turns the shorter way: from 350 to 10 with step 15, d is 20 and the sum 365 wraps to 5. A
    // target exactly opposite is approached by decreasing angles.
    float result = d < 180.0f ? from + s : from - s;
    if (result < 0.0f)
        result += 360.0f;
    else if (result >= 360.0f)
        result -= 360.0f;
    return result;
}

bool GetLineCircleIntersect(V2 centre, float radius, V2 start, V2 end, V2* hit)
{
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (!hit || len == 0.0f) // a line of no length has no direction
        return false;
    const V2 u{dx / len, dy / len};
    const V2 f{start.x - centre.x, start.y - centre.y};
    const float b = u.x * f.x + u.y * f.y;
    const float a = u.x * u.x + u.y * u.y;
    // Negative when the line misses the circle, in which case hit is left untouched, and zero when
    // it just touches.
    const float disc = b * b - (f.x * f.x + f.y * f.y - radius * radius) * a;
    if (disc < 0.0f) return false;
    // The smaller root is the first crossing along the direction. The line is not limited to its
    // end points: from (0,0) through (1,0), a circle at (10,0) with radius 2 gives t = 10 - 2 = 8
    // and a hit at (8,0). A start inside the circle gives a negative t.
    const float t = (-b - std::sqrt(disc)) / a;
    hit->x = start.x + u.x * t;
    hit->y = start.y + u.y * t;
    return true;
}

void WindowsError(const char*)
{
    // The argument is ignored and the box describes errno, so call this straight after the
    // failure.
    ShowErrnoBox();
}

void CheckDebugHeap(bool) {}

bool IsVista()
{
    return false;
}

bool IsWindows7()
{
    return false;
}

bool IsWindowsXP()
{
    return false;
}

std::string MakeFilenameSafe(std::string text)
{
    for (char& c : text)
    {
        // The dot is replaced too: "My save.txt" becomes "My_save_txt", so add an extension
        // afterwards.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return text;
}

std::string FileExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    // The dot is part of the result: "a.tar.gz" gives ".gz". A name without a dot comes back
    // whole.
    return dot == std::string::npos ? name : name.substr(dot);
}

std::string AddDots(const char* text, int n)
{
    if (!text) return "";
    const std::string s = text;
    if (n < 0) n = 0;
    if (s.size() <= static_cast<size_t>(n)) return s;
    // The dots come on top of n, unlike in GTranslation::Crop: "Manchester" with 3 gives "Man...",
    // six characters.
    return s.substr(0, n) + "...";
}

bool SplitKeyValue(const char* line, std::string& key, std::string& value)
{
    if (!line) return false;
    // Splits at the first "=", so the value may hold more of them. "name = Bob " gives "name" and
    // "Bob"; without an "=" both outputs keep their old contents.
    const char* eq = std::strchr(line, '=');
    if (!eq) return false;
    key = TrimEnd(std::string(line, eq).c_str());
    const char* v = eq + 1;
    while (*v == ' ')
        ++v;
    value = TrimEnd(v);
    return true;
}

double Angle(double x1, double y1, double x2, double y2)
{
    // In radians from -pi to pi, measured from the x axis, unlike the degrees of AngleToObject.
    return std::atan2(y2 - y1, x2 - x1);
}

std::string EnsureExtension(std::string name, const char* ext)
{
    if (!ext) return name;
    constexpr size_t kExtLength = 4; // ".xml", ".txt": the dot and three letters
    // Needs at least one character before the extension and compares case exactly: "A.TXT" with
    // ".txt" becomes "A.TXT.txt".
    if (name.size() >= 5 && name.compare(name.size() - kExtLength, kExtLength, ext) == 0) return name;
    return name + ext;
}

void LaunchWebPage(const char* url)
{
    // A null argument is passed on as an empty text, as in the two launchers below.
    PlatformUtils::LaunchWebPage(url ? url : "");
}

void LaunchEmail(const char* subject, const char* body, const char* address)
{
    PlatformUtils::LaunchEmail(subject ? subject : "", body ? body : "", address ? address : "");
}

void LaunchFile(const char* path, bool inResources)
{
    PlatformUtils::LaunchFile(path ? path : "", inResources);
}
