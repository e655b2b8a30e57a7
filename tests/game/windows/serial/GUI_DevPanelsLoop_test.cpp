// The developer panels in the whole program: opened by F10 only with "-devpanels", listing every
// grudge, the situations not active and the events still to happen, a row's influences hidden
// ones included, and nothing of theirs left to read the simulation a turn rebuilt.
#include "GUI_ButtonText.h"
#include "GUI_DebugControls.h"
#include "GUI_DebugNeuronList.h"
#include "GUI_EffectStrip.h"
#include "GUI_EffectsList.h"
#include "GUI_GrudgeList.h"
#include "GUI_NextTurn.h"
#include "GUI_Tutorial.h"
#include "GUI_TutorialWindow.h"
#include "QVQuietGameLoop.h"
#include "QVSoundFiles.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Grudge.h"
#include "SIM_GrudgeManager.h"
#include "SIM_Script.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "app_game.h"
#include "app_options.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class DevPanelsLoopTest : public qvtest::QuietGameLoopTest
{
protected:
    explicit DevPanelsLoopTest(bool panels = true)
    {
        if (panels) Arguments.push_back(GUI_DebugControls::kCommandLine);
    }
    void NewGame()
    {
        StartFirstMission();
        if (HasFatalFailure()) return;
        ContinueToTheMap();
        GUI_GetTutorial()->CancelTutorial();
        GUI_TutorialWindow::Close();
        Frames(2);
    }
    void OpenWithF10()
    {
        Key(SDL_SCANCODE_F10);
        Frames(2);
    }
};

class WithoutDevPanelsLoopTest : public DevPanelsLoopTest
{
protected:
    WithoutDevPanelsLoopTest() : DevPanelsLoopTest(false) {}
};
} // namespace

TEST_F(WithoutDevPanelsLoopTest, F10OpensNothing)
{
    NewGame();
    ASSERT_FALSE(HasFatalFailure());
    OpenWithF10();
    EXPECT_EQ(GUI_DebugControls::PTheWindow, nullptr);
}

// They are plain windows, which Escape does not close: F10 again closes the menu and its lists.
TEST_F(DevPanelsLoopTest, F10AgainClosesThePanels)
{
    NewGame();
    ASSERT_FALSE(HasFatalFailure());
    OpenWithF10();
    ASSERT_NE(GUI_DebugControls::PTheWindow, nullptr);
    GUI_DebugControls::Select(0);
    GUI_DebugControls::Select(2);
    Frames(2);
    ASSERT_NE(GUI_GrudgeList::PTheWindow, nullptr);
    ASSERT_NE(GUI_DebugNeuronList::PTheWindow, nullptr);
    OpenWithF10();
    EXPECT_EQ(GUI_DebugControls::PTheWindow, nullptr);
    EXPECT_EQ(GUI_GrudgeList::PTheWindow, nullptr);
    EXPECT_EQ(GUI_DebugNeuronList::PTheWindow, nullptr);
    OpenWithF10();
    EXPECT_NE(GUI_DebugControls::PTheWindow, nullptr);
}

TEST_F(DevPanelsLoopTest, ListsWhatTheSimulationHoldsAndOutlivesNoTurn)
{
    NewGame();
    ASSERT_FALSE(HasFatalFailure());
    SIM_GetScript()->RunScript("CreateGrudge(Grudge Of Our Own,OurGrudge,GDP,0.2,0.75)");
    OpenWithF10();
    ASSERT_NE(GUI_DebugControls::PTheWindow, nullptr);

    // The menu's buttons, clicked where they are: the left part lies on screen.
    auto clickButton = [this](int k)
    {
        const RECT r = GUI_DebugControls::PTheWindow->PButtons[k]->Rect;
        Click((r.left + r.right) / 2 < Width() ? (r.left + r.right) / 2 : r.left + 5, (r.top + r.bottom) / 2);
        Frames(2);
    };
    clickButton(0);
    ASSERT_NE(GUI_GrudgeList::PTheWindow, nullptr);
    const auto& grudges = SIM_GetGrudgeManager()->Grudges;
    ASSERT_EQ(GUI_GrudgeList::PTheWindow->Rows.size(), grudges.size());
    const GUI_Grudge* ours = GUI_GrudgeList::PTheWindow->Rows.back();
    EXPECT_EQ(ours->Name, grudges.back()->GUIName);
    EXPECT_EQ(ours->Value, "0.20");
    EXPECT_EQ(ours->Decay, "0.75");
    GUI_GrudgeList::Close(0); // it covers the menu's buttons

    struct Case
    {
        int button;
        GUI_DebugNeuronList::CONTENT_TYPE type;
        size_t expected;
    };
    size_t inactive = 0, untriggered = 0;
    int withHidden = 0;
    for (SIM_Situation* s : SIM_GetSituationsManager()->Situations)
        inactive += !s->BActive;
    for (SIM_Event* e : SIM_GetEventManager()->Events)
        untriggered += !e->BTriggered;
    ASSERT_GT(inactive, 0u);
    ASSERT_GT(untriggered, 0u);
    for (const Case& c : {Case{1, GUI_DebugNeuronList::SITUATIONS, inactive},
                          Case{2, GUI_DebugNeuronList::EVENTS, untriggered}})
    {
        clickButton(c.button);
        GUI_DebugNeuronList* list = GUI_DebugNeuronList::PTheWindow;
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Type, c.type);
        EXPECT_EQ(list->Rows.size(), c.expected);
        // A row's click fills the effects list with every influence on it, hidden ones too.
        GUI_DebugNeuronStrip* row = list->Visible.front();
        Click((row->Rect.left + row->Rect.right) / 2, (row->Rect.top + row->Rect.bottom) / 2);
        Frames(2);
        EXPECT_EQ(list->PEffects->PNeuron, row->PNeuron);
        EXPECT_EQ(list->PEffects->Title, row->Name);
        EXPECT_EQ(list->PEffects->Strips.size(), row->PNeuron->Inputs.size());
        EXPECT_FALSE(GUI_EffectsList::BShowHidden);
        // Against the list the details windows show: that one leaves the hidden influences out.
        for (GUI_DebugNeuronStrip* r : list->Rows)
        {
            GUI_EffectsList plain(r->PNeuron);
            plain.SetPosition(0, 0, 400, 400);
            plain.Initialise("", GUI_EffectsList::INPUTS);
            if (plain.Strips.size() == r->PNeuron->Inputs.size()) continue;
            list->SetSituation(r->PNeuron);
            EXPECT_EQ(list->PEffects->Strips.size(), r->PNeuron->Inputs.size()) << r->Name;
            ++withHidden;
            break;
        }
        GUI_DebugNeuronList::Close(0);
    }
    // Both lists open through the turn.
    clickButton(1);
    GUI_DebugControls::Select(0);

    EXPECT_GT(withHidden, 0) << "no row had an influence a details window would leave out";

    // A turn: the game screen closes the panels with its dialogs before the simulation is
    // rebuilt, and the frames after it draw nothing of theirs (under ASan a read of a freed
    // grudge or neuron fails here).
    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 1.0f);
    SIM_GetGameplay()->NextTurn();
    Frame();
    ContinueToTheMap();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(GUI_DebugControls::PTheWindow, nullptr);
    EXPECT_EQ(GUI_GrudgeList::PTheWindow, nullptr);
    EXPECT_EQ(GUI_DebugNeuronList::PTheWindow, nullptr);
    GUI_NextTurn::Close();
    OpenWithF10();
    GUI_DebugControls::Select(0);
    GUI_DebugControls::Select(1);
    Frames(3);
    EXPECT_NE(GUI_DebugNeuronList::PTheWindow, nullptr);
}
