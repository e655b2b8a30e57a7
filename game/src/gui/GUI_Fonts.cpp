// The toolkit's choice of the four bitmap fonts by number.
#include "GUI_Fonts.h"

#include "LibTextEngine.h"

namespace
{
struct FontChoice
{
    const char* Texture;
    float Size;
};
// A row's position is the font number callers pass, so a new font goes at the end.
constexpr FontChoice kFonts[] = {
    {"Open Sans Semibold_24.dds", 22},
    {"Open Sans ExtraBold_36.dds", 36},
    {"Open Sans Bold_24.dds", 24},
    {"Open Sans ExtraBold_32.dds", 32},
};
} // namespace

void GUI_SetFont(int font)
{
    // Numbers outside 0 to 3 must return here, before they index the table.
    if (font < 0 || font >= static_cast<int>(std::size(kFonts)))
    {
        GetTextEngine()->SetCurrentFont("", 0);
        return;
    }
    GetTextEngine()->SetCurrentFont(kFonts[font].Texture, kFonts[font].Size);
}
