// Which cell of a bitmap font shows each Windows-1252 byte; shared by the text engine and the font baker.
#pragma once

// A font texture is a grid of glyph cells. Printable bytes from 33 on sit in cell code - 33,
// "%" sits in cell 93, and the accented letters, the euro and pound signs and the ligatures
// of French and German take the cells listed below (they reuse cells whose own bytes are
// unprintable or never written by the game's texts). Bytes below 33 have no cell and use 0.

namespace LibGlyphMap
{
constexpr int kFirstPrintable = 33; // "!" is cell 0
constexpr int kPercentGlyph = 93;   // "%" is moved off cell 4
// Transparent texels the baker leaves on each side of every cell: linear filtering at a
// cell's edge reads at most one texel beyond it, and mip levels halve the gutter once.
constexpr int kCellGutter = 2;

struct Exception
{
    unsigned char Code; // Windows-1252 byte
    int Glyph;
};

inline constexpr Exception kExceptions[] = {
    {0x80, 94},  {0x8C, 133}, {0x9C, 117}, {0x9F, 121}, {0xA3, 92},  {0xC0, 122}, {0xC2, 123}, {0xC4, 95},
    {0xC6, 124}, {0xC7, 125}, {0xC8, 127}, {0xC9, 126}, {0xCA, 128}, {0xCB, 129}, {0xCE, 131}, {0xCF, 130},
    {0xD4, 132}, {0xD6, 99},  {0xD9, 118}, {0xDB, 119}, {0xDC, 101}, {0xDF, 102}, {0xE0, 107}, {0xE2, 108},
    {0xE4, 96},  {0xE6, 109}, {0xE7, 110}, {0xE8, 111}, {0xE9, 97},  {0xEA, 112}, {0xEB, 113}, {0xEE, 115},
    {0xEF, 114}, {0xF4, 116}, {0xF6, 98},  {0xF9, 103}, {0xFB, 104}, {0xFC, 100}, {0xFF, 106},
};

// The plain table: code - 33 from 33 on, "%" in its own cell, 0 below 33.
constexpr int TableGlyph(unsigned char code)
{
    if (code == '%') return kPercentGlyph;
    return code < kFirstPrintable ? 0 : code - kFirstPrintable;
}

// The table with the exceptions applied.
constexpr int GlyphFromByte(unsigned char code)
{
    for (const Exception& e : kExceptions)
        if (e.Code == code) return e.Glyph;
    return TableGlyph(code);
}
} // namespace LibGlyphMap
