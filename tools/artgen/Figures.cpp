// Standing figures: one per voter group in the group's colour with its props, and the masked or
// hooded attackers, all on transparent texels with a dark outline so they read at 32 x 64.
#include "ArtPaint.h"

#include "IniLoader.h"

#include <filesystem>
#include <set>

using namespace art;

namespace
{
// Person's coordinates assume this frame. An eighth of it is 32 x 64, which is the third mip level
// below the full picture.
constexpr int kW = 256, kH = 512;
const Colour kOutline = Colour::Hex(0x262B33);
// BaseOutfit picks from this list with Below(6) and from the hair colours with Below(5), so those
// numbers must change together with the lists.
const unsigned kSkins[] = {0xF1C7A5, 0xE0AC86, 0xC98D64, 0xA26B45, 0x7C4E32, 0xF5D3BA};
const unsigned kHair[] = {0x2B211C, 0x5A3A26, 0x8A5C34, 0x3A3A3A, 0xC9A468};

// BaseOutfit fills the style and the colours; the caller adds the rest. An empty Cover means a
// voter with open face and hair, and the Emblem is drawn only when Cover is set. A style that
// Person does not test for, such as "casual", gets the plain collar.
struct Outfit
{
    std::string Style; // suit, casual, work, elder, young, robe
    Colour Main;       // the group's colour
    Colour Skin, Hair, Legs;
    std::vector<std::string> Props;
    std::string Cover, Emblem; // attackers: hood or mask, and the armband's glyph
};

// One person in flat shapes inside a 256 x 512 frame, drawn into `img` scaled by `s` about
// (ox, oy) (the figure's top-left).
void Person(const ArtContext& a, Image& img, const Outfit& o, float ox, float oy, float s,
            const std::string& who)
{
    // The figure is painted from back to front on a layer of its own, because the rim at the end
    // is made from the outline of this person alone and not from what img already holds.
    Image body(img.Width, img.Height);
    // Maps a point of the 256 x 512 frame into the image. With s = 0.6 and an origin of (-10,
    // 170), the head's centre (128, 88) lands at (66.8, 222.8).
    auto P = [&](float x, float y) { return Vec2{ox + x * s, oy + y * s}; };
    auto rect = [&](float x, float y, float w, float h, float r)
    { return Path::RoundRect(ox + x * s, oy + y * s, w * s, h * s, r * s); };
    auto circle = [&](float x, float y, float r) { return Path::Circle(ox + x * s, oy + y * s, r * s); };
    const bool robe = o.Style == "robe", young = o.Style == "young", work = o.Style == "work",
               suit = o.Style == "suit";
    const Colour top = o.Main, dark = o.Main.Darker(0.25f);
    // Legs and shoes.
    const float legTop = 290, legBottom = 466;
    body.FillPath(rect(86, legTop, 40, legBottom - legTop, 12), work ? dark : o.Legs);
    body.FillPath(rect(130, legTop, 40, legBottom - legTop, 12), work ? dark : o.Legs);
    const Colour shoes = young ? kWhite.Darker(0.05f) : Colour::Hex(0x2A2A30);
    body.FillPath(rect(76, 456, 54, 26, 12), shoes);
    body.FillPath(rect(126, 456, 54, 26, 12), shoes);
    // Arms behind the torso, hands.
    body.FillPath(Path::Stroke({P(76, 168), P(62, 236), P(60, 292)}, 30 * s), suit ? top : top.Darker(0.1f));
    // The arms start inside the torso's outline, so the torso painted later hides the shoulder
    // ends.
    body.FillPath(Path::Stroke({P(180, 168), P(194, 236), P(196, 292)}, 30 * s),
                  suit ? top : top.Darker(0.1f));
    body.FillPath(circle(60, 300, 15), o.Skin);
    body.FillPath(circle(196, 300, 15), o.Skin);
    // Neck and torso.
    body.FillPath(rect(114, 118, 28, 36, 8), o.Skin.Darker(0.08f));
    Path torso;
    torso.MoveTo(ox + 70 * s, oy + 310 * s)
        .LineTo(ox + 64 * s, oy + 176 * s)
        .CubicTo(ox + 64 * s, oy + 150 * s, ox + 92 * s, oy + 140 * s, ox + 128 * s, oy + 140 * s)
        .CubicTo(ox + 164 * s, oy + 140 * s, ox + 192 * s, oy + 150 * s, ox + 192 * s, oy + 176 * s)
        .LineTo(ox + 186 * s, oy + (robe ? 440 : 310) * s)
        .LineTo(ox + 70 * s, oy + (robe ? 440 : 310) * s)
        .Close();
    // A robe takes another shape altogether: 128 wide at the shoulders, flaring to 156 at 440, so
    // that it covers most of the legs.
    if (robe)
        torso = Path::Polygon({P(64, 176), P(92, 142), P(164, 142), P(192, 176), P(206, 440), P(50, 440)});
    body.FillPath(torso, top);
    if (suit)
    {
        body.FillPath(Path::Polygon({P(108, 142), P(148, 142), P(128, 214)}), kWhite);
        body.FillPath(Path::Polygon({P(122, 150), P(134, 150), P(138, 206), P(128, 220), P(118, 206)}),
                      dark.Darker(0.3f));
        body.FillPath(Path::Stroke({P(108, 142), P(128, 230)}, 4 * s), dark);
        body.FillPath(Path::Stroke({P(148, 142), P(128, 230)}, 4 * s), dark);
    }
    else if (work)
    {
        body.FillPath(rect(90, 196, 76, 110, 10), dark);
        body.FillPath(Path::Stroke({P(96, 150), P(100, 200)}, 8 * s), dark);
        body.FillPath(Path::Stroke({P(160, 150), P(156, 200)}, 8 * s), dark);
        body.FillPath(circle(106, 206, 4), kWhite.Darker(0.2f));
        body.FillPath(circle(150, 206, 4), kWhite.Darker(0.2f));
    }
    else if (young)
        body.FillPath(Path::Stroke({P(104, 152), P(128, 176), P(152, 152)}, 6 * s), dark);
    else if (o.Style == "elder")
    {
        // Four buttons, at 190, 218, 246 and 274, and then a stick running down from the hand.
        for (int i = 0; i < 4; ++i)
            body.FillPath(circle(128, 190 + i * 28, 4), dark);
        body.FillPath(Path::Stroke({P(200, 300), P(214, 470)}, 8 * s), Colour::Hex(0x6B4A2E));
    }
    else if (robe)
        body.FillPath(Path::Stroke({P(128, 150), P(128, 430)}, 5 * s), dark);
    else
        body.FillPath(Path::Stroke({P(108, 146), P(128, 160), P(148, 146)}, 5 * s), dark);
    // Head: hood behind, face, hair.
    const float hx = 128, hy = 88;
    // With a radius of 52 this disc stands out around the face, which is 38 x 44, so it must be
    // painted before the ears and the face.
    if (young || o.Cover == "hood") body.FillPath(circle(hx, hy + 8, 52), o.Cover == "hood" ? top : dark);
    body.FillPath(circle(hx - 38, hy + 4, 9), o.Skin.Darker(0.05f));
    body.FillPath(circle(hx + 38, hy + 4, 9), o.Skin.Darker(0.05f));
    body.FillPath(Path::Ellipse(ox + hx * s, oy + hy * s, 38 * s, 44 * s), o.Skin);
    if (o.Cover == "mask")
    {
        // Slightly larger than the face, so no skin shows at the edge. The slit from 74 to 90
        // leaves room for the covered figures' eyes, which sit at 82 with a radius of 4.
        Mask mask = Shape(Path::Ellipse(ox + hx * s, oy + hy * s, 41 * s, 47 * s), img.Width, img.Height);
        mask.Subtract(Shape(rect(96, 74, 64, 16, 8), img.Width, img.Height));
        body.Paint(mask, Colour::Hex(0x1E2126));
    }
    else if (o.Cover == "hood")
    {
        // The face minus a smaller ellipse 16 lower leaves a shadow under the hood's upper edge.
        // The scarf starts at 92, just below the eyes, which end at 86.
        Mask shade = Shape(Path::Ellipse(ox + hx * s, oy + hy * s, 38 * s, 44 * s), img.Width, img.Height);
        shade.Subtract(
            Shape(Path::Ellipse(ox + hx * s, oy + (hy + 16) * s, 30 * s, 34 * s), img.Width, img.Height));
        body.Paint(shade, top.Darker(0.2f));
        body.FillPath(rect(98, 92, 60, 40, 14), Colour::Hex(0x1E2126)); // a scarf over the lower face
    }
    else
    {
        // Cutting a lower ellipse out of this one leaves a cap of hair: on the middle line it runs
        // from 40 down to 62.
        Mask hair =
            Shape(Path::Ellipse(ox + hx * s, oy + (hy - 6) * s, 41 * s, 42 * s), img.Width, img.Height);
        hair.Subtract(
            Shape(Path::Ellipse(ox + hx * s, oy + (hy + 14) * s, 40 * s, 40 * s), img.Width, img.Height));
        // The hat replaces the hair, but only when it is the first prop, since no other position
        // is looked at here.
        if (!o.Props.empty() && o.Props.front() == "graduation-cap") hair.Scale(0);
        body.Paint(hair, o.Style == "elder" ? Colour::Hex(0xD8D8D8) : o.Hair);
        if (work) body.FillPath(Path::Polygon({P(88, 64), P(168, 64), P(190, 74), P(88, 74)}), dark);
        if (work) body.FillPath(Path::Ellipse(ox + hx * s, oy + 60 * s, 40 * s, 22 * s), dark);
    }
    if (o.Cover.empty())
    {
        body.FillPath(circle(hx - 14, hy + 2, 4), kOutline);
        body.FillPath(circle(hx + 14, hy + 2, 4), kOutline);
        body.FillPath(Path::Arc(ox + hx * s, oy + (hy + 10) * s, 14 * s, 115, 245, 4 * s), kOutline);
    }
    else
    {
        // White eyes, because the dark ones of an open face would be lost against a mask or a
        // hood's shadow.
        body.FillPath(circle(hx - 14, hy - 6, 4), kWhite);
        body.FillPath(circle(hx + 14, hy - 6, 4), kWhite);
        // The armband with the group's emblem.
        body.FillPath(Path::Stroke({P(56, 214), P(84, 220)}, 22 * s), kWhite);
        body.Paint(Glyph(a, o.Emblem, ox + 70 * s, oy + 217 * s, 18 * s, img.Width, img.Height, who), top);
    }
    // Props: a glyph held in the right hand (and a second in the left), one worn as a hat.
    for (size_t i = 0; i < o.Props.size(); ++i)
    {
        const std::string& prop = o.Props[i];
        // An empty part still uses up its place. "+book" gives an empty first prop, so the book is
        // number 1 and goes to (56, 330), the hand opposite the first prop's. Likewise a first
        // prop worn as a hat leaves its hand free.
        if (prop.empty()) continue;
        Mask m = prop == "graduation-cap"
                     ? Glyph(a, prop, ox + hx * s, oy + (hy - 44) * s, 96 * s, img.Width, img.Height, who)
                 : i == 0 ? Glyph(a, prop, ox + 200 * s, oy + 330 * s, 72 * s, img.Width, img.Height, who)
                          : Glyph(a, prop, ox + 56 * s, oy + 330 * s, 64 * s, img.Width, img.Height, who);
        // The white margin keeps the dark glyph apart from dark clothes. It is part of the body
        // layer, so the outer rim runs around the prop too.
        body.Paint(m.Grown(5 * s), kWhite);
        body.Paint(m, kOutline);
    }
    // A strong silhouette: a dark rim around everything.
    img.Paint(body.Alpha().Grown(4 * s), kOutline);
    // The body goes on after its enlarged silhouette, so only a margin of 4 * s pixels stays
    // visible as the rim. In a crowd each figure brings its own rim and covers those drawn before
    // it.
    img.Draw(body, 0, 0);
}

Outfit BaseOutfit(const std::string& key, Colour main, const std::string& style)
{
    // The look depends on the key alone, so a figure keeps its skin and hair when table rows move.
    // The draws follow in a fixed order; a new one put in between would change the existing
    // figures.
    Seeded rng(Seeded::HashOf(key));
    Outfit o;
    o.Style = style;
    o.Main = main;
    o.Skin = Colour::Hex(kSkins[rng.Below(6)]);
    o.Hair = Colour::Hex(kHair[rng.Below(5)]);
    o.Legs = style == "suit" ? main.Darker(0.35f) : Colour::Hex(rng.Unit() < 0.5f ? 0x3E5A7E : 0x4A4A52);
    return o;
}
} // namespace

void PaintFigures(ArtContext& a)
{
    const ArtTable mapping = a.Mapping("voters.csv");
    const ArtTable groups = ArtTable::Read(a.DataPath("simulation/votertypes.csv"));
    std::set<std::string> used;
    std::vector<std::pair<std::string, Image>> sheet;
    // Walks the voter groups rather than the mapping, so a group without a picture or a mapping
    // row stops the run. Cell 3 of a group names the texture and cell 8 its colour.
    for (const auto& r : groups.Rows)
    {
        const std::string who = "votertypes.csv: " + r[0];
        const std::string texture = r.size() > 3 ? r[3] : "";
        if (texture.empty()) throw ArtError(who + " names no picture");
        const auto& row = mapping.Require(texture, who);
        // Groups may share a texture. The first one sets its colour and label, and a second
        // painting would make Save throw over the repeated name.
        if (!used.insert(texture).second) continue;
        const Colour colour = ParseColour(r.size() > 8 ? r[8] : "", who);
        const std::string style = row.size() > 1 ? row[1] : "casual";
        Image fig(kW, kH);
        if (style == "crowd")
        {
            // Everyone: three small figures.
            const Colour tones[] = {colour, Colour::Hex(0x6699CC), Colour::Hex(0xCC6677)};
            const char* styles[] = {"suit", "casual", "elder"};
            // The third figure stands 30 pixels lower, between the other two, and is drawn last,
            // so it appears in front.
            const float xs[] = {-10, 106, 44}, ys[] = {170, 170, 200};
            for (int i = 0; i < 3; ++i)
            {
                // The letters a, b and c added to the key give the three figures separate seeds.
                Outfit o = BaseOutfit(texture + char('a' + i), tones[i], styles[i]);
                Person(a, fig, o, xs[i], ys[i], 0.6f, who);
            }
        }
        else
        {
            Outfit o = BaseOutfit(texture, colour, style);
            o.Props = SplitList(row.size() > 2 ? row[2] : "", '+');
            Person(a, fig, o, 0, 0, 1, who);
        }
        a.Save("voters", texture, fig, Store::Dxt5Mips);
        // This has to follow Save, because the picture is moved into the sheet list here.
        sheet.emplace_back(r.size() > 1 ? r[1] : r[0], std::move(fig));
    }
    // The check in the other direction: a mapping row that no group uses is an error as well, so
    // the file holds no leftovers. By now the voter textures have already been written.
    for (const auto& row : mapping.Rows)
        if (!used.count(row[0]))
            throw ArtError("data/art/voters.csv: " + row[0] + " is named by no voter group");

    const ArtTable attackers = a.Mapping("attackers.csv");
    std::set<std::string> named;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(a.DataPath("simulation/attacks")))
        if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
    // Directory order is not fixed. Sorting settles which attack is the first to name a shared
    // texture, and the order on the sheet.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
    {
        IniLoader ini;
        ini.LoadSection("config", file);
        const std::string texture = ini.GetValue("protaginist_texture");
        const std::string who =
            "attacks/" + std::filesystem::path(file).filename().string() + ": " + ini.GetValue("Name");
        // Unlike a voter group, an attack may name no picture; it is simply passed over. A texture
        // shared by several attacks is painted once.
        if (texture.empty() || !named.insert(texture).second) continue;
        const auto& row = attackers.Require(texture, who);
        Outfit o = BaseOutfit(texture,
                              ParseColour(row.size() > 3 ? row[3] : "", "data/art/attackers.csv: " + texture),
                              "casual");
        o.Legs = Colour::Hex(0x2E3138);
        o.Cover = row.size() > 1 ? row[1] : "mask";
        o.Emblem = row.size() > 2 ? row[2] : "";
        // Checked here because Person would take an empty cover for a voter and give hair to any
        // other unknown one.
        if (o.Cover != "hood" && o.Cover != "mask")
            throw ArtError("data/art/attackers.csv: " + texture + ": cover must be hood or mask");
        Image fig(kW, kH);
        Person(a, fig, o, 0, 0, 1, who);
        a.Save("attackers", texture, fig, Store::Dxt5Mips);
        // The label drops the first nine characters of the texture name and its last four, so a
        // name of 16 characters keeps three. The names in attackers.csv have to fit this pattern.
        sheet.emplace_back(texture.substr(9, texture.size() - 13), std::move(fig));
    }
    for (const auto& row : attackers.Rows)
        if (!named.count(row[0]))
            throw ArtError("data/art/attackers.csv: " + row[0] + " is named by no attack");

    // The sheet: every figure at full size and as the 32 x 64 crowd figure.
    const int columns = 10, cw = 140, ch = 300;
    // Rounds up to whole rows: 23 figures give (23 + 9) / 10 = 3, and a page 3 * 300 + 60 = 960
    // pixels high.
    const int rows = int(sheet.size() + columns - 1) / columns;
    Image page = SheetPage(a, columns * cw + 20, rows * ch + 60, "Voter-group figures and attackers");
    for (size_t i = 0; i < sheet.size(); ++i)
    {
        // Both the remainder and the division are done on integers before the conversion. Figure
        // 23 stands in column 3 of row 2, at x = 430 and y = 660.
        const float x = 10 + float(i % columns) * cw, y = 60 + float(i / columns) * ch;
        page.FillPath(Path::Rect(x + 4, y, cw - 8, 256), Colour::Hex(0xE6E9EE));
        // The 100 x 200 picture fills the left of the cell, and the two small ones, 16 x 32 and 32
        // x 64, stand one above the other beside it. All three stay inside the grey panel, which
        // ends at x + 136 and y + 256.
        page.DrawScaled(sheet[i].second, x + 6, y, 100, 200);
        page.DrawScaled(sheet[i].second, x + 108, y + 130, 16, 32);
        page.DrawScaled(sheet[i].second, x + 104, y + 190, 32, 64);
        Label(a, page, sheet[i].first, x + cw / 2.0f, y + 276, 12, cw - 6);
    }
    a.Sheet("figures.png", page);
}
