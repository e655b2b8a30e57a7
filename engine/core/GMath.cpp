// Whole-degree sine and cosine tables for placing many rotated quads quickly.
#include "GMath.h"

#include <cmath>

namespace
{
constexpr float kPi = 3.1415927f;

// Fills both tables before main, so they are ready for any static sprite.
struct TableFiller
{
    TableFiller()
    {
        for (int d = 0; d < GMath::kDegrees; ++d)
        {
            GMath::SinLookup[d] = std::sin(d * kPi / 180.0f);
            GMath::CosLookup[d] = std::cos(d * kPi / 180.0f);
        }
    }
};
} // namespace

float GMath::SinLookup[GMath::kDegrees];
float GMath::CosLookup[GMath::kDegrees];
static TableFiller gFillTables;
