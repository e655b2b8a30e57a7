// The row of buttons at the right of the top strip.
#include "GUI_ControlPanel.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_Achievements.h"
#include "GUI_Cabinet.h"
#include "GUI_Dilemma.h"
#include "GUI_Finance.h"
#include "GUI_InGameOptions.h"
#include "GUI_Intel.h"
#include "GUI_NewPolicies.h"
#include "GUI_NextTurn.h"
#include "GUI_PartyManager.h"
#include "GUI_Polls.h"
#include "GUI_Sounds.h"
#include "GUI_TopStrip.h"
#include "GUI_Transition.h"
#include "GUI_TutorialHighlighter.h"
#include "SIM_Gameplay.h"
#include "SIM_IssueManager.h"
#include "SIM_PolicyGroupManager.h"

namespace
{
// Draws ten icon buttons and turns a click on one into the window or the turn change it stands
// for. The constructor builds the buttons from a table, and Initialise adds them to the panel and
// lays them out. Refresh and CPClick each ask the game what blocks the turn, in the same order, so
// that the next-turn button's face and its click agree. Each button carries its id, which reaches
// CPClick as the callback argument.
constexpr const char* kAtlas = "ui_atlas1.dds";
constexpr int kTooltipDelay = 60;
constexpr unsigned int kWhite = 0xFFFFFFFFu;
constexpr unsigned int kHoverFill = 0xFFD2D2D2u; // (210, 210, 210)

// Entries stand in the order of the BUTTON enum, because the constructor uses the id as the index;
// a null Name leaves the button unnamed.
struct ButtonInfo
{
    const char* Tooltip;
    int Normal, Highlight;
    const char* Name;
};
// By id; the next-turn button's face and tooltip are set by Refresh.
constexpr ButtonInfo kButtons[GUI_ControlPanel::BUTTON_COUNT] = {
    {"CPANEL_SECURITY_TT", 8, 9, nullptr},     {"CPANEL_POLLS_TT", 18, 19, nullptr},
    {"CPANEL_FINANCE_TT", 6, 7, nullptr},      {"CPANEL_POLICIES_TT", 16, 17, "NEWPOLICYBUTTON"},
    {"CPANEL_ACHIEVEMENTS_TT", 0, 1, nullptr}, {"CPANEL_CABINET_TT", 2, 3, nullptr},
    {"CPANEL_OPTIONS_TT", 12, 13, nullptr},    {"CPANEL_PARTIES_TT", 14, 15, nullptr},
    {"CPANEL_REPORT_TT", 20, 21, nullptr},     {"CPANEL_NEXTTURN_TT", 10, 11, "NEXTTURNBUTTON"}};
} // namespace

// The id is kept twice: as the callback argument, which CPClick switches on, and in Id, which Draw
// reads to tell the next-turn button from the rest.
GUI_ControlPanelButton::GUI_ControlPanelButton(int id, int normalCell, int highlightCell)
    : GUI_IconButton(kAtlas, &GUI_ControlPanel::CPClick, static_cast<unsigned long>(id)), Id(id)
{
    SetHighlightTexture(kAtlas);
    SetAtlasUVs(4, 8, normalCell, highlightCell);
}

void GUI_ControlPanelButton::Draw()
{
    GEngine* engine = GEngine::GetEngine();
    const bool nextTurn = Id == GUI_ControlPanel::BUTTON_NEXTTURN;
    // The white goes down before the hover grey and both before the icon, since each later draw
    // covers the earlier one.
    if (GUI_GetTutorialHighlighter()->BDrawing)
    {
        if (!nextTurn)
        {
            RECT r = Rect;
            engine->FillRect(&r, kWhite);
        }
        else if (GUI_TopStrip::PTheWindow)
            GUI_TopStrip::PTheWindow->RightSprite.Draw();
    }
    if (!nextTurn && State == 1)
    {
        RECT r{Rect.left + 2, Rect.top, Rect.right - 2, Rect.bottom};
        engine->FillRect(&r, kHoverFill);
    }
    GUI_IconButton::Draw();
}

GUI_ControlPanel::GUI_ControlPanel()
{
    for (int id = 0; id < BUTTON_COUNT; ++id)
    {
        const ButtonInfo& info = kButtons[id];
        PButtons[id] = new GUI_ControlPanelButton(id, info.Normal, info.Highlight);
        PButtons[id]->SetTooltip(info.Tooltip, kTooltipDelay);
        if (info.Name) PButtons[id]->SetName(info.Name);
    }
    PButtons[BUTTON_NEXTTURN]->BSilent = true;
    Refresh();
}

void GUI_ControlPanel::Initialise()
{
    const int left = Rect.left, top = Rect.top;
    // Nine equal columns share the width less 70 pixels, rounded down. A panel 430 wide gives w =
    // 360 / 9 = 40: buttons 0 to 8 end at 360, and the next-turn button, centred at 385, runs from
    // 365 to 405.
    const int w = (Rect.right - Rect.left - 70) / 9;
    for (int id = 0; id < BUTTON_COUNT; ++id)
    {
        // BAdded lets Initialise run again for a new layout without putting the same buttons in
        // the list twice. The loop also places the next-turn button in a tenth column, a position
        // that is replaced below.
        if (!BAdded) AddButton(PButtons[id]);
        PButtons[id]->SetPosition(static_cast<float>(left + id * w), static_cast<float>(top + 2),
                                  static_cast<float>(left + (id + 1) * w), static_cast<float>(top + w + 2));
        PButtons[id]->PlaceSprite();
    }
    BAdded = true;
    // The next-turn button stands apart, centred 45 pixels from the panel's right edge.
    const float centre = static_cast<float>(Rect.right - 45);
    PButtons[BUTTON_NEXTTURN]->SetPosition(centre - w / 2.0f, static_cast<float>(top + 2), centre + w / 2.0f,
                                           static_cast<float>(top + w + 2));
    PButtons[BUTTON_NEXTTURN]->PlaceSprite();

    const float scale = GUI_TopStrip::PTheWindow ? GUI_TopStrip::PTheWindow->ScaleFactor : 1.0f;
    const float midY = (Rect.top + Rect.bottom) / 2.0f - 1;
    // Separator k stands on the edge between buttons k - 1 and k, so eight serve nine columns;
    // with w = 40 the first is at left + 40 and the last at left + 320.
    for (int k = 1; k <= 8; ++k)
    {
        CTexturedSprite& s = Separators[k - 1];
        s.SetTexture("ui_topstrip_spacer.bmp");
        s.SetUV(0, 0, 0.5f, 1);
        s.Width = GUI_TopStrip::kSpacerWidth;
        s.Height = scale * 48;
        s.PlaceLocal(static_cast<float>(left + k * w), midY);
        s.ClampTexelsToPixels();
    }
}

void GUI_ControlPanel::Refresh()
{
    PButtons[BUTTON_REPORT]->BEnabled = SIM_GetGameplay()->CurrentTurn != 0;
    const char* tooltip = "CPANEL_NEXTTURN_TT";
    const int* face = kTurnFace;
    // The dilemma is tested before the vacant post, as in CPClick; a change of order here needs
    // the same change there. CPClick asks the game again instead of reading NextTurnFace, so a
    // click follows the present state even if the face has not been refreshed.
    if (SIM_GetIssueManager()->DilemmasPending())
    {
        tooltip = "CPANEL_NEXTTURN_DIL_TT";
        face = kDilemmaFace;
    }
    else if (SIM_GetPolicyGroupManager()->IsMinisterJobAvailable())
    {
        tooltip = "CPANEL_NEXTTURN_CAB_TT";
        face = kCabinetFace;
    }
    GUI_ControlPanelButton* next = PButtons[BUTTON_NEXTTURN];
    next->SetTexture(kAtlas);
    next->SetHighlightTexture(kAtlas);
    next->SetAtlasUVs(4, 8, face[0], face[1]);
    next->SetTooltip(tooltip, kTooltipDelay);
    NextTurnFace[0] = face[0];
    NextTurnFace[1] = face[1];
}

void GUI_ControlPanel::Draw()
{
    // Separators come after the buttons, so a hover fill cannot cover them.
    DrawButtons();
    for (CTexturedSprite& s : Separators)
        s.Draw();
}

void GUI_ControlPanel::CPClick(unsigned long id)
{
    GUI_Sounds* sounds = GUI_GetSounds();
    switch (id)
    {
    case BUTTON_INTEL:
        GUI_Intel::Create();
        break;
    case BUTTON_POLLS:
        GUI_Polls::Create();
        break;
    case BUTTON_FINANCE:
        GUI_Finance::Create();
        break;
    case BUTTON_POLICIES:
        GUI_NewPolicies::Create();
        break;
    case BUTTON_ACHIEVEMENTS:
        GUI_Achievements::Create();
        break;
    case BUTTON_CABINET:
        GUI_Cabinet::Create();
        break;
    case BUTTON_OPTIONS:
        GUI_InGameOptions::Create();
        break;
    case BUTTON_PARTIES:
        GUI_PartyManager::Create();
        break;
    case BUTTON_REPORT:
        GUI_GetTransition()->InitiateTransition();
        GUI_NextTurn::Create();
        break;
    case BUTTON_NEXTTURN:
        if (SIM_GetIssueManager()->DilemmasPending())
        {
            // A pending notice whose dilemma is gone opens nothing.
            SIM_Dilemma* dilemma = SIM_GetIssueManager()->GetFirstDilemma();
            if (!dilemma)
            {
                GetDebug()->DebugOut("Next turn: a dilemma is pending but none can be found");
                return;
            }
            sounds->PlayGUISound(SOUND_CLICK, 1.0f);
            GUI_Dilemma::Create(dilemma);
        }
        else if (SIM_GetPolicyGroupManager()->IsMinisterJobAvailable())
        {
            sounds->PlayGUISound(SOUND_CLICK, 1.0f);
            GUI_Cabinet::Create();
        }
        else
        {
            // Only this branch ends the turn; its heavier click sets it apart from the two that
            // open a window.
            sounds->PlayGUISound(SOUND_HEAVYCLICK, 1.0f);
            SIM_GetGameplay()->NextTurn();
        }
        break;
    default:
        break;
    }
}
