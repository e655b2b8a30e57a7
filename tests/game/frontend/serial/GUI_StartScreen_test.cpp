// The start screen of a new game: the briefing's numbers, its colours over the flag, and the
// OK button closing only the screen it belongs to.
#include "GUI_StartScreen.h"

#include "GUI_ButtonText.h"
#include "GUI_Flag.h"
#include "GUI_KeyIndicators.h"
#include "GUI_StartDialog.h"
#include "GUI_WindowManager.h"
#include "QVWindowsMode.h"
#include "SIM_ElectionManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Checks the start screen's briefing first as plain text and then on the real screen. The first
// test calls the static Briefing with a table of inputs and needs no window. The others use a
// fixture that sets the mission, the term and the flag before they call Create, then read the
// layout from the dialog's rectangles and the colours from drawn pixels. PTheWin follows the
// newest screen and becomes null when that one closes, even if an older screen is still open.
TEST(StartDialogBriefing, TokensBecomeTheTitleTheYearsAndThePeople)
{
    struct Case
    {
        int TermTurns;
        float Population;
        const char* Expected;
    };
    // Four turns make a year and the rest is dropped: 18 / 4 = 4.5 gives 4, and 10 / 4 = 2.5 gives
    // 2. One unit of population stands for 2000 people, so 4000 gives 8,000,000 and 0.4 gives 800.
    const Case cases[] = {
        {16, 4000, "Prime Minister: 4 years, 8,000,000 people"},
        {18, 30000, "Prime Minister: 4 years, 60,000,000 people"}, // whole years only
        {10, 500, "Prime Minister: 2 years, 1,000,000 people"},
        {12, 0.4f, "Prime Minister: 3 years, 800 people"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(GUI_StartDialog::Briefing("<JOBTITLE>: <TERMLENGTH> years, <POPULATION> people",
                                            "Prime Minister", c.TermTurns, c.Population),
                  c.Expected);
    }
}

class StartScreenTest : public qvtest::WindowsModeLoopTest
{
protected:
    void SetUp() override
    {
        WindowsModeLoopTest::SetUp();
        if (HasFatalFailure()) return;
        SIM_GetMissions()->LoadMissions();
        for (SIM_Mission* mission : SIM_GetMissions()->Missions)
            if (mission->name == "Norvalia") SIM_GetMissions()->SetCurrent(mission);
        // Stops here if there is no current mission, because its flag is read below.
        ASSERT_NE(SIM_GetMissions()->GetCurrent(), nullptr);
        // Not a multiple of four, so the screen's text also shows that part years are dropped.
        SIM_GetElections()->TermLength = 18;
        GUI_GetFlag()->SetFlag(SIM_GetMissions()->GetCurrent()->flag);
        GetGame()->SetGameMode(APP_Game::GAMEMODE_GAME);
    }
    // Pixels of the band darker than the grey of the text, and those near the colour.
    struct Band
    {
        int Darker = 0, Near = 0;
    };
    // A pixel counts only if all three channels agree. For grey 110, darker means below 98 and
    // near means 99 to 121. For grey 0 nothing can be darker, and near means 0 to 11. The right
    // and bottom edges are not included.
    Band Look(int top, int bottom, int left, int right, int grey)
    {
        Band band;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
            {
                const auto p = Pixel(x, y);
                if (p[0] < grey - 12 && p[1] < grey - 12 && p[2] < grey - 12) ++band.Darker;
                if (std::abs(p[0] - grey) < 12 && std::abs(p[1] - grey) < 12 && std::abs(p[2] - grey) < 12)
                    ++band.Near;
            }
        return band;
    }
};

TEST_F(StartScreenTest, TheBriefingOverTheFlagGreyUnderABlackTitle)
{
    GUI_StartScreen::Create();
    Frames(3);
    ASSERT_NE(GUI_StartScreen::PTheWin, nullptr);
    GUI_StartDialog* dialog = GUI_StartScreen::PTheWin->PDialog;
    const RECT r = dialog->Rect;
    EXPECT_EQ(r.right - r.left, 800);
    EXPECT_EQ(r.bottom - r.top, 460);
    EXPECT_EQ(r.left, Width() / 2 - 400);
    EXPECT_EQ(dialog->Name, "STARTDIALOG");
    EXPECT_EQ(dialog->POK->Name, "STARTDIALOG_CLOSE");
    ASSERT_NE(dialog->PIndicators, nullptr);
    // The indicators fill the dialog's full width in a strip 240 - 58 = 182 pixels high.
    EXPECT_EQ(dialog->PIndicators->Rect.top, r.bottom - 240);
    EXPECT_EQ(dialog->PIndicators->Rect.bottom, r.bottom - 58);
    EXPECT_EQ(dialog->PIndicators->Rect.left, r.left);
    EXPECT_EQ(dialog->PIndicators->Rect.right, r.right);
    EXPECT_NE(dialog->Text.find("Prime Minister"), std::string::npos);
    EXPECT_NE(dialog->Text.find("is 4 years"), std::string::npos) << dialog->Text; // 18 turns
    EXPECT_NE(dialog->Text.find("8,000,000"), std::string::npos);
    Screenshot("start_screen");

    const Band title = Look(r.top + 24, r.top + 56, r.left + 200, r.right - 200, 0);
    EXPECT_GT(title.Near, 50);
    const Band text = Look(r.top + 84, r.top + 160, r.left + 20, r.right - 20, 110);
    EXPECT_GT(text.Near, 50);
    // This covers the flag behind the text as well: nothing in the band may be darker than the
    // grey letters.
    EXPECT_EQ(text.Darker, 0);
}

TEST_F(StartScreenTest, OkClosesItsOwnScreenAndASecondScreenLeavesTheFirst)
{
    GUI_StartScreen::Create();
    GUI_StartScreen* first = GUI_StartScreen::PTheWin;
    // The first screen stays open underneath, while PTheWin moves on to the new one.
    GUI_StartScreen::Create();
    Frames(2);
    ASSERT_NE(GUI_StartScreen::PTheWin, first);
    EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.size(), 2u);

    // Copied, because the button goes away together with its screen.
    const RECT ok = GUI_StartScreen::PTheWin->PDialog->POK->Rect;
    Click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2); // deletes the screen inside the click
    Frames(2);
    EXPECT_EQ(GUI_StartScreen::PTheWin, nullptr);
    ASSERT_EQ(GUI_GetWindowManager()->FullScreenWindows.size(), 1u);
    EXPECT_EQ(GUI_GetWindowManager()->FullScreenWindows.front(), first);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    // PTheWin is already null, so the first screen has to be closed through the window manager.
    GUI_GetWindowManager()->CloseFullscreen();
    Frames(2);
    EXPECT_TRUE(GUI_GetWindowManager()->FullScreenWindows.empty());
}
} // namespace
