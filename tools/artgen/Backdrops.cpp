// The large opaque backdrops: the front end's light landscape, the loading screen's dawn
// skyline and the intelligence room's night map.
#include "ArtPaint.h"

using namespace art;

namespace
{
// The painters below place things by absolute pixels in this square, such as 1024 for the centre
// or 1500 + 548 for the bottom edge, so a new size means new coordinates too.
constexpr int kSide = 2048;

// Sets the cover of every pixel to 1, so Paint applies the colour function to the whole picture.
void Gradient(Image& img, const std::function<Colour(float x, float y)>& colour)
{
    Mask all(img.Width, img.Height);
    std::fill(all.Cover.begin(), all.Cover.end(), 1.0f);
    img.Paint(all, colour);
}

// A soft ridge of hills across the picture with its top near `y`.
Path Hills(float y, float amplitude, uint32_t seed)
{
    Seeded rng(seed);
    Path p;
    const float s = kSide;
    p.MoveTo(0, y + rng.Range(-1, 1) * amplitude);
    // Gives 3 to 5 humps of equal width. Each curve starts where the last one ended, and the last
    // ends exactly at the right edge; the path then closes through the two bottom corners, so
    // everything below the ridge is filled.
    const int humps = 3 + rng.Below(3);
    for (int i = 0; i < humps; ++i)
    {
        const float x0 = s * i / humps, x1 = s * (i + 1) / humps;
        p.CubicTo(x0 + (x1 - x0) * 0.3f, y - amplitude * rng.Range(0.2f, 1), x0 + (x1 - x0) * 0.7f,
                  y + amplitude * rng.Range(-0.3f, 0.6f), x1, y + amplitude * rng.Range(-0.5f, 0.5f));
    }
    p.LineTo(s, s).LineTo(0, s).Close();
    return p;
}

Image MenuBackdrop(const ArtContext& a)
{
    Image img(kSide, kSide);
    Gradient(img, Vertical(Colour::Hex(0xD6E2EE), kWhite, 0, 1100));
    Scene(a, img, "skyline", 1330, Colour::Hex(0xDCE4EE), Colour{0, 0, 0, 0}, 11, "ui_mainmenu_backdrop.jpg");
    // From far to near: the ridges move down from 1300 to 1750, get flatter from 120 to 90 and
    // darker. The order matters, because each ridge covers the foot of the one before.
    const unsigned tones[] = {0xE4EBF2, 0xD4DEE9, 0xC5D2E0, 0xB8C7D7};
    for (int i = 0; i < 4; ++i)
        img.FillPath(Hills(1300 + i * 150, 120 - i * 10, 40 + i), Colour::Hex(tones[i]));
    // Fade the foot to white so the panels sit on a calm ground.
    img.FillPath(Path::Rect(0, 1500, kSide, 548), Vertical(kWhite.WithAlpha(0), kWhite, 1500, 2048));
    return img;
}

Image Cityscape(const ArtContext& a)
{
    Image img(kSide, kSide);
    Gradient(img,
             [](float x, float y)
             {
                 Colour c =
                     Colour::Hex(0x56679A).Mix(Colour::Hex(0xF6C59C), std::clamp(y / 1300, 0.0f, 1.0f));
                 // A glow around the centre: its strength is 0.9 in the middle, 0.45 at 450 pixels
                 // and nothing from 900 pixels on.
                 const float d = std::hypot(x - 1024, y - 1024) / 900;
                 return c.Mix(Colour::Hex(0xFFF6EA), std::clamp(1 - d, 0.0f, 1.0f) * 0.9f);
             });
    // Three skylines from back to front, each darker and standing 160 pixels lower, at 1500, 1660
    // and 1820. Only the front one has lit windows, and each has its own seed so that they differ.
    const unsigned tones[] = {0x9C89A8, 0x786C90, 0x4E4C6E};
    for (int i = 0; i < 3; ++i)
    {
        Image layer(kSide, kSide);
        Scene(a, layer, "skyline", 1500 + i * 160, Colour::Hex(tones[i]),
              i == 2 ? Colour::Hex(0xFFD88A, 0.9f) : Colour{0, 0, 0, 0}, 70 + i, "cityscape.jpg");
        img.Draw(layer, 0, 0);
    }
    return img;
}

Image Intel()
{
    Image img(kSide, kSide);
    Gradient(img,
             [](float x, float y)
             {
                 // The corners lie about 1448 pixels from the centre, so dividing by 1450 lets the
                 // night colour be reached just there.
                 const float d = std::hypot(x - 1024, y - 1024) / 1450;
                 return kNightLight.Mix(kNight, std::clamp(d, 0.0f, 1.0f));
             });
    // A dotted world: land masses from seeded blobs, sampled on a grid of dots.
    Seeded rng(5);
    Mask land(kSide, kSide);
    // Each row holds centre x, centre y and the two radii. Six ellipses per row, shifted by up to
    // 0.6 and sized 0.4 to 0.8 of the radii, reach at most 1.4 radii from the centre.
    const float blobs[][4] = {{520, 760, 260, 180},   {640, 1180, 150, 260}, {1080, 720, 200, 150},
                              {1120, 1080, 180, 260}, {1500, 760, 340, 200}, {1640, 1300, 170, 110},
                              {880, 560, 120, 80}};
    for (const auto& b : blobs)
        for (int i = 0; i < 6; ++i)
            land.Union(Shape(Path::Ellipse(b[0] + rng.Range(-0.6f, 0.6f) * b[2],
                                           b[1] + rng.Range(-0.6f, 0.6f) * b[3], b[2] * rng.Range(0.4f, 0.8f),
                                           b[3] * rng.Range(0.4f, 0.8f)),
                             kSide, kSide));
    // The mask itself is never painted; it only decides which of the 85 x 85 grid points get a
    // dot.
    for (int y = 24; y < kSide; y += 24)
        for (int x = 24; x < kSide; x += 24)
            if (land.At(x, y) > 0.5f)
                img.FillPath(Path::Circle(float(x), float(y), 5), Colour::Hex(0x5C84C4, 0.55f));
    // Radar rings and a sweep, then faint scan lines.
    for (int r = 1; r <= 4; ++r)
        img.FillPath(Path::Arc(1024, 1024, 220.0f * r, 0, 360, 3), Colour::Hex(0x7FB0FF, 0.22f));
    // 0.7071 is the cosine and sine of 45 degrees, so the sweep ends on the outermost ring, whose
    // radius is 4 * 220 = 880.
    img.FillPath(Path::Stroke({{1024, 1024}, {1024 + 880 * 0.7071f, 1024 - 880 * 0.7071f}}, 3),
                 Colour::Hex(0x9CC4FF, 0.3f));
    // Two of every eight rows are darkened. This comes last so that the lines run over the dots
    // and rings too.
    for (int y = 0; y < kSide; y += 8)
        img.FillPath(Path::Rect(0, float(y), kSide, 2), Colour::Hex(0x000000, 0.12f));
    return img;
}
} // namespace

void PaintBackdrops(ArtContext& a)
{
    // The storage is set before the name is tested, so it holds for all three pictures. A name
    // without a painter here returns false to PaintFixed.
    PaintFixed(a, "backdrops",
               [&](const std::string& name, Store& how, Image& image)
               {
                   how = Store::Jpeg90;
                   if (name == "ui_mainmenu_backdrop.jpg")
                       image = MenuBackdrop(a);
                   else if (name == "cityscape.jpg")
                       image = Cityscape(a);
                   else if (name == "intel.jpg")
                       image = Intel();
                   else
                       return false;
                   return true;
               });
}
