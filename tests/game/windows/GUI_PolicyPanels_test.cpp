// The figures the policy panels show: popularity bands and percentages in single precision, a minister's
// changes to effects and implementation, and the capital rows that turn red only below their price.
#include "GUI_PolicyPanels.h"

#include <gtest/gtest.h>

namespace
{
TEST(PolicyPanelsTest, PopularityReadsTheTruncatedFloatPercentInItsBandsColour)
{
    struct Case
    {
        float Popularity;
        const char* Text;
        int Red, Green, Blue;
    };
    // 0.29f times 100 rounds to exactly 29 in float, but the double product stays just under and
    // would be cut to 28. The 0.999f row shows that the fraction is dropped, not rounded.
    const Case cases[] = {
        {0.39f, "39%", 170, 15, 15}, // 0.39 x 100 in double is 38.99...
        {0.4f, "40%", 70, 70, 70},   {0.6f, "60%", 70, 70, 70},    {0.61f, "61%", 15, 170, 15},
        {0.29f, "29%", 170, 15, 15}, {0.999f, "99%", 15, 170, 15}, {0.0f, "0%", 170, 15, 15},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GUI_PolicyPopularity::PercentText(c.Popularity), c.Text) << c.Popularity;
        const LibColor colour = GUI_PolicyPopularity::TextColour(c.Popularity);
        EXPECT_EQ(colour.r, c.Red) << c.Popularity;
        EXPECT_EQ(colour.g, c.Green) << c.Popularity;
        EXPECT_EQ(colour.b, c.Blue) << c.Popularity;
    }
}

TEST(PolicyPanelsTest, AMinistersMultiplierRaisesEffectsAndShortensImplementationByTheSameShare)
{
    struct Case
    {
        float Multiplier;
        const char *Effect, *Implementation;
    };
    // 1.2 is a fifth above 1, so effects gain 20% and implementation loses 20%. At exactly 1.0
    // each text keeps its own sign before the zero.
    const Case cases[] = {
        {1.2f, "+20%", "-20%"},
        {0.9f, "-10%", "+10%"},
        {1.0f, "+0%", "-0%"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GUI_PolicyMinister::EffectText(c.Multiplier), c.Effect) << c.Multiplier;
        EXPECT_EQ(GUI_PolicyMinister::ImplementationText(c.Multiplier), c.Implementation) << c.Multiplier;
    }
    // 1.125 is exactly 12.5% up, and the half is not rounded up to 13.
    EXPECT_EQ(GUI_PolicyMinister::MultiplierText(1.125f), "+12%");
    // 0.85f less 1 is about -0.14999998, so subtracting first and then truncating would give -14%.
    EXPECT_EQ(GUI_PolicyMinister::MultiplierText(0.85f), "-15%") << "the minus comes from the number";
}

TEST(PolicyPanelsTest, ACapitalRowIsRedOnlyWhileTheCapitalIsBelowItsPrice)
{
    struct Case
    {
        int Price, Capital;
        bool BRed;
    };
    // Equality is the edge: a price of 5 is met by a capital of 5, and a price of 0 by none at
    // all.
    const Case cases[] = {{5, 5, false}, {5, 4, true}, {0, 0, false}, {6, 10, false}};
    for (const Case& c : cases)
    {
        const LibColor colour = GUI_PolicyPower::RowColour(c.Price, c.Capital);
        // Red is recognised by its red channel and alpha together; green and blue are not
        // compared.
        EXPECT_EQ(colour.r == 230 && colour.a == 210, c.BRed) << c.Price << " at " << c.Capital;
        if (!c.BRed)
        {
            EXPECT_EQ(colour.r + colour.g + colour.b, 0) << "black";
        }
    }
}
} // namespace
