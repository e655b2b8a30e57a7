// Drawing helpers shared by the art generator's families: contact-sheet pages and labels.
#include "ArtPaint.h"

namespace art
{
Image SheetPage(const ArtContext& a, int w, int h, const std::string& title)
{
    Image page(w, h);
    page.Clear(kWhite);
    page.FillPath(a.Bold.Text(title, 16, 38, 28), kDark, false);
    return page;
}

void Label(const ArtContext& a, Image& page, const std::string& text, float cx, float y, float size,
           float maxWidth, Colour colour)
{
    page.FillPath(a.Regular.CentredText(text, cx, y, size, maxWidth), colour, false);
}
} // namespace art
