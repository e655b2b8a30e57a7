// The coverage of a baked font atlas read straight from its file, for tests that check where
// glyph pictures lie in it and where they may show on screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest
{
struct FontAtlas
{
    unsigned int Width = 0, Height = 0;
    std::vector<uint8_t> Alpha; // per texel, rows top first
    int At(int x, int y) const { return Alpha[static_cast<size_t>(y) * Width + x]; }
};

// Reads an uncompressed BGRA ".dds" as the game's loader does; false when it is not one.
bool ReadFontAtlas(const std::string& path, FontAtlas& atlas);
} // namespace qvtest
