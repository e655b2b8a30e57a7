// The game screen: the mode in which a game is played.
#include "GUI_Game.h"

#include "GCommandLine.h"
#include "GEngine.h"
#include "GUI_AttackDialog.h"
#include "GUI_Cursor.h"
#include "GUI_DebugControls.h"
#include "GUI_DebugNeuronList.h"
#include "GUI_GrudgeList.h"
#include "GUI_ElectionResults.h"
#include "GUI_Finance.h"
#include "GUI_GameOver.h"
#include "GUI_IconConnectionManager.h"
#include "GUI_IconManager.h"
#include "GUI_InGameOptions.h"
#include "GUI_NewPolicies.h"
#include "GUI_NextTurn.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_Tooltip.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_VoterDetails.h"
#include "GUI_VoterDetailsSummary.h"
#include "GUI_VoterTypeCluster.h"
#include "GUI_WindowManager.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <SDL.h>

namespace
{
// Runs the screen on which a game is played: it draws the map and the windows over it, passes
// input on, and opens the details of a neuron. Drawing goes from the map up to the cursor, while a
// click goes the other way, from the windows through the icons to the screen's own buttons, and
// stops at the first that takes it. Open windows are found through their PTheWindow pointers,
// which are null while closed.
constexpr float kSixtieth = 16.666666f; // milliseconds
constexpr uint32_t kMapGrey = 0xffe0e0e0u;
constexpr int kFinanceHistoryTab = 2;

// One of the ideological groups, on its membership tab: what moves the country's leaning.
void ShowVoterGroup(const char* name)
{
    // If the data has no group of this name, no window opens.
    SIM_VoterType* group = SIM_GetVoterManager()->GetVoterTypeByName(name);
    if (!group) return;
    GUI_VoterDetails::Create(group);
    if (GUI_VoterDetailsSummary* summary = GUI_VoterDetailsSummary::PTheWindow)
        summary->SetTab(GUI_VoterDetailsSummary::TAB_MEMBERSHIP);
}
} // namespace

GUI_Game::GUI_Game()
{
    // Gives the first Draw a starting point to measure its frame from.
    FrameTimer.StartTimer();
}

GUI_Game::~GUI_Game() = default;

void GUI_Game::Draw()
{
    FrameTimer.Update();
    // A frame of 16.67 milliseconds gives 1, one of 33.3 gives 2.
    FrameFactor = FrameTimer.Elapsed / kSixtieth;

    GEngine* engine = GEngine::GetEngine();
    // A requested screenshot stays pending while the next-turn window is open. It is saved before
    // this frame clears or draws anything, and the flag is dropped first so that one request saves
    // one picture.
    if (BScreenshotPending && !GUI_NextTurn::PTheWindow)
    {
        BScreenshotPending = false;
        engine->SaveScreenshot(ScreenshotName.c_str(), GEngine::IMAGE_JPEG);
    }
    GUI_WindowManager* windows = GUI_GetWindowManager();
    // A full-screen window hides the map, so the whole map layer is skipped beneath it; the
    // windows, highlighter, tooltips and cursor are drawn either way.
    if (!windows->HasFullscreen())
    {
        engine->ClearScreen(kMapGrey);
        if (GUI_PolicyGroupManager::PTheWindow) GUI_PolicyGroupManager::PTheWindow->Draw();
        if (GUI_VoterTypeCluster::PTheWindow) GUI_VoterTypeCluster::PTheWindow->DrawBackground();
        DrawButtons();
        GUI_GetIconConnectionManager()->Draw(FrameFactor);
        GUI_GetIconManager()->Draw();
    }
    windows->Draw();
    GUI_GetTutorialHighlighter()->Draw();
    GUI_Tooltip::DrawAll(true);
    GUI_GetCursor()->Draw();
}

void GUI_Game::HandleCharacter(char c)
{
    // While a text field holds the keyboard, "j" is only a character typed into it.
    if (c == 'j' && !PKeyboardHandler && GUI_PolicyGroupManager::PTheWindow)
        GUI_PolicyGroupManager::PTheWindow->JiggleAll();
    if (PKeyboardHandler) PKeyboardHandler->HandleCharacter(c);
}

void GUI_Game::HandleKey(unsigned int scancode)
{
    // Passing the key on does not use it up: Escape pressed in a text field reaches the field and
    // then also closes a window or opens the options below.
    if (PKeyboardHandler) PKeyboardHandler->HandleKey(scancode); // the key's receiver has it first
    // F10 opens the developer panels and, pressed again, closes them with the lists they opened:
    // they are plain windows, which Escape leaves alone.
    if (scancode == SDL_SCANCODE_F10 && GGetCommandLine()->HasLine(GUI_DebugControls::kCommandLine))
    {
        if (!GUI_DebugControls::PTheWindow)
            GUI_DebugControls::Create();
        else
        {
            GUI_GrudgeList::Close(0);
            GUI_DebugNeuronList::Close(0);
            GUI_DebugControls::Close();
        }
    }
    if (scancode != SDL_SCANCODE_ESCAPE) return;
    // The election results and the game-over window cannot be dismissed with Escape, nor can the
    // options be opened over them.
    if (GUI_ElectionResults::PTheWindow || GUI_GameOver::PTheWindow) return;
    GUI_WindowManager* windows = GUI_GetWindowManager();
    // A modal window that is neither a dialog nor full-screen (the voting intentions) holds
    // every click: Escape closes it first, as it would a dialog, rather than opening the
    // options beside it or closing what lies under it.
    GUI_WindowBase* modal = windows->ModalWindows.empty() ? nullptr : windows->ModalWindows.back();
    if (modal && !modal->IsDialog() && !modal->BFullScreen)
        delete modal;
    else if (windows->DialogActive())
        windows->CloseTopDialog();
    else if (windows->HasFullscreen())
        windows->CloseFullscreen();
    else
        GUI_InGameOptions::Create();
}

void GUI_Game::ProcessInput()
{
    GUI_GetWindowManager()->ProcessInput();
    GUIButtonList::ProcessInput();
}

void GUI_Game::CheckClick()
{
    TakeClick();
}

bool GUI_Game::TakeClick()
{
    // The order decides who gets a click where things overlap: a window shields the icons beneath
    // it, and an icon the buttons. Returning at once keeps one click from acting twice.
    if (GUI_GetWindowManager()->CheckClick()) return true;
    if (GUI_GetIconManager()->CheckClick()) return true;
    return GUIButtonList::CheckClick();
}

void GUI_Game::CheckRightClick()
{
    GUI_WindowManager* windows = GUI_GetWindowManager();
    // A dialog, a modal window or a full-screen one keeps the right click for the windows. With
    // only plain windows open, the click counts as one on the map.
    if (windows->DialogActive() || !windows->ModalWindows.empty() || windows->HasFullscreen())
    {
        windows->CheckRightClick();
        return;
    }
    // The policy screen is opened before its group is set, so that the choice applies to the open
    // screen. With no sector under the mouse it keeps the group it opened with.
    GUI_NewPolicies::Create();
    if (!GUI_PolicyGroupManager::PTheWindow) return;
    if (GUI_PolicyGroup* sector = GUI_PolicyGroupManager::PTheWindow->GetGroupUnderMouse())
        GUI_NewPolicies::SetCurrentGroup(sector->PGroup);
}

void GUI_Game::Activate()
{
    GEngine* engine = GEngine::GetEngine();
    SetPosition(0.0f, 0.0f, static_cast<float>(engine->CurrentMode.Width),
                static_cast<float>(engine->CurrentMode.Height));
}

void GUI_Game::Deactivate()
{
    GUI_GameModeBase::Deactivate();
    // These two are closed through their own Close before the manager clears the remaining
    // dialogs. The attack report's Close does nothing when none is open, so no test is needed.
    GUI_NextTurn::Close();
    GUI_AttackDialog::Close(0);
    GUI_GetWindowManager()->CloseAllDialogs();
}

void GUI_Game::MouseWheelUp()
{
    GUI_GetWindowManager()->MouseWheelUp();
}

void GUI_Game::MouseWheelDown()
{
    GUI_GetWindowManager()->MouseWheelDown();
}

void GUI_Game::PrepareScreenshot(std::string name)
{
    // Only notes the request; Draw does the saving. A second request before then replaces the
    // first one's name.
    BScreenshotPending = true;
    ScreenshotName = std::move(name);
}

void GUI_Game::ShowDetails(SIM_Neuron* neuron, float value)
{
    if (!neuron) return;
    SIM_Simulation* simulation = SIM_GetSimulation();
    // The global neurons are compared by address before the switch on Type, which would otherwise
    // treat them as ordinary statistics. For socialism and liberalism the sign of value picks the
    // group: 0.2 on socialism opens "Socialist", while 0 or -0.2 opens "Capitalist". Elsewhere
    // value is ignored.
    if (neuron == simulation->PGlobals[SIM_Simulation::GLOBAL_SOCIALISM])
    {
        ShowVoterGroup(value > 0.0f ? "Socialist" : "Capitalist");
        return;
    }
    if (neuron == simulation->PGlobals[SIM_Simulation::GLOBAL_LIBERALISM])
    {
        ShowVoterGroup(value > 0.0f ? "Liberal" : "Conservatives");
        return;
    }
    if (neuron == simulation->PGlobals[SIM_Simulation::GLOBAL_ECONOMY])
    {
        GUI_Finance::Create();
        GUI_Finance::SetTab(kFinanceHistoryTab);
        return;
    }
    // The casts below are unchecked and rely on Type matching the object's real class.
    switch (neuron->Type)
    {
    case NEURON_SITUATION:
        GUI_SituationDetails::Create(static_cast<SIM_Situation*>(neuron));
        break;
    // The lookup goes by name, so the result is also compared with the neuron itself: another
    // neuron that merely shares a statistic's name opens nothing.
    case NEURON_SIMVALUE:
        // The global neurons are plain neurons of this type too: only a listed statistic opens.
        if (SIM_SimValue* stat = SIM_GetSimValueManager()->GetSimValue(neuron->Name);
            stat && static_cast<SIM_Neuron*>(stat) == neuron)
            GUI_SimValueDetails::Create(stat);
        break;
    case NEURON_VOTERTYPE:
        GUI_VoterDetails::Create(static_cast<SIM_VoterType*>(neuron));
        break;
    case NEURON_POLICY:
        GUI_PolicyDetails::Create(static_cast<SIM_Policy*>(neuron), false);
        break;
    default:
        break;
    }
}

GUI_Game* GUI_GetGame()
{
    // Built on the first call and kept until the program exits; callers share this one object and
    // must not delete it.
    static GUI_Game game;
    return &game;
}
