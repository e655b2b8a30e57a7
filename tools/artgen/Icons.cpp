// Map icons of policies, statistics and situations (white glyphs on transparent texels, the code
// draws and colours the disc) and the policy groups' sector tiles.
#include "ArtPaint.h"

#include <map>
#include <set>

using namespace art;

namespace
{
// Paints one white icon per distinct texture named by the simulation tables, and one patterned
// tile per policy group, each set followed by a contact sheet. PaintIcons gathers the rows with
// Entities, finds the glyph names for each in icons.csv, lets IconMask compose the coverage and
// saves the result before it goes on the sheet. PaintSectors samples Pattern for each texel and
// mixes the group's hue by the coverage found. Data that does not fit together, such as an icon
// row that no entity uses or an unknown pattern, ends the run with an ArtError.
constexpr int kIcon = 128;      // icon texture side
constexpr float kGlyphBox = 92; // about 72 % of the side
constexpr float kBadgeBox = 42; // the badge glyph's box, lower right
constexpr float kKnockOut = 4;  // gap cut around a badge

// Decides both how IconMask composes the glyph (triangle, star, sizes) and which colours Disc
// uses, so a new kind needs a case in each.
enum class Kind
{
    Policy,
    Statistic,
    GoodSituation,
    BadSituation,
};

// One table row cut down to what an icon needs. Texture is the key into icons.csv as well as the
// name the image is saved under; Table serves the error messages.
struct Entity
{
    std::string Texture, Name, Label, Group, Table;
    Kind What;
};

Mask IconMask(const ArtContext& a, const Entity& e, const std::vector<std::string>& row)
{
    const std::string who = e.Table + ": " + e.Name;
    // Column 0 of the row is the texture. Missing columns read as empty, which is fine for the
    // badge but an error for the glyph.
    const std::string glyph = row.size() > 1 ? row[1] : "";
    const std::string badge = row.size() > 2 ? row[2] : "";
    if (glyph.empty()) throw ArtError("data/art/icons.csv: " + e.Texture + " has no glyph");
    const int s = kIcon;
    Mask main;
    if (e.What == Kind::BadSituation)
    {
        // The glyph shrunk into a rounded warning triangle.
        main = Shape(Path::Stroke({{64, 12}, {118, 110}, {10, 110}}, 9, true), s, s);
        // The box of 46 around y 76 covers rows 53 to 99, the lower part of the triangle, where
        // there is width enough for it.
        main.Union(Glyph(a, glyph, 64, 76, 46, s, s, who));
    }
    else
        main = Glyph(a, glyph, 64, 64, e.What == Kind::GoodSituation ? 84 : kGlyphBox, s, s, who);
    if (!badge.empty())
    {
        Mask b =
            Glyph(a, badge, 100, 102, kBadgeBox * (e.What == Kind::BadSituation ? 0.8f : 1.0f), s, s, who);
        // The grown badge is cut out first and the badge itself added after. In the other order
        // the cut would remove the badge along with its gap.
        main.Subtract(b.Grown(kKnockOut));
        main.Union(b);
    }
    // The star comes last, so its gap is cut from whatever the glyph and badge have left in the
    // upper right corner. The glyph box of 84 instead of 92 leaves it some room.
    if (e.What == Kind::GoodSituation)
    {
        Mask star = Shape(Path::Star(106, 22, 20, 9, 5), s, s);
        main.Subtract(star.Grown(kKnockOut));
        main.Union(star);
    }
    return main;
}

// The disc behind a map icon as the code colours it, for the contact sheet.
void Disc(Image& page, float cx, float cy, float r, Kind kind)
{
    Colour top, bottom;
    switch (kind)
    {
    case Kind::Policy:
        top = kWhite, bottom = Colour::Bytes(190, 190, 190);
        break;
    case Kind::Statistic:
        top = Colour::Bytes(44, 158, 255), bottom = Colour::Bytes(4, 110, 160);
        break;
    case Kind::GoodSituation:
        top = Colour::Bytes(90, 200, 90), bottom = Colour::Bytes(20, 120, 40);
        break;
    case Kind::BadSituation:
        top = Colour::Bytes(240, 80, 70), bottom = Colour::Bytes(150, 20, 20);
        break;
    }
    // The dark copy, 2 px lower, must be painted before the disc, which then hides all but its
    // lower edge.
    page.FillPath(Path::Circle(cx, cy + 2, r), Colour::Hex(0, 0.25f), true, 3);
    page.FillPath(Path::Circle(cx, cy, r), Vertical(top, bottom, cy - r, cy + r));
}

// The order of the tables matters: when entities share a texture, PaintIcons draws it for the
// first one in this list.
std::vector<Entity> Entities(const ArtContext& a)
{
    std::vector<Entity> all;
    // Policies have no texture column; the file name is built from r[0]. A short row falls back to
    // r[0] as its label and to an empty group.
    const ArtTable policies = ArtTable::Read(a.DataPath("simulation/policies.csv"));
    for (const auto& r : policies.Rows)
        all.push_back({"icons_" + Lower(r[0]) + ".dds", r[0], r.size() > 1 ? r[1] : r[0],
                       r.size() > 9 ? r[9] : "", "policies.csv", Kind::Policy});
    const ArtTable values = ArtTable::Read(a.DataPath("simulation/simulation.csv"));
    // A statistic without an icon name in column 8 gets no icon. The size test also covers the
    // lower columns read below.
    for (const auto& r : values.Rows)
        if (r.size() > 8 && !r[8].empty())
            all.push_back({r[8], r[0], r[1], r[3], "simulation.csv", Kind::Statistic});
    const ArtTable situations = ArtTable::Read(a.DataPath("simulation/situations.csv"));
    // Only an exact "1" in column 7 makes a good situation; an empty cell or other text gives the
    // warning triangle.
    for (const auto& r : situations.Rows)
        if (r.size() > 7 && !r[4].empty())
            all.push_back({r[4], r[0], r[1], r[3], "situations.csv",
                           r[7] == "1" ? Kind::GoodSituation : Kind::BadSituation});
    return all;
}
} // namespace

void PaintIcons(ArtContext& a)
{
    const ArtTable mapping = a.Mapping("icons.csv");
    const std::vector<Entity> entities = Entities(a);
    // The pointers refer to elements of `entities`, which is const and outlives this map, so they
    // stay valid.
    std::map<std::string, std::vector<std::pair<const Entity*, Image>>> byGroup;
    std::set<std::string> used;
    for (const Entity& e : entities)
    {
        const auto& row = mapping.Require(e.Texture, e.Table + ": " + e.Name);
        // The first entity decides the kind, group and label for a shared texture; later ones are
        // looked up but not drawn.
        if (!used.insert(e.Texture).second) continue; // two entities may share one icon
        Image icon(kIcon, kIcon);
        icon.Paint(IconMask(a, e, row), kWhite);
        a.Save("icons", e.Texture, icon, Store::BgraMips);
        byGroup[e.Group].emplace_back(&e, std::move(icon));
    }
    // The check in the other direction: a row left over in icons.csv, perhaps after a rename in
    // the tables, stops the run.
    for (const auto& row : mapping.Rows)
        if (!used.count(row[0]))
            throw ArtError("data/art/icons.csv: " + row[0] +
                           " is named by no policy, statistic or situation");

    // The contact sheet: each group under a band of its hue, every icon on its disc as the map shows it.
    const ArtTable groups = ArtTable::Read(a.DataPath("simulation/policygroups.csv"));
    std::vector<std::string> order;
    for (const auto& r : groups.Rows)
        order.push_back(r[0]);
    // Groups that occur among the icons but not in policygroups.csv follow at the end, in the
    // map's sorted order.
    for (const auto& [group, icons] : byGroup)
        if (std::find(order.begin(), order.end(), group) == order.end()) order.push_back(group);
    const int columns = 12, cell = 110, band = 34;
    int height = 60;
    // The division rounds up: 25 icons need (25 + 11) / 12 = 3 rows, so 34 + 330 + 10 = 374 px.
    // The steps of y below must match this sum.
    for (const std::string& g : order)
        height += band + int((byGroup[g].size() + columns - 1) / columns) * cell + 10;
    Image page = SheetPage(a, columns * cell + 20, height, "Icons as the map shows them, by policy group");
    float y = 60;
    for (const std::string& g : order)
    {
        const auto& icons = byGroup[g];
        if (icons.empty()) continue;
        // HIDDEN is given grey directly, without asking for a group hue.
        const Colour hue = g == "HIDDEN" ? kGrey : a.GroupHue(g, "the icon sheet");
        page.FillPath(Path::RoundRect(10, y, page.Width - 20, band - 6, 6), hue);
        page.FillPath(a.Bold.Text(g, 22, y + 21, 18), kWhite, false);
        y += band;
        for (size_t i = 0; i < icons.size(); ++i)
        {
            // Icon 13 is in column 1 of row 1: cx = 10 + 1.5 * 110 = 175 and cy = y + 110 + 42.
            const float cx = 10 + (float(i % columns) + 0.5f) * cell, cy = y + float(i / columns) * cell + 42;
            Disc(page, cx, cy, 36, icons[i].first->What);
            // Tint changes the image in place, so it works on a copy. The white glyph is darkened
            // to show on the disc.
            Image glyph = icons[i].second;
            glyph.Tint(Colour::Bytes(24, 24, 24));
            page.DrawScaled(glyph, cx - 27, cy - 27, 54, 54);
            Label(a, page, icons[i].first->Label, cx, cy + 54, 11, cell - 6);
        }
        y += float((icons.size() + columns - 1) / columns) * cell + 10;
    }
    a.Sheet("icons.png", page);
}

namespace
{
// Coverage 0..1 of a group's tile pattern at a point of the 256-px period, supersampled by the caller.
float Pattern(const std::string& name, float x, float y, const std::string& who)
{
    // Coverage of a line at distance d from its middle, with a ramp 1 px wide: for half = 4 it is
    // 1 up to 3.5, 0.5 at 4 and 0 from 4.5.
    auto line = [](float d, float half) { return std::clamp(half - d + 0.5f, 0.0f, 1.0f); };
    // Using floor keeps the result in 0..p for negative input too: wrap(-6, 32) is 26, where fmod
    // would give -6.
    auto wrap = [](float v, float p) { return v - std::floor(v / p) * p; };
    auto near = [&](float v, float p)
    {
        // Distance to the nearest multiple of p: 30 with a period of 32 gives 2.
        const float t = wrap(v, p);
        return std::min(t, p - t);
    };
    // Along an axis the distance to a diagonal is 1.414 times the perpendicular one; dividing by
    // it gives these stripes the same thickness as the straight ones.
    if (name == "stripes45") return line(near(x + y, 32) / 1.41421f, 4);
    if (name == "stripes135") return line(near(x - y, 32) / 1.41421f, 4);
    if (name == "hstripes") return line(near(y, 32), 4);
    if (name == "vstripes") return line(near(x, 32), 4);
    if (name == "dots") return line(std::hypot(near(x - 16, 32), near(y - 16, 32)), 5);
    if (name == "staggered")
    {
        const float row = std::floor(y / 32);
        const float shift = std::fmod(row, 2.0f) != 0 ? 16 : 0;
        return line(std::hypot(near(x - 16 - shift, 32), near(y - 16, 32)), 4.5f);
    }
    if (name == "crosses")
    {
        const float dx = near(x - 16, 32), dy = near(y - 16, 32);
        // Each max is at most 0 inside one bar, 14 px long and 3 px thick; the min joins the two
        // bars into a cross.
        const float d = std::min(std::max(dx - 7, dy - 1.5f), std::max(dy - 7, dx - 1.5f));
        return std::clamp(0.5f - d, 0.0f, 1.0f);
    }
    if (name == "checks") return (int(wrap(x, 256) / 8) + int(wrap(y, 256) / 8)) % 2 ? 1.0f : 0.0f;
    if (name == "waves")
    {
        const float offset = 6 * std::sin(x / 64 * 2 * 3.14159265f);
        return line(near(y - offset, 32), 3);
    }
    if (name == "chevrons")
    {
        // The line rises and falls by 0.6 px per px, so its vertical distance is multiplied by
        // 0.86, about 1 / sqrt(1 + 0.36), to get the perpendicular one.
        const float offset = std::abs(wrap(x, 32) - 16) * 0.6f;
        return line(near(y - offset, 32) * 0.86f, 3);
    }
    throw ArtError(who + ": unknown pattern \"" + name + "\"");
}
} // namespace

void PaintSectors(ArtContext& a)
{
    const ArtTable groups = ArtTable::Read(a.DataPath("simulation/policygroups.csv"));
    std::vector<std::pair<std::string, Image>> tiles;
    for (const auto& r : groups.Rows)
    {
        const std::string who = "policygroups.csv: " + r[0];
        const std::string texture = r.size() > 3 ? r[3] : "";
        // atoi gives 0 for text that is no number, so a missing and an unreadable size both fail
        // the check below.
        const int w = r.size() > 4 ? std::atoi(r[4].c_str()) : 0,
                  h = r.size() > 5 ? std::atoi(r[5].c_str()) : 0;
        if (texture.empty()) throw ArtError(who + " names no sector texture");
        if (w <= 0 || h <= 0) throw ArtError(who + ": the sector texture's width and height must be above 0");
        const Colour hue = a.GroupHue(r[0], who);
        const std::string pattern = a.GroupPattern(r[0], who);
        Image tile(w, h);
        // Drawn at about 9 % over the map: a saturated ground with a stronger pattern.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                float cover = 0;
                // Sixteen samples per texel, at 1/8, 3/8, 5/8 and 7/8 in each direction, smooth
                // the edges; `checks` has no ramp of its own and depends on them.
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 4; ++i)
                        cover += Pattern(pattern, x + (i + 0.5f) / 4, y + (j + 0.5f) / 4, who);
                cover /= 16;
                // Bare ground starts from alpha 0.55 with no darkening; full coverage starts from
                // alpha 1 and goes halfway to the darker hue.
                const Colour c = hue.WithAlpha(0.55f + 0.45f * cover).Mix(hue.Darker(0.35f), cover * 0.5f);
                float* d = tile.At(x, y);
                // Texels are written directly, so the colour has to be multiplied by its alpha
                // here.
                d[0] = c.R * c.A, d[1] = c.G * c.A, d[2] = c.B * c.A, d[3] = c.A;
            }
        a.Save("sectors", texture, tile, Store::Bgra);
        tiles.emplace_back(r[0], std::move(tile));
    }
    // Contact sheet: each tile over the light map, at full strength and as drawn (alpha 23).
    const int cell = 280;
    Image page = SheetPage(a, int(tiles.size()) * cell / 2 + 20, 2 * (cell + 40) + 60,
                           "Sector tiles, full and as drawn");
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const float x = 10 + float(i % 5) * 280, y = 60 + float(i / 5) * 320;
        page.FillPath(Path::Rect(x, y, 256, 256), Colour::Bytes(224, 224, 224));
        page.DrawScaled(tiles[i].second, x, y, 128, 256);
        // The faint half needs its own copy, since Tint would change the tile; 23 / 255 is the 9 %
        // named above.
        Image faint = tiles[i].second;
        faint.Tint(kWhite.WithAlpha(23 / 255.0f));
        page.DrawScaled(faint, x + 128, y, 128, 256);
        Label(a, page, tiles[i].first, x + 128, y + 282, 16, 250);
    }
    a.Sheet("sectors.png", page);
}
