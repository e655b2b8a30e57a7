// The top strip and the quarterly report in the whole program: turns played by clicks on the
// next-turn button through the loop, the report of each turn, a dilemma answered from its entry,
// and every text key the screens ask for present in the string table (checked after each case).
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_ControlPanel.h"
#include "GUI_Dialog.h"
#include "GUI_Dilemma.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_NextTurn.h"
#include "GUI_NextTurnItem.h"
#include "GUI_PoliticalCapital.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_TextContainer.h"
#include "GUI_TimeLine.h"
#include "GUI_StartScreen.h"
#include "GUI_TopStrip.h"
#include "GUI_Transition.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_ValueBar.h"
#include "QVAppLoop.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Issue.h"
#include "SIM_IssueManager.h"
#include "SIM_ReportManager.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{
// Cases here drive the running program with simulated clicks and frames, then compare its windows
// with the simulation's own lists. A shared fixture sets two hooks before start-up: one collects
// text keys that are not found, the other the sounds played. Each case starts a mission, passes
// the loading screen, closes the briefing and waits out the transition before touching the strip.
// Windows are reached through their static PTheWindow pointers, which turn null on closing and are
// read again after a step that may replace them.
std::set<std::string> MissingKeys;

// A free function has no fixture to write to, so its results go to the file-level set. A key asked
// for in every frame is still listed once.
void RecordKey(const char* key, bool found)
{
    if (!found) MissingKeys.insert(key);
}

class TopStripLoopTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        // The set outlives a case, so keys left from the previous one would otherwise be counted
        // against this one.
        MissingKeys.clear();
        // Both hooks go in before the base set-up, so that keys and sounds asked for there are
        // recorded too.
        GTranslation::AskHook = &RecordKey;
        // The hook holds this fixture's pointer, so TearDown has to remove it before the fixture
        // is destroyed.
        GUI_Sounds::SetPlayHook([this](const std::string& name, float) { Sounds.push_back(name); });
        AppLoopTest::SetUp();
    }
    void TearDown() override
    {
        // Every text key asked for during the case is in the table. Dilemma titles pass
        // through it too, but they are our data's texts, not keys.
        for (SIM_Dilemma* d : SIM_GetDilemmaManager()->Dilemmas)
            MissingKeys.erase(d->GUIName);
        // Joined into one string, the keys appear together in a single failure message.
        std::string missing;
        for (const std::string& k : MissingKeys)
            missing += k + " ";
        // An EXPECT, because an ASSERT would return here and leave the base tear-down undone and
        // the hooks in place.
        EXPECT_EQ(missing, "");
        AppLoopTest::TearDown();
        GTranslation::AskHook = nullptr;
        GUI_Sounds::SetPlayHook(nullptr);
    }

    // Through the loading screen and its click back to the game screen.
    void PassLoadingScreen()
    {
        Frame();
        ClickPastLoadingScreen();
        // An ASSERT inside a helper only returns from that helper. Each caller therefore asks
        // HasFatalFailure before going on.
        if (HasFatalFailure()) return;
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
        Frames(2);
        WaitForTransition();
    }
    void StartGame()
    {
        StartFirstMission(); // its term and parties, as the mission screen does
        if (HasFatalFailure()) return;
        PassLoadingScreen();
        GUI_StartScreen::Close(); // the briefing over the new game
        Frames(2);
        WaitForTransition();
    }
    std::vector<std::string> Sounds; // played, by file name
    // Null while no strip is open.
    GUI_ControlPanel* Panel()
    {
        return GUI_TopStrip::PTheWindow ? GUI_TopStrip::PTheWindow->PControlPanel : nullptr;
    }
    // Looked up by name at each call, so a strip that was opened anew gives its current button.
    GUI_BaseElement* NextTurnButton() { return GUI_BaseElement::GetByName("NEXTTURNBUTTON"); }
    // The first entry showing this notice, or null.
    GUI_NextTurnItem* EntryOf(SIM_Issue* issue)
    {
        // The report must be open. Entries holds just the rows in view, so a notice that is
        // scrolled away also gives null.
        for (GUI_NextTurnItem* e : GUI_NextTurn::PTheWindow->Entries)
            if (auto* notice = dynamic_cast<GUI_Issue*>(e); notice && notice->PIssue == issue) return e;
        return nullptr;
    }
    // Answers every pending dilemma by its first option, through the dialog's buttons.
    void AnswerDilemmas()
    {
        // The button shows face 4 while a dilemma is pending, and a click then opens the dilemma.
        // The limit of five rounds ends the loop if an answer fails to remove it; the caller's
        // check of the face then fails instead of the test hanging.
        for (int guard = 0; guard < 5 && Panel() && Panel()->NextTurnFace[0] == 4; ++guard)
        {
            ClickOn(NextTurnButton());
            ASSERT_NE(GUI_Dilemma::PTheWindow, nullptr);
            ASSERT_FALSE(GUI_Dilemma::PTheWindow->Options.empty());
            ClickOn(GUI_Dilemma::PTheWindow->Options[0]->PSelect);
            Frames(2);
        }
    }
};

TEST_F(TopStripLoopTest, FiveTurnsByClicksEachEndWithAReportOfNoticesThenReportLines)
{
    StartGame();
    if (HasFatalFailure()) return;
    ASSERT_NE(GUI_TopStrip::PTheWindow, nullptr);
    EXPECT_FALSE(Panel()->PButtons[GUI_ControlPanel::BUTTON_REPORT]->BEnabled); // turn 0
    std::vector<std::string> quotations;
    for (int turn = 1; turn <= 5; ++turn)
    {
        SCOPED_TRACE("turn " + std::to_string(turn));
        // The last turn's report is put away first. There may be none, as in the first round or
        // after a turn that ended in election results.
        if (GUI_NextTurn::PTheWindow) ClickOn(GUI_NextTurn::PTheWindow->PContinue);
        WaitForTransition();
        AnswerDilemmas();
        if (HasFatalFailure()) return;
        // With face 4 the click below would open a dilemma and no turn would be played, so the
        // case stops here on any face but 10.
        ASSERT_EQ(Panel()->NextTurnFace[0], 10) << "a vacant post blocks the turn";
        // Cleared just before the click and compared just after it, since the click past the
        // loading screen could add sounds of its own.
        Sounds.clear();
        ClickOn(NextTurnButton());
        // The hook names a numbered sound as "#" and its number. Comparing the whole list also
        // fails on a second sound from the same click.
        EXPECT_EQ(Sounds, std::vector<std::string>{"#" + std::to_string(SOUND_HEAVYCLICK)});
        PassLoadingScreen();
        if (HasFatalFailure()) return;
        ASSERT_EQ(SIM_GetGameplay()->CurrentTurn, turn);
        // An election turn may come without a report. Its quotation is then not collected, so the
        // list can end up shorter than five.
        if (!GUI_NextTurn::PTheWindow && SIM_GetGameplay()->BElectionDue)
            continue; // the results show instead
        GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
        ASSERT_NE(report, nullptr);
        EXPECT_TRUE(Panel()->PButtons[GUI_ControlPanel::BUTTON_REPORT]->BEnabled);

        // The grid: this turn's notices in their order, then the report lines, two to a row.
        std::vector<std::string> expected, shown;
        // Notices are told apart by address, so two with the same title still count as different;
        // report lines are compared by title.
        for (SIM_Issue* issue : SIM_GetIssueManager()->Issues)
            expected.push_back("notice " + std::to_string(reinterpret_cast<uintptr_t>(issue)));
        for (CReportableItem* item : SIM_GetReports()->Items)
            expected.push_back("line " + item->Title);
        for (GUI_NextTurnItem* e : report->Entries)
        {
            // The cast gives null for a plain report line, which is how the two kinds of entry are
            // separated.
            auto* notice = dynamic_cast<GUI_Issue*>(e);
            shown.push_back(notice ? "notice " + std::to_string(reinterpret_cast<uintptr_t>(notice->PIssue))
                                   : "line " + e->Title);
            EXPECT_EQ(e->Rect.bottom - e->Rect.top, GUI_NextTurn::kEntryHeight);
        }
        // Without this an empty report would pass, as the comparison below would set nothing
        // against nothing.
        ASSERT_FALSE(shown.empty());
        // Only the rows in view have entries, so they are compared with a stretch of the same
        // length from the start of the expected list.
        EXPECT_EQ(shown, std::vector<std::string>(expected.begin(), expected.begin() + shown.size()));
        // Whole-number division gives both entries of a row the same offset: 0 and 1 lie at 0, 2
        // and 3 at 125, 4 and 5 at 250.
        for (size_t i = 0; i < report->Entries.size(); ++i)
            EXPECT_EQ(report->Entries[i]->Rect.top,
                      report->Entries[0]->Rect.top + static_cast<int>(i / 2) * 125);
        // Three rows of two fit, so six items need no bar and a seventh brings it up.
        EXPECT_EQ(report->PScrollBar->BVisible, expected.size() > 6);

        quotations.push_back(report->Quotation);
        EXPECT_EQ(report->Quotation.front(), '"');
        if (turn == 1) Screenshot("topstrip_report");
    }
    ASSERT_FALSE(quotations.empty());
    // A set drops repeats, so equal sizes mean no quotation came twice: five reports with one
    // repeat would give 4 against 5.
    EXPECT_EQ(std::set<std::string>(quotations.begin(), quotations.end()).size(), quotations.size());
    if (GUI_NextTurn::PTheWindow)
    {
        ClickOn(GUI_NextTurn::PTheWindow->PContinue);
        EXPECT_EQ(GUI_NextTurn::PTheWindow, nullptr);
        // Checked before the wait below, which lets the transition run out.
        EXPECT_TRUE(GUI_GetTransition()->BRunning);
        WaitForTransition();
    }
    Frames(2);
    Screenshot("topstrip_strip");
    // Five turns into the term the timeline has filled to the share played.
    EXPECT_GT(SIM_GetElections()->GetProgress(), 0.0f);
    // The check above that progress is over zero keeps this from passing on a bar and a term that
    // both stand at 0.
    EXPECT_FLOAT_EQ(GUI_TopStrip::PTheWindow->PTimeLine->PBar->Value, SIM_GetElections()->GetProgress());
}

TEST_F(TopStripLoopTest, ADilemmaFromItsEntryIsAnsweredOnceAndStaysPendingUntilThen)
{
    StartGame();
    if (HasFatalFailure()) return;
    SIM_DilemmaManager* dilemmas = SIM_GetDilemmaManager();
    ASSERT_FALSE(dilemmas->Dilemmas.empty());
    // Every dilemma of our data fits the smallest screen.
    for (SIM_Dilemma* d : dilemmas->Dilemmas)
        EXPECT_LE(GUI_Dilemma::HeightFor(d), 768) << d->Name;

    SIM_Dilemma* dilemma = dilemmas->Dilemmas.front();
    // The new game may already have a dilemma pending. One is triggered only if not, and the first
    // pending one is then followed, as that is the one the next-turn button opens.
    if (!SIM_GetIssueManager()->DilemmasPending()) dilemma->Trigger();
    dilemma = SIM_GetIssueManager()->GetFirstDilemma();
    // The dilemma was triggered behind the interface's back, so the strip is refreshed by hand,
    // and the report is created only now so that it lists the new notice.
    GUI_TopStrip::Refresh();
    GUI_NextTurn::Create();
    Frames(2);
    WaitForTransition();
    EXPECT_EQ(Panel()->NextTurnFace[0], 4);
    // A notice points to its subject through PObject, which is how the dilemma's own notice is
    // found.
    SIM_Issue* notice = nullptr;
    for (SIM_Issue* issue : SIM_GetIssueManager()->Issues)
        if (issue->PObject == dilemma) notice = issue;
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(EntryOf(notice), nullptr);

    ClickOn(EntryOf(notice));
    GUI_Dilemma* window = GUI_Dilemma::PTheWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Rect.right - window->Rect.left, 750);
    EXPECT_EQ(window->Rect.bottom - window->Rect.top, GUI_Dilemma::HeightFor(dilemma));
    ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr); // the report stays under it
    Frames(2);
    Screenshot("topstrip_dilemma");

    // Closed without a choice: still pending, and the next-turn button opens it again.
    ClickOn(window->PCloseButton);
    // From here the local window pointer is stale, so the checks go through PTheWindow.
    ASSERT_EQ(GUI_Dilemma::PTheWindow, nullptr);
    ASSERT_NE(EntryOf(notice), nullptr);
    ClickOn(GUI_NextTurn::PTheWindow->PContinue);
    WaitForTransition();
    ClickOn(NextTurnButton());
    ASSERT_NE(GUI_Dilemma::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Dilemma::PTheWindow->PDilemma, dilemma);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME); // no turn was played

    // Answered from its entry with the report open: recorded, removed, and the face changes.
    GUI_Dilemma::Close();
    GUI_NextTurn::Create();
    Frames(2);
    WaitForTransition();
    // The report was created anew and its entries with it, so the entry is looked up again from
    // the notice.
    ClickOn(EntryOf(notice));
    ASSERT_NE(GUI_Dilemma::PTheWindow, nullptr);
    // Counted right before the choice, so the one added record can only come from it.
    const size_t records = SIM_GetChangelog()->Events.size();
    ClickOn(GUI_Dilemma::PTheWindow->Options[0]->PSelect);
    EXPECT_EQ(GUI_Dilemma::PTheWindow, nullptr);
    ASSERT_EQ(SIM_GetChangelog()->Events.size(), records + 1);
    const SIM_ChangeEvent& last = SIM_GetChangelog()->Events.back();
    EXPECT_EQ(last.type, SIM_ChangeEvent::DILEMMA_OPTION);
    EXPECT_EQ(last.name, dilemma->Name);
    EXPECT_EQ(last.turn, SIM_GetGameplay()->CurrentTurn);
    ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr);
    for (GUI_NextTurnItem* e : GUI_NextTurn::PTheWindow->Entries)
    {
        // The answered notice has been removed, so the entries are compared by dilemma and not by
        // the old notice pointer. Report lines cast to null and pass.
        auto* n = dynamic_cast<GUI_Issue*>(e);
        EXPECT_TRUE(!n || n->PIssue->PObject != dilemma);
    }
    EXPECT_FALSE(SIM_GetIssueManager()->DilemmasPending());
    EXPECT_NE(Panel()->NextTurnFace[0], 4);
}

TEST_F(TopStripLoopTest, AMinisterWarningEntryDrawsTheMinistersCachedPortrait)
{
    StartGame();
    if (HasFatalFailure()) return;
    SIM_Minister* minister = nullptr;
    // Keeps the first minister who holds a post.
    for (SIM_Minister* m : SIM_GetMinisters()->Ministers)
        if (m->PCurrentJob && !minister) minister = m;
    ASSERT_NE(minister, nullptr);
    // A face of one opaque layer of a known colour, composed as the new game composes the pool.
    const LibColor tint{200, 40, 40, 255};
    // White texels take on the layer's tint unchanged, so the drawn face should have exactly the
    // tint's colour.
    MakeTexture("fixture_warning_face.dds", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    SIM_MinisterPortrait& face = minister->Portrait;
    // Starting from a default portrait leaves the face slot as the only layer set.
    face = SIM_MinisterPortrait();
    face.Layers[SIM_MinisterPortrait::SLOT_FACE] = "fixture_warning_face.dds";
    face.Colors[SIM_MinisterPortrait::SLOT_FACE] = tint;
    face.CachedFilename = "900020.dds";
    // This composition happens outside a frame, so the renderer is locked by hand around it.
    GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__);
    // The temporary element is gone after this line; the composed face stays available through the
    // portrait's cached name.
    GUI_MinisterPortrait().SetMinister(&face);
    GEngine::GetEngine()->UnlockRenderer();
    ASSERT_TRUE(face.BCached);
    // Taken after the one wanted composition, so any later rise means the report composed the face
    // again.
    const int composed = GUI_MinisterPortrait::Compositions;

    // With the other notices gone, the warning is the front issue and its entry is sure to be in
    // view.
    SIM_GetIssueManager()->Release();
    SIM_GetIssueManager()->AddIssue(minister, ISSUE_MINISTER_LOYALTY);
    ASSERT_EQ(SIM_GetIssueManager()->Issues.size(), 1u);
    GUI_NextTurn::Create();
    Frames(2);
    WaitForTransition();
    ASSERT_NE(GUI_NextTurn::PTheWindow, nullptr);
    // If no entry was found, the cast passes the null on and the next check reports it.
    auto* entry = dynamic_cast<GUI_Loyalty*>(EntryOf(SIM_GetIssueManager()->Issues.front()));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->PPortrait, nullptr);
    EXPECT_EQ(GUI_MinisterPortrait::Compositions, composed) << "the cached face is bound, not composed";
    ASSERT_NE(entry->PPortrait->PComposite, nullptr);
    EXPECT_EQ(entry->PPortrait->PComposite->Texture.GetTextureName(), face.CachedFilename);
    EXPECT_NE(entry->Title.find(minister->FullName), std::string::npos) << entry->Title;

    // 80 x 80 in the picture's place at the entry's top left, drawn in the composite's colour.
    const RECT& r = entry->PPortrait->Rect;
    EXPECT_EQ(r.left, entry->Rect.left + 10);
    EXPECT_EQ(r.top, entry->Rect.top + 10);
    EXPECT_EQ(r.right - r.left, 80);
    EXPECT_EQ(r.bottom - r.top, 80);
    Frame();
    Screenshot("topstrip_report_warning");
    for (const auto& [dx, dy] : {std::pair{20, 20}, std::pair{40, 40}, std::pair{60, 70}})
    {
        const std::array<uint8_t, 4> px = Pixel(r.left + dx, r.top + dy);
        // Each channel may be off by 6, so a red from 194 to 206 passes.
        EXPECT_NEAR(px[0], tint.r, 6) << dx << "," << dy;
        EXPECT_NEAR(px[1], tint.g, 6) << dx << "," << dy;
        EXPECT_NEAR(px[2], tint.b, 6) << dx << "," << dy;
    }
    // Beside it the frame, not the face.
    const std::array<uint8_t, 4> beside = Pixel(r.right + 4, r.top + 40);
    // Fails only when red and green are both near the tint: (205, 45) would count as the face,
    // (205, 90) would not.
    EXPECT_FALSE(std::abs(beside[0] - tint.r) < 12 && std::abs(beside[1] - tint.g) < 12);
}

TEST_F(TopStripLoopTest, TheStripAtThisScreenSizeWithAndWithoutTheCapitalBox)
{
    // Set before the game starts, because the strip decides on the capital box when it is opened.
    APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", 1.0f);
    StartGame();
    if (HasFatalFailure()) return;
    if (GUI_NextTurn::PTheWindow) GUI_NextTurn::Close();
    Frames(2);
    WaitForTransition();
    GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
    ASSERT_NE(strip, nullptr);
    // The height depends on the screen's width: 1024 gives 46, 1280 gives 62.
    EXPECT_EQ(GUI_TopStrip::TOPSTRIPHEIGHT, Width() <= 1024 ? 46 : 62);
    ASSERT_NE(strip->PCapital, nullptr);
    EXPECT_FLOAT_EQ(strip->PTimeLine->PBar->Value, SIM_GetElections()->GetProgress());
    Screenshot("topstrip_capital");
    ClickOn(strip->PCapital); // opens the cabinet (a stand-in for now): the game goes on
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);

    // Without the option the finance area starts at 20 and the first spacer goes.
    APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", 0.0f);
    // Opening the strip again makes it read the changed option. The pointer is fetched anew below,
    // since the earlier one may belong to the replaced strip.
    GUI_TopStrip::Open();
    Frames(2);
    strip = GUI_TopStrip::PTheWindow;
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->PCapital, nullptr);
    EXPECT_EQ(strip->FinanceRect.left, 20);
    EXPECT_FALSE(strip->BSpacerShown[0]);
    Screenshot("topstrip_nocapital");
}

TEST_F(TopStripLoopTest, TheWheelScrollsAnEntrysOwnTextOverItAndTheReportElsewhere)
{
    StartGame();
    if (HasFatalFailure()) return;
    // Both lists are emptied so that the grid holds just the items added here, in a known order.
    SIM_GetIssueManager()->Release();
    SIM_GetReports()->Release();
    std::string longText;
    // Thirty times 32 characters make 960, more than an entry can show without a scroll bar of its
    // own.
    for (int i = 0; i < 30; ++i)
        longText += "A sentence that runs on and on. ";
    SIM_GetReports()->AddItem("long", longText, CReportableItem::ITEM_CABINET);
    // Six more items make seven in all, which is four rows with three in view, so the report can
    // scroll by exactly one row.
    for (int i = 1; i < 7; ++i)
        SIM_GetReports()->AddItem("line " + std::to_string(i), "short", CReportableItem::ITEM_CABINET);
    GUI_NextTurn::Create();
    Frames(2);
    WaitForTransition();
    GUI_NextTurn* report = GUI_NextTurn::PTheWindow;
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->PScrollBar->MaxScrollPos, 1);
    GUI_NextTurnItem* longEntry = report->Entries.at(0);
    ASSERT_TRUE(longEntry->HasScrollBar());
    ASSERT_FALSE(report->Entries.at(1)->HasScrollBar());

    MoveMouse((longEntry->Rect.left + longEntry->Rect.right) / 2, longEntry->Rect.bottom - 20);
    // A frame between the move and the wheel lets the program take in the new mouse position
    // first.
    Frame();
    Wheel(-1);
    Frames(2);
    // The report must stay where it is while the text moves, or one turn of the wheel would have
    // scrolled both.
    EXPECT_EQ(report->PScrollBar->ScrollPos, 0);
    EXPECT_EQ(longEntry->PTextBox->PScrollBar->ScrollPos, 1);

    // The panel's own corner, away from the entries.
    MoveMouse(report->Panel.left + 10, report->Panel.top + 10);
    Frame();
    Wheel(-1);
    Frames(2);
    EXPECT_EQ(report->PScrollBar->ScrollPos, 1);
    ASSERT_EQ(report->Entries.size(), 5u); // rows 2 to 4
    EXPECT_EQ(report->Entries[0]->Title, "line 2");
}

TEST_F(TopStripLoopTest, UnderTheHighlighterTheCapitalBoxAndPanelButtonsStandOnWhite)
{
    // The box has to exist, as its rectangle supplies the first corner below.
    APP_GetOptions()->Set("OPTIONS_POLITICAL_CAPITAL", 1.0f);
    StartGame();
    if (HasFatalFailure()) return;
    if (GUI_NextTurn::PTheWindow) GUI_NextTurn::Close();
    Frames(2);
    WaitForTransition();
    GUI_TopStrip* strip = GUI_TopStrip::PTheWindow;
    ASSERT_NE(strip, nullptr);
    MoveMouse(Width() / 2, Height() - 5); // hovering nothing of the strip
    // A corner of each, where the icons leave the backdrop bare.
    std::vector<std::pair<int, int>> corners = {
        {strip->PCapital->Rect.right - 2, strip->PCapital->Rect.top + 1}};
    // Runs over the buttons numbered before the next-turn button, which is itself left out.
    for (int id = 0; id < GUI_ControlPanel::BUTTON_NEXTTURN; ++id)
    {
        const RECT& r = Panel()->PButtons[id]->Rect;
        corners.push_back({r.left + 3, r.bottom - 2});
    }
    // Demands pure white, with no tolerance, so a blend with the strip behind does not count.
    auto white = [this](std::pair<int, int> p)
    {
        const std::array<uint8_t, 4> px = Pixel(p.first, p.second);
        return px[0] == 255 && px[1] == 255 && px[2] == 255;
    };
    Frame();
    Screenshot("topstrip_plain");
    // A control: if every corner were white without the highlighter, the final check would prove
    // nothing. At least one must not be.
    int whiteBefore = 0;
    for (auto p : corners)
        whiteBefore += white(p) ? 1 : 0;
    EXPECT_LT(whiteBefore, static_cast<int>(corners.size()));
    // The flag is set by hand for a single frame, in place of a running tutorial.
    GUI_GetTutorialHighlighter()->BDrawing = true;
    Frame();
    Screenshot("topstrip_highlighted");
    // No frame follows, so the pixels read below are still those of the highlighted one.
    GUI_GetTutorialHighlighter()->BDrawing = false;
    for (auto p : corners)
        EXPECT_TRUE(white(p)) << p.first << "," << p.second;
}
} // namespace
