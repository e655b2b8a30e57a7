// The voter-group summary's share of the electorate: the percentage of the voters in single precision and
// the people they stand for, with a comma every three digits.
#include "GUI_VoterDetailsSummary.h"

#include <gtest/gtest.h>

#include <string>

TEST(GUI_VoterDetailsSummary, TheShareReadsAsAPercentageAndAsPeople)
{
    struct Case
    {
        std::size_t Members;
        int Voters;
        float Population;
        const char* Text;
    };
    const Case cases[] = {
        {250, 2000, 25000.0f, "12.50% (6,250,000)"},
        {2000, 2000, 1500000.0f, "100.00% (3,000,000,000)"}, // the whole electorate of a large country
        {1, 2000, 2.5f, "0.05% (2)"},                        // people are whole
        {0, 2000, 25000.0f, "0.00% (0)"},
        {3, 0, 25000.0f, "0.00% (75,000)"}, // no voters: no division by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUI_VoterDetailsSummary::ShareText(c.Members, c.Voters, c.Population), c.Text)
            << c.Members << " of " << c.Voters;
}
