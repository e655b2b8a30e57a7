// Full-colour pictures: achievement medals, event cards, report category pictures, the advisor,
// the empty-post picture, the maker's splash, and each mission's flag, card and compass badge.
#include "ArtPaint.h"

#include "IniLoader.h"

#include <filesystem>
#include <set>

using namespace art;

namespace
{
// Every name a table gives for one picture per entity must have exactly one mapping row, and
// every row must be used.
void CheckUnused(const ArtTable& mapping, const std::set<std::string>& used, const std::string& what)
{
    // The first cell of each row is its key, so a row needs at least one cell. The first unused
    // row stops the run, which turns a misspelt or stale key into an error instead of a picture
    // that silently goes missing.
    for (const auto& row : mapping.Rows)
        if (!used.count(row[0]))
            throw ArtError("data/art/" + std::filesystem::path(mapping.File).filename().string() + ": " +
                           row[0] + " is named by no " + what);
}

// Reads a cell that may be absent: a row shorter than expected gives an empty string instead of an
// out-of-range read, so callers treat a missing cell and an empty one alike.
std::string Cell(const std::vector<std::string>& row, size_t i)
{
    return i < row.size() ? row[i] : "";
}

// A page of pictures in a grid, each labelled.
void Grid(ArtContext& a, const std::string& file, const std::string& title,
          const std::vector<std::pair<std::string, Image>>& pictures, int cell, int columns,
          Colour ground = kWhite)
{
    // Rounds up, so a part-filled last row still gets its space: 9 pictures in 8 columns give (9 +
    // 7) / 8 = 2 rows. With no pictures this is 0 and only the title strip remains.
    const int rows = int(pictures.size() + columns - 1) / columns;
    // The 20 is a 10-pixel margin on each side, the 24 is the label strip under each row, and the
    // 60 is the title area. The positions computed in the loop rely on the same numbers, so change
    // them together.
    Image page = SheetPage(a, columns * cell + 20, rows * (cell + 24) + 60, title);
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        // The row comes from whole-number division before the cast. With 150-pixel cells in 8
        // columns, picture 9 lands in column 1, row 1, at x = 160, y = 234.
        const float x = 10 + float(i % columns) * cell, y = 60 + float(i / columns) * (cell + 24);
        page.FillPath(Path::Rect(x + 4, y + 4, cell - 8, cell - 8), ground);
        const Image& img = pictures[i].second;
        // The smaller ratio makes the picture fit both ways without distortion. It can also
        // enlarge: a 128-pixel medal in a 150-pixel cell is scaled by 138 / 128, about 1.08.
        // Taking off 12 where the ground takes off 8 leaves a 2-pixel rim of ground showing.
        const float scale = std::min(float(cell - 12) / img.Width, float(cell - 12) / img.Height);
        page.DrawScaled(img, x + (cell - img.Width * scale) / 2, y + (cell - img.Height * scale) / 2,
                        img.Width * scale, img.Height * scale);
        Label(a, page, pictures[i].first, x + cell / 2.0f, y + cell + 14, 12, float(cell - 6));
    }
    a.Sheet(file, page);
}

// Builds the medal from back to front, so the order of the fills matters: ribbon, shadow, gold
// discs, coloured disc, ring, glyph. The shrinking radii 52, 49 and 41 leave a 3-pixel dark rim
// and an 8-pixel gold band visible.
Image Medal(const ArtContext& a, const std::string& glyph, Colour hue, const std::string& who)
{
    Image img(128, 128);
    // Ribbon tails behind the medal.
    img.FillPath(Path::Polygon({{40, 70}, {58, 78}, {50, 124}, {40, 112}, {30, 118}}), hue.Darker(0.25f));
    // The left tail mirrored about x = 64: each x becomes 128 - x, so 58 becomes 70. Change both
    // tails together.
    img.FillPath(Path::Polygon({{88, 70}, {70, 78}, {78, 124}, {88, 112}, {98, 118}}), hue.Darker(0.25f));
    img.FillPath(Path::Circle(64, 58, 52), Colour::Hex(0, 0.25f), true, 3);
    img.FillPath(Path::Circle(64, 56, 52), kGold.Darker(0.2f));
    img.FillPath(Path::Circle(64, 56, 49), Vertical(kGold.Lighter(0.35f), kGold, 8, 104));
    img.FillPath(Path::Circle(64, 56, 41), Vertical(hue.Lighter(0.2f), hue.Darker(0.15f), 15, 97));
    img.FillPath(Path::Arc(64, 56, 37, 0, 360, 1.5f), kWhite.WithAlpha(0.5f));
    img.Paint(Glyph(a, glyph, 64, 56, 44, 128, 128, who), kWhite);
    return img;
}
} // namespace

void PaintAchievements(ArtContext& a)
{
    // Two tables share this file name. The mapping says how to draw each picture, while the
    // simulation table says which achievements exist and which picture each one uses. The picture
    // name joins them.
    const ArtTable mapping = a.Mapping("achievements.csv");
    const ArtTable table = ArtTable::Read(a.DataPath("simulation/achievements.csv"));
    std::set<std::string> used;
    std::vector<std::pair<std::string, Image>> sheet;
    for (const auto& r : table.Rows)
    {
        const std::string who = "achievements.csv: " + r[0], texture = Cell(r, 2);
        if (texture.empty()) throw ArtError(who + " names no picture");
        const auto& row = mapping.Require(texture, who);
        // Several achievements may share one picture. It is painted once and labelled on the sheet
        // with the first achievement that names it.
        if (!used.insert(texture).second) continue;
        Image medal =
            Medal(a, Cell(row, 1), a.GroupHue(Cell(row, 2), "data/art/achievements.csv: " + texture), who);
        // Saving has to come before the move into the sheet list, which leaves the medal without
        // dependable contents.
        a.Save("achievements", texture, medal, Store::Png);
        sheet.emplace_back(Cell(r, 1), std::move(medal));
    }
    // Only after the whole table has been read is the set of used names complete. A failure here
    // comes after the medals are saved but before the sheet is made.
    CheckUnused(mapping, used, "achievement");
    Grid(a, "achievements.png", "Achievements", sheet, 150, 8);
}

void PaintEvents(ArtContext& a)
{
    const ArtTable mapping = a.Mapping("events.csv");
    std::set<std::string> used;
    std::vector<std::pair<std::string, Image>> sheet;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(a.DataPath("simulation/events")))
        if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
    // Directory iteration has no specified order. Sorting fixes the order of the sheet, and also
    // which event labels a picture that several events share.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
    {
        IniLoader ini;
        ini.LoadSection("config", file);
        const std::string name = ini.GetValue("Name"), texture = ini.GetValue("Texture");
        const std::string who = "events/" + std::filesystem::path(file).filename().string() + ": " + name;
        if (texture.empty()) continue; // an event without a picture shows none
        const auto& row = mapping.Require(texture, who);
        if (!used.insert(texture).second) continue;
        const std::string scene = Cell(row, 1), mood = Cell(row, 2), glyph = Cell(row, 3);
        Image card(200, 200);
        Sky(card, mood, who);
        // Both choices of colour by mood treat anything other than "good" or "bad" as a third
        // case, so a mood added to the table would take these last colours unless it is handled
        // here.
        const Colour tone = mood == "good"  ? Colour::Hex(0x51698A)
                            : mood == "bad" ? Colour::Hex(0x34334A)
                                            : Colour::Hex(0x0B1020);
        // Good events pass a fully transparent light colour, so only the darker moods get the warm
        // one.
        const Colour light = mood == "good" ? Colour{0, 0, 0, 0} : Colour::Hex(0xFFD27A, 0.9f);
        // The seed comes from the picture name, not from the position in the list, so adding or
        // removing other events does not change this card's scene.
        Scene(a, card, scene, 150, tone, light, Seeded::HashOf(texture), who);
        card.FillPath(Path::Circle(152, 154, 40), Colour::Hex(0, 0.35f), true, 3);
        card.FillPath(Path::Circle(152, 152, 40), kWhite);
        const Colour ink = mood == "good"  ? kDark
                           : mood == "bad" ? Colour::Hex(0x5B3A6E)
                                           : Colour::Hex(0xC2401C);
        card.Paint(Glyph(a, glyph, 152, 152, 46, 200, 200, who), ink);
        a.Save("events", texture, card, Store::Jpeg90);
        sheet.emplace_back(name, std::move(card));
    }
    CheckUnused(mapping, used, "event");
    Grid(a, "events.png", "Event cards", sheet, 210, 7);
}

namespace
{
Image Category(const ArtContext& a, const std::string& glyph, Colour tint)
{
    Image img(80, 80);
    // Filling the whole square first leaves no transparent corners around the disc, which matters
    // because these pictures are stored as JPEG, a format without alpha.
    img.Clear(kPanel);
    img.FillPath(Path::Circle(40, 40, 35), tint.Lighter(0.78f));
    img.FillPath(Path::Arc(40, 40, 34, 0, 360, 2), tint.Lighter(0.5f));
    img.Paint(Glyph(a, glyph, 40, 40, 38, 80, 80, "report pictures"), tint.Darker(0.3f));
    return img;
}

// A friendly bust for the advisor: full colour, in a circle.
Image Advisor()
{
    Image img(128, 128);
    img.FillPath(Path::Circle(64, 64, 62), Colour::Hex(0xCFE6FF));
    // The bust gets its own layer because the jacket runs past the circle, down to y = 156 on a
    // 128-pixel canvas. It is cut to the circle before being laid over the blue disc.
    Image bust(128, 128);
    bust.FillPath(Path::RoundRect(18, 96, 92, 60, 30), Colour::Hex(0x2D4A7A)); // jacket
    bust.FillPath(Path::Polygon({{52, 96}, {76, 96}, {64, 120}}), kWhite);     // shirt
    bust.FillPath(Path::Polygon({{61, 100}, {67, 100}, {68, 118}, {64, 124}, {60, 118}}),
                  Colour::Hex(0xD9483B));
    bust.FillPath(Path::Rect(56, 80, 16, 18), Colour::Hex(0xE8B48E));    // neck
    bust.FillPath(Path::Ellipse(64, 60, 25, 29), Colour::Hex(0xF2C6A0)); // face
    Mask hair = Shape(Path::Ellipse(64, 50, 28, 24), 128, 128);
    // Taking a lower, narrower ellipse out of the hair leaves a cap that is thickest on top, from
    // y = 26 to 42 at the centre line, and thins down the sides of the face.
    hair.Subtract(Shape(Path::Ellipse(64, 64, 24, 22), 128, 128));
    bust.Paint(hair, Colour::Hex(0x6B4430));
    bust.FillPath(Path::Ellipse(40, 62, 4, 6), Colour::Hex(0xE8B48E));
    bust.FillPath(Path::Ellipse(88, 62, 4, 6), Colour::Hex(0xE8B48E));
    bust.FillPath(Path::Circle(55, 60, 2.8f), Colour::Hex(0x2F3640));
    bust.FillPath(Path::Circle(73, 60, 2.8f), Colour::Hex(0x2F3640));
    bust.FillPath(Path::Arc(64, 64, 12, 120, 240, 2.6f), Colour::Hex(0x8A3B2E)); // smile
    bust.FillPath(Path::Circle(50, 70, 4), Colour::Hex(0xF29C8A, 0.5f));
    bust.FillPath(Path::Circle(78, 70, 4), Colour::Hex(0xF29C8A, 0.5f));
    Mask inside = Shape(Path::Circle(64, 64, 62), 128, 128);
    Image clipped(128, 128);
    clipped.Paint(bust.Alpha().Intersect(inside),
                  [&](float x, float y)
                  {
                      // Pixels are stored with colour multiplied by alpha, so dividing restores
                      // the plain colour: 0.4 at alpha 0.5 becomes 0.8. The result is given alpha
                      // 1 because the mask already carries the coverage, and using it twice would
                      // thin the edges. The zero test avoids dividing by zero.
                      const float* p = bust.At(int(x), int(y));
                      return p[3] > 0 ? Colour{p[0] / p[3], p[1] / p[3], p[2] / p[3], 1} : Colour{0, 0, 0, 0};
                  });
    img.Draw(clipped, 0, 0);
    // Drawn last so that the white ring covers the cut edge of the bust.
    img.FillPath(Path::Arc(64, 64, 61, 0, 360, 3), kWhite);
    return img;
}

Image UnknownMinister()
{
    Image img(256, 256);
    img.Clear(Colour::Hex(0xEEF1F4));
    const Colour grey = Colour::Hex(0xB3BBC5);
    // The shoulders extend to y = 296, past the 256-pixel canvas, so their rounded lower corners
    // fall outside and the body runs off the foot of the picture.
    img.FillPath(Path::RoundRect(48, 176, 160, 120, 64), grey);
    img.FillPath(Path::Ellipse(128, 112, 46, 54), grey);
    return img;
}

Image MakerSplash(const ArtContext& a)
{
    Image img(600, 300);
    img.Clear(Colour::Hex(0x000000));
    img.FillPath(Path::Regular(150, 150, 70, 6, 30), kWhite);
    // Painted in the background's black, so the shape looks cut out of the white hexagon. Its
    // points are symmetrical about x = 150, the hexagon's centre.
    img.FillPath(
        Path::Polygon({{112, 112}, {130, 112}, {150, 168}, {170, 112}, {188, 112}, {158, 192}, {142, 192}}),
        Colour::Hex(0x000000));
    img.FillPath(a.Bold.Text("Veltrisk", 250, 172, 72), kWhite, false);
    return img;
}
} // namespace

void PaintPictures(ArtContext& a)
{
    // The callback fills in the storage format and the image and returns true for a name it knows.
    // For any other name it returns false and leaves both untouched.
    PaintFixed(a, "pictures",
               [&](const std::string& name, Store& how, Image& image)
               {
                   const std::pair<const char*, std::pair<const char*, unsigned>> categories[] = {
                       {"newturn_economy.jpg", {"globe", 0x2C9EFF}},
                       {"newturn_security.jpg", {"shield", 0x5B6B82}},
                       {"newturn_budget.jpg", {"calculator", 0x3BAA5C}},
                       {"newturn_polls.jpg", {"bar-chart", 0xAA4499}},
                       {"newturn_vote.jpg", {"check-square-o", 0x332288}},
                       {"newturn_cabinet.jpg", {"briefcase", 0x9A6A2E}},
                       {"newturn_event.jpg", {"bolt", 0xE3A81B}},
                       {"newturn_dilemma.jpg", {"balance-scale", 0xCC6677}}};
                   // The name is a std::string, so this compares text, not pointers.
                   for (const auto& [file, spec] : categories)
                       if (name == file)
                       {
                           how = Store::Jpeg92;
                           image = Category(a, spec.first, Colour::Hex(spec.second));
                           return true;
                       }
                   // The advisor has transparent corners outside its circle and so needs a format
                   // with alpha. The two JPEG pictures below are cleared to a solid colour first.
                   if (name == "advisor.dds")
                       how = Store::BgraMips, image = Advisor();
                   else if (name == "minister_unknown.jpg")
                       how = Store::Jpeg90, image = UnknownMinister();
                   else if (name == "Veltrisk-Logo2013_1024.jpg")
                       how = Store::Jpeg90, image = MakerSplash(a);
                   else
                       return false;
                   return true;
               });
}

namespace
{
// Seed fills this by position, so the order of the fields matters. MissionCard reads the first
// colour without a check, so a design needs at least one.
struct Design
{
    std::string Pattern, Emblem, Scene;
    std::vector<Colour> Colours;
};

// A mission without a mapping row gets a design seeded by its name.
Design Seed(const std::string& name)
{
    Seeded rng(Seeded::HashOf(name));
    const char* patterns[] = {"bands-h", "bands-v", "cross", "triangle", "canton", "disc"};
    const unsigned palette[] = {0xC8102E, 0x1D4F91, 0x0B6E4F, 0xF2A900,
                                0x222222, 0x7A1F5C, 0x0E7C86, 0xE35205};
    const char* emblems[] = {"star", "sun-o", "leaf", "anchor", "shield", "tree"};
    const char* scenes[] = {"skyline", "fields", "harbour"};
    // Braced initialisers are evaluated left to right, so the draws happen in a fixed order:
    // pattern, emblem, scene. Adding, removing or reordering a draw changes the design of every
    // seeded mission.
    Design d{patterns[rng.Below(6)], emblems[rng.Below(6)], scenes[rng.Below(3)], {}};
    const int first = rng.Below(8);
    // The offset runs from 1 to 7, so the third colour never repeats the first. With first = 6 and
    // a draw of 4, the index is 11 % 8 = 3.
    d.Colours = {Colour::Hex(palette[first]), Colour::Hex(0xF4F4F4),
                 Colour::Hex(palette[(first + 1 + rng.Below(7)) % 8])};
    return d;
}

Image MissionCard(const ArtContext& a, const Design& d, const Image& flag, const std::string& who)
{
    const int s = 256;
    Image card(s, s);
    Image scene(s, s);
    const Colour sky = d.Colours[0].Mix(kWhite, 0.75f);
    scene.FillPath(Path::Rect(0, 0, s, s), Vertical(sky, kWhite, 0, 200));
    scene.FillPath(Path::Circle(196, 64, 22), kWhite.WithAlpha(0.8f));
    Colour tone = d.Colours[0].Darker(0.1f);
    // The seed text holds both folder and mission name, so renaming either one changes the
    // scenery.
    Scene(a, scene, d.Scene, 196, tone, Colour{0, 0, 0, 0}, Seeded::HashOf(who), who);
    // The flag ribbon across the foot of the card.
    Image ribbon(s, s);
    Path wave;
    wave.MoveTo(0, 206)
        .CubicTo(80, 196, 170, 218, 256, 204)
        .LineTo(256, 248)
        .CubicTo(170, 262, 80, 240, 0, 250)
        .Close();
    Mask band = Shape(wave, s, s);
    ribbon.Paint(band,
                 [&](float x, float y)
                 {
                     // Maps the card's width, and the heights 196 to 262 that enclose the wave's
                     // control points, to the range 0 to 1. The clamps keep the flag lookup within
                     // its pixels.
                     const float u = std::clamp(x / s, 0.0f, 1.0f),
                                 v = std::clamp((y - 196) / 66, 0.0f, 1.0f);
                     // Only the middle of the flag is used, from 30% to 70% of its height. At y =
                     // 229, v is 0.5 and the sample comes from halfway down.
                     const float* p =
                         flag.At(int(u * (flag.Width - 1)), int((0.3f + 0.4f * v) * (flag.Height - 1)));
                     // The colour is used as stored, without dividing by alpha, which holds only
                     // for an opaque flag.
                     return Colour{p[0], p[1], p[2], 1};
                 });
    // The shadow lies 3 pixels lower and goes down before the ribbon, so that just its lower edge
    // shows.
    scene.FillPath(wave.Transformed(qvimg::Affine::Translate(0, 3)), Colour::Hex(0, 0.25f), true, 2);
    scene.Draw(ribbon, 0, 0);
    // A rounded card with a transparent outline.
    card.Paint(Shape(Path::RoundRect(2, 2, s - 4, s - 4, 22), s, s),
               [&](float x, float y)
               {
                   const float* p = scene.At(int(x), int(y));
                   return p[3] > 0 ? Colour{p[0] / p[3], p[1] / p[3], p[2] / p[3], 1} : kWhite;
               });
    return card;
}

Image CompassBadge(const Image& flag)
{
    const int s = 128;
    Image badge(s, s);
    badge.FillPath(Path::Circle(64, 66, 60), Colour::Hex(0, 0.3f), true, 2);
    badge.FillPath(Path::Circle(64, 64, 60), kWhite);
    Image inner(s, s);
    // Stretches the flag to a 180-pixel square from -26 to 154, centred on 64. The 108-pixel disc
    // then shows about the middle 60% of it, and the white disc beneath leaves a 6-pixel rim.
    inner.DrawScaled(flag, 4 - 30, 4 - 30, 180, 180);
    Mask disc = Shape(Path::Circle(64, 64, 54), s, s);
    badge.Paint(disc,
                [&](float x, float y)
                {
                    const float* p = inner.At(int(x), int(y));
                    return p[3] > 0 ? Colour{p[0] / p[3], p[1] / p[3], p[2] / p[3], 1} : kWhite;
                });
    return badge;
}
} // namespace

void PaintMissions(ArtContext& a)
{
    const ArtTable mapping = a.Mapping("missions.csv");
    std::vector<std::pair<std::string, Image>> flags, cards, badges;
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(a.DataPath("missions")))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders)
    {
        const std::string file = a.DataPath("missions/" + folder + "/" + folder + ".txt");
        // A folder counts as a mission only if it holds a text file of its own name; others are
        // passed over.
        if (!std::filesystem::exists(file)) continue;
        IniLoader ini;
        ini.LoadSection("config", file);
        const std::string name = ini.GetValue("name"), who = "missions/" + folder + ": " + name;
        const std::string flagName = ini.GetValue("flag"), cardName = ini.GetValue("details_image");
        Design d;
        // A missing row is allowed here, unlike for achievements and events. The key is the name
        // inside the mission file, not the folder name.
        if (const auto* row = mapping.Find(name))
        {
            d.Pattern = Cell(*row, 1), d.Emblem = Cell(*row, 3), d.Scene = Cell(*row, 4);
            for (const std::string& c : SplitList(Cell(*row, 2), '+'))
                d.Colours.push_back(ParseColour(c, "data/art/missions.csv: " + name));
        }
        else
            d = Seed(name);
        // Painted once and then used for the card and the badge too, so all three pictures agree.
        const Image flag = Flag(a, 1024, d.Pattern, d.Colours, d.Emblem, who);
        if (flagName.empty() || cardName.empty()) throw ArtError(who + " names no flag or no picture");
        a.Save("missions", flagName, flag, Store::Dxt1Mips);
        Image card = MissionCard(a, d, flag, who);
        a.Save("missions", cardName, card, Store::BgraMips);
        Image badge = CompassBadge(flag);
        a.Save("missions", "compass_" + name + ".dds", badge, Store::BgraMips);
        flags.emplace_back(name, flag);
        cards.emplace_back(name, std::move(card));
        badges.emplace_back(name, std::move(badge));
    }
    // The check runs the other way from the lookup: a mission may lack a row, but a row must
    // belong to a mission.
    for (const auto& row : mapping.Rows)
        if (std::none_of(flags.begin(), flags.end(), [&](const auto& f) { return f.first == row[0]; }))
            throw ArtError("data/art/missions.csv: no mission is named " + row[0]);
    std::vector<std::pair<std::string, Image>> all;
    for (size_t i = 0; i < flags.size(); ++i)
    {
        // The three lists are filled together at the end of each pass, so one index fits them all.
        // Three entries per mission match the three columns below, giving each mission its own
        // row.
        all.emplace_back(flags[i].first + " flag", flags[i].second);
        all.emplace_back(flags[i].first + " card", cards[i].second);
        all.emplace_back(flags[i].first + " compass", badges[i].second);
    }
    // The grey ground keeps the badges' white rims and the cards' rounded corners visible.
    Grid(a, "missions.png", "Flags, mission cards and compass badges", all, 260, 3, Colour::Hex(0xE0E0E0));
}
