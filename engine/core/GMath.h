// Whole-degree sine and cosine tables for placing many rotated quads quickly.
#pragma once

class GMath
{
public:
    static constexpr int kDegrees = 360;
    // The sine and cosine of each whole degree 0..359.
    static float SinLookup[kDegrees];
    static float CosLookup[kDegrees];
};
