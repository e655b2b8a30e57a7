// The parties screen and the minister warning over a real new game: their layout, figures, colours
// and wording as drawn through the loop.
#include "GUI_PartyManager.h"

#include "GTranslation.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MinisterWarning.h"
#include "GUI_ValueBar.h"
#include "QVAppLoop.h"
#include "SIM_Gameplay.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_PolicyGroup.h"
#include "SIM_VoterType.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Each test starts inside a running game on the first mission in the list, past the loading screen
// and its transition, so the dialogs are built from real parties and ministers instead of
// hand-made ones.
class PartiesLoopTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        AppLoopTest::SetUp();
        // A fatal assertion in a called function ends only that function, so its result has to be
        // checked here and again after the loading screen. Without the checks the setup would
        // carry on with no usable game.
        if (HasFatalFailure()) return;
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        SIM_MissionManager* missions = SIM_GetMissions();
        if (missions->Missions.empty()) missions->LoadMissions();
        ASSERT_FALSE(missions->Missions.empty());
        missions->SetCurrent(missions->Missions[0]);
        SIM_GetGameplay()->NewGame();
        ClickPastLoadingScreen();
        if (HasFatalFailure()) return;
        Frames(40); // past the transition
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
    }

    // Pixels of the rectangle darker than mid-grey: where text is drawn on the light panels.
    int DarkPixels(RECT r)
    {
        // Samples every second pixel both ways, about a quarter of the area, with right and bottom
        // excluded: a 200 by 18 rectangle gives 100 x 9 = 900 samples. The result suits a
        // comparison with zero or with another count from this method, not a measure of area.
        int dark = 0;
        for (int y = r.top; y < r.bottom; y += 2)
            for (int x = r.left; x < r.right; x += 2)
            {
                const auto p = Pixel(x, y);
                // The three colour channels are summed and alpha is left out. A grey of 99 gives
                // 297 and counts, a grey of 100 gives 300 and does not.
                if (p[0] + p[1] + p[2] < 3 * 100) ++dark;
            }
        return dark;
    }

    // Takes the first minister in list order who holds a job, or null when none does, so callers
    // must check before use.
    static SIM_Minister* InPost()
    {
        for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
            if (minister->PCurrentJob) return minister;
        return nullptr;
    }
};

TEST_F(PartiesLoopTest, ThePlayerIsGreenAboveTheOppositionInRedWithGroupedFigures)
{
    SIM_PartyManager* parties = SIM_GetPartyManager();
    SIM_Party* player = parties->PPlayerParty;
    ASSERT_NE(player, nullptr);
    ASSERT_NE(parties->POppositionParty, nullptr);
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    // With a population of 1 the displayed figure equals the raw count, so 1234 activists must
    // read "1,234". The real value is kept to be put back at the end.
    const float population = mission->population;
    mission->population = 1.0f;
    player->Activists = 1234;
    // Index 0 is the newest entry: it gets 9, and index 9 gets 0.
    for (int i = 0; i < GUI_PartyGraph::kPoints; ++i)
        player->ActivistHistory[i] = 9 - i; // all below 10, newest the largest

    GUI_PartyManager::Create();
    Frames(2);
    GUI_PartyManager* dialog = GUI_PartyManager::PTheWindow;
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->BModal);
    Frames(40);
    Screenshot("parties");
    EXPECT_EQ(dialog->PPlayer->PParty, player);
    EXPECT_LT(dialog->PPlayer->Rect.bottom, dialog->POpposition->Rect.bottom);
    EXPECT_LE(dialog->Rect.bottom, Height());
    EXPECT_EQ(dialog->PPlayer->PActivists->Colour, GUI_PartyGraph::kPlayerColour);
    EXPECT_EQ(dialog->POpposition->PMembers->Colour, GUI_PartyGraph::kOppositionColour);
    EXPECT_EQ(dialog->PPlayer->PActivists->Value, "1,234");
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the title begins with the party's name.
    EXPECT_EQ(dialog->PPlayer->Title.rfind(player->GUIName, 0), 0u) << dialog->PPlayer->Title;

    // Small parties are drawn against 12, the newest value at the right.
    const GUI_PartyGraph* graph = dialog->PPlayer->PActivists;
    EXPECT_FLOAT_EQ(graph->Scale, 12.0f);
    const float height = static_cast<float>(graph->GraphRect.bottom - graph->GraphRect.top);
    EXPECT_FLOAT_EQ(graph->Points[0].x, graph->GraphRect.right - 4.0f);
    EXPECT_LT(graph->Points[9].x, graph->Points[0].x);
    // The newest value, 9 on a scale of 12, stands three quarters of the graph's height above its
    // bottom edge; y grows downwards, hence the subtraction. The value 0 at index 9 lies on the
    // bottom edge itself.
    EXPECT_NEAR(graph->Points[0].y, graph->GraphRect.bottom - height * 9 / 12, 0.01f);
    EXPECT_NEAR(graph->Points[9].y, static_cast<float>(graph->GraphRect.bottom), 0.01f);

    const struct
    {
        int Count;
        float Population;
        const char* Shown;
    } figures[] = {
        {1234, 1.0f, "1,234"}, {0, 25000.0f, "0"}, {48, 25000.0f, "1,200,000"}, {7, 1500.0f, "10,500"}};
    // A figure is the count times the population, with thousands grouped: 48 x 25000 gives
    // "1,200,000" and 7 x 1500 gives "10,500". A zero count stays a plain "0".
    for (const auto& f : figures)
        EXPECT_EQ(GUI_Party::Figure(f.Count, f.Population), f.Shown) << f.Count << " x " << f.Population;
    mission->population = population;
}

TEST_F(PartiesLoopTest, CompulsoryVotingDropsTheTurnoutLineAndAMissingPartyOpensNothing)
{
    GUI_PartyManager::Create();
    Frames(2);
    ASSERT_NE(GUI_PartyManager::PTheWindow, nullptr);
    const RECT panel = GUI_PartyManager::PTheWindow->PPlayer->Rect;
    // Offsets are relative to the player's panel. The same rectangle is read again from the second
    // dialog, which works only while that one opens in the same place.
    const RECT turnout{panel.left + 20, panel.top + 27, panel.left + 220, panel.top + 45};
    // Finding dark pixels first proves that the rectangle really covers the text; otherwise the
    // later count of zero would mean nothing.
    EXPECT_GT(DarkPixels(turnout), 0) << "the turnout line shows";

    SIM_GetMissionOptions()->AddOption("COMPULSORY_VOTING");
    GUI_PartyManager::Create();
    Frames(2);
    ASSERT_NE(GUI_PartyManager::PTheWindow, nullptr);
    EXPECT_EQ(DarkPixels(turnout), 0) << "no turnout line under compulsory voting";

    SIM_PartyManager* parties = SIM_GetPartyManager();
    SIM_Party* opposition = parties->POppositionParty;
    parties->POppositionParty = nullptr;
    GUI_PartyManager::Create();
    // A dialog was open before this call, so the check also requires Create to leave no earlier
    // window behind when it cannot build a new one.
    EXPECT_EQ(GUI_PartyManager::PTheWindow, nullptr);
    EXPECT_FALSE(Boxes.Boxes.empty()) << "the missing party is reported";
    // The pointer is put back so that the game is whole again when the fixture tears it down.
    parties->POppositionParty = opposition;
}

TEST_F(PartiesLoopTest, TheWarningWordingFollowsTheUnhappyGroupRule)
{
    SIM_Minister* minister = InPost();
    ASSERT_NE(minister, nullptr);
    ASSERT_NE(minister->PSympathyGroup1, nullptr);
    ASSERT_NE(minister->PSympathyGroup2, nullptr);
    // The part of each wording between the post and the first group tells them apart.
    auto between = [](const char* key)
    {
        const std::string text = GTranslation::GetString(key);
        // The 5 is the length of "<JOB>", so the slice starts just after the token. Both texts
        // must contain "<JOB>" ahead of "<GROUP1>" for the slice to be meaningful.
        const size_t from = text.find("<JOB>") + 5;
        return text.substr(from, text.find("<GROUP1>") - from);
    };
    const std::string unhappy = between("MINISTER_LOW_LOYALTY_DIALOG");
    const std::string happy = between("MINISTER_LOW_LOYALTY_HAPPY");
    // If the two slices were equal, the search in the loop below would pass whichever wording was
    // chosen.
    ASSERT_NE(unhappy, happy);

    const struct
    {
        // One group below -0.4 is enough for the unhappy wording, and the limit itself does not
        // count: -0.4 twice stays happy, -0.41 in the first group or -0.5 in the second alone does
        // not.
        float Group1, Group2;
        bool Unhappy;
    } cases[] = {{-0.4f, -0.4f, false}, {-0.41f, 0.0f, true}, {0.3f, -0.5f, true}, {0.0f, 0.0f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Group1 << ", " << c.Group2);
        minister->PSympathyGroup1->Value = c.Group1;
        minister->PSympathyGroup2->Value = c.Group2;
        GUI_MinisterWarning::Create(minister);
        ASSERT_NE(GUI_MinisterWarning::PTheWindow, nullptr);
        const std::string& text = GUI_MinisterWarning::PTheWindow->ExplanationText;
        EXPECT_NE(text.find(c.Unhappy ? unhappy : happy), std::string::npos) << text;
        // Tokens are written in angle brackets, so a leftover "<" means that one was not replaced.
        EXPECT_EQ(text.find('<'), std::string::npos) << "every token filled: " << text;
        EXPECT_NE(text.find(minister->FullName), std::string::npos) << text;
        EXPECT_NE(text.find(minister->PCurrentJob->CabinetTitle), std::string::npos) << text;
        EXPECT_NE(text.find(minister->PSympathyGroup1->ExtraText), std::string::npos) << text;
        EXPECT_NE(text.find(minister->PSympathyGroup2->ExtraText), std::string::npos) << text;
    }
    Frames(2);

    // The bar's band: red at 0.2, yellow at 0.5.
    minister->Loyalty = 0.2f;
    // Loyalty is set before Create and the colour is read with no frame in between, so the bar
    // must have its colour by the time Create returns.
    GUI_MinisterWarning::Create(minister);
    const LibColor low = GUI_MinisterWarning::PTheWindow->PLoyaltyBar->FillTop;
    EXPECT_GT(low.r, 150);
    EXPECT_LT(low.g, 120);
    minister->Loyalty = 0.5f;
    GUI_MinisterWarning::Create(minister);
    const LibColor middle = GUI_MinisterWarning::PTheWindow->PLoyaltyBar->FillTop;
    EXPECT_GT(middle.r, 150);
    // Yellow needs red and green both high with blue low; the high green is what separates it from
    // the red band above.
    EXPECT_GT(middle.g, 150);
    EXPECT_LT(middle.b, 120);
    Frames(40);
    Screenshot("minister_warning");

    // A minister without a post (an inconsistent save) gets an empty post title.
    SIM_PolicyGroup* post = minister->PCurrentJob;
    minister->PCurrentJob = nullptr;
    GUI_MinisterWarning::Create(minister);
    ASSERT_NE(GUI_MinisterWarning::PTheWindow, nullptr);
    EXPECT_EQ(GUI_MinisterWarning::PTheWindow->ExplanationText.find('<'), std::string::npos);
    // The warning is also drawn while the post is still null, and only then is the post given
    // back.
    Frames(2);
    minister->PCurrentJob = post;
}
} // namespace
