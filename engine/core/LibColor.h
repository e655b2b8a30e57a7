// A colour as red, green, blue and alpha, each 0..255: sprite tints, table and ini colours.
#pragma once

struct LibColor
{
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};
