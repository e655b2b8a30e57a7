// The interface textures: frames, atlases, widgets, bars, strips, particles and the window icon.
// White (or grey) wherever the game tints; own colours where it draws them untinted.
#include "ArtPaint.h"

#include <functional>
#include <map>

using namespace art;

namespace
{
// Paints the interface textures that fixed.csv lists, each by a function found under its file
// name. PaintInterface hands PaintFixed a callback that looks a name up in Painters, runs the
// painter and reports the storage format; PaintFixed saves the image and adds it to a contact
// sheet. The painters build an image from the back to the front out of filled paths and masks, so
// the order of their calls decides what covers what. Those that need pictograms or lettering take
// them from the ArtContext. PaintFixed knows no painter itself, so another family of textures can
// use it with a callback of its own.
struct Fixed
{
    Store How;
    std::function<Image(const ArtContext&)> Paint;
};

// A nine-slice frame texture: one rounded plate over the whole square, so the edge cells are
// straight and the centre flat (cells are stretched), the corners round.
Image Frame(int side, float radius, Colour fill, Colour rim)
{
    Image img(side, side);
    // The rim is a full plate with the fill laid over it, 1 px smaller on each side. The radius
    // shrinks by 1 as well, which keeps the rim equally thin around the corners.
    img.FillPath(Path::RoundRect(0, 0, side, side, radius), rim);
    img.FillPath(Path::RoundRect(1, 1, side - 2, side - 2, radius - 1), fill);
    return img;
}

// A rounded bar of height h inside a w-wide texture (caps round), optional rim.
Image Bar(int w, int h, int barHeight, Colour fill, Colour rim, bool withRim)
{
    Image img(w, h);
    // The bar takes up the top barHeight rows and the rest stays transparent: a texture 32 high
    // with a bar of 26 has 6 empty rows below. Without withRim the rim colour is ignored.
    if (withRim)
    {
        img.Paint(Shape(Path::RoundRect(0, 0, w, barHeight, barHeight / 2.0f), w, h), rim);
        img.Paint(Shape(Path::RoundRect(1, 1, w - 2, barHeight - 2, barHeight / 2.0f - 1), w, h), fill);
    }
    else
        img.Paint(Shape(Path::RoundRect(0, 0, w, barHeight, barHeight / 2.0f), w, h), fill);
    return img;
}

// Centre and size are in texels of the new w x h image. An unknown glyph name is reported as asked
// for by "interface", not by the texture's name.
Image GlyphOn(const ArtContext& a, int w, int h, const std::string& glyph, float cx, float cy, float size,
              Colour c)
{
    Image img(w, h);
    img.Paint(Glyph(a, glyph, cx, cy, size, w, h, "interface"), c);
    return img;
}

// An arrow pointing up inside a box centred on (cx, cy).
Path UpArrow(float cx, float cy, float size)
{
    // The head is as wide as the box and half as high; the shaft is 0.4 of the width. Size 26
    // around (16, 16) gives a tip at y 3, shoulders at y 16 and a foot at y 29. The outline fills
    // its box evenly around the centre, so quarter turns about that point stay within it.
    const float h = size / 2, head = size * 0.5f, shaft = size * 0.2f;
    return Path::Polygon({{cx, cy - h},
                          {cx + head, cy - h + head},
                          {cx + shaft, cy - h + head},
                          {cx + shaft, cy + h},
                          {cx - shaft, cy + h},
                          {cx - shaft, cy - h + head},
                          {cx - head, cy - h + head}});
}

// A disc with a soft rim: coverage falls off smoothly from the middle.
Image SoftDot(int side, Colour inner, Colour outer, float hardness)
{
    Image img(side, side);
    Mask m(side, side);
    const float c = side / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            // Measured from the texel's centre and divided by the radius, so d is 0 in the middle
            // and 1 on the inscribed circle. The corners lie beyond 1 and the clamp leaves them
            // empty.
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            const float t = std::clamp(1 - d, 0.0f, 1.0f);
            // A larger exponent draws the light closer to the middle: halfway out, 1.6 leaves 0.33
            // of the coverage where 1 would leave 0.5.
            m.At(x, y) = std::pow(t, hardness);
        }
    img.Paint(m,
              [&](float x, float y)
              {
                  // The factor 1.6 brings the colour to `outer` at 0.625 of the radius, while
                  // there is still coverage to show it.
                  const float d = std::clamp(std::hypot(x - c, y - c) / c * 1.6f, 0.0f, 1.0f);
                  return inner.Mix(outer, d);
              });
    return img;
}

// The eight-cell row of a 64-px atlas cell at index n.
void PutCell(Image& atlas, int cell, int cellSide, int columns, const Image& piece, int dx = 0, int dy = 0)
{
    // Cells count along the rows: cell 26 with 8 columns of 64 px is column 2, row 3, so its
    // corner is at (128, 192). dx and dy move a piece that is smaller than its cell.
    atlas.Draw(piece, (cell % columns) * cellSide + dx, (cell / columns) * cellSide + dy);
}

// Sizes follow from the side: 64 gives a disc of radius 28, which leaves 4 px clear around it, and
// cross arms reaching 11.8 px from the centre along each axis.
Image CloseIcon(int side, bool hover)
{
    Image img(side, side);
    const float c = side / 2.0f, r = side / 2.0f - 4;
    img.FillPath(Path::Circle(c, c, r), hover ? kAccent : Colour::Hex(0xE6E9EE));
    const float k = r * 0.42f;
    Path cross = Path::Stroke({{c - k, c - k}, {c + k, c + k}}, side * 0.09f);
    cross.Add(Path::Stroke({{c + k, c - k}, {c - k, c + k}}, side * 0.09f));
    img.FillPath(cross, hover ? kWhite : kDark);
    return img;
}

// An effect-line arrow in its own colour with a sign inside: minus, plus or none.
Image EffectArrow(int side, Colour colour, int sign)
{
    Image img(side, side);
    const float c = side / 2.0f;
    // The arrow keeps 6 px free on each side; the outline grown from it uses 2 of them, so it is
    // not cut off at the texture's edge.
    Mask arrow = Shape(UpArrow(c, c, side - 12), side, side);
    Mask outline = arrow.Grown(2);
    // The outline is a full, larger arrow and not a ring, so it has to be painted before the arrow
    // that covers its middle.
    img.Paint(outline, colour.Darker(0.35f));
    img.Paint(arrow, colour);
    // The minus is the bar of the plus: a positive sign adds the upright stroke, and 0 leaves the
    // arrow plain.
    if (sign != 0)
    {
        // At side 64 the bar runs from about x 25 to 39, within the shaft, which spans 21.6 to
        // 42.4.
        const float y = c + 4, k = side * 0.11f, t = side * 0.08f;
        Path mark = Path::Stroke({{c - k, y}, {c + k, y}}, t);
        if (sign > 0) mark.Add(Path::Stroke({{c, y - k}, {c, y + k}}, t));
        img.FillPath(mark, kWhite);
    }
    return img;
}

// The game's emblem: a domed hall on a beam above a ballot line with a tick, `s` pixels per
// unit, its top at (cx, top).
void Emblem(Image& img, float cx, float top, float s, Colour dome, Colour hall)
{
    // Takes emblem units, with x from the middle axis and y from the top, and turns them into
    // texels. It paints in the hall colour; parts in the dome colour are drawn without it.
    auto rect = [&](float x, float y, float w, float h)
    { img.FillPath(Path::Rect(cx + x * s, top + y * s, w * s, h * s), hall); };
    img.FillPath(Path::Rect(cx - 0.6f * s, top, 1.2f * s, 3 * s), dome); // the mast
    Mask cap = Shape(Path::Ellipse(cx, top + 11 * s, 9 * s, 8.5f * s), img.Width, img.Height);
    // Cuts away the lower half of the ellipse, from its middle at 11 units downwards. The cutter
    // is as wide as the image and 40 units high, far more than the 8.5 units left to remove.
    cap.Subtract(Shape(Path::Rect(0, top + 11 * s, float(img.Width), 40 * s), img.Width, img.Height));
    img.Paint(cap, dome);    // the dome
    rect(-10, 11, 20, 2.2f); // its drum
    img.FillPath(Path::Polygon(
                     {{cx - 16 * s, top + 17.5f * s}, {cx, top + 13.5f * s}, {cx + 16 * s, top + 17.5f * s}}),
                 hall);
    rect(-15, 17.5f, 30, 1.6f);
    // Five columns at a step of 6.1 units: the first starts at -13 and the last ends at -13 + 24.4
    // + 2.2 = 13.6, so the row is nearly even about the axis.
    for (int i = 0; i < 5; ++i)
        rect(-13 + i * 6.1f, 19.6f, 2.2f, 8.4f); // the columns
    rect(-16.5f, 28.4f, 33, 2.2f);               // the beam
    img.FillPath(Path::RoundRect(cx - 22 * s, top + 33 * s, 44 * s, 1.8f * s, 0.9f * s),
                 hall); // the ballot line
    // The tick is the lowest part. Its corner is at 40 units and half the stroke adds 0.8, so the
    // emblem needs about 41 units of height times s.
    img.FillPath(
        Path::Stroke(
            {{cx - 3 * s, top + 37.5f * s}, {cx - 0.5f * s, top + 40 * s}, {cx + 4 * s, top + 35.5f * s}},
            1.6f * s),
        dome);
}

// Cells of 64 px make 8 columns and 4 rows, numbered 0 to 31. The cell numbers and the offsets
// inside cell 24 are a contract with the code that draws from this atlas; moving a piece means
// changing both sides.
Image UiAtlas(const ArtContext& a)
{
    Image atlas(512, 256);
    // Control-panel buttons, normal (dark glyph) and highlight (accent glyph).
    const std::pair<int, const char*> buttons[] = {
        {0, "trophy"},       {2, "briefcase"},           {4, "balance-scale"}, {6, "money"},
        {8, "eye"},          {10, "arrow-circle-right"}, {12, "cog"},          {14, "flag"},
        {16, "plus-square"}, {18, "bar-chart"},          {20, "newspaper-o"}};
    // The list holds the normal cells, which are even; the highlight goes into the odd cell right
    // after. An added button therefore needs two free cells.
    for (const auto& [cell, glyph] : buttons)
    {
        PutCell(atlas, cell, 64, 8, GlyphOn(a, 64, 64, glyph, 32, 32, 42, kDark));
        PutCell(atlas, cell + 1, 64, 8, GlyphOn(a, 64, 64, glyph, 32, 32, 42, kAccent));
    }
    // 22: political capital, centred on (28, 31) so the 56 x 62 window shows it whole.
    PutCell(atlas, 22, 64, 8, GlyphOn(a, 64, 64, "university", 28, 31, 44, kWhite));
    // 24: four pieces drawn 1:1 with point filtering.
    Image track = Bar(32, 16, 16, kWhite, kWhite, false);
    // Cell 24 starts at (0, 192) and is filled by hand: track and fill one above the other on the
    // left, the hourglass to their right, the fading strip at the bottom left.
    atlas.Draw(track, 0, 192);
    Image fill = Bar(32, 16, 16, kWhite, kWhite, false);
    atlas.Draw(fill, 0, 208);
    atlas.Draw(GlyphOn(a, 32, 32, "hourglass-half", 16, 16, 26, kWhite), 32, 192);
    Image strip(16, 16);
    Mask falloff(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // u is 0 in the middle of the strip and nears 1 at its left and right ends. The
            // coverage 1.15 * (1 - u * u) is cut at 1, so it stays full up to about u = 0.36 and
            // then falls towards 0.
            const float u = std::abs((x + 0.5f) / 16 - 0.5f) * 2;
            falloff.At(x, y) = std::clamp(1.15f - u * u * 1.15f, 0.0f, 1.0f);
        }
    strip.Paint(falloff, kWhite);
    atlas.Draw(strip, 0, 240);
    // 25 lowering, 26 raising, 30 neutral: arrows up in their own colours.
    PutCell(atlas, 25, 64, 8, EffectArrow(64, kBad, -1));
    PutCell(atlas, 26, 64, 8, EffectArrow(64, kGood, 1));
    PutCell(atlas, 30, 64, 8, EffectArrow(64, kGrey, 0));
    PutCell(atlas, 27, 64, 8, CloseIcon(64, false));
    PutCell(atlas, 28, 64, 8, CloseIcon(64, true));
    // 29: the sprite-line dot.
    Image dot = SoftDot(56, kWhite, kWhite, 1.2f);
    // The dot is 56 px wide, so an offset of 4 centres it in the 64-px cell and keeps a clear
    // margin towards the neighbours.
    PutCell(atlas, 29, 64, 8, dot, 4, 4);
    return atlas;
}

// One square sheet in bands: title artwork above row 224, the tag line below row 352, round
// buttons from row 512 and the logo from row 768. Pieces are placed by fixed coordinates, so a
// larger one may run into the next band.
Image MainMenuAtlas(const ArtContext& a)
{
    const int side = 1024;
    Image atlas(side, side);
    // Title artwork (top half): emblem and wordmark above the button band (rows 224-352).
    const float cx = 512;
    // At 2.6 px per unit the emblem reaches from row 14 to about row 120, which leaves room for
    // the wordmark on its baseline at 196.
    Emblem(atlas, cx, 14, 2.6f, kAccent, kDark);
    const Path word = a.ExtraBold.CentredText("Quorvane 3", cx, 196, 84, 700);
    // The same lettering, 3 px lower and nearly transparent, goes first to serve as a shadow under
    // the dark one.
    atlas.Paint(Text(word, side, side).Shifted(0, 3), Colour::Hex(0x000000, 0.12f));
    atlas.Paint(Text(word, side, side), kDark);
    // Below the band: a quiet line.
    atlas.Paint(
        Text(a.Regular.CentredText("Lead the country, one quarter at a time", cx, 400, 26, 700), side, side),
        Colour::Hex(0x5A6470));
    // The social-link area (901..974, 91..162).
    atlas.FillPath(Path::Circle(937.5f, 126.5f, 34), kWhite);
    // The glyph shares the disc's centre; its box of 36 fits well inside the diameter of 68.
    atlas.Paint(Glyph(a, "share-alt", 937.5f, 126.5f, 36, side, side, "mainmenu_atlas.dds"), kDark);
    // Buttons 32..47: round glyph buttons in the upper 90 px of their 128-px cells.
    const std::pair<int, const char*> buttons[] = {
        {32, "compass"}, {34, "question"}, {36, "folder-open"},  {38, "puzzle-piece"},
        {40, "cog"},     {42, "play"},     {44, "times-circle"}, {46, "globe"}};
    // With 128-px cells there are again 8 columns, so cells 32 to 47 fill rows 512 to 767. Each
    // pair is the normal button and, one cell on, its hover form.
    for (const auto& [cell, glyph] : buttons)
        for (int hover = 0; hover < 2; ++hover)
        {
            // Each button gets an image of its own, which confines the blurred shadow to the cell;
            // painted straight into the atlas it could reach the neighbours.
            Image b(128, 128);
            b.Paint(Shape(Path::Circle(64, 48, 42), 128, 128).Blur(4).Shifted(0, 3),
                    Colour::Hex(0x000000, 0.18f));
            // The second disc is 2 px smaller and leaves a rim of the first. For hover both have
            // the accent colour, so the rim disappears.
            b.FillPath(Path::Circle(64, 46, 42), hover ? kAccent : kRim);
            b.FillPath(Path::Circle(64, 46, 40), hover ? kAccent : kWhite);
            b.Paint(Glyph(a, glyph, 64, 46, 40, 128, 128, "mainmenu_atlas.dds"), hover ? kWhite : kDark);
            PutCell(atlas, cell + hover, 128, 8, b);
        }
    // The maker's mark: an abstract monogram and the name, at (0, 768)-(256, 896).
    Image logo(256, 128);
    // The hexagon and the letter shape cut into it share the middle line x = 52; the lettering
    // starts at 104, clear of both.
    logo.FillPath(Path::Regular(52, 64, 40, 6, 30), kDark);
    logo.Paint(Shape(Path::Polygon({{30, 44}, {40, 44}, {52, 76}, {64, 44}, {74, 44}, {56, 90}, {48, 90}}),
                     256, 128),
               kWhite);
    logo.Paint(Text(a.Bold.Text("Veltrisk", 104, 76, 40), 256, 128), kDark);
    atlas.Draw(logo, 0, 768);
    return atlas;
}

// Fills just two 32-px cells, the normal one at (64, 32) and the highlighted one beside it at (96,
// 32); the other texels stay transparent.
Image SmallButtons(const ArtContext& a)
{
    Image img(128, 128);
    img.Draw(GlyphOn(a, 32, 32, "question-circle", 16, 16, 26, kDark), 64, 32);
    img.Draw(GlyphOn(a, 32, 32, "question-circle", 16, 16, 26, kAccent), 96, 32);
    return img;
}

// Points to the left: the middle point is at 0.36 of the side, the two ends at 0.6. The measures
// are shares of the side, so the shape holds at other sizes.
Image Chevron(int side, Colour c)
{
    Image img(side, side);
    img.Paint(
        Shape(Path::Stroke(
                  {{side * 0.6f, side * 0.28f}, {side * 0.36f, side * 0.5f}, {side * 0.6f, side * 0.72f}},
                  side * 0.14f),
              side, side),
        c);
    return img;
}

Image Gear(int side)
{
    Image img(side, side);
    const float c = side / 2.0f;
    std::vector<Vec2> teeth;
    const int count = 10;
    // Four points per tooth, 9 degrees apart: points 1 and 2 lie on the outer radius, 0 and 3 on
    // the inner one. The flat tops and gaps thus alternate with slanted flanks, 36 degrees per
    // tooth.
    for (int i = 0; i < count * 4; ++i)
    {
        const float angle = 360.0f / (count * 4) * i, t = angle * 3.14159265f / 180;
        const float r = (i % 4 == 1 || i % 4 == 2) ? side * 0.47f : side * 0.38f;
        // Sine for x and minus cosine for y start at the top and run clockwise, as y points down.
        teeth.push_back({c + r * std::sin(t), c - r * std::cos(t)});
    }
    Mask gear = Shape(Path::Polygon(teeth), side, side);
    // The hole is taken out of the mask before painting, so the middle is transparent and not just
    // covered by another colour.
    gear.Subtract(Shape(Path::Circle(c, c, side * 0.16f), side, side));
    img.Paint(gear, kWhite);
    return img;
}

// The three points scale with the side, but `width` is in texels, so a caller that changes the
// side has to adjust the width too.
Image Checkmark(int side, Colour c, float width)
{
    Image img(side, side);
    img.Paint(
        Shape(Path::Stroke(
                  {{side * 0.24f, side * 0.52f}, {side * 0.43f, side * 0.7f}, {side * 0.78f, side * 0.3f}},
                  width),
              side, side),
        c);
    return img;
}

// The icon-text button icons: 40 x 40 in the top-left of 64 x 64.
Image ButtonIcon(const ArtContext& a, const std::string& glyph, bool hover)
{
    // The box of 30 around (20, 20) covers 5 to 35, a margin of 5 px inside the 40 x 40 area.
    Image img(64, 64);
    img.Paint(Glyph(a, glyph, 20, 20, 30, 64, 64, "policy buttons"), hover ? kWhite : kDark);
    return img;
}

// Effect pictograms: 22 x 22 in the top-left of 32 x 32.
Image EffectIcon(const ArtContext& a, const std::string& glyph)
{
    // The box of 19 around (11, 11) covers 1.5 to 20.5, just inside the 22 x 22 area.
    Image img(32, 32);
    img.Paint(Glyph(a, glyph, 11, 11, 19, 32, 32, "effect icons"), kWhite);
    return img;
}

Image TopStrip(bool rightEnd)
{
    Image img(128, 128);
    // For the right end the shapes begin at x = -64, so their left corners fall outside the
    // texture and only the right end shows, stopping at 122. The middle piece is a plain rectangle
    // over the full width and can join its neighbours without a seam.
    const int band = 62;
    // The soft shadow below the band (rows past it lie over the map and fade out).
    Mask shadow =
        Shape(rightEnd ? Path::RoundRect(-64, 0, 64 + 122, band + 2, 30) : Path::Rect(0, 0, 128, band + 2),
              128, 128);
    // Blurring in place is fine here, as the sharp shape is not needed again; the shift then lets
    // the shadow show below the band.
    shadow.Blur(14);
    img.Paint(shadow.Shifted(0, 6), Colour::Hex(0x1C2530, 0.28f));
    // Starting at y = -40 puts the upper corners above the texture, which leaves just the lower
    // right one rounded.
    Path bandShape =
        rightEnd ? Path::RoundRect(-64, -40, 64 + 122, band + 40, 28) : Path::Rect(0, 0, 128, band);
    img.FillPath(bandShape, kRim);
    // One texel shorter at the bottom, and also at the right for the end piece, so the rim colour
    // stays visible as a thin line there.
    Path inner =
        rightEnd ? Path::RoundRect(-64, -40, 64 + 121, band + 39, 27) : Path::Rect(0, 0, 128, band - 1);
    img.FillPath(inner, kStrip);
    return img;
}

// Writes the texels one by one with alpha fixed at 1, so the colour's own alpha is dropped. The
// callback gets whole texel indices, not centres; add 0.5 where the middle is meant. The Bmp
// textures below are made with it.
Image Opaque(int w, int h, const std::function<Colour(int x, int y)>& texel)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const Colour c = texel(x, y);
            float* d = img.At(x, y);
            d[0] = c.R;
            d[1] = c.G;
            d[2] = c.B;
            d[3] = 1;
        }
    return img;
}

Image WindowIcon(const ArtContext& a)
{
    Image img(256, 256);
    img.FillPath(Path::RoundRect(8, 8, 240, 240, 48), kAccent);
    // At 4.6 px per unit the widest part, the ballot line, spans 128 - 101 to 128 + 101, about 27
    // to 229, inside the plate from 8 to 248. The context is taken only to fit the signature of
    // Fixed::Paint.
    Emblem(img, 128, 34, 4.6f, kWhite, kWhite);
    (void)a;
    return img;
}

// The table is built on the first call and kept, so the returned reference and iterators into it
// remain valid. Keys are compared exactly with the names in fixed.csv, including case and
// extension.
const std::map<std::string, Fixed>& Painters()
{
    static const std::map<std::string, Fixed> painters = {
        {"window_background.dds",
         {Store::BgraMips, [](const ArtContext&) { return Frame(128, 14, kPanel, kRim); }}},
        {"ui_general_textbutton.dds",
         {Store::BgraMips, [](const ArtContext&) { return Frame(32, 6, kWhite, Colour::Hex(0xD3D8DE)); }}},
        {"19px_highlight.dds",
         {Store::BgraMips,
          [](const ArtContext&) { return Frame(32, 6, Colour::Hex(0xEEF6FF), Colour::Hex(0xC4DDF5)); }}},
        {"19px_grey.dds",
         {Store::BgraMips, [](const ArtContext&) { return Frame(32, 6, Colour::Hex(0xE6E9ED), kRim); }}},
        {"ui_atlas1.dds", {Store::BgraMips, UiAtlas}},
        {"mainmenu_atlas.dds", {Store::BgraMips, MainMenuAtlas}},
        {"smallbuttons.dds", {Store::BgraMips, SmallButtons}},
        {"gui_square.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(64, 64);
              // A smaller white square over a grey one leaves a frame 4 px wide, with another 4 px
              // of clear texels outside it.
              img.FillPath(Path::RoundRect(4, 4, 56, 56, 10), Colour::Hex(0x9AA3AE));
              img.FillPath(Path::RoundRect(8, 8, 48, 48, 7), kWhite);
              return img;
          }}},
        {"gui_checkbox_fill.dds",
         {Store::BgraMips, [](const ArtContext&) { return Checkmark(64, kAccent, 8); }}},
        {"ui_scrollbar.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img = Bar(64, 16, 16, Colour::Hex(0xEDF0F3), kRim, true);
              return img;
          }}},
        {"ui_scrollbar_slider.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(64, 16);
              // The slider is 12 px high from row 2, so inside the 16-px track of ui_scrollbar it
              // leaves 2 px free above and below.
              img.FillPath(Path::RoundRect(0, 2, 64, 12, 6), Colour::Hex(0xA4ACB6));
              return img;
          }}},
        {"ui_scroll_left.dds", {Store::BgraMips, [](const ArtContext&) { return Chevron(32, kDark); }}},
        {"ui_scroll_left_h.dds", {Store::BgraMips, [](const ArtContext&) { return Chevron(32, kAccent); }}},
        {"ui_policy_slider.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              // The knob inside the top-left 93 x 62 texels, white with a soft shade.
              Image img(128, 64);
              Mask knob = Shape(Path::RoundRect(4, 4, 85, 54, 16), 128, 64);
              // Blur works on the mask it is called on, so the shadow is made from a copy; the
              // next line needs the knob with its sharp edge.
              img.Paint(Mask(knob).Blur(3).Shifted(0, 2), Colour::Hex(0x000000, 0.25f));
              img.Paint(knob, Vertical(kWhite, Colour::Hex(0xDCE0E5), 4, 58));
              img.FillPath(Path::RoundRect(8, 7, 77, 22, 11), kWhite.WithAlpha(0.6f));
              // Three grips around x = 46.5, the middle of a knob that runs from 4 to 89; they
              // stand at 36.5, 46.5 and 56.5.
              for (int i = -1; i <= 1; ++i)
                  img.Paint(Shape(Path::RoundRect(46.5f + i * 10 - 1.5f, 20, 3, 22, 1.5f), 128, 64),
                            Colour::Hex(0xB8BEC6));
              return img;
          }}},
        {"ui_large_progbar_bg.dds",
         {Store::BgraMips,
          [](const ArtContext&) { return Bar(64, 32, 26, Colour::Hex(0xEDF0F3), kRim, true); }}},
        {"ui_large_progbar.dds",
         {Store::BgraMips, [](const ArtContext&) { return Bar(64, 32, 26, kWhite, kWhite, false); }}},
        {"money_pie.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(512, 512);
              img.FillPath(Path::Circle(256, 256, 255),
                           [](float x, float y)
                           {
                               const float d = std::hypot(x - 256, y - 256) / 256;
                               // Squaring the distance keeps the middle bright: halfway out the
                               // shade has a weight of 0.2, close to the edge nearly 0.8.
                               return kWhite.Mix(Colour::Hex(0xC9CFD6), d * d * 0.8f);
                           });
              img.FillPath(Path::Arc(256, 256, 250, 0, 360, 3), Colour::Hex(0xFFFFFF, 0.9f));
              img.FillPath(Path::Arc(256, 256, 90, 0, 360, 4), Colour::Hex(0xFFFFFF, 0.8f));
              return img;
          }}},
        {"chartkey.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(64, 64);
              Mask frame = Shape(Path::Rect(0, 0, 64, 64), 64, 64);
              // Subtracting the inner square leaves a border 3 px wide with a transparent centre,
              // so whatever lies under the key shows through.
              frame.Subtract(Shape(Path::Rect(3, 3, 58, 58), 64, 64));
              img.Paint(frame, kDark);
              return img;
          }}},
        {"ui_icon_base.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(256, 256);
              img.FillPath(Path::Circle(128, 128, 126), Colour::Hex(0xDDE2E8));
              img.FillPath(Path::Circle(128, 128, 123), kWhite);
              return img;
          }}},
        {"mainmenu_spacer.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(4, 256);
              Mask line(4, 256);
              // Only columns 1 and 2 are filled; 0 and 3 stay clear, which gives the line soft
              // sides when the texture is filtered.
              for (int y = 0; y < 256; ++y)
                  for (int x = 1; x < 3; ++x)
                  {
                      // Over 156 rows the sine goes from 0 to 1 and back. The factor 1.4 with the
                      // clamp keeps the line at full strength from about a quarter to three
                      // quarters of that length; below row 156 v is held at 1, where the sine is
                      // practically 0.
                      const float v = (y + 0.5f) / 156; // the drawn part is v 0..0.609375
                      line.At(x, y) =
                          std::clamp(std::sin(std::clamp(v, 0.0f, 1.0f) * 3.14159265f) * 1.4f, 0.0f, 1.0f);
                  }
              img.Paint(line, kRim);
              return img;
          }}},
        {"loading_gear.dds", {Store::BgraMips, [](const ArtContext&) { return Gear(256); }}},
        {"circular_wipe.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              // Alpha 0 inside the inscribed circle, 1 outside, a soft rim.
              Image img(256, 256);
              Mask m(256, 256);
              for (int y = 0; y < 256; ++y)
                  for (int x = 0; x < 256; ++x)
                  {
                      const float d = std::hypot(x + 0.5f - 128, y + 0.5f - 128);
                      // The ramp takes 10 px: 0 up to a distance of 118, 0.5 at 123 and 1 from
                      // 128, the radius of the inscribed circle.
                      m.At(x, y) = std::clamp((d - 118) / 10, 0.0f, 1.0f);
                  }
              img.Paint(m, kWhite);
              return img;
          }}},
        {"circ_highlight.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(256, 256);
              img.FillPath(Path::Arc(128, 128, 120, 0, 360, 10), kWhite);
              return img;
          }}},
        {"gui_arrow.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(32, 32);
              // The turn is about (16, 16), the centre the arrow was built around, so it stays
              // inside the 32-px texture.
              img.FillPath(UpArrow(16, 16, 26).Transformed(qvimg::Affine::Rotate(90, 16, 16)), kWhite);
              return img;
          }}},
        {"slider_bar.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(16, 16);
              img.FillPath(Path::RoundRect(0, 4, 16, 8, 4), Colour::Hex(0xC3CAD2));
              return img;
          }}},
        {"ui_effect_bar_bg.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(128, 32);
              img.FillPath(Path::RoundRect(0, 0, 128, 26, 8), kRim);
              img.FillPath(Path::RoundRect(1, 1, 126, 24, 7), Colour::Hex(0xF1F3F6));
              return img;
          }}},
        {"ui_effect_bar.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              // Start 0-4, middle 8-16, rounded end 16-32; 21 texels high.
              Image img(32, 32);
              // The rectangle squares off the left end, where the rounded bar alone would have
              // round corners too; at the right the radius of 10.5, half of 21, makes a full half
              // circle.
              img.FillPath(Path::Rect(0, 0, 16, 21), kWhite);
              img.FillPath(Path::RoundRect(0, 0, 32, 21, 10.5f), kWhite);
              return img;
          }}},
        {"effect_icon_income.dds",
         {Store::BgraMips, [](const ArtContext& a) { return EffectIcon(a, "money"); }}},
        {"effect_icon_membership.dds",
         {Store::BgraMips, [](const ArtContext& a) { return EffectIcon(a, "users"); }}},
        {"effect_icon_minister.dds",
         {Store::BgraMips, [](const ArtContext& a) { return EffectIcon(a, "user"); }}},
        {"effect_icon_dilemma.dds",
         {Store::BgraMips, [](const ArtContext& a) { return EffectIcon(a, "balance-scale"); }}},
        {"effect_icon_event.dds",
         {Store::BgraMips, [](const ArtContext& a) { return EffectIcon(a, "bolt"); }}},
        {"graph.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(32, 8);
              Mask m(32, 8);
              // The line fades across its height: from the middle outwards the rows have coverage
              // 1, 0.81, 0.49 and 0.16, the same above and below.
              for (int y = 0; y < 8; ++y)
                  for (int x = 0; x < 32; ++x)
                      m.At(x, y) = std::clamp(1.3f - std::abs((y + 0.5f) / 8 - 0.5f) * 2.6f, 0.0f, 1.0f);
              img.Paint(m, kWhite);
              return img;
          }}},
        {"polls_key.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(64, 32);
              Mask frame = Shape(Path::RoundRect(0, 0, 42, 19, 4), 64, 32);
              // Leaves a ring 3 px wide. The translucent fill below starts at 5, so 2 px between
              // ring and fill stay clear.
              frame.Subtract(Shape(Path::RoundRect(3, 3, 36, 13, 2), 64, 32));
              img.Paint(frame, kWhite);
              img.FillPath(Path::RoundRect(5, 5, 32, 9, 1.5f), kWhite.WithAlpha(0.75f));
              return img;
          }}},
        {"blue_circicon.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(256, 256);
              img.FillPath(Path::Circle(128, 128, 126), kWhite);
              return img;
          }}},
        {"arrow_up.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(32, 32);
              img.FillPath(UpArrow(16, 16, 26), kDark);
              return img;
          }}},
        {"arrow_down.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(32, 32);
              img.FillPath(UpArrow(16, 16, 26).Transformed(qvimg::Affine::Rotate(180, 16, 16)), kDark);
              return img;
          }}},
        {"arrow_both.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(32, 32);
              // Both heads are mirror images about y = 16 (2 and 30, 11 and 21), and the sides
              // about x = 16.
              Path both = Path::Polygon({{16, 2},
                                         {26, 11},
                                         {19.5f, 11},
                                         {19.5f, 21},
                                         {26, 21},
                                         {16, 30},
                                         {6, 21},
                                         {12.5f, 21},
                                         {12.5f, 11},
                                         {6, 11}});
              img.FillPath(both, kDark);
              return img;
          }}},
        {"arrow_white.dds",
         {Store::BgraMips,
          [](const ArtContext&)
          {
              Image img(32, 32);
              img.FillPath(UpArrow(16, 16, 26), kWhite);
              return img;
          }}},
        {"extremist.dds",
         {Store::BgraMips,
          [](const ArtContext& a) { return GlyphOn(a, 64, 64, "bomb", 32, 32, 50, kWhite); }}},
        {"ui_popup_event.dds",
         {Store::BgraMips,
          [](const ArtContext& a) { return GlyphOn(a, 64, 64, "bolt", 32, 32, 50, kWhite); }}},
        {"ui_policy_apply_button.dds",
         {Store::BgraMips, [](const ArtContext& a) { return ButtonIcon(a, "check", false); }}},
        {"ui_policy_apply_button_h.dds",
         {Store::BgraMips, [](const ArtContext& a) { return ButtonIcon(a, "check", true); }}},
        {"ui_policy_cancel_button.dds",
         {Store::BgraMips, [](const ArtContext& a) { return ButtonIcon(a, "times", false); }}},
        {"ui_policy_cancel_button_h.dds",
         {Store::BgraMips, [](const ArtContext& a) { return ButtonIcon(a, "times", true); }}},
        {"ui_policy_revert_button.dds",
         {Store::BgraMips, [](const ArtContext& a) { return ButtonIcon(a, "undo", false); }}},
        {"ui_policy_revert_button_h.dds",
         {Store::BgraMips, [](const ArtContext& a) { return ButtonIcon(a, "undo", true); }}},
        {"ui_topstrip_bg.dds", {Store::BgraMips, [](const ArtContext&) { return TopStrip(false); }}},
        {"ui_topstrip_rightmost.dds", {Store::BgraMips, [](const ArtContext&) { return TopStrip(true); }}},
        {"ui_topstrip_spacer.bmp",
         {Store::Bmp,
          [](const ArtContext&)
          {
              // A 1-px groove in the strip's tone; only u 0-0.5 is shown.
              return Opaque(8, 64,
                            [](int x, int)
                            {
                                // A dark column with a light one beside it reads as a groove. Both
                                // lie in columns 0 to 3, the half that is shown.
                                if (x == 1) return kRim;
                                if (x == 2) return kWhite;
                                return kStrip;
                            });
          }}},
        {"divider.bmp",
         {Store::Bmp,
          [](const ArtContext&) { return Opaque(64, 4, [](int, int) { return Colour::Hex(0xD5DAE0); }); }}},
        {"threat.bmp",
         {Store::Bmp,
          [](const ArtContext&)
          {
              // Dividing by 255 and not 256 makes the last column exactly the second colour, as
              // the first is exactly the first.
              return Opaque(256, 32,
                            [](int x, int)
                            { return Colour::Hex(0xF2A93B).Mix(Colour::Hex(0xC8281E), x / 255.0f); });
          }}},
        {"lowthreat.bmp",
         {Store::Bmp,
          [](const ArtContext&)
          {
              return Opaque(256, 32,
                            [](int x, int)
                            { return Colour::Hex(0xF6E7A1).Mix(Colour::Hex(0xEE8A2E), x / 255.0f); });
          }}},
        {"election_results_bar.bmp",
         {Store::Bmp,
          [](const ArtContext&)
          {
              return Opaque(64, 256,
                            [](int x, int)
                            {
                                const float u = (x + 0.5f) / 64;
                                // Brightest at u = 0.35, left of the middle, which makes the bar
                                // look round. The weight of the shade is about 0.15 at the left
                                // edge and 0.37 at the right.
                                return kWhite.Mix(Colour::Hex(0xD8DCE1),
                                                  0.35f * std::pow(std::abs(u - 0.35f) * 1.6f, 1.5f));
                            });
          }}},
        {"particle_spark.dds",
         {Store::BgraMips,
          [](const ArtContext&) { return SoftDot(64, kWhite, Colour::Hex(0xFFC94A), 1.6f); }}},
        {"particle_redspark.dds",
         {Store::BgraMips,
          [](const ArtContext&) { return SoftDot(64, Colour::Hex(0xFFE2C0), Colour::Hex(0xFF4A1E), 1.6f); }}},
        {"particle_slowspark.dds",
         {Store::BgraMips,
          [](const ArtContext&) { return SoftDot(64, kWhite, Colour::Hex(0x5FE3FF), 1.6f); }}},
        {"quorvane3_icon.png", {Store::Png, WindowIcon}},
    };
    return painters;
}
} // namespace

// Paints every fixed texture data/art/fixed.csv gives to `family` with the painters of `table`.
void PaintFixed(ArtContext& a, const std::string& family,
                const std::function<bool(const std::string& name, Store& how, Image& image)>& paint)
{
    // A painter's result is saved under the row's name, column 0. Column 1 is the family and
    // column 2 the folder, where "." stands for none.
    const ArtTable fixed = a.Mapping("fixed.csv");
    std::vector<std::pair<std::string, Image>> sheet;
    for (const auto& row : fixed.Rows)
    {
        // Rows of other families are passed over without a message, and so are rows with fewer
        // than three columns.
        if (row.size() < 3 || row[1] != family) continue;
        // `how` has no value yet: the callback must set it, and the image, before it returns true.
        // On false neither is used, since the next step throws.
        Store how;
        Image image;
        if (!paint(row[0], how, image)) throw ArtError("data/art/fixed.csv: no painter for " + row[0]);
        a.Save(row[2] == "." ? "" : row[2], row[0], image, how);
        // The image is moved into the sheet list, so saving it has to come first.
        sheet.emplace_back(row[0], std::move(image));
    }
    // The contact sheet: each texture on a checked ground, labelled.
    const int cell = 200, columns = 6, rows = int(sheet.size() + columns - 1) / columns;
    Image page = SheetPage(a, columns * cell, rows * cell + 60, family + " textures");
    for (size_t i = 0; i < sheet.size(); ++i)
    {
        const float x = float(i % columns) * cell + 10, y = float(i / columns) * cell + 60;
        // 18 by 16 squares of 10 px make the 180 x 160 field a texture may fill. The two greys
        // show where it is transparent and keep white textures visible.
        for (int cy = 0; cy < 16; ++cy)
            for (int cx = 0; cx < 18; ++cx)
                page.FillPath(Path::Rect(x + cx * 10, y + cy * 10, 10, 10),
                              (cx + cy) % 2 ? Colour::Hex(0x8F99A5) : Colour::Hex(0x6F7A86));
        const Image& img = sheet[i].second;
        // The smaller ratio keeps the proportions: 512 x 256 is scaled by 0.35 to 180 x 90, while
        // 32 x 8 is enlarged to 180 x 45. The offsets below centre it in the field.
        const float scale = std::min(180.0f / img.Width, 160.0f / img.Height);
        page.DrawScaled(img, x + (180 - img.Width * scale) / 2, y + (160 - img.Height * scale) / 2,
                        img.Width * scale, img.Height * scale);
        Label(a, page, sheet[i].first, x + 90, y + 178, 13, 185);
    }
    a.Sheet(family + ".png", page);
}

// A name without a painter returns false before the outputs are touched, and PaintFixed turns that
// into an error naming the texture. A painter missing from fixed.csv is not noticed; it just does
// not run.
void PaintInterface(ArtContext& a)
{
    PaintFixed(a, "interface",
               [&](const std::string& name, Store& how, Image& image)
               {
                   auto it = Painters().find(name);
                   if (it == Painters().end()) return false;
                   how = it->second.How;
                   image = it->second.Paint(a);
                   return true;
               });
}
