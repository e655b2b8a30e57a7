// The runner's output stream: the data's Windows-1252 texts written as UTF-8.
#include "APP_Utf8Output.h"

#include <sys/types.h>

namespace
{
// Windows-1252's bytes 0x80 to 0x9F; 0 where the code page defines no character.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
constexpr char16_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char16_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

ssize_t WriteConverted(void* target, const char* bytes, size_t size)
{
    const std::string text = APP_Cp1252ToUtf8(std::string(bytes, size));
    if (std::fwrite(text.data(), 1, text.size(), static_cast<FILE*>(target)) != text.size()) return -1;
    std::fflush(static_cast<FILE*>(target));
    return static_cast<ssize_t>(size);
}

int CloseConverted(void* target)
{
    return std::fflush(static_cast<FILE*>(target));
}
} // namespace

std::string APP_Cp1252ToUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else if (byte < 0xA0)
            AppendUtf8(out, kHighControls[byte - 0x80] ? kHighControls[byte - 0x80] : kReplacement);
        else
            AppendUtf8(out, byte); // the Latin-1 half: the code point is the byte
    }
    return out;
}

FILE* APP_OpenUtf8Output(FILE* target)
{
    cookie_io_functions_t functions{};
    functions.write = WriteConverted;
    functions.close = CloseConverted;
    FILE* stream = fopencookie(target, "w", functions);
    // Lines reach the target as they are printed, as they did on the target itself.
    if (stream) std::setvbuf(stream, nullptr, _IOLBF, BUFSIZ);
    return stream;
}
