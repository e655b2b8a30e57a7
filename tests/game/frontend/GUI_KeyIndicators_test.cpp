// The key indicators: the trend arrow's threshold, the bar's colour for statistics where high is
// bad, the six places and the click that opens a statistic's details.
#include "../gui/GUI_TestWindows.h"

#include "GUI_KeyIndicators.h"
#include "GUI_SimValueDetails.h"
#include "GUI_ValueBar.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
class KeyIndicatorsTest : public guitest::ToolkitTest
{
protected:
    void TearDown() override
    {
        // The manager's list holds bare pointers to statistics that die with this fixture, so it
        // is emptied first; the next case then starts without any.
        SIM_GetSimValueManager()->Values.clear();
        ToolkitTest::TearDown();
    }
    // A statistic of the manager's list, owned by the case.
    SIM_SimValue* Stat(const char* name, float value, float lastTurn, int direction)
    {
        // Each statistic has its own allocation, so the pointers held by the manager and the
        // indicators stay valid when this vector grows.
        Owned.push_back(std::make_unique<SIM_SimValue>());
        SIM_SimValue* s = Owned.back().get();
        s->Name = s->GUIName = name;
        s->Value = value;
        // Index 1 holds the value of the turn before, which the arrow compares with Value.
        s->History[1] = lastTurn;
        s->Direction = direction;
        SIM_GetSimValueManager()->Values.push_back(s);
        return s;
    }
    std::vector<std::unique_ptr<SIM_SimValue>> Owned;
};

TEST_F(KeyIndicatorsTest, TheArrowShowsOnlyAMoveLargerThanThreeHundredthsInSinglePrecision)
{
    struct Case
    {
        float Last, Now;
        bool Shown, Rising;
    };
    // From or to zero the float difference is the step itself, as the indicator computes it.
    const Case cases[] = {{0.0f, 0.031f, true, true},
                          {0.031f, 0.0f, true, false},
                          {0.0f, 0.03f, false, false},
                          {0.03f, 0.0f, false, false},
                          {0.9f, 0.2f, true, false}};
    for (const Case& c : cases)
    {
        // The arrow is settled in the constructor, without a position or Initialise. A step of
        // exactly 0.03 from or to zero shows none, while 0.031 does.
        GUI_KeyIndicator indicator(Stat("GDP", c.Now, c.Last, SIM_SimValue::DIRECTION_HIGHGOOD));
        EXPECT_EQ(indicator.BArrowShown, c.Shown) << c.Last << " -> " << c.Now;
        // The direction means nothing while the arrow is hidden, so it is checked only for shown
        // ones.
        if (c.Shown)
        {
            EXPECT_EQ(indicator.BArrowRising, c.Rising) << c.Last << " -> " << c.Now;
        }
    }
}

TEST_F(KeyIndicatorsTest, AHighValueIsAFullRedBarWhereHighIsBadAndGreenWhereHighIsGood)
{
    // Both statistics have the same value and no change since last turn, so the direction alone
    // can account for the different colours.
    GUI_KeyIndicator bad(Stat("CrimeRate", 1.0f, 1.0f, SIM_SimValue::DIRECTION_HIGHBAD));
    GUI_KeyIndicator good(Stat("Health", 1.0f, 1.0f, SIM_SimValue::DIRECTION_HIGHGOOD));
    for (GUI_KeyIndicator* i : {&bad, &good})
    {
        i->SetPosition(0, 0, 300, 64);
        i->Initialise();
    }
    EXPECT_FLOAT_EQ(bad.PBar->Value, 1.0f);
    EXPECT_FLOAT_EQ(good.PBar->Value, 1.0f);
    // Bounds instead of exact shades leave room to adjust the colours as long as red and green
    // stay distinct.
    EXPECT_GT(bad.PBar->FillTop.r, 200);
    EXPECT_LT(bad.PBar->FillTop.g, 100);
    EXPECT_GT(good.PBar->FillTop.g, 200);
    EXPECT_LT(good.PBar->FillTop.r, 200);
}

TEST_F(KeyIndicatorsTest, SixIndicatorsThreeToARowAndAMissingStatisticLeavesAGap)
{
    // The names come from the panel's own list, so just the one left out is missing.
    for (const char* name : GUI_KeyIndicators::kNames)
        if (std::string(name) != "Education") Stat(name, 0.5f, 0.5f, SIM_SimValue::DIRECTION_HIGHGOOD);
    GUI_KeyIndicators panel;
    panel.SetPosition(100, 200, 760, 400);
    panel.Initialise();
    EXPECT_EQ(Boxes.Boxes.size(), 1u); // the missing statistic is reported
    ASSERT_EQ(panel.Children.size(), 5u);
    // (660 - 60) / 3 = 200 wide; the third place of the first row stays empty.
    const RECT expected[] = {{130, 210, 330, 274},
                             {330, 210, 530, 274},
                             {130, 294, 330, 358},
                             {330, 294, 530, 358},
                             {530, 294, 730, 358}};
    // Across, the places start at 100 + 30 = 130 and follow every 200. Down, the first row starts
    // at 200 + 10 = 210, is 64 high, and the second begins 84 lower at 294. The fourth indicator
    // keeps its place there instead of moving up into the gap.
    for (size_t i = 0; i < 5; ++i)
    {
        const RECT& r = panel.Children[i]->Rect;
        EXPECT_EQ(
            (std::vector<long>{r.left, r.top, r.right, r.bottom}),
            (std::vector<long>{expected[i].left, expected[i].top, expected[i].right, expected[i].bottom}))
            << i;
    }
}

TEST_F(KeyIndicatorsTest, AClickInsideAnIndicatorOpensItsDetailsWithOneClickSound)
{
    SIM_SimValue* gdp = Stat("GDP", 0.5f, 0.5f, SIM_SimValue::DIRECTION_HIGHGOOD);
    GUI_KeyIndicator indicator(gdp);
    indicator.SetPosition(30, 10, 230, 74);
    indicator.Initialise();
    // The counter is static and may already have been raised by other cases, so only the
    // difference counts.
    const int before = GUI_SimValueDetails::Opened;
    // One pixel beyond the right edge at 230: the click is not taken and must stay silent.
    EXPECT_FALSE(indicator.CheckClick(231, 40));
    EXPECT_TRUE(Sounds.empty());
    EXPECT_TRUE(indicator.CheckClick(31, 73)); // a corner, away from the disc and the bar
    EXPECT_EQ(GUI_SimValueDetails::Opened, before + 1);
    EXPECT_EQ(GUI_SimValueDetails::PSubject, gdp);
    EXPECT_EQ(Sounds.size(), 1u);
}

TEST_F(KeyIndicatorsTest, WithoutTheApplicationsDetailsHookAClickOnlySounds)
{
    GUI_KeyIndicator indicator(Stat("GDP", 0.5f, 0.5f, SIM_SimValue::DIRECTION_HIGHGOOD));
    indicator.SetPosition(30, 10, 230, 74);
    indicator.Initialise();
    const int before = GUI_SimValueDetails::Opened;
    // The hook is static and shared with the other cases, so it is saved and put back straight
    // after the click, before any check.
    void (*installed)(SIM_SimValue*) = GUI_KeyIndicator::PShowDetails;
    GUI_KeyIndicator::PShowDetails = nullptr;
    const bool taken = indicator.CheckClick(31, 73);
    GUI_KeyIndicator::PShowDetails = installed;
    // The click still counts as handled, even though nothing opens.
    EXPECT_TRUE(taken);
    EXPECT_EQ(GUI_SimValueDetails::Opened, before);
    EXPECT_EQ(Sounds.size(), 1u);
}
} // namespace
