// The coverage of a baked font atlas read straight from its file.
#include "QVFontAtlas.h"

#include "GDDSReader.h"
#include "QVTestSupport.h"

namespace qvtest
{
// Fills the atlas from the file at the path, keeping just the alpha channel. On a false return
// Alpha is left as it was, though Width and Height may already have been overwritten.
bool ReadFontAtlas(const std::string& path, FontAtlas& atlas)
{
    const std::string bytes = ReadFile(path);
    const void* pixels = nullptr;
    unsigned long size = 0;
    unsigned int format = 0, mips = 0;
    if (!MOJODDS_getTexture(bytes.data(), bytes.size(), &pixels, &size, &format, &atlas.Width, &atlas.Height,
                            &mips) ||
        size != 4ul * atlas.Width * atlas.Height)
        return false;
    const uint8_t* bgra = static_cast<const uint8_t*>(pixels);
    atlas.Alpha.resize(static_cast<size_t>(atlas.Width) * atlas.Height);
    // Alpha is the fourth byte of each texel, so texel 2 takes byte 11.
    for (size_t i = 0; i < atlas.Alpha.size(); ++i)
        atlas.Alpha[i] = bgra[4 * i + 3];
    return true;
}
} // namespace qvtest
