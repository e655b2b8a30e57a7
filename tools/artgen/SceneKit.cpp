// The pictures' scene kit: skies by mood, silhouettes of city, coast, country and public
// buildings, crowds, and the flag designs.
#include "ArtPaint.h"

namespace art
{
namespace
{
// Panes stand on a grid of 6 units, each 3 wide and 3.9 tall, with a margin of 3 units at the left
// and top. About 55 % of the grid places get a pane, drawn from the shared rng, so a change to the
// grid also shifts everything the scene draws at random afterwards.
void Windows(Image& img, float x, float y, float w, float h, Colour light, Seeded& rng, float unit)
{
    // A colour with no alpha means an unlit building: it returns before touching rng, so unlit
    // walls use up no random numbers.
    if (light.A <= 0) return;
    const float size = 3 * unit, gap = 3 * unit;
    // A wall 24 units high gets rows at 3, 9 and 15; the next, at 21, would end at 24, past the
    // limit of 21.
    for (float wy = y + gap; wy + size < y + h - gap; wy += size + gap)
        for (float wx = x + gap; wx + size < x + w - gap + 0.01f; wx += size + gap)
            if (rng.Unit() < 0.55f) img.FillPath(Path::Rect(wx, wy, size, size * 1.3f), light);
}

// Buildings are laid from left to right until x passes the right limit, so the last one may stick
// out beyond it. The back row is painted first and is 1.2 times as tall, 28.8 to 96 units against
// 24 to 80, so its roofs show above the front row.
void Skyline(Image& img, float ground, Colour tone, Colour light, Seeded& rng, float unit, float from,
             float to)
{
    // A back row, lighter, then the front row.
    for (int row = 0; row < 2; ++row)
    {
        // Mixing towards a white that has the tone's own alpha lightens the row without changing
        // its opacity.
        const Colour c = row == 0 ? tone.Mix(Colour{1, 1, 1, tone.A}, 0.35f) : tone;
        // Starting up to 20 units left of the limit lets the edge cut through a building instead
        // of lining up with a wall.
        float x = from - rng.Range(0, 20) * unit;
        while (x < to)
        {
            const float w = rng.Range(14, 34) * unit, h = rng.Range(24, 80) * unit * (row == 0 ? 1.2f : 1.0f);
            // The extra pixel of height reaches below the ground line, so no seam shows where the
            // wall meets the ground.
            img.FillPath(Path::Rect(x, ground - h, w, h + 1), c);
            // About one building in four carries a mast, 2 units wide and 10 tall, centred on its
            // roof.
            if (rng.Unit() < 0.25f)
                img.FillPath(Path::Rect(x + w / 2 - unit, ground - h - 10 * unit, 2 * unit, 10 * unit), c);
            if (row == 1) Windows(img, x, ground - h, w, h, light, rng, unit);
            x += w + rng.Range(0, 4) * unit;
        }
    }
}

// The front is stacked upwards from the ground in one tone: steps to 8 units, base to 14, columns
// to 50, beam to 58, gable to 76, then drum, dome and flag. The parts touch or overlap, so they
// read as one silhouette; moving one height means moving its neighbours too.
void Government(const ArtContext&, Image& img, float cx, float ground, Colour tone, float unit)
{
    const float w = 120 * unit;
    img.FillPath(Path::Rect(cx - w / 2 - 8 * unit, ground - 8 * unit, w + 16 * unit, 8 * unit + 1),
                 tone); // steps
    img.FillPath(Path::Rect(cx - w / 2, ground - 14 * unit, w, 6 * unit), tone);
    // Six columns have five gaps, hence the division by 5. With w at 120 units they stand 20.4
    // apart; the first starts 6 units in and the last ends at 114, leaving the same 6 units on the
    // right.
    for (int i = 0; i < 6; ++i)
        img.FillPath(Path::Rect(cx - w / 2 + 6 * unit + i * (w - 18 * unit) / 5, ground - 50 * unit, 6 * unit,
                                36 * unit),
                     tone);
    img.FillPath(Path::Rect(cx - w / 2 - 2 * unit, ground - 58 * unit, w + 4 * unit, 8 * unit), tone);
    img.FillPath(
        Path::Polygon(
            {{cx - w / 2, ground - 58 * unit}, {cx + w / 2, ground - 58 * unit}, {cx, ground - 76 * unit}}),
        tone);
    // The drum starts at 70 units, below the gable's tip at 76, so the two join.
    img.FillPath(Path::Rect(cx - 22 * unit, ground - 84 * unit, 44 * unit, 14 * unit), tone); // drum
    // The dome is the upper half of an ellipse: the full shape is made as a mask, then a rectangle
    // across the whole image removes what lies below its centre line. Its top is at 84 + 26 = 110
    // units.
    Mask dome = Shape(Path::Ellipse(cx, ground - 84 * unit, 24 * unit, 26 * unit), img.Width, img.Height);
    dome.Subtract(
        Shape(Path::Rect(0, ground - 84 * unit, float(img.Width), 200 * unit), img.Width, img.Height));
    img.Paint(dome, tone);
    // The pole runs from 106 to 124 units, so its foot is sunk 4 units into the dome.
    img.FillPath(Path::Rect(cx - 1.5f * unit, ground - 124 * unit, 3 * unit, 18 * unit), tone);
    img.FillPath(Path::Polygon({{cx + 1.5f * unit, ground - 124 * unit},
                                {cx + 16 * unit, ground - 120 * unit},
                                {cx + 1.5f * unit, ground - 115 * unit}}),
                 tone);
}

// Walls go first and windows on top. Where two buildings overlap, the later one hides the windows
// of the earlier.
void Building(Image& img, float x, float ground, float w, float h, Colour tone, Colour light, Seeded& rng,
              float unit)
{
    img.FillPath(Path::Rect(x, ground - h, w, h + 1), tone);
    Windows(img, x, ground - h, w, h, light, rng, unit);
}
} // namespace

// Paints the whole image, so it has to come before anything that should stand in front of the sky.
// An unknown mood throws before a pixel is touched, with whoAsked at the head of the message.
void Sky(Image& img, const std::string& mood, const std::string& whoAsked)
{
    // The glow starts with no alpha, which turns off the glow step below for the moods that set
    // none.
    Colour top, bottom, glow{0, 0, 0, 0};
    if (mood == "good")
        top = Colour::Hex(0x7FB8E8), bottom = Colour::Hex(0xFDE9C8);
    else if (mood == "bad")
        top = Colour::Hex(0x4A4D6B), bottom = Colour::Hex(0xC2AFC6);
    else if (mood == "disaster")
        top = kNight, bottom = kNightLight, glow = Colour::Hex(0xF07A2A);
    else
        throw ArtError(whoAsked + ": unknown mood \"" + mood + "\"");
    const float h = float(img.Height), w = float(img.Width);
    Mask all(img.Width, img.Height);
    // Full cover everywhere makes the paint call below ask its colour function for the entire
    // picture.
    std::fill(all.Cover.begin(), all.Cover.end(), 1.0f);
    img.Paint(all,
              [&](float x, float y)
              {
                  // The gradient reaches the bottom colour at 80 % of the height and stays flat
                  // below that.
                  Colour c = top.Mix(bottom, std::clamp(y / (h * 0.8f), 0.0f, 1.0f));
                  if (glow.A > 0)
                  {
                      // Distances are measured as shares of width and height, so the glow is an
                      // ellipse with the picture's proportions. It is strongest, 0.85, near its
                      // centre low on the left, and fades to nothing at a distance of about 0.41.
                      const float d = std::hypot((x - w * 0.35f) / w, (y - h * 0.78f) / h);
                      c = c.Mix(glow, std::clamp(0.9f - d * 2.2f, 0.0f, 0.85f));
                  }
                  return c;
              });
    if (mood == "good")
        img.FillPath(Path::Circle(w * 0.22f, h * 0.22f, w * 0.08f), Colour::Hex(0xFFF4D6, 0.9f), true,
                     w * 0.01f);
    if (mood == "disaster")
    {
        // The fixed seed gives the same stars on each run. They keep to the top 40 % of the
        // picture, away from the centre of the glow.
        Seeded rng(7);
        for (int i = 0; i < 40; ++i)
            img.FillPath(Path::Circle(rng.Range(0, w), rng.Range(0, h * 0.4f), w * 0.004f),
                         Colour::Hex(0xFFFFFF, 0.7f));
    }
}

// Measures are in units of 1/200 of the image width, so a scene keeps its shape at other sizes.
// One rng made from the seed serves the whole scene, and adding or removing a draw changes what
// follows it. Parts are painted from back to front, and ground is the y of the ground line.
void Scene(const ArtContext& a, Image& img, const std::string& scene, float ground, Colour tone, Colour light,
           uint32_t seed, const std::string& whoAsked)
{
    Seeded rng(seed);
    const float w = float(img.Width), h = float(img.Height), unit = w / 200;
    // Distant things are the tone mixed 45 % towards white, which sets them back behind the main
    // subject.
    const Colour far = tone.Mix(Colour{1, 1, 1, tone.A}, 0.45f);
    if (scene == "skyline")
        Skyline(img, ground, tone, light, rng, unit, 0, w);
    else if (scene == "harbour")
    {
        // The empty light colour keeps this distant town free of windows. It stands 6 units above
        // the ground line, on the far shore, and the water painted next covers its feet.
        Skyline(img, ground - 6 * unit, far, {0, 0, 0, 0}, rng, unit * 0.6f, 0, w * 0.55f);
        // The rectangle is as tall as the image and runs off the bottom edge, so the water has no
        // lower border.
        img.FillPath(Path::Rect(0, ground - 6 * unit, w, h), tone.Mix(Colour::Hex(0x2E6F9E), 0.5f));
        for (int i = 0; i < 5; ++i)
            img.FillPath(Path::Rect(rng.Range(0, w * 0.8f), ground + rng.Range(2, 30) * unit,
                                    rng.Range(10, 30) * unit, unit),
                         Colour::Hex(0xFFFFFF, 0.35f));
        // A freighter and a crane.
        const float sx = w * 0.18f, sy = ground;
        // The hull reaches 2 units below the ground line and is painted after the water, so the
        // ship sits in it.
        img.FillPath(Path::Polygon({{sx, sy - 12 * unit},
                                    {sx + 96 * unit, sy - 12 * unit},
                                    {sx + 86 * unit, sy + 2 * unit},
                                    {sx + 8 * unit, sy + 2 * unit}}),
                     tone);
        img.FillPath(Path::Rect(sx + 66 * unit, sy - 30 * unit, 20 * unit, 18 * unit), tone);
        img.FillPath(Path::Rect(sx + 72 * unit, sy - 40 * unit, 5 * unit, 10 * unit), tone);
        // Containers are 12 units wide at a step of 13, leaving slits of 1 unit. The last ends at
        // 12 + 39 + 12 = 63, just short of the deckhouse at 66.
        for (int i = 0; i < 4; ++i)
            img.FillPath(Path::Rect(sx + 12 * unit + i * 13 * unit, sy - 22 * unit, 12 * unit, 10 * unit),
                         far);
        const float cx = w * 0.08f;
        img.FillPath(Path::Rect(cx, ground - 70 * unit, 4 * unit, 64 * unit), tone);
        img.FillPath(Path::Rect(cx - 4 * unit, ground - 70 * unit, 50 * unit, 4 * unit), tone);
        // The cable hangs 40 units right of the crane's post, at 16 + 40 = 56 units, which is
        // above the first container, at 48 to 60. Moving the ship or the crane alone breaks this.
        img.FillPath(
            Path::Stroke({{cx + 40 * unit, ground - 66 * unit}, {cx + 40 * unit, ground - 40 * unit}}, unit),
            tone);
    }
    else if (scene == "fields")
    {
        Path far1;
        far1.MoveTo(0, ground - 20 * unit)
            .CubicTo(w * 0.3f, ground - 50 * unit, w * 0.6f, ground - 5 * unit, w, ground - 30 * unit);
        // Running the curve down to both lower corners turns it into a filled hill; the nearer
        // hill is closed the same way and painted over this one.
        far1.LineTo(w, h).LineTo(0, h).Close();
        img.FillPath(far1, far);
        Path near1;
        near1.MoveTo(0, ground).CubicTo(w * 0.4f, ground - 22 * unit, w * 0.7f, ground + 6 * unit, w,
                                        ground - 8 * unit);
        near1.LineTo(w, h).LineTo(0, h).Close();
        img.FillPath(near1, tone);
        for (int i = 0; i < 6; ++i)
            img.FillPath(
                Path::Stroke({{w * 0.1f * i, h}, {w * 0.3f + w * 0.07f * i, ground + 2 * unit}}, 1.5f * unit),
                far.WithAlpha(0.5f));
        const float fx = w * 0.62f, fy = ground - 12 * unit;
        img.FillPath(Path::Rect(fx, fy - 22 * unit, 34 * unit, 24 * unit), tone);
        // The roof overhangs the walls, which are 34 units wide, by 4 units on both sides.
        img.FillPath(Path::Polygon({{fx - 4 * unit, fy - 22 * unit},
                                    {fx + 17 * unit, fy - 38 * unit},
                                    {fx + 38 * unit, fy - 22 * unit}}),
                     tone);
        img.FillPath(Path::Rect(fx - 26 * unit, fy - 30 * unit, 4 * unit, 30 * unit), tone);
        img.FillPath(Path::Circle(fx - 24 * unit, fy - 36 * unit, 13 * unit), tone);
    }
    else if (scene == "government")
    {
        Skyline(img, ground, far, {0, 0, 0, 0}, rng, unit * 0.7f, 0, w);
        Government(a, img, w * 0.42f, ground, tone, unit);
    }
    else if (scene == "hospital")
    {
        Skyline(img, ground, far, {0, 0, 0, 0}, rng, unit * 0.7f, 0, w);
        const float x = w * 0.14f;
        Building(img, x, ground, 110 * unit, 64 * unit, tone, light, rng, unit);
        // The tower, 30 to 80 units, is centred on the wide block, 0 to 110, and rises 20 units
        // above it.
        Building(img, x + 30 * unit, ground, 50 * unit, 84 * unit, tone, light, rng, unit);
        // The sign goes over the tower's windows. Sign and cross share one centre, 55 units right
        // of x and 68 above the ground, so they must be moved together.
        img.FillPath(Path::RoundRect(x + 43 * unit, ground - 80 * unit, 24 * unit, 24 * unit, 3 * unit),
                     kWhite);
        img.FillPath(Path::Rect(x + 52 * unit, ground - 77 * unit, 6 * unit, 18 * unit), kBad);
        img.FillPath(Path::Rect(x + 46 * unit, ground - 71 * unit, 18 * unit, 6 * unit), kBad);
    }
    else if (scene == "school")
    {
        Skyline(img, ground, far, {0, 0, 0, 0}, rng, unit * 0.6f, 0, w);
        const float x = w * 0.12f;
        Building(img, x, ground, 120 * unit, 44 * unit, tone, light, rng, unit);
        img.FillPath(Path::Polygon({{x - 6 * unit, ground - 44 * unit},
                                    {x + 60 * unit, ground - 70 * unit},
                                    {x + 126 * unit, ground - 44 * unit}}),
                     tone);
        // The clock tower begins at 62 units, below the roof's tip at 70, so no gap opens between
        // them.
        img.FillPath(Path::Rect(x + 52 * unit, ground - 92 * unit, 16 * unit, 30 * unit), tone);
        // Without lit windows the clock face takes the distant tone, since a colour with no alpha
        // would leave it unseen.
        img.FillPath(Path::Circle(x + 60 * unit, ground - 80 * unit, 5 * unit), light.A > 0 ? light : far);
        img.FillPath(Path::Rect(x + 52 * unit, ground - 24 * unit, 16 * unit, 24 * unit), far);
    }
    else if (scene == "factory")
    {
        Skyline(img, ground, far, {0, 0, 0, 0}, rng, unit * 0.6f, 0, w);
        const float x = w * 0.06f;
        // One outline makes hall and saw-tooth roof: up the left wall, four teeth of 30 units that
        // slope from 34 to 52 and drop straight back, then down the right wall at 4 x 30 = 120.
        std::vector<Vec2> roof = {{x, ground + 1}};
        for (int i = 0; i < 4; ++i)
        {
            roof.push_back({x + i * 30 * unit, ground - 34 * unit});
            roof.push_back({x + i * 30 * unit + 30 * unit, ground - 52 * unit});
            roof.push_back({x + i * 30 * unit + 30 * unit, ground - 34 * unit});
        }
        roof.push_back({x + 120 * unit, ground + 1});
        img.FillPath(Path::Polygon(roof), tone);
        for (int i = 0; i < 3; ++i)
        {
            // Chimneys stand at 20, 56 and 92 units. Their feet, 26 units up, are hidden in the
            // hall, whose roof is never lower than 34.
            const float cx = x + 20 * unit + i * 36 * unit;
            img.FillPath(Path::Rect(cx, ground - 96 * unit, 9 * unit, 70 * unit), tone);
            // Puffs drift right by 9 units and up by 8 while their radius grows from 6 to 12, so
            // the smoke spreads as it rises.
            for (int p = 0; p < 4; ++p)
                img.FillPath(Path::Circle(cx + 6 * unit + p * 9 * unit, ground - 104 * unit - p * 8 * unit,
                                          (6 + p * 2) * unit),
                             far.WithAlpha(0.55f));
        }
        // Windows come last because the chimney feet reach into this band. Its 28 units hold four
        // rows.
        Windows(img, x, ground - 30 * unit, 120 * unit, 28 * unit, light, rng, unit);
    }
    else if (scene == "crowd")
    {
        Skyline(img, ground - 20 * unit, far, {0, 0, 0, 0}, rng, unit * 0.7f, 0, w);
        img.FillPath(Path::Rect(0, ground - 20 * unit, w, h), far.Mix(tone, 0.5f));
        for (int row = 0; row < 3; ++row)
        {
            // Rows go from the back to the front: the first is mixed 70 % towards the distant
            // tone, the second 35 %, the last is the plain tone.
            const Colour c = row == 2 ? tone : tone.Mix(far, 0.35f * (2 - row));
            const float y = ground - 18 * unit + row * 16 * unit;
            // Each row starts left of the picture and 8 units further right than the one before,
            // plus a random shift, so heads do not line up in columns.
            for (float x = -10 * unit + rng.Range(0, 10) * unit + row * 8 * unit; x < w + 10 * unit;
                 x += rng.Range(20, 26) * unit)
            {
                const float s = rng.Range(0.85f, 1.15f) * unit;
                // A light rim keeps each person apart from the one behind.
                const Colour rim = far.Mix(Colour{1, 1, 1, 1}, 0.3f);
                // The rim is the same figure 1.5 units larger all round, scaled by s, and must be
                // painted before the body. Bodies can be up to 24 units wide at steps as short as
                // 20, so neighbours may overlap.
                img.FillPath(Path::Circle(x, y - 15 * s, 8 * s), rim);
                img.FillPath(Path::RoundRect(x - 12 * s, y - 7.5f * s, 24 * s, 44 * s, 9 * s), rim);
                img.FillPath(Path::Circle(x, y - 15 * s, 6.5f * s), c);
                img.FillPath(Path::RoundRect(x - 10.5f * s, y - 6 * s, 21 * s, 42 * s, 8 * s), c);
                if (rng.Unit() < 0.15f)
                {
                    // About one person in seven holds a sign. The board spans -2 to 20 and the
                    // stick 8 to 10, so both are centred on 9.
                    img.FillPath(Path::Rect(x + 8 * s, y - 40 * s, 2 * s, 30 * s), c);
                    img.FillPath(Path::Rect(x - 2 * s, y - 52 * s, 22 * s, 14 * s), kWhite.Mix(c, 0.2f));
                }
            }
        }
    }
    else
        throw ArtError(whoAsked + ": unknown scene \"" + scene + "\"");
    // The three scenes left out paint their own water, hill or square. For the others this goes
    // last and covers the pixel that walls reach below the ground line.
    if (scene != "harbour" && scene != "fields" && scene != "crowd")
        img.FillPath(Path::Rect(0, ground, w, h - ground), tone);
}

// Fills the square with the first colour, lets the design add the others and say where the emblem
// goes, then paints the emblem on top. Parts may run past the image edge, which saves working out
// exact ends.
Image Flag(const ArtContext& a, int side, const std::string& design, const std::vector<Colour>& c,
           const std::string& emblem, const std::string& whoAsked)
{
    if (c.size() < 2) throw ArtError(whoAsked + ": a flag needs two or three colours");
    // With two colours the third falls back to the first, so bands become first, second, first.
    const Colour third = c.size() > 2 ? c[2] : c[0];
    const float s = float(side), mid = s / 2;
    // Only the middle of the square shows (56 % of its height at 16:9), so every design is
    // laid out around that window.
    const float band = s * 0.19f;
    Image img(side, side);
    img.FillPath(Path::Rect(0, 0, s, s), c[0]);
    float ex = mid, ey = mid, esize = s * 0.17f;
    Colour emblemColour = c[1];
    if (design == "bands-h")
    {
        img.FillPath(Path::Rect(0, mid - band / 2, s, band), c[1]);
        img.FillPath(Path::Rect(0, mid + band / 2, s, s), third);
        emblemColour = c[0];
        // The emblem is kept smaller than the band, 0.152 of the side against 0.19.
        esize = band * 0.8f;
    }
    else if (design == "bands-v")
    {
        // Upright bands are plain thirds, as the window cuts height and not width.
        img.FillPath(Path::Rect(s / 3, 0, s / 3, s), c[1]);
        img.FillPath(Path::Rect(2 * s / 3, 0, s / 3, s), third);
        emblemColour = c[0];
    }
    else if (design == "cross")
    {
        // The upright bar stands left of the middle, at 0.36, which leaves room on the right for
        // the emblem.
        const float x = s * 0.36f, t = s * 0.12f;
        img.FillPath(Path::Rect(x - t / 2, 0, t, s), c[1]);
        img.FillPath(Path::Rect(0, mid - t / 2, s, t), c[1]);
        if (c.size() > 2)
        {
            // The inner cross is 0.4 of the bar's width and starts t / 5 left of the centre line,
            // so it lies in the middle of the outer one.
            img.FillPath(Path::Rect(x - t / 5, 0, t * 0.4f, s), c[2]);
            img.FillPath(Path::Rect(0, mid - t / 5, s, t * 0.4f), c[2]);
        }
        ex = s * 0.72f, ey = mid - s * 0.16f, esize = s * 0.13f;
        emblemColour = c[1];
    }
    else if (design == "triangle")
    {
        img.FillPath(Path::Rect(0, mid, s, s), c[1]);
        img.FillPath(Path::Polygon({{0, mid - s * 0.3f}, {s * 0.46f, mid}, {0, mid + s * 0.3f}}), third);
        img.FillPath(Path::Polygon({{0, 0},
                                    {0, mid - s * 0.3f},
                                    {s * 0.46f, mid},
                                    {0, mid + s * 0.3f},
                                    {0, s},
                                    {-1, s},
                                    {-1, 0}}),
                     third);
        ex = s * 0.15f, ey = mid, esize = s * 0.13f;
        emblemColour = c[0];
    }
    else if (design == "canton")
    {
        // The canton's top, 0.5 - 0.28 = 0.22, is the upper edge of the visible window; higher up
        // it would be cut off.
        img.FillPath(Path::Rect(0, mid - s * 0.28f, s * 0.42f, s * 0.28f), c[1]);
        // Stripes are 0.07 thick at steps of 0.14, from 0.22 to 0.71, and the first colour shows
        // between them.
        for (int i = 0; i < 4; ++i)
            img.FillPath(Path::Rect(s * 0.42f, mid - s * 0.28f + i * s * 0.14f, s, s * 0.07f), third);
        ex = s * 0.21f, ey = mid - s * 0.14f, esize = s * 0.15f;
        emblemColour = c[0];
    }
    else if (design == "disc")
    {
        img.FillPath(Path::Circle(mid, mid, s * 0.2f), c[1]);
        emblemColour = third.R == c[0].R && third.G == c[0].G && third.B == c[0].B ? c[0] : third;
        esize = s * 0.22f;
    }
    else
        throw ArtError(whoAsked + ": unknown flag design \"" + design + "\"");
    // An empty emblem name leaves the flag plain.
    if (!emblem.empty()) img.Paint(Glyph(a, emblem, ex, ey, esize, side, side, whoAsked), emblemColour);
    return img;
}
} // namespace art
