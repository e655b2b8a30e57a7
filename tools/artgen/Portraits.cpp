// Minister portrait layers: friendly cartoon busts cut into the layers the portrait compositor
// stacks and tints, greyscale with dark outlines (the slots tinted white carry their own
// colours), and a sheet of ministers composited from the real colour lists and variant counts.
#include "ArtPaint.h"

#include "IniLoader.h"

#include <array>

using namespace art;

namespace
{
// Every layer is drawn on a canvas of this side, so layers stack at the same origin with no
// offsets. Y grows downwards: the crown sits at y 48 and shoulders run off the bottom.
constexpr int kSide = 256;
constexpr float kLine = 3;                 // outline width at 256 (portraits show down to 80 px)
const Colour kInk = Colour::Hex(0x33373D); // outlines stay dark under any tint
const Colour kTone1 = Colour{1, 1, 1, 1};  // the three flat tones
const Colour kTone2 = Colour{0.85f, 0.85f, 0.85f, 1};
const Colour kTone3 = Colour{0.70f, 0.70f, 0.70f, 1};
// Most offsets in the drawing code are taken from this point. kCx is also half of kSide, which
// lets a layer be mirrored as a whole canvas and still line up with the others; moving it off the
// middle would break that.
constexpr float kCx = 128, kCy = 110; // the head's centre
// Male faces 4 and 11 always wear suit 4 and hair 4 and no glasses; nobody else wears those.
constexpr int kBareA = 4, kBareB = 11, kBareSet = 4;

// Rasterises a path at the full canvas size, so masks built here can be united, intersected and
// subtracted with one another directly.
Mask M(const Path& p)
{
    return Shape(p, kSide, kSide);
}

// A shape with a dark outline around it, filled in a tone.
void Outlined(Image& img, const Mask& shape, Colour tone, float line = kLine)
{
    // The ink goes down first on a grown copy and the tone then covers the shape itself, so the
    // outline lies wholly outside the shape and takes nothing from its size. Parts that should
    // share one outline must be united before the call; two calls would leave an ink seam between
    // them.
    img.Paint(shape.Grown(line), kInk);
    img.Paint(shape, tone);
}

struct Face
{
    // HalfWidth is measured from kCx, while Chin is an absolute canvas y. Jaw scales the lower
    // face in HeadShape from 0.45 of HalfWidth at 0 to 0.75 at 1.
    float HalfWidth, Chin, Jaw; // head half-width, chin y, jaw squareness 0..1
    // EyeDx is the distance of each eye from the centre line and EyeY an absolute y; brows, nose
    // and mouth are all placed from EyeY, so changing it moves them too. The shown faces keep
    // EyeDx within 20 to 22 and EyeY within 107 to 109, because Glasses draws its lenses at a
    // fixed 21 and 108.
    float EyeDx, EyeY, EyeRx, EyeRy;
    // Nose and Brow run 0 to 2 and Mouth 0 to 3; in FaceLayer the highest choice is the plain else
    // branch, so a larger number draws the same as the highest.
    int Nose, Mouth, Brow; // shape choices
};

// The faces, men then women; eyes stay near one place so every pair of glasses fits.
const Face kMaleFaces[12] = {
    {50, 168, 0.6f, 21, 108, 9, 6.5f, 0, 0, 0},    {52, 170, 0.8f, 22, 108, 8, 6, 1, 1, 1},
    {48, 166, 0.4f, 20, 107, 9, 7, 2, 2, 0},       {53, 172, 0.7f, 21, 109, 8.5f, 6, 1, 0, 2},
    {51, 171, 0.7f, 21, 108, 8, 6, 0, 3, 1},       {49, 167, 0.5f, 21, 108, 9.5f, 7, 2, 1, 2},
    {54, 169, 0.9f, 22, 109, 8, 5.5f, 1, 2, 0},    {50, 166, 0.3f, 20, 107, 9, 7, 0, 1, 1},
    {52, 171, 0.6f, 22, 108, 8.5f, 6.5f, 2, 0, 2}, {47, 165, 0.5f, 20, 107, 9, 7, 1, 3, 0},
    {51, 171, 0.7f, 21, 108, 8, 6, 2, 3, 2},       {53, 170, 0.8f, 22, 109, 8, 6, 0, 2, 1}};
const Face kFemaleFaces[10] = {
    {46, 164, 0.2f, 20, 108, 9.5f, 7.5f, 0, 1, 0}, {47, 166, 0.3f, 21, 108, 9, 7, 1, 0, 1},
    {45, 163, 0.1f, 20, 107, 10, 8, 2, 2, 0},      {48, 166, 0.4f, 21, 109, 9, 7, 0, 3, 2},
    {46, 165, 0.2f, 20, 108, 9.5f, 7, 1, 1, 1},    {47, 164, 0.3f, 21, 107, 10, 7.5f, 2, 0, 2},
    {45, 164, 0.2f, 20, 108, 9, 7, 0, 2, 0},       {48, 167, 0.4f, 21, 108, 9, 6.5f, 1, 3, 1},
    {46, 165, 0.1f, 20, 108, 10, 8, 2, 1, 2},      {47, 166, 0.3f, 21, 109, 9.5f, 7, 0, 0, 0}};

// Traces the right side down from the crown, crosses the chin and returns up the left with the
// same offsets negated, so a change to one side must be repeated on the other. The chin curve
// bends towards Chin without touching it: its ends sit at Chin - 4 and its lowest point at Chin -
// 1, so a Chin of 168 is drawn down to 167.
Path HeadShape(const Face& f)
{
    // An egg: round crown, cheeks at the eyes, the jaw narrowing to the chin.
    const float w = f.HalfWidth, top = kCy - 62, chin = f.Chin, jawW = w * (0.45f + 0.3f * f.Jaw);
    Path p;
    p.MoveTo(kCx, top)
        .CubicTo(kCx + w * 0.6f, top, kCx + w, top + 22, kCx + w, kCy)
        .CubicTo(kCx + w, kCy + 30, kCx + jawW + 8, chin - 12, kCx + jawW * 0.6f, chin - 4)
        .CubicTo(kCx + jawW * 0.3f, chin, kCx - jawW * 0.3f, chin, kCx - jawW * 0.6f, chin - 4)
        .CubicTo(kCx - jawW - 8, chin - 12, kCx - w, kCy + 30, kCx - w, kCy)
        .CubicTo(kCx - w, top + 22, kCx - w * 0.6f, top, kCx, top)
        .Close();
    return p;
}

// Paints back to front: ears, head, shading, then features. The head has to follow the ears
// because it hides their inner halves; the features have to follow the head or its flat tone would
// cover them.
Image FaceLayer(const Face& f, bool female)
{
    Image img(kSide, kSide);
    // Ears behind the head.
    Outlined(img,
             M(Path::Ellipse(kCx - f.HalfWidth, kCy + 6, 9, 14))
                 .Union(M(Path::Ellipse(kCx + f.HalfWidth, kCy + 6, 9, 14))),
             kTone2);
    Mask head = M(HeadShape(f));
    Outlined(img, head, kTone1);
    // Soft cheek and chin shading in the second tone.
    Mask shade = M(Path::Ellipse(kCx, f.Chin + 6, f.HalfWidth * 0.55f, 16)).Intersect(head);
    // The shading ellipse is centred 6 below the chin and reaches 10 above it. Clipping it to the
    // head keeps just that upper part and leaves the ink outline untouched.
    img.Paint(shade, kTone2);
    img.FillPath(Path::Ellipse(kCx - f.EyeDx - 6, kCy + 26, 8, 5), kTone2.WithAlpha(0.8f));
    img.FillPath(Path::Ellipse(kCx + f.EyeDx + 6, kCy + 26, 8, 5), kTone2.WithAlpha(0.8f));
    // Brows.
    const float by = f.EyeY - 15;
    // Side takes the values -1 and 1, and multiplying the x offsets by it mirrors the brow. The
    // first point of each brow is the inner end, the last the outer one.
    for (int side = -1; side <= 1; side += 2)
    {
        const float x = kCx + side * f.EyeDx;
        std::vector<Vec2> brow;
        if (f.Brow == 0)
            brow = {{x - side * 10, by + 2}, {x, by - 2}, {x + side * 10, by + 1}};
        else if (f.Brow == 1)
            brow = {{x - side * 10, by}, {x + side * 10, by - 2}};
        else
            brow = {{x - side * 9, by + 3}, {x, by - 3}, {x + side * 10, by - 1}};
        img.FillPath(Path::Stroke(brow, female ? 3 : 4.5f), kInk);
    }
    // Nose.
    const float ny = f.EyeY + 22;
    if (f.Nose == 0)
        img.FillPath(Path::Stroke({{kCx - 2, f.EyeY + 4}, {kCx - 6, ny}, {kCx + 3, ny + 2}}, kLine), kInk);
    else if (f.Nose == 1)
        img.FillPath(Path::Arc(kCx, ny - 4, 7, 100, 260, kLine), kInk);
    else
    {
        img.FillPath(Path::Ellipse(kCx, ny - 2, 7, 5), kTone2);
        img.FillPath(Path::Stroke({{kCx - 7, ny}, {kCx + 7, ny}}, kLine), kInk);
    }
    // Mouth: friendly in every variant.
    const float my = f.EyeY + 40;
    // These arcs are centred on 180 degrees, which points down, so the stroke is the bottom of a
    // circle and curves up at both ends. With my at 148 the circle centre is 136 and the lowest
    // point 150.
    if (f.Mouth == 0)
        img.FillPath(Path::Arc(kCx, my - 12, 14, 118, 242, kLine), kInk);
    else if (f.Mouth == 1)
    {
        // Cutting the ellipse at its own centre line leaves the lower half: a flat upper edge 24
        // wide and a curve 7 deep.
        Mask open = M(Path::Ellipse(kCx, my - 1, 12, 7)).Intersect(M(Path::Rect(kCx - 14, my - 1, 28, 10)));
        Outlined(img, open, kTone3, 2.5f);
    }
    else if (f.Mouth == 2)
        img.FillPath(Path::Arc(kCx, my - 20, 20, 140, 220, kLine), kInk);
    else
        img.FillPath(Path::Stroke({{kCx - 10, my - 2}, {kCx, my + 1}, {kCx + 11, my - 3}}, kLine), kInk);
    return img;
}

// The whites are a layer of their own so that they can be tinted white while the face under them
// takes the skin colour. The ellipses use the same figures as in Eyes, and the two must stay equal
// for the iris to sit inside.
Image Whites(const Face& f)
{
    Image img(kSide, kSide);
    for (int side = -1; side <= 1; side += 2)
        Outlined(img, M(Path::Ellipse(kCx + side * f.EyeDx, f.EyeY, f.EyeRx, f.EyeRy)), kTone1, 2.5f);
    return img;
}

// Draws iris, pupil and highlight without the white, so the eye colour can be applied to this
// layer alone.
Image Eyes(const Face& f)
{
    Image img(kSide, kSide);
    for (int side = -1; side <= 1; side += 2)
    {
        const float x = kCx + side * f.EyeDx;
        Mask white = M(Path::Ellipse(x, f.EyeY, f.EyeRx, f.EyeRy));
        // The smaller radius sizes the iris: an eye 6.5 high gives 5.5. Clipping to the white
        // keeps it from spilling over the lid; the shown faces already fit, and the clip starts to
        // matter when EyeRy drops below about 3.3.
        Mask iris = M(Path::Circle(x, f.EyeY + 0.5f, std::min(f.EyeRy, f.EyeRx) * 0.85f)).Intersect(white);
        img.Paint(iris, kTone1);
        img.FillPath(Path::Circle(x, f.EyeY + 0.5f, std::min(f.EyeRy, f.EyeRx) * 0.42f), kInk);
        // The highlight has the same tone as the iris, so it takes the same tint and shows as a
        // notch in the upper right of the pupil. The offset is not multiplied by side, which puts
        // the light on the same side of both eyes.
        img.FillPath(Path::Circle(x + 1.8f, f.EyeY - 1.5f, 1.6f), kTone1);
    }
    return img;
}

// The torso outline shared by the body layers: shoulders falling to the bottom edge.
Path Shoulders(float width, float neckY, bool female)
{
    // Narrows the shoulders for women while the 34 px half-width of the neck base stays put, so
    // one set of collar positions serves both sexes.
    const float sh = female ? 0.9f : 1.0f;
    Path p;
    // The path ends at y 258, below the canvas, so the figure is cut off by the edge and no ink
    // line runs along the bottom.
    p.MoveTo(kCx - 100 * sh * width, 258)
        .CubicTo(kCx - 102 * sh * width, 218, kCx - 80 * sh, neckY + 14, kCx - 34, neckY)
        .LineTo(kCx + 34, neckY)
        .CubicTo(kCx + 80 * sh, neckY + 14, kCx + 102 * sh * width, 218, kCx + 100 * sh * width, 258)
        .Close();
    return p;
}

struct Suit
{
    int Kind; // 0 notch lapels, 1 double-breasted, 2 pocket square, 3 band collar, 4 wide lapels, 5 v-neck
              // jumper
};

// Jacket, neck and neckline, shirt and tie/neckwear of one suit variant.
std::array<Image, 4> SuitLayers(int variant, bool female)
{
    std::array<Image, 4> l = {Image(kSide, kSide), Image(kSide, kSide), Image(kSide, kSide),
                              Image(kSide, kSide)};
    Image& jacket = l[0];
    Image& skin = l[1];
    Image& shirt = l[2];
    Image& tie = l[3];
    const float neckY = 188;
    // Turns the variant into a cut counted from 0, so variant 6 becomes 5, the jumper. Variant
    // kBareSet is tied to the band collar by name rather than by arithmetic, so that pairing holds
    // even if the other cuts are reordered.
    const int kind = female ? variant - 1 : (variant == kBareSet ? 3 : (variant - 1) % 6);
    // Depth is the y of the opening's lowest point and vHalf half its width at the top. Lapels,
    // shirt, blouse and jumper trim are all built from these two, so the opening stays consistent
    // across layers.
    const float vDepth = female ? 244 : 240, vHalf = female ? 30 : 26;
    Mask body = M(Shoulders(1.0f, neckY, female));
    Outlined(jacket, body, kTone1);
    // Side shading and the arm creases.
    jacket.Paint(Mask(body).Intersect(M(Path::Rect(0, 0, 52, 256)).Union(M(Path::Rect(204, 0, 52, 256)))),
                 kTone2);
    jacket.FillPath(Path::Stroke({{62, 226}, {66, 258}}, kLine), kInk);
    jacket.FillPath(Path::Stroke({{194, 226}, {190, 258}}, kLine), kInk);
    // The neck and neckline (skin) under the collar.
    Mask neck = M(Path::RoundRect(kCx - 22, 136, 44, 66, 16));
    Mask neckline = M(Path::Polygon(
        {{kCx - vHalf - 4, neckY - 2}, {kCx + vHalf + 4, neckY - 2}, {kCx, female ? vDepth : 214}}));
    // Neck and neckline are joined first so that no ink line crosses the throat. For men the
    // neckline stops at 214, as the shirt covers the opening; for women it runs to the full depth,
    // because the blouse is only an edge.
    Outlined(skin, Mask(neck).Union(neckline), kTone1);
    skin.Paint(M(Path::Ellipse(kCx, 156, 20, 12)), kTone2); // shadow under the chin
    if (kind == 5 || kind == 3)
    {
        // A jumper (v-neck) or a band collar: no lapels.
        if (kind == 5)
        {
            // This V is wider and deeper than the skin and shirt that are stacked over the jacket
            // later. They hide its middle, and what remains visible is a trim around the neck.
            Outlined(jacket,
                     M(Path::Polygon(
                         {{kCx - vHalf - 10, neckY - 4}, {kCx + vHalf + 10, neckY - 4}, {kCx, vDepth + 6}})),
                     kTone2);
            for (float y = 246; y < 256; y += 5)
                jacket.FillPath(Path::Stroke({{30, y}, {226, y}}, 1.5f), kTone3);
        }
        else
        {
            // A closed front from y 194 downwards, with buttons beside it at y 214, 230 and 246.
            jacket.FillPath(Path::Stroke({{kCx, neckY + 6}, {kCx, 258}}, kLine), kInk);
            for (int i = 0; i < 3; ++i)
                jacket.FillPath(Path::Circle(kCx + 8, 214 + i * 16, 3), kInk);
        }
    }
    else
    {
        // Lapels folding out from the opening.
        const float spread = kind == 4 ? 46 : 38;
        for (int side = -1; side <= 1; side += 2)
        {
            // The outer edge steps in and out again to cut the notch: with a spread of 38 it goes
            // from 38 to 28 and back to 36 from the centre, then runs to the bottom of the
            // opening.
            Mask lapel = M(Path::Polygon({{kCx + side * (vHalf + 2), neckY - 6},
                                          {kCx + side * spread, neckY + 6},
                                          {kCx + side * (spread - 10), neckY + 26},
                                          {kCx + side * (spread - 2), neckY + 32},
                                          {kCx + side * 4, vDepth + 8}}));
            Outlined(jacket, lapel, kTone2);
        }
        // Two rows of two buttons, at x 110 and 146 and y 236 and 250.
        if (kind == 1)
            for (int i = 0; i < 2; ++i)
                for (int side = -1; side <= 1; side += 2)
                    jacket.FillPath(Path::Circle(kCx + side * 18, 236 + i * 14, 3), kInk);
        if (kind == 2)
            Outlined(jacket, M(Path::Polygon({{160, 224}, {184, 222}, {182, 232}, {160, 232}})), kTone1, 2);
    }
    // The shirt shows in the opening.
    if (!female)
    {
        Mask opening = M(Path::Polygon({{kCx - vHalf, neckY - 4}, {kCx + vHalf, neckY - 4}, {kCx, vDepth}}));
        if (kind == 5)
            opening =
                M(Path::Polygon({{kCx - vHalf - 4, neckY - 4}, {kCx + vHalf + 4, neckY - 4}, {kCx, vDepth}}));
        if (kind == 3)
        {
            // The band collar shows as a strip from y 178 to 192. The jacket is closed below it,
            // so this suit gets no shirt opening and no tie, and its tie layer stays blank.
            Outlined(shirt, M(Path::RoundRect(kCx - 24, neckY - 10, 48, 14, 6)), kTone1);
        }
        else
        {
            Outlined(shirt, opening, kTone1);
            // Collar points.
            for (int side = -1; side <= 1; side += 2)
                Outlined(shirt,
                         M(Path::Polygon({{kCx + side * 2, neckY + 4},
                                          {kCx + side * (vHalf + 2), neckY - 10},
                                          {kCx + side * (vHalf - 4), neckY + 16}})),
                         kTone1, 2.5f);
        }
        // The tie is drawn in the lightest tone because it takes a tint from the tie colours; the
        // women's neckwear below is painted in final colours instead.
        if (kind != 3)
        {
            // Knot and blade.
            Outlined(tie,
                     M(Path::Polygon({{kCx - 8, neckY + 2},
                                      {kCx + 8, neckY + 2},
                                      {kCx + 5, neckY + 14},
                                      {kCx - 5, neckY + 14}})),
                     kTone1, 2.5f);
            // The blade starts 1 px under the knot, so its outline overlaps the knot's lower edge
            // and draws the line between them. It has to be painted second.
            Outlined(tie,
                     M(Path::Polygon({{kCx - 5, neckY + 15},
                                      {kCx + 5, neckY + 15},
                                      {kCx + 11, 250},
                                      {kCx, 258},
                                      {kCx - 11, 250}})),
                     kTone1, 2.5f);
            // Even variants get slanted stripes at y 212, 222, 232 and 242. Variant 4 has no tie,
            // so this applies to 2 and 6.
            if (variant % 2 == 0)
                for (float y = neckY + 24; y < 250; y += 10)
                    tie.FillPath(Path::Stroke({{kCx - 6, y + 4}, {kCx + 6, y - 2}}, 2), kTone3);
        }
    }
    else
    {
        // A blouse edge at the neckline, then neckwear in its own colours (tinted white).
        Mask blouse = M(Path::Polygon({{kCx - vHalf, neckY - 2}, {kCx + vHalf, neckY - 2}, {kCx, vDepth}}));
        // Subtracting a smaller V leaves a border 8 px wide at the top. The cut starts 2 px above
        // the blouse, so no strip is left across the neck.
        blouse.Subtract(M(
            Path::Polygon({{kCx - vHalf + 8, neckY - 4}, {kCx + vHalf - 8, neckY - 4}, {kCx, vDepth - 14}})));
        Outlined(shirt, blouse, kTone1, 2.5f);
        const Colour gold = Colour::Hex(0xE3A81B), silver = Colour::Hex(0xC9CED6),
                     pearl = Colour::Hex(0xF6F1E7);
        switch (variant)
        {
        case 1:
            for (int i = -5; i <= 5; ++i)
                Outlined(tie, M(Path::Circle(kCx + i * 5.2f, 198 + 0.28f * i * i, 3.2f)), pearl, 1.5f);
            break;
        case 2:
            tie.FillPath(Path::Arc(kCx, 170, 32, 140, 220, 2), gold);
            Outlined(tie, M(Path::Regular(kCx, 206, 6, 4)), gold, 1.5f);
            break;
        case 3:
            Outlined(tie,
                     M(Path::Polygon({{kCx - 34, 186},
                                      {kCx + 34, 186},
                                      {kCx + 10, 214},
                                      {kCx + 16, 246},
                                      {kCx + 2, 244},
                                      {kCx - 10, 214}})),
                     Colour::Hex(0x2A8C8C), 2.5f);
            break;
        case 4:
            Outlined(tie, M(Path::Star(kCx + 44, 212, 9, 4, 6)), gold, 1.5f);
            break;
        case 5:
            // The chain's lowest point is 168 + 36 = 204, which falls inside the stone painted
            // next, so the stone appears to hang from it.
            tie.FillPath(Path::Arc(kCx, 168, 36, 136, 224, 2), silver);
            Outlined(tie, M(Path::Circle(kCx, 206, 4.5f)), Colour::Hex(0x3E7CC9), 1.5f);
            break;
        default:
            Outlined(tie, M(Path::Ellipse(kCx - 9, 192, 10, 6)).Union(M(Path::Ellipse(kCx + 9, 192, 10, 6))),
                     Colour::Hex(0x8E2C48), 2);
            break;
        }
    }
    return l;
}

// Front hair: the cap over the crown above a hairline, by style.
Image HairLayer(int style, bool female)
{
    Image img(kSide, kSide);
    const float top = kCy - 62;
    // The crown is 56 wide to each side and reaches up to y 42, a little beyond the widest head
    // (54) and its top at 48, so one cap fits all the faces.
    Mask crown = M(Path::Ellipse(kCx, kCy - 8, 56, 60));
    Mask hair;
    // Covers everything from y down. Taking it away from the crown sets the hairline: kCy - 22
    // keeps the hair above y 88. Mask operations change the mask they are called on, hence the
    // copies of crown in the cases below.
    auto below = [&](float y) { return M(Path::Rect(0, y, kSide, kSide)); };
    if (!female)
    {
        switch (style)
        {
        case 1: // side parting
            hair =
                Mask(crown)
                    .Subtract(below(kCy - 22))
                    .Union(M(Path::Polygon({{kCx - 52, kCy - 30}, {kCx + 10, top}, {kCx - 10, kCy - 30}})));
            hair.Union(M(Path::Rect(kCx - 56, kCy - 30, 8, 30)))
                .Union(M(Path::Rect(kCx + 48, kCy - 30, 8, 30)));
            break;
        case 2: // crew cut
            hair = M(Path::Ellipse(kCx, kCy - 14, 53, 54)).Subtract(below(kCy - 30));
            break;
        case 3: // swept back
            hair = Mask(crown).Subtract(below(kCy - 36)).Union(M(Path::Ellipse(kCx, top + 4, 44, 18)));
            hair.Union(M(Path::Rect(kCx - 56, kCy - 36, 7, 34)))
                .Union(M(Path::Rect(kCx + 49, kCy - 36, 7, 34)));
            break;
        case 4: // the bare faces' set: bald crown, side hair and a full beard
            hair = M(Path::Rect(kCx - 58, kCy - 20, 14, 40)).Union(M(Path::Rect(kCx + 44, kCy - 20, 14, 40)));
            {
                // The beard starts at y 132, and the two strips added next, from y 114 to 154,
                // connect it with the side hair that ends at 130.
                Mask beard =
                    M(Path::Ellipse(kCx, kCy + 40, 52, 32)).Subtract(M(Path::Rect(0, 0, kSide, kCy + 22)));
                beard.Union(M(Path::Rect(kCx - 53, kCy + 4, 10, 40)))
                    .Union(M(Path::Rect(kCx + 43, kCy + 4, 10, 40)));
                // Opens a hole for the mouth, which the beard would otherwise hide. It comes after
                // the strips are joined so that nothing can fill it again.
                beard.Subtract(M(Path::Ellipse(kCx, kCy + 42, 17, 8)));
                hair.Union(beard);
            }
            break;
        case 5: // curls
            hair = Mask(crown).Subtract(below(kCy - 30));
            // Nine circles of radius 10 stand 12 apart, so they overlap into a single bumpy edge;
            // every second one sits 4 lower.
            for (int i = 0; i < 9; ++i)
                hair.Union(M(Path::Circle(kCx - 48 + i * 12, kCy - 34 + (i % 2) * 4, 10)));
            break;
        case 6: // receding
            // The extra ellipse removes the middle of the cap from y 44 down, which bares the
            // forehead and keeps hair at the temples.
            hair = Mask(crown).Subtract(below(kCy - 24)).Subtract(M(Path::Ellipse(kCx, kCy - 40, 30, 26)));
            break;
        case 7: // a long fringe
            hair = Mask(crown)
                       .Subtract(below(kCy - 26))
                       .Union(M(Path::Polygon({{kCx - 50, kCy - 40},
                                               {kCx + 46, kCy - 44},
                                               {kCx + 30, kCy - 16},
                                               {kCx - 30, kCy - 26}})));
            break;
        default: // a quiff
            hair = Mask(crown).Subtract(below(kCy - 30)).Union(M(Path::Ellipse(kCx + 6, top - 2, 36, 16)));
            break;
        }
    }
    else
    {
        switch (style)
        {
        case 1:
        case 5: // long, parted in the middle
            // The parting is a wedge at most 4 px wide. The outline grows 3 px in from both sides
            // and fills it, so it shows as a dark line rather than as skin.
            hair =
                Mask(crown)
                    .Subtract(below(kCy - 28))
                    .Subtract(M(Path::Polygon({{kCx - 2, kCy - 30}, {kCx, kCy - 58}, {kCx + 2, kCy - 30}})));
            hair.Union(M(Path::RoundRect(kCx - 60, kCy - 40, 16, 96, 8)))
                .Union(M(Path::RoundRect(kCx + 44, kCy - 40, 16, 96, 8)));
            break;
        case 2: // bob with a side sweep
            hair = Mask(crown)
                       .Subtract(below(kCy - 24))
                       .Union(M(Path::Polygon({{kCx - 54, kCy - 24},
                                               {kCx + 30, top - 2},
                                               {kCx + 50, kCy - 24},
                                               {kCx - 6, kCy - 40}})));
            hair.Union(M(Path::RoundRect(kCx - 62, kCy - 40, 20, 84, 10)))
                .Union(M(Path::RoundRect(kCx + 42, kCy - 40, 20, 84, 10)));
            break;
        case 3:
        case 4:
        case 8: // pulled back (ponytail, bun, updo)
            // These three styles look alike from the front and differ just in what HairBack draws
            // for the same number, so the two switches must be changed together.
            hair = Mask(crown).Subtract(below(kCy - 34));
            hair.Union(M(Path::RoundRect(kCx - 56, kCy - 40, 9, 30, 4)))
                .Union(M(Path::RoundRect(kCx + 47, kCy - 40, 9, 30, 4)));
            break;
        case 6: // pixie
            hair = Mask(crown)
                       .Subtract(below(kCy - 26))
                       .Union(M(
                           Path::Polygon({{kCx - 52, kCy - 26}, {kCx + 40, top + 2}, {kCx + 20, kCy - 30}})));
            break;
        default: // fringe
            hair = Mask(crown).Subtract(below(kCy - 22));
            hair.Union(M(Path::RoundRect(kCx - 60, kCy - 40, 14, 88, 7)))
                .Union(M(Path::RoundRect(kCx + 46, kCy - 40, 14, 88, 7)));
            break;
        }
    }
    // Strands have to follow this call, since its tone would cover them. They are clipped to the
    // hair, so the bald style, whose hair begins at y 90, gets none.
    Outlined(img, hair, kTone1);
    // Strands in the second tone.
    for (int i = 0; i < 3; ++i)
        img.Paint(M(Path::Stroke({{kCx - 30 + i * 24.0f, kCy - 50}, {kCx - 22 + i * 24.0f, kCy - 36}}, 2.5f))
                      .Intersect(hair),
                  kTone3);
    return img;
}

// Hair behind the head and shoulders (women).
Image HairBack(int style)
{
    Image img(kSide, kSide);
    Mask back;
    switch (style)
    {
    case 1:
        back = M(Path::RoundRect(kCx - 64, kCy - 64, 128, 170, 50));
        break;
    case 2:
        back = M(Path::RoundRect(kCx - 64, kCy - 62, 128, 118, 44));
        break;
    case 3:
        // The ponytail hangs on one side, from y 80 to 170, so it changes sides when a portrait is
        // mirrored.
        back =
            M(Path::Ellipse(kCx, kCy - 6, 58, 62)).Union(M(Path::RoundRect(kCx + 44, kCy - 30, 26, 90, 13)));
        break;
    case 4:
        back = M(Path::Ellipse(kCx, kCy - 6, 58, 62)).Union(M(Path::Circle(kCx, kCy - 72, 26)));
        break;
    case 5:
        back = M(Path::RoundRect(kCx - 66, kCy - 64, 132, 176, 50));
        // Circles 30 apart with radius 16 just overlap and give the hair a wavy lower edge down to
        // y 230.
        for (int i = 0; i < 5; ++i)
            back.Union(M(Path::Circle(kCx - 60 + i * 30, kCy + 104, 16)));
        break;
    case 6:
        back = M(Path::Ellipse(kCx, kCy - 8, 57, 58));
        break;
    case 7:
        back = M(Path::RoundRect(kCx - 64, kCy - 64, 128, 140, 46));
        break;
    default:
        back = M(Path::Ellipse(kCx, kCy - 10, 58, 60)).Union(M(Path::Ellipse(kCx, kCy - 66, 40, 22)));
        break;
    }
    Outlined(img, back, kTone2);
    return img;
}

// Expects a style of 1 or more, as the colour is looked up at style - 1. Frames and lenses have
// their final colours, so this layer is stacked with a white tint.
Image Glasses(int style)
{
    Image img(kSide, kSide);
    const Colour frames[] = {Colour::Hex(0x3B3F46), Colour::Hex(0x1E2126), Colour::Hex(0x7A2335)};
    const Colour frame = frames[(style - 1) % 3];
    const float y = 108, dx = 21;
    for (int side = -1; side <= 1; side += 2)
    {
        const float x = kCx + side * dx;
        Path lens = style == 1   ? Path::Circle(x, y, 15)
                    : style == 2 ? Path::RoundRect(x - 17, y - 11, 34, 23, 5)
                                 : Path::RoundRect(x - 17, y - 12, 34, 22, 10);
        Mask glass = M(lens);
        img.Paint(glass, Colour::Hex(0xBFD9F2, 0.25f));
        // Growing the lens and removing the lens itself leaves a ring, so the frame never covers
        // the see-through glass. The second style gets a thicker ring, 4.5 instead of 3.
        img.Paint(Mask(glass).Grown(style == 2 ? 4.5f : 3).Subtract(glass), frame);
        // The arm runs from the lens to 50 px off centre, about where the heads end.
        img.FillPath(Path::Stroke({{x + side * 16, y - 4}, {kCx + side * 50, y - 6}}, 3), frame);
    }
    // The bridge spans 6 px each way; the round lens ends at 107 + 15 = 122, exactly where it
    // begins, and the wider lenses reach under it.
    img.FillPath(Path::Stroke({{kCx - 6, y - 2}, {kCx, y - 5}, {kCx + 6, y - 2}}, 3), frame);
    return img;
}

Image Earrings(int style)
{
    Image img(kSide, kSide);
    // The ears end at y 130, so jewellery starting at 132 hangs right below the lobe. The fixed 47
    // px from the centre suits the women's half-widths of 45 to 48.
    const float y = kCy + 22;
    for (int side = -1; side <= 1; side += 2)
    {
        const float x = kCx + side * 47;
        switch (style)
        {
        case 1:
            Outlined(img, M(Path::Circle(x, y, 4)), Colour::Hex(0xE3A81B), 1.5f);
            break;
        case 2:
            img.FillPath(Path::Arc(x, y + 8, 8, 0, 360, 2.5f), Colour::Hex(0xC9CED6));
            break;
        case 3:
            img.FillPath(Path::Stroke({{x, y}, {x, y + 8}}, 1.5f), Colour::Hex(0xC9CED6));
            Outlined(img, M(Path::Circle(x, y + 13, 5)), Colour::Hex(0xF6F1E7), 1.5f);
            break;
        default:
            Outlined(img, M(Path::Polygon({{x, y}, {x + 5, y + 10}, {x, y + 20}, {x - 5, y + 10}})),
                     Colour::Hex(0xE3A81B), 1.5f);
            break;
        }
    }
    return img;
}

// The colours are the keys of the section, not its values, and file order is kept. An empty
// section is an error, so callers can pick from the result without checking its size.
std::vector<Colour> Palette(const ArtContext& a, const std::string& section)
{
    IniLoader ini;
    ini.LoadSection(section, a.DataPath("minister_colors.ini"));
    std::vector<Colour> colours;
    for (const IniEntry* e : ini.Entries)
        colours.push_back(ParseColour(e->key, "minister_colors.ini [" + section + "]"));
    if (colours.empty()) throw ArtError("minister_colors.ini: section [" + section + "] is empty");
    return colours;
}
} // namespace

void PaintPortraits(ArtContext& a)
{
    IniLoader ini;
    ini.LoadSection("varieties", a.DataPath("minister_colors.ini"));
    // A count below 1 stops the run before any layer is painted. The sheet relies on this, because
    // it draws numbers from 1 up to the count.
    auto count = [&](const char* key)
    {
        const int n = ini.GetValueI(key);
        if (n < 1)
            throw ArtError(std::string("minister_colors.ini [varieties]: ") + key + " must be at least 1");
        return n;
    };
    const int mFaces = count("male_faces"), mSuits = count("male_suits"), mGlasses = count("male_glasses");
    const int mHair = count("male_hair"), fFaces = count("female_faces"), fSuits = count("female_suits");
    const int fGlasses = count("female_glasses"), fHair = count("female_hair"),
              fEarrings = count("female_earrings");

    std::map<std::string, Image> layers; // by file name, for the sheet
    // The image is saved first and then moved into the map, so the order matters. The map key
    // leaves out the folder; names stay distinct through their m_ and f_ prefixes.
    auto save = [&](const std::string& folder, const std::string& name, Image img)
    {
        a.Save("ministers/" + folder, name, img, Store::Dxt5);
        layers.emplace(name, std::move(img));
    };
    for (int sex = 0; sex < 2; ++sex)
    {
        const bool female = sex == 1;
        const std::string p = female ? "f_" : "m_", root = female ? "female/" : "male/";
        const int faces = female ? fFaces : mFaces, suits = female ? fSuits : mSuits;
        const int hair = female ? fHair : mHair, glasses = female ? fGlasses : mGlasses;
        for (int i = 1; i <= faces; ++i)
        {
            // Counts above the table size start over: men's face 13 is drawn like face 1, and
            // women's face 11 likewise. Suits, hair, glasses and earrings wrap in the same way at
            // 6, 8, 3 and 4.
            const Face& f = female ? kFemaleFaces[(i - 1) % 10] : kMaleFaces[(i - 1) % 12];
            save(root + "faces", p + "face_" + std::to_string(i) + ".dds", FaceLayer(f, female));
            save(root + "faces", p + "whites_" + std::to_string(i) + ".dds", Whites(f));
            save(root + "faces", p + "eyes_" + std::to_string(i) + ".dds", Eyes(f));
        }
        for (int i = 1; i <= suits; ++i)
        {
            std::array<Image, 4> suit = SuitLayers((i - 1) % 6 + 1, female);
            const char* kinds[] = {"jacket", "skin", "shirt", "tie"};
            for (int k = 0; k < 4; ++k)
                save(root + "suits", p + kinds[k] + "_" + std::to_string(i) + ".dds", suit[k]);
        }
        for (int i = 1; i <= hair; ++i)
        {
            save(root + "hair", p + "hair_" + std::to_string(i) + ".dds", HairLayer((i - 1) % 8 + 1, female));
            if (female)
                save(root + "hair", "f_hairback_" + std::to_string(i) + ".dds", HairBack((i - 1) % 8 + 1));
        }
        for (int i = 1; i <= glasses; ++i)
            save(root + "glasses", p + "glasses_" + std::to_string(i) + ".dds", Glasses((i - 1) % 3 + 1));
        if (female)
            for (int i = 1; i <= fEarrings; ++i)
                save(root + "faces", "f_earrings_" + std::to_string(i) + ".dds", Earrings((i - 1) % 4 + 1));
    }

    // 24 ministers composited as the game composes them: the same slots, tints and rules.
    const auto skin = Palette(a, "skin"), blackskin = Palette(a, "blackskin"), hairs = Palette(a, "hair");
    const auto blackhair = Palette(a, "blackhair"), ties = Palette(a, "tie"), shirts = Palette(a, "shirt");
    const auto eyes = Palette(a, "eyes"), jackets = Palette(a, "jacket"),
               fjackets = Palette(a, "femalejacket");
    // A fixed seed gives the same draws for the same data. Adding, removing or reordering a draw
    // changes the ministers that follow.
    Seeded rng(2024);
    const int columns = 8, cell = 170;
    Image page = SheetPage(a, columns * cell + 20, 3 * (cell + 26) + 60,
                           "Ministers composited from the colour lists (half mirrored)");
    for (int m = 0; m < 24; ++m)
    {
        // Odd numbers are women. Mirroring switches every two ministers, so half of each sex is
        // mirrored: 0 and 1 are not, 2 and 3 are. The last flag decides which pair of skin and
        // hair lists is used.
        const bool female = m % 2 == 1, mirror = (m / 2) % 2 == 1, first = rng.Unit() < 0.7f;
        const std::string p = female ? "f_" : "m_";
        int face = 1 + rng.Below(female ? fFaces : mFaces), suit = 1 + rng.Below(female ? fSuits : mSuits);
        int hair = 1 + rng.Below(female ? fHair : mHair);
        bool withGlasses = rng.Unit() < 0.35f;
        // Forces the fixed set over whatever was drawn. It needs at least 4 men's suits and 4 hair
        // variants in the counts, or the layer lookup below throws.
        if (!female && (face == kBareA || face == kBareB))
            suit = kBareSet, hair = kBareSet, withGlasses = false;
        else if (!female)
        {
            // Other men who draw number 4 or 11 for suit or hair get number 1 instead.
            if (suit == kBareA || suit == kBareB) suit = 1;
            if (hair == kBareA || hair == kBareB) hair = 1;
        }
        auto pick = [&](const std::vector<Colour>& list) { return list[rng.Below(int(list.size()))]; };
        // One flag selects both lists, so skin and hair colours come from matching lists.
        const Colour sk = pick(first ? skin : blackskin), hr = pick(first ? hairs : blackhair);
        struct Slot
        {
            std::string Name;
            Colour Tint;
        };
        const std::string s = std::to_string(suit), f = std::to_string(face), h = std::to_string(hair);
        // The slots run from back to front, and an empty name means nothing is worn there. Braced
        // lists are evaluated in order, so the random picks inside follow the slot order too.
        std::vector<Slot> slots = {
            {female ? "f_hairback_" + h : "", hr},
            {p + "jacket_" + s, pick(female ? fjackets : jackets)},
            {p + "skin_" + s, sk},
            {p + "shirt_" + s, pick(shirts)},
            {p + "tie_" + s, female ? kWhite : pick(ties)},
            {p + "face_" + f, sk},
            {p + "whites_" + f, kWhite},
            {p + "eyes_" + f, pick(eyes)},
            {p + "hair_" + h, hr},
            {withGlasses ? p + "glasses_" + std::to_string(1 + rng.Below(female ? fGlasses : mGlasses)) : "",
             kWhite},
            {female ? "f_earrings_" + std::to_string(1 + rng.Below(fEarrings)) : "", kWhite}};
        Image portrait(kSide, kSide);
        for (const Slot& slot : slots)
        {
            if (slot.Name.empty()) continue;
            // Tinting changes the image, so it works on a copy; the stored layer may be needed for
            // a later minister. A name that was not saved above makes the lookup throw.
            Image layer = layers.at(slot.Name + ".dds");
            layer.Tint(slot.Tint);
            portrait.DrawScaled(layer, 0, 0, kSide, kSide, mirror);
        }
        // Minister 9 lands in column 1, row 1, at x 180 and y 256. The extra 26 px per row hold
        // the label, and the 60 px on top leave room for the heading.
        const float x = 10 + float(m % columns) * cell, y = 60 + float(m / columns) * (cell + 26);
        page.FillPath(Path::RoundRect(x + 4, y + 4, cell - 8, cell - 8, 10), Colour::Hex(0xE6E9EE));
        page.DrawScaled(portrait, x + 9, y + 9, cell - 18, cell - 18);
        Label(a, page,
              (female ? "f face " : "m face ") + f + ", suit " + s + ", hair " + h +
                  (mirror ? ", mirrored" : ""),
              x + cell / 2.0f, y + cell + 14, 11, cell - 6);
    }
    a.Sheet("ministers.png", page);
}
