// The top strip's layout by screen width and option, the next-turn button's face and road, and
// the quarterly report's grid, scrolling and quotations, without a real screen.
#include "../gui/GUI_TestWindows.h"

#include "GEngine.h"
#include "GRandom.h"
#include "GUI_Cabinet.h"
#include "GUI_ControlPanel.h"
#include "GUI_Dilemma.h"
#include "GUI_Finance.h"
#include "GUI_SituationMessage.h"
#include "GUI_SituationDetails.h"
#include "GUI_MinisterWarning.h"
#include "GUI_ImageMessage.h"
#include "GUI_Event.h"
#include "GUI_Intel.h"
#include "GUI_NextTurn.h"
#include "GUI_NextTurnItem.h"
#include "GUI_PartyManager.h"
#include "GUI_PoliticalCapital.h"
#include "GUI_Quotes.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TimeLine.h"
#include "GUI_TopStrip.h"
#include "GUI_VotingIntentions.h"
#include "QVInFolder.h"
#include "SIM_Dilemma.h"
#include "SIM_Gameplay.h"
#include "SIM_Situation.h"
#include "SIM_Event.h"
#include "SIM_Issue.h"
#include "SIM_Minister.h"
#include "SIM_IssueManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_ReportManager.h"
#include "app_options.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace
{
// Fixture for the strip tests and, through ReportTest and QuotesTest, for the report tests. The
// windows, managers and options it touches are process-wide, so SetUp puts screen, capital option,
// turn and random numbers into a known state and TearDown empties what a test may have filled. A
// test that wants another width, option or turn sets it before opening the window under test.
class TopStripTest : public guitest::ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        GRandom::Init(4096, 3);
        Screen(1024, 768);
        APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", 0.0f);
        SIM_GetGameplay()->CurrentTurn = 0;
    }
    void TearDown() override
    {
        // Windows go before the managers they show. The issues registered by the tests point at
        // locals of the test body, which are gone by the time TearDown runs, so the issue list
        // must not live on into the next test.
        GUI_NextTurn::Close();
        GUI_Dilemma::Close();
        GUI_TopStrip::Close();
        SIM_GetIssueManager()->Release();
        SIM_GetReports()->Release();
        // Only the pointers are dropped. VacantGroup is a member of the fixture and dies with it,
        // so an entry left here would dangle in the next test.
        SIM_GetPolicyGroupManager()->Groups.clear();
        GUI_GetQuotes()->Clear();
        GRandom::Close();
        ToolkitTest::TearDown();
    }
    // Changes only the engine's current mode. An open strip is not touched, so call it before
    // GUI_TopStrip::Open.
    static void Screen(int w, int h)
    {
        GEngine::GetEngine()->CurrentMode.Width = w;
        GEngine::GetEngine()->CurrentMode.Height = h;
    }
    // RECT has no comparison of its own; as a vector, all four edges are compared at once and
    // printed when they differ.
    static std::vector<int> Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
    // Needs an open strip: PTheWindow is followed without a check. The id is one of the BUTTON_
    // values or a plain position in the panel.
    static GUI_ControlPanelButton* Button(int id)
    {
        return GUI_TopStrip::PTheWindow->PControlPanel->PButtons[id];
    }
    SIM_PolicyGroup VacantGroup; // a department without a minister
};

TEST_F(TopStripTest, TheStripFollowsTheScreenWidthAndTheCapitalOption)
{
    struct Case
    {
        int Width;
        bool Capital;
        int Height;
        float Scale;
        int FinanceLeft, FinanceWidth, ButtonSide;
    };
    const Case cases[] = {
        {1024, true, 46, 0.75f, 95, 300, 37}, {1024, false, 46, 0.75f, 20, 300, 37},
        {1025, false, 62, 1.0f, 20, 300, 50}, {1279, true, 62, 1.0f, 120, 300, 50},
        {1280, false, 62, 1.0f, 20, 400, 50}, {1480, false, 62, 1.0f, 20, 600, 50},
        {1600, false, 62, 1.0f, 20, 700, 50}, {1920, true, 62, 1.0f, 120, 800, 50},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.Width) + (c.Capital ? " with capital" : " without"));
        Screen(c.Width, 768);
        APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", c.Capital ? 1.0f : 0.0f);
        // Open runs again while the previous case's strip is still up, and the new width and
        // option must show. The pointer is therefore fetched anew after each Open.
        GUI_TopStrip::Open();
        GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(GUI_TopStrip::TOPSTRIPHEIGHT, c.Height);
        EXPECT_FLOAT_EQ(strip->ScaleFactor, c.Scale);
        EXPECT_EQ(Box(strip->Rect), (std::vector<int>{0, 0, c.Width, c.Height}));
        EXPECT_EQ(strip->PCapital != nullptr, c.Capital);
        // The first spacer comes and goes with the capital box; the other two stay whatever the
        // option says.
        EXPECT_EQ(strip->BSpacerShown[0], c.Capital);
        EXPECT_TRUE(strip->BSpacerShown[1] && strip->BSpacerShown[2]);
        EXPECT_EQ(strip->FinanceRect.left, c.FinanceLeft);
        EXPECT_EQ(strip->FinanceRect.right - strip->FinanceRect.left, c.FinanceWidth);
        // The timeline runs from the finance summary's end to the control panel.
        EXPECT_EQ(strip->PTimeLine->Rect.left, strip->FinanceRect.right);
        EXPECT_EQ(strip->PTimeLine->Rect.right, strip->PControlPanel->Rect.left);
        GUI_ControlPanelButton* next = Button(GUI_ControlPanel::BUTTON_NEXTTURN);
        EXPECT_EQ(Button(0)->Rect.right - Button(0)->Rect.left, c.ButtonSide);
        // The buttons stand side by side without gaps, so button 8 begins eight sides in: 8 * 37 =
        // 296 pixels at the small scale, 400 at the full one.
        EXPECT_EQ(Button(8)->Rect.left, strip->PControlPanel->Rect.left + 8 * c.ButtonSide);
        // The next-turn button is centred 45 pixels from the right edge at both scales, for
        // example at 979 on a 1024 screen. The tolerance of 1 absorbs the half pixel of an odd
        // width.
        EXPECT_NEAR((next->Rect.left + next->Rect.right) / 2.0, c.Width - 45, 1);
        // The map keeps its hover and clicks under the strip.
        EXPECT_FALSE(strip->BClaimsMouse);
        EXPECT_FALSE(strip->BSolid);
    }
    GUI_TopStrip::Close();
    EXPECT_EQ(GUI_TopStrip::PTheWindow, nullptr);
    EXPECT_EQ(GUI_TopStrip::TOPSTRIPHEIGHT, 62); // kept from the last strip
}

// The first case has a dilemma and a vacancy at once, which fixes the order: the dilemma wins both
// the face and the click, and the cabinet comes up only when no dilemma waits. Each state owns two
// neighbouring faces, so the dilemma uses 4 and 5, the vacancy 2 and 3, and a free turn 10 and 11.
TEST_F(TopStripTest, TheNextTurnFaceAndClickFollowWhatBlocksTheTurn)
{
    SIM_Dilemma dilemma;
    dilemma.Name = "Test";
    struct Case
    {
        const char* What;
        bool Dilemma, Vacancy;
        int Face;
        const char* Opens;
    };
    const Case cases[] = {{"a pending dilemma", true, true, 4, "dilemma"},
                          {"a vacant post", false, true, 2, "cabinet"},
                          {"nothing", false, false, 10, "turn"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        // Without this the dilemma of the first case would still be pending in the second and hide
        // the vacancy.
        SIM_GetIssueManager()->Release();
        if (c.Dilemma) SIM_GetIssueManager()->AddIssue(&dilemma, ISSUE_DILEMMA);
        SIM_GetPolicyGroupManager()->Groups.clear();
        if (c.Vacancy) SIM_GetPolicyGroupManager()->Groups.push_back(&VacantGroup);
        GUI_TopStrip::Open();
        GUI_ControlPanel* panel = GUI_TopStrip::PTheWindow->PControlPanel;
        EXPECT_EQ(panel->NextTurnFace[0], c.Face);
        EXPECT_EQ(panel->NextTurnFace[1], c.Face + 1);
        if (std::string(c.Opens) == "turn") continue; // the turn's own road is a loop test
        Sounds.clear();
        // Opened keeps counting across cases and tests, so only the difference around the click
        // says anything.
        const int cabinets = GUI_Cabinet::Opened;
        GUI_ControlPanel::CPClick(GUI_ControlPanel::BUTTON_NEXTTURN);
        EXPECT_EQ(GUI_Dilemma::PTheWindow != nullptr, c.Dilemma);
        // With both blocks present the click must stop at the dilemma and not go on to the cabinet
        // as well.
        EXPECT_EQ(GUI_Cabinet::Opened - cabinets, c.Dilemma ? 0 : 1);
        EXPECT_EQ(Sounds.size(), 1u);
        // Left open, it would fail the next case, which expects no dilemma window.
        GUI_Dilemma::Close();
    }
}

TEST_F(TopStripTest, ANoticeWithoutItsDilemmaOpensNothing)
{
    // The list now holds an issue of the dilemma type with no SIM_Dilemma behind it. The click
    // must end there, with no window and without the sound that goes with a successful opening.
    SIM_GetIssueManager()->AddIssue(nullptr, ISSUE_DILEMMA);
    GUI_TopStrip::Open();
    GUI_ControlPanel::CPClick(GUI_ControlPanel::BUTTON_NEXTTURN);
    EXPECT_EQ(GUI_Dilemma::PTheWindow, nullptr);
    EXPECT_TRUE(Sounds.empty());
}

TEST_F(TopStripTest, TheReportButtonWaitsForTheFirstTurn)
{
    for (int turn : {0, 1, 5})
    {
        // The turn is set before Open because the button's state is checked on the freshly built
        // strip. Turn 0 has no finished turn to report on.
        SIM_GetGameplay()->CurrentTurn = turn;
        GUI_TopStrip::Open();
        EXPECT_EQ(Button(GUI_ControlPanel::BUTTON_REPORT)->BEnabled, turn != 0) << turn;
    }
}

TEST_F(TopStripTest, ACapitalClickOpensTheCabinetOnlyFromInsideTheBox)
{
    APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", 1.0f);
    GUI_TopStrip::Open();
    GUI_PoliticalCapital* box = GUI_TopStrip::PTheWindow->PCapital;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GUI_BaseElement::GetByName("TOPSTRIP_POLITICAL_CAPITAL"), box);
    const int before = GUI_Cabinet::Opened;
    MoveMouse(static_cast<float>(box->Rect.right + 5), 20);
    // Both calls pass 0, 0 and yet differ in result: the box goes by the mouse position set
    // through MoveMouse, not by the arguments. Five pixels past the right edge is already outside.
    EXPECT_FALSE(box->CheckClick(0, 0));
    MoveMouse(static_cast<float>(box->Rect.left + 3), static_cast<float>(box->Rect.top + 3));
    EXPECT_TRUE(box->CheckClick(0, 0));
    EXPECT_EQ(GUI_Cabinet::Opened, before + 1);
    EXPECT_EQ(Sounds.size(), 1u);
}

// Adds the means to fill the report and to read its layout back as text, so a whole page can be
// compared in one expectation.
class ReportTest : public TopStripTest
{
protected:
    // Lines are numbered from 0 in the order they are added, which lets a test see from the titles
    // alone which ones a page shows.
    void Items(int n)
    {
        for (int i = 0; i < n; ++i)
            SIM_GetReports()->AddItem("item " + std::to_string(i), "text", CReportableItem::ITEM_CABINET);
    }
    // Each shown entry's title and its cell: row on the page and column.
    std::vector<std::string> Grid()
    {
        GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
        std::vector<std::string> cells;
        for (GUI_NextTurnItem* e : report->Entries)
        {
            // The first row starts 270 pixels below the panel's top. The division gives the row on
            // the visible page, not in the whole list: an entry one kEntryHeight lower is in row
            // 1, and after scrolling the topmost entry is in row 0 again.
            const int row = (e->Rect.top - (report->Panel.top + 270)) / GUI_NextTurn::kEntryHeight;
            // The left column starts 20 pixels inside the panel; every other left edge is read as
            // column 1.
            const int column = e->Rect.left == report->Panel.left + 20 ? 0 : 1;
            cells.push_back(e->Title + "@" + std::to_string(row) + "," + std::to_string(column));
        }
        return cells;
    }
};

// Three notices leave the second row half full, and item 0 takes the free cell beside the third:
// report lines do not start on a row of their own.
TEST_F(ReportTest, NoticesComeFirstThenReportLinesTwoToARow)
{
    SIM_Dilemma a, b, c;
    for (SIM_Dilemma* d : {&a, &b, &c})
    {
        d->GUIName = "notice";
        SIM_GetIssueManager()->AddIssue(d, ISSUE_DILEMMA);
    }
    Items(2);
    GUI_NextTurn::Create();
    EXPECT_EQ(Grid(), (std::vector<std::string>{"notice@0,0", "notice@0,1", "notice@1,0", "item 0@1,1",
                                                "item 1@2,0"}));
    for (GUI_NextTurnItem* e : GUI_NextTurn::PTheWindow->Entries)
    {
        EXPECT_EQ(e->Rect.bottom - e->Rect.top, GUI_NextTurn::kEntryHeight);
        // Here that is 954 / 2, so the panel is 1024 wide, the full width of the test screen.
        EXPECT_EQ(e->Rect.right - e->Rect.left, 477); // ((panel right - 70) - panel left) / 2
    }
    // Five entries fill three rows, which still fit on one page.
    EXPECT_FALSE(GUI_NextTurn::PTheWindow->PScrollBar->BVisible);
}

TEST_F(ReportTest, SevenEntriesScrollByOneRowAndAWheelStepShowsRowsTwoToFour)
{
    Items(7);
    GUI_NextTurn::Create();
    GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
    // Seven entries need four rows and a page shows three, so the furthest scroll position is 4 -
    // 3 = 1. The position counts rows, not entries.
    EXPECT_EQ(report->PScrollBar->MaxScrollPos, 1);
    EXPECT_TRUE(report->PScrollBar->BVisible);
    MoveMouse(static_cast<float>(report->Panel.left + 5), static_cast<float>(report->Panel.top + 5));
    report->MouseWheelDown();
    report->Draw(); // repopulates after the step
    EXPECT_EQ(report->PScrollBar->ScrollPos, 1);
    // One step moves the list by two entries: items 0 and 1 leave, and the lone item 6 appears in
    // the last row.
    EXPECT_EQ(Grid(), (std::vector<std::string>{"item 2@0,0", "item 3@0,1", "item 4@1,0", "item 5@1,1",
                                                "item 6@2,0"}));
    report->MouseWheelDown(); // at the end: stays
    EXPECT_EQ(report->PScrollBar->ScrollPos, 1);
}

// One notice and six lines make seven entries and four rows, so position 1 is valid. Once the
// notice is gone, six entries fit in three rows and the position has to fall back to 0, or items 0
// and 1 would stay out of sight with no bar to reach them.
TEST_F(ReportTest, ARefreshWithFewerEntriesBringsTheScrollBackWithinReach)
{
    SIM_Dilemma dilemma;
    dilemma.GUIName = "notice";
    SIM_GetIssueManager()->AddIssue(&dilemma, ISSUE_DILEMMA);
    Items(6);
    GUI_NextTurn::Create();
    GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
    report->PScrollBar->SetScrollPos(1);
    // Moving the bar alone does not rebuild the entries; Populate does, and it must keep a
    // position that is still in range.
    report->Populate();
    ASSERT_EQ(report->PScrollBar->ScrollPos, 1);
    // The issue is found by the address of its object, so this has to be the same dilemma that was
    // added.
    SIM_GetIssueManager()->RemoveObject(&dilemma); // answered
    GUI_NextTurn::Refresh();
    EXPECT_EQ(report->PScrollBar->MaxScrollPos, 0);
    EXPECT_EQ(report->PScrollBar->ScrollPos, 0);
    EXPECT_FALSE(report->PScrollBar->BVisible);
    ASSERT_EQ(report->Entries.size(), 6u);
    EXPECT_EQ(report->Entries[0]->Title, "item 0");
}

TEST_F(ReportTest, EveryReportLineOpensItsWindowAndClosesTheReport)
{
    // Windows not built yet count their openings; the intel window is open or not.
    struct Case
    {
        CReportableItem::ITEM_TYPE Type;
        // An empty function marks the two lines that lead to the finance window, which is checked
        // by its tab instead of by a count.
        std::function<int()> Openings;
    };
    const Case cases[] = {{CReportableItem::ITEM_ECONOMY, nullptr}, // the finance window's charts
                          {CReportableItem::ITEM_BUDGET, nullptr},
                          {CReportableItem::ITEM_SECURITY, [] { return GUI_Intel::PTheWindow ? 1 : 0; }},
                          {CReportableItem::ITEM_POPULARITY, [] { return GUI_VotingIntentions::Opened; }},
                          {CReportableItem::ITEM_ELECTION, [] { return GUI_PartyManager::Opened; }},
                          {CReportableItem::ITEM_CABINET, [] { return GUI_Cabinet::Opened; }}};
    for (const Case& c : cases)
    {
        // Leaves the new line as the only entry, so Entries.at(0) is the one under test.
        SIM_GetReports()->Release();
        SIM_GetReports()->AddItem("line", "text", c.Type);
        GUI_NextTurn::Create();
        const int before = c.Openings ? c.Openings() : 0;
        GUI_NextTurnItem* entry = GUI_NextTurn::PTheWindow->Entries.at(0);
        // The picture depends on the line's type alone. Both sides are C strings, so their text is
        // compared, not their addresses.
        EXPECT_STREQ(GUI_NextTurnItem::PictureFor(c.Type), entry->Picture.Texture.GetTextureName().c_str());
        MoveMouse(static_cast<float>(entry->Rect.left + 3), static_cast<float>(entry->Rect.top + 3));
        // The click closes the report, so entry must not be used after this call.
        EXPECT_TRUE(entry->CheckClick(0, 0));
        if (c.Openings)
            EXPECT_EQ(c.Openings(), before + 1) << c.Type;
        else
        {
            ASSERT_NE(GUI_Finance::PTheWindow, nullptr) << c.Type;
            EXPECT_EQ(GUI_Finance::PTheWindow->CurrentTab, static_cast<unsigned>(GUI_Finance::kChartsTab))
                << c.Type;
            // Economy and budget lead to the same tab. Closing the window here makes the second
            // prove its own opening rather than find the first one's.
            GUI_Finance::Close(0);
        }
        EXPECT_EQ(GUI_NextTurn::PTheWindow, nullptr) << c.Type;
        // Runs after every case, also where the intel window was never opened.
        GUI_Intel::Close(0);
    }
}

// A loyalty warning is valid only while its minister holds a post. Pruning has to drop it and also
// bring the open report up to date, since nothing here calls Refresh.
TEST_F(ReportTest, PruningStaleWarningsRefreshesAnOpenReport)
{
    SIM_Minister minister;
    minister.FullName = "Ada Brekke";
    minister.Loyalty = 0.2f;
    minister.PCurrentJob = &VacantGroup;
    SIM_GetIssueManager()->AddIssue(&minister, ISSUE_MINISTER_LOYALTY);
    Items(1);
    GUI_NextTurn::Create();
    ASSERT_EQ(GUI_NextTurn::PTheWindow->Entries.size(), 2u);
    minister.PCurrentJob = nullptr; // fired
    SIM_GetIssueManager()->PruneInvalidWarnings();
    ASSERT_EQ(GUI_NextTurn::PTheWindow->Entries.size(), 1u);
    EXPECT_EQ(GUI_NextTurn::PTheWindow->Entries[0]->Title, "item 0");
}

// Report lines close the report when clicked, notices must not: the player can go on to the next
// one. The check on PTheWindow after each click holds that difference.
TEST_F(ReportTest, EveryNoticeOpensItsWindowAndLeavesTheReportOpen)
{
    SIM_Situation situation;
    situation.Name = situation.GUIName = "Smog";
    situation.EndMessage = "The air is clear again.";
    SIM_Minister minister;
    minister.Loyalty = 0.1f;
    minister.PCurrentJob = &VacantGroup;
    SIM_Event event, resignation;
    event.Name = "Flood";
    resignation.Name = "_MinisterialResignation";
    resignation.GUIName = "A minister resigns";
    struct Case
    {
        const char* What;
        // Passed on as a bare pointer, so Type alone tells what it points to. A new case must pair
        // the object with an issue type of its own class.
        void* Object;
        ISSUETYPE Type;
        // Either a running count or 0 and 1 for closed and open. Both rise by one on a click,
        // provided a window of the second kind was closed beforehand.
        std::function<int()> Openings;
    };
    const Case cases[] = {
        {"situation started", &situation, ISSUE_SITSTART, [] { return GUI_SituationDetails::Opened; }},
        {"situation ended", &situation, ISSUE_SITEND,
         [] { return dynamic_cast<GUI_SituationMessage*>(GUI_ImageMessage::PTheWindow) ? 1 : 0; }},
        {"minister warning", &minister, ISSUE_MINISTER_LOYALTY, [] { return GUI_MinisterWarning::Opened; }},
        {"event", &event, ISSUE_EVENT,
         [&event] { return GUI_Event::PTheWindow && GUI_Event::PTheWindow->PEvent == &event ? 1 : 0; }}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        SIM_GetIssueManager()->Release();
        SIM_GetIssueManager()->AddIssue(c.Object, c.Type);
        // The report of the previous case is still open at this point; Create must show the new
        // issue, not the old one.
        GUI_NextTurn::Create();
        GUI_NextTurnItem* entry = GUI_NextTurn::PTheWindow->Entries.at(0);
        EXPECT_FALSE(entry->HasScrollBar());
        const int before = c.Openings();
        // The bottom right corner here, the top left in the report-line test: together they show
        // that the entry takes clicks over its whole rectangle.
        MoveMouse(static_cast<float>(entry->Rect.right - 3), static_cast<float>(entry->Rect.bottom - 3));
        Sounds.clear();
        EXPECT_TRUE(entry->CheckClick(0, 0));
        EXPECT_EQ(c.Openings(), before + 1);
        EXPECT_EQ(Sounds.size(), 1u);
        EXPECT_NE(GUI_NextTurn::PTheWindow, nullptr);
        if (c.Type == ISSUE_SITEND)
        {
            ASSERT_NE(GUI_ImageMessage::PTheWindow, nullptr);
            EXPECT_EQ(GUI_ImageMessage::PTheWindow->Title, "Smog");
        }
        // These two windows count as 0 or 1, so one left open would make the next case start from
        // 1.
        GUI_ImageMessage::Close();
        GUI_Event::Close();
    }

    // The resignation event offers the cabinet instead of the event window.
    SIM_GetIssueManager()->Release();
    // It has the same issue type as Flood above. The two events differ only in Name and GUIName,
    // so the separate treatment hangs on those.
    SIM_GetIssueManager()->AddIssue(&resignation, ISSUE_EVENT);
    GUI_NextTurn::Create();
    GUI_NextTurnItem* entry = GUI_NextTurn::PTheWindow->Entries.at(0);
    EXPECT_EQ(entry->Title, "A minister resigns");
    EXPECT_EQ(entry->Text, "");
    MoveMouse(static_cast<float>(entry->Rect.left + 3), static_cast<float>(entry->Rect.top + 3));
    entry->CheckClick(0, 0);
    EXPECT_EQ(GUI_Event::PTheWindow, nullptr);
    ASSERT_NE(GUI_ImageMessage::PTheWindow, nullptr);
    // Read after the click on the notice, so the one opening counted below comes from the
    // message's action and not from the notice itself.
    const int cabinets = GUI_Cabinet::Opened;
    // Runs what the message's button would run, without a click on it.
    GUI_ImageMessage::PTheWindow->PAction(0);
    EXPECT_EQ(GUI_Cabinet::Opened, cabinets + 1);
    GUI_ImageMessage::Close();
}

// The entries come in the order added: good started, good ended, bad started, bad ended. Indexes 0
// and 1 are therefore green and 2 and 3 red, which shows that the colour follows BGood and not
// whether the situation begins or ends.
TEST_F(ReportTest, TheSituationDiscIsGreenForAGoodSituationAndRedOtherwise)
{
    SIM_Situation good, bad;
    good.BGood = true;
    for (SIM_Situation* s : {&good, &bad})
        for (ISSUETYPE type : {ISSUE_SITSTART, ISSUE_SITEND})
            SIM_GetIssueManager()->AddIssue(s, type);
    GUI_NextTurn::Create();
    const std::vector<GUI_NextTurnItem*>& entries = GUI_NextTurn::PTheWindow->Entries;
    ASSERT_EQ(entries.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        const unsigned long top = entries[i]->Picture.Verts[0].color;
        EXPECT_EQ(top,
                  i < 2 ? BaseSprite::PackColor(18, 218, 63, 255) : BaseSprite::PackColor(234, 39, 39, 255))
            << i;
    }
}

// Gives the report a quotations file of the test's own, in a temporary folder.
class QuotesTest : public ReportTest
{
protected:
    void Write(const std::string& text)
    {
        std::filesystem::create_directories(Work / "data");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before anyone reads it. Binary mode keeps the line ends as written.
        std::ofstream(Work / "data/quotes.csv", std::ios::binary) << text;
        // Drops the quotations already loaded, so the next report reads the new file.
        GUI_GetQuotes()->Clear();
    }
    // Must stand before Folder, which is built from its path. Members are destroyed in reverse
    // order, so Folder is finished before the directory goes.
    qvtest::TempDir Work;
    qvtest::InFolder Folder{Work.Path()};
};

TEST_F(QuotesTest, EveryQuotationShowsOnceBeforeAnyRepeatsAndQuotedCommasStay)
{
    // Only rows starting with # are quotations, so the header is passed over. A field in double
    // quotes may hold commas and loses its quotes; the pair around the shown text is added by the
    // report.
    Write("A header line\n#1,First,Ann\n#2,\"Second, with a comma\",\"Bo, of Norvalia\"\n#3,Third,Cy\n");
    std::vector<std::string> lines;
    for (int i = 0; i < 6; ++i)
    {
        GUI_NextTurn::Create();
        lines.push_back(GUI_NextTurn::PTheWindow->Quotation);
    }
    // Compared as a set because the order of the first round is not fixed by the test, only that
    // the three all appear. The second round must then repeat that order, as in B, A, C, B, A, C.
    const std::set<std::string> firstRound(lines.begin(), lines.begin() + 3);
    EXPECT_EQ(firstRound,
              (std::set<std::string>{"\"First\" - Ann", "\"Second, with a comma\" - Bo, of Norvalia",
                                     "\"Third\" - Cy"}));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
              std::vector<std::string>(lines.begin(), lines.begin() + 3)); // the same order again
}

TEST_F(QuotesTest, WithoutQuotationsTheReportShowsNoLineAndTheFileIsTriedAgain)
{
    // The file exists but has no # row, which must give an empty line and not part of the header.
    // The second Write then has to take effect on the next Create.
    Write("no rows here\n");
    GUI_NextTurn::Create();
    EXPECT_EQ(GUI_NextTurn::PTheWindow->Quotation, "");
    Write("#1,Now,Di\n");
    GUI_NextTurn::Create();
    EXPECT_EQ(GUI_NextTurn::PTheWindow->Quotation, "\"Now\" - Di");
}
} // namespace
