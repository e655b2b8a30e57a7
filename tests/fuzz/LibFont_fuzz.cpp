// Fuzzes the font width files a mod may replace (the binary width table and its hand-edited text
// source) and the text layout that measures, wraps and crops with those widths.
#include "FuzzSupport.h"
#include "LibFont.h"
#include "LibTextEngine.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr const char* kFontName = "fuzzfont"; // no such texture, so only the widths are read
constexpr int kNativeSize = 16;
constexpr int kCellPixels = 32;
constexpr int kGridSide = 16;              // 16 x 16 cells, one per glyph
constexpr float kSizes[] = {12.0f, 40.0f}; // text sizes the screens use
constexpr int kWidths[] = {0, 1, 60, 300}; // boxes from none to a wide panel
constexpr const char* kTexts[] = {"  Income  Tax  ", "averyveryverylongword in a box"};
// Bytes of the input also laid out as a text: wrapping at a tiny width takes a line per byte, each
// copying the rest, so longer texts only slow the run.
constexpr size_t kInputTextLength = 64;

// Layout needs no device: the engine is given the font as the shell would have added it.
void Layout(LibFont& font, const std::string& inputText)
{
    LibTextEngine engine;
    engine.BInitialised = true;
    engine.Fonts.push_back(&font);
    engine.PCurrentFont = &font;
    std::vector<std::string> texts(std::begin(kTexts), std::end(kTexts));
    texts.push_back(inputText);
    for (size_t t = 0; t < texts.size(); ++t)
    {
        // Each text at one size, so both sizes are met without doubling the work.
        engine.Size = kSizes[t % std::size(kSizes)];
        const std::string& text = texts[t];
        engine.GetStringLength(text.c_str());
        for (const int width : kWidths)
        {
            // Exact-size heap buffers, as callers size them by the text, so an overrun is caught.
            std::vector<char> line(text.c_str(), text.c_str() + text.size() + 1), rest(text.size() + 1);
            engine.TruncateText(width, line.data(), rest.data());
            std::vector<char> cropped(text.c_str(), text.c_str() + text.size() + 1);
            engine.CropText(width, cropped.data());
            engine.GetWrappedHeight(text.c_str(), static_cast<float>(width));
            engine.GetMaxWrapWidth(text.c_str(), static_cast<float>(width));
            engine.GetCroppedToDots(width, text);
            engine.GetCroppedString(width, text);
        }
        std::vector<char> tidy(text.size() + 1);
        engine.TidyEnds(text.c_str(), tidy.data());
    }
    engine.Fonts.clear(); // the font belongs to the caller
    engine.PCurrentFont = nullptr;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = std::string(bytes.c_str()).substr(0, kInputTextLength); // up to the first zero
    // The bytes as the binary width file...
    const std::string widths = qvfuzz::WriteInput("data/fuzzfont.dat", bytes);
    {
        LibFont font;
        if (font.Initialise(widths.c_str(), kFontName, kNativeSize, kCellPixels, kGridSide, kGridSide))
            Layout(font, text);
    }
    // ...and as the text source, which wins and rewrites the width file.
    const std::string source = qvfuzz::WriteInput(std::string("data/fonts/") + kFontName + ".txt", bytes);
    {
        LibFont font;
        if (font.Initialise(widths.c_str(), kFontName, kNativeSize, kCellPixels, kGridSide, kGridSide))
            Layout(font, text);
        for (int g = 0; g < LibFont::kGlyphs; ++g)
            font.GetKerning(g, g);
    }
    std::remove(source.c_str());
    return 0;
}
