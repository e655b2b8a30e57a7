// Drawing helpers and the palette shared by the art generator's families.
#pragma once

#include "ArtContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace art
{
using qvimg::Colour;
using qvimg::Image;
using qvimg::Mask;
using qvimg::Path;
using qvimg::Vec2;

// The palette of the art direction.
inline const Colour kPanel = Colour::Hex(0xFAFBFC);
inline const Colour kRim = Colour::Hex(0xC8CED6);
inline const Colour kStrip = Colour::Hex(0xF3F5F8);
inline const Colour kDark = Colour::Hex(0x2F3640);
inline const Colour kAccent = Colour::Hex(0x2C9EFF);
inline const Colour kGold = Colour::Hex(0xE3A81B);
inline const Colour kNight = Colour::Hex(0x14213A);
inline const Colour kNightLight = Colour::Hex(0x28395A);
inline const Colour kWhite = Colour::Hex(0xFFFFFF);
inline const Colour kGood = Colour::Hex(0x3BAA5C);
inline const Colour kBad = Colour::Hex(0xD9483B);
inline const Colour kGrey = Colour::Hex(0x9AA3AE);

inline Mask Shape(const Path& path, int w, int h)
{
    return qvimg::Fill(path, w, h, true);
}

// A Font Awesome glyph as a mask: its box's longer side is `size`, centred on (cx, cy).
inline Mask Glyph(const ArtContext& a, const std::string& name, float cx, float cy, float size, int w, int h,
                  const std::string& whoAsked)
{
    return qvimg::Fill(a.Glyphs.Glyph(name, cx, cy, size, whoAsked), w, h, false);
}

inline Mask Text(const qvimg::Path& path, int w, int h)
{
    return qvimg::Fill(path, w, h, false);
}

// A vertical gradient from `top` at y0 to `bottom` at y1.
inline auto Vertical(Colour top, Colour bottom, float y0, float y1)
{
    return [=](float, float y)
    {
        const float t = std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f);
        return top.Mix(bottom, t);
    };
}

// A small deterministic random sequence (fixed seeds give the same pictures on every machine).
class Seeded
{
public:
    explicit Seeded(uint32_t seed) : State(seed * 2654435761u + 12345u) {}
    static uint32_t HashOf(const std::string& text)
    {
        uint32_t h = 2166136261u;
        for (unsigned char c : text)
            h = (h ^ c) * 16777619u;
        return h;
    }
    uint32_t Next()
    {
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return State;
    }
    float Unit() { return float(Next() % 1000000u) / 1000000.0f; }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    int Below(int n) { return int(Next() % uint32_t(n)); }

private:
    uint32_t State;
};

// Contact sheets: a white page with a dark title.
Image SheetPage(const ArtContext& a, int w, int h, const std::string& title);
void Label(const ArtContext& a, Image& page, const std::string& text, float cx, float y, float size,
           float maxWidth, Colour colour = kDark);
} // namespace art

// Paints every fixed texture data/art/fixed.csv gives to `family` (rows: texture, family, folder
// below bitmaps or "."): `paint` fills the storage and picture of a name and returns false for a
// name it has no painter for. Also writes the family's contact sheet.
void PaintFixed(ArtContext& a, const std::string& family,
                const std::function<bool(const std::string& name, Store& how, art::Image& image)>& paint);

namespace art
{
// The scene kit of the pictures: silhouettes standing on a ground line at `ground` (pixels from
// the top) across the image, in `tone`; windows lit in `light` (transparent for none).
// Scenes: skyline, harbour, fields, government, hospital, school, factory, crowd.
void Scene(const ArtContext& a, Image& img, const std::string& scene, float ground, Colour tone, Colour light,
           uint32_t seed, const std::string& whoAsked);
// A sky for a mood (good, bad, disaster) over the whole image.
void Sky(Image& img, const std::string& mood, const std::string& whoAsked);
// A flag design over the whole square: bands-h, bands-v, canton, cross, triangle or disc in two
// or three colours, with an emblem glyph (empty for none).
Image Flag(const ArtContext& a, int side, const std::string& design, const std::vector<Colour>& colours,
           const std::string& emblem, const std::string& whoAsked);
} // namespace art
