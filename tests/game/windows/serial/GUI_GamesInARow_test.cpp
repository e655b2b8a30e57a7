// New games in a row through the whole program: twenty as a player starts and leaves them (each
// past its loading screen, then Escape and the in-game options' quit to the main menu, the
// missions taken in turn), and new games started straight over a running one. Every game's
// ministers show their own faces, the device holds one composite per minister of the pool and
// no more, and nothing reports an error.
#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_IconBase.h"
#include "GUI_IconManager.h"
#include "GUI_InGameOptions.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MinisterPortrait.h"
#include "QVAppLoop.h"
#include "SIM_Gameplay.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "SIM_Simulation.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace
{
constexpr int kGames = 20;

// A composite's name: six digits and ".dds".
bool IsCompositeName(const std::string& name)
{
    if (name.size() != 10 || name.substr(6) != ".dds") return false;
    for (int i = 0; i < 6; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

class GamesInARowTest : public qvtest::AppLoopTest
{
protected:
    void SetUp() override
    {
        AppLoopTest::SetUp();
        if (HasFatalFailure()) return;
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        // Transitions off: a drawn transition upsets Mesa's software renderer in long runs.
        APP_GetOptions()->Set("OPTIONS_TRANSITIONS", 0.0f);
    }

    void StartGame(int game)
    {
        SIM_MissionManager* missions = SIM_GetMissions();
        if (missions->Missions.empty()) missions->LoadMissions();
        ASSERT_FALSE(missions->Missions.empty());
        SIM_MissionSetup::SetMission(missions->Missions[game % missions->Missions.size()]);
        // Each game a seed of its own, as with the random-start option, so the pools (and the
        // names of their composites) differ from game to game; fixed here, not the clock's.
        SIM_GetSimulation()->NewGameSeed = 1000 + game;
        SIM_GetGameplay()->NewGame();
        Frame();
        // While the job runs the loading screen's frames only animate it: the wait leaves the
        // machine to the worker, as the headless runner's does, and the screen then hands over.
        GUI_LoadingScreen* loading = GUI_GetLoadingScreen();
        for (int i = 0; i < 30000 && !loading->BFinished.load(); ++i)
            SDL_Delay(2);
        ClickPastLoadingScreen();
        if (HasFatalFailure()) return;
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_GAME);
        Frames(2);
    }

    // Escape puts away what lies over the map (the briefing) and then opens the in-game
    // options, whose quit button leaves for the main menu.
    void QuitToMenu()
    {
        for (int i = 0; i < 4 && !GUI_InGameOptions::PTheWindow; ++i)
        {
            Key(SDL_SCANCODE_ESCAPE);
            Frames(2);
        }
        ASSERT_NE(GUI_InGameOptions::PTheWindow, nullptr);
        const RECT& r = GUI_InGameOptions::PTheWindow->PQuitButton->Rect;
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Frames(3);
        ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    }

    // Each minister of the game shows a composite of his own description; the device holds
    // exactly one composite per minister.
    static void ExpectOwnFaces()
    {
        std::set<std::string> names;
        for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
        {
            const SIM_MinisterPortrait& face = minister->Portrait;
            names.insert(face.CachedFilename);
            EXPECT_TRUE(face.BCached) << minister->FullName;
            auto known = GUI_MinisterPortrait::Composites.find(face.CachedFilename);
            ASSERT_NE(known, GUI_MinisterPortrait::Composites.end()) << minister->FullName;
            EXPECT_EQ(known->second, GUI_MinisterPortrait::DescriptionOf(face)) << minister->FullName;
        }
        EXPECT_EQ(names.size(), SIM_GetMinisters()->Ministers.size()) << "each minister a name of his own";
        EXPECT_EQ(GUI_MinisterPortrait::Composites.size(), names.size());
        size_t registered = 0;
        for (const auto& [name, texture] : GEngine::GetEngine()->Textures)
            registered += IsCompositeName(name) ? 1 : 0;
        EXPECT_EQ(registered, names.size()) << "composites held by the device";
    }

    std::string Errors() const
    {
        std::ifstream in(UserFolder() + "/debug/errors.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(GamesInARowTest, TwentyNewGamesLeftForTheMainMenuKeepEveryFaceAndTheCompositeCount)
{
    const std::string errorsBefore = Errors();
    std::set<std::string> everName; // every composite name of every game
    for (int game = 0; game < kGames; ++game)
    {
        SCOPED_TRACE("game " + std::to_string(game + 1));
        StartGame(game);
        if (HasFatalFailure()) return;
        ASSERT_FALSE(SIM_GetMinisters()->Ministers.empty());
        ExpectOwnFaces();
        for (SIM_Minister* minister : SIM_GetMinisters()->Ministers)
            everName.insert(minister->Portrait.CachedFilename);
        QuitToMenu();
        if (HasFatalFailure()) return;
        // The game is released with its screen: no map icon, no portrait window left.
        EXPECT_TRUE(GUI_GetIconManager()->All.empty());
        EXPECT_TRUE(GUI_MinisterPortrait::All.empty());
        ASSERT_TRUE(Boxes.Boxes.empty()) << Boxes.Boxes[0].Text;
    }
    EXPECT_GT(everName.size(), 2 * SIM_GetMinisters()->Ministers.size()) << "the pools differed";
    EXPECT_EQ(Errors(), errorsBefore);
}

TEST_F(GamesInARowTest, ANewGameStartedOverARunningOneReleasesItFirstAndBuildsAFreshScreen)
{
    StartGame(0);
    if (HasFatalFailure()) return;
    // Straight into the next game, without the main menu: under ASan a screen of the old game
    // left standing while the new game frees its neurons is a use after free.
    for (int game = 1; game <= 2; ++game)
    {
        SCOPED_TRACE("game " + std::to_string(game + 1));
        StartGame(game);
        if (HasFatalFailure()) return;
        ExpectOwnFaces();
        std::set<const SIM_Neuron*> neurons;
        for (SIM_Neuron* n : SIM_GetSimulation()->AllNeurons)
            neurons.insert(n);
        ASSERT_FALSE(GUI_GetIconManager()->All.empty());
        for (GUI_IconBase* icon : GUI_GetIconManager()->All)
            EXPECT_EQ(neurons.count(icon->PNeuron), 1u) << "an icon of this game's own";
    }
    QuitToMenu();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(GUI_GetIconManager()->All.empty());
    EXPECT_TRUE(Boxes.Boxes.empty()) << Boxes.Boxes[0].Text;
}
} // namespace
