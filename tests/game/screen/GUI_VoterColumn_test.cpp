// The voter-group column: its strips laid out clear of the polls bar, the trend arrow, hover
// after six still frames, and which clicks the column takes.
#include "../gui/GUI_TestWindows.h"

#include "GEngine.h"
#include "GUI_IconManager.h"
#include "GUI_PollsBar.h"
#include "GUI_ValueBar.h"
#include "GUI_VoterDetails.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_VoterTypeStrip.h"
#include "GUI_VotingIntentions.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// Builds the column from voter groups made for the test. Groups and input state are shared by the
// whole process, so both ends of the fixture reset what the hover tests change.
class VoterColumnTest : public guitest::ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        GEngine::GetEngine()->CurrentMode.Width = 1024;
        GEngine::GetEngine()->CurrentMode.Height = 768;
        GUI_GetIconManager()->FadeMode = GUI_IconManager::FADE_STEADY;
        GUI_GetIconManager()->FadeAlpha = 1.0f;
        GetInput()->StillFrames = 0;
    }

    void TearDown() override
    {
        // The strips keep pointers to their groups, so the column has to go before the groups are
        // deleted.
        GUI_VoterTypeCluster::Close();
        for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
            delete group;
        SIM_GetVoterManager()->VoterTypes.clear();
        GetInput()->StillFrames = 0;
        ToolkitTest::TearDown();
    }

    // That many voter groups, then the column built from them.
    GUI_VoterTypeCluster* Column(int groups)
    {
        // The groups must be in the manager before Open, which makes one strip for each. They are
        // appended and stay the test's to delete, so a second call without clearing the list would
        // build a column of both sets.
        for (int i = 0; i < groups; ++i)
        {
            SIM_VoterType* group = new SIM_VoterType;
            group->Name = "Group" + std::to_string(i);
            group->GUIName = group->Name;
            group->Type = NEURON_VOTERTYPE;
            SIM_GetVoterManager()->VoterTypes.push_back(group);
        }
        GUI_VoterTypeCluster::Open();
        return GUI_VoterTypeCluster::PTheWindow;
    }

    // One frame of hovering. StillFrames is set after the mouse has moved, so Update sees exactly
    // the given count, and the highlight is cleared first, so a lit strip afterwards was lit by
    // this Update.
    static void Hover(GUI_VoterTypeStrip* strip, float x, float y, int stillFrames)
    {
        NewFrame();
        MoveMouse(x, y);
        GetInput()->StillFrames = stillFrames;
        strip->UnHighlight();
        strip->Update();
    }
};

TEST_F(VoterColumnTest, EveryGroupsStripLiesInItsCellAboveThePollsBar)
{
    for (int groups : {3, 21, 22, 23})
    {
        SCOPED_TRACE(groups);
        GUI_VoterTypeCluster* column = Column(groups);
        // Rounds up to full rows of three. 3 groups need 1 row and 21 need 7, and both give the
        // minimum height, as 7 * 42 + 27 = 321; 22 and 23 need 8 rows and 8 * 42 + 27 = 363.
        const int rows = (groups + 2) / 3;
        EXPECT_EQ(column->Rect.bottom - column->Rect.top, std::max(321, rows * 42 + 27));
        EXPECT_EQ((column->Rect.left + column->Rect.right) / 2, 512);
        ASSERT_EQ(column->Strips.size(), static_cast<size_t>(groups));
        ASSERT_EQ(column->Children.size(), 1u);
        const RECT bar = column->Children[0]->Rect;
        EXPECT_EQ(bar.top, column->Rect.bottom - 27);
        const GUI_VoterTypeStrip* last = column->Strips.back();
        // With 21 groups the seven rows end exactly where the polls bar begins, the tightest fit
        // at the minimum height.
        EXPECT_LE(last->Rect.bottom, bar.top);
        // Cells of 160 x 42, three to a row, with a 2-pixel inset.
        const GUI_VoterTypeStrip* fifth = column->Strips.size() > 4 ? column->Strips[4] : column->Strips[0];
        // The fifth strip is the first that is off both the left column and the top row: index 4
        // gives column 1 and row 1, so left + 162 and top + 44. Three groups have no fifth, and
        // the first strip stands in.
        const int index = column->Strips.size() > 4 ? 4 : 0;
        EXPECT_EQ(fifth->Rect.left, column->Rect.left + (index % 3) * 160 + 2);
        EXPECT_EQ(fifth->Rect.top, column->Rect.top + (index / 3) * 42 + 2);
        EXPECT_EQ(fifth->Rect.right - fifth->Rect.left, 156);
        EXPECT_EQ(fifth->Name, "VOTERSTRIP_Group" + std::to_string(index));
        // The column is registered, its polls bar is only its child.
        const std::vector<GUI_WindowBase*>& windows = GUI_GetWindowManager()->Windows;
        EXPECT_EQ(std::count(windows.begin(), windows.end(), column), 1);
        EXPECT_EQ(std::count(windows.begin(), windows.end(), column->Children[0]), 0);
        GUI_VoterTypeCluster::Close();
        // Closing the column must also take down its polls bar and the icons of its strips.
        EXPECT_EQ(GUI_PollsBar::Live, 0);
        EXPECT_TRUE(GUI_GetIconManager()->All.empty());
        for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
            delete group;
        // Column appends, so without this the second pass would build 3 + 21 strips instead of 21.
        SIM_GetVoterManager()->VoterTypes.clear();
    }
}

// The change is Value minus last turn's value and must exceed 0.1 in either direction: 0.5 after
// 0.45 shows nothing, 0.3 after 0.5 shows a red arrow. The last case checks that two negative
// values are compared by their difference, 0.0625, and not by their size.
TEST_F(VoterColumnTest, TheArrowShowsOnlyForAChangeAboveOneTenthRedAndMirroredForAFall)
{
    struct Case
    {
        float value, lastTurn;
        bool shown;
        int red; // of the arrow's colour
    };
    const Case cases[] = {
        {0.5f, 0.45f, false, 0},     {0.3f, 0.5f, true, 192}, // a fall of 0.2
        {0.625f, 0.5f, true, 6},                              // a rise of 0.125
        {0.1f, 0.0f, true, 6},                                // 0.1 as a float lies just above the double 0.1
        {-0.5f, -0.5625f, false, 0},
    };
    GUI_VoterTypeCluster* column = Column(1);
    GUI_VoterTypeStrip* strip = column->Strips[0];
    const RECT bar = strip->PMoodBar->Rect;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        strip->PGroup->Value = c.value;
        strip->PGroup->History[1] = c.lastTurn;
        // The arrow is worked out here from both values, so without the call it would still show
        // the previous case.
        strip->Refresh();
        EXPECT_EQ(strip->BArrowShown, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(strip->ArrowColour.r, c.red);
        const float x = strip->Arrow.GetCenterX();
        const bool fall = c.value < c.lastTurn;
        // The side tells the direction too: ten pixels left of the mood bar for a fall, ten pixels
        // right of it for a rise.
        EXPECT_FLOAT_EQ(x, fall ? bar.left - 10.0f : bar.right + 10.0f);
        // The same picture serves both ways; for a fall the texture runs from right to left, so
        // the first corner has the larger tu.
        EXPECT_EQ(strip->Arrow.Verts[0].tu > strip->Arrow.Verts[1].tu, fall); // mirrored
    }
}

TEST_F(VoterColumnTest, AStripLightsAfterSixStillFramesAnywhereInItsRectangle)
{
    GUI_VoterTypeCluster* column = Column(3);
    GUI_VoterTypeStrip* strip = column->Strips[1];
    const float cornerX = strip->Rect.left + 1.0f, cornerY = strip->Rect.top + 1.0f; // off any circle
    Hover(strip, cornerX, cornerY, 5);
    EXPECT_FALSE(strip->BHighlighted);
    Hover(strip, cornerX, cornerY, 6);
    EXPECT_TRUE(strip->BHighlighted);
    NewFrame();
    // The mouse still rests on the corner that lit the strip just before, so the claim is what
    // keeps it dark. It is set after NewFrame to belong to the frame being updated.
    GetInput()->BMouseClaimed = true; // a window over it
    strip->UnHighlight();
    strip->Update();
    EXPECT_FALSE(strip->BHighlighted);
    // A strip ends 2 pixels before its cell does and the next starts 2 pixels into its own, so 3
    // pixels past the edge lies between them, and even a long rest there lights neither.
    Hover(strip, strip->Rect.right + 3.0f, cornerY, 60); // in the gap beside it
    EXPECT_FALSE(strip->BHighlighted);
}

TEST_F(VoterColumnTest, AClickOnAStripOpensItsGroupAndAClickBesideTheStripsGoesOnToTheMap)
{
    GUI_VoterTypeCluster* column = Column(4);
    GUI_WindowManager* windows = GUI_GetWindowManager();
    const int opened = GUI_VoterDetails::Opened;
    const GUI_VoterTypeStrip* second = column->Strips[1];

    // Four groups leave two cells of the second row empty. The column's rectangle covers them, yet
    // the click must come back untaken so that the map can have it.
    MoveMouse(column->Rect.right - 20.0f, column->Rect.top + 50.0f); // the empty cell after the fourth
    NewFrame();
    EXPECT_FALSE(windows->CheckClick());
    // Once a button is on the allowed list, those not on it stop acting. They must still take the
    // click, or it would reach the map behind them.
    GUI_GetFeatureManager()->AddAllowedButton("SIMICON"); // strips and the polls bar not allowed
    const int intentions = GUI_VotingIntentions::Opened;
    // Ten pixels above the column's bottom edge falls inside the 27-pixel polls bar.
    MoveMouse(column->Rect.left + 100.0f, column->Rect.bottom - 10.0f); // over the polls bar
    EXPECT_TRUE(windows->CheckClick()) << "taken, though it does nothing";
    EXPECT_EQ(GUI_VotingIntentions::Opened, intentions);
    EXPECT_EQ(GUI_VoterDetails::Opened, opened);

    MoveMouse((second->Rect.left + second->Rect.right) / 2.0f,
              (second->Rect.top + second->Rect.bottom) / 2.0f);
    EXPECT_TRUE(windows->CheckClick()); // taken, though it does nothing
    EXPECT_EQ(GUI_VoterDetails::Opened, opened);
    EXPECT_TRUE(Sounds.empty());

    // The mouse stays on the second strip, so the same click now opens the details only because
    // the limit is lifted.
    GUI_GetFeatureManager()->ClearAllowedButtons();
    EXPECT_TRUE(windows->CheckClick());
    EXPECT_EQ(GUI_VoterDetails::Opened, opened + 1);
    EXPECT_EQ(GUI_VoterDetails::PSubject, second->PGroup);
    EXPECT_EQ(Sounds.size(), 1u);
}
} // namespace
