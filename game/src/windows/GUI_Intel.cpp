// The intel window.
#include "GUI_Intel.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_CoverScreen.h"
#include "GUI_IconButton.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_Transition.h"
#include "GUI_Tutorial.h"
#include "GUtils.h"
#include "LibTextEngine.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Neuron.h"
#include "SIM_PressureGroupBase.h"
#include "SIM_PressureGroupManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "app_game.h"

#include <algorithm>
#include <cmath>

// Lists the pressure groups in a panel over a full-screen backdrop, with membership, trend and a
// threat bar for each. The constructor lays out the panel, then Populate makes one row per group
// and ArrangeIcons attaches just the rows that the scroll position brings into the list. Rows owns
// all of them, attached or not, while the child list holds the attached ones. Draw rearranges
// after a scroll, then paints the backdrop, headings, clipped rows and buttons in that order.
GUI_Intel* GUI_Intel::PTheWindow = nullptr;

namespace
{
constexpr int kListTop = 85;    // the list starts this far below the panel's top
constexpr int kListBottom = 50; // and ends this far above its bottom
} // namespace

// Scales the simulated members up to the mission's population and drops the fraction. 12 members
// at a population factor of 1000 give 12000; for an extremist group with a configured scalar of
// 0.5 that becomes 6000. No members give an empty text, which the constructor replaces with a word
// for minimal membership; no current mission gives a count of 0.
std::string GUI_PressureGroup::MembershipOf(const SIM_PressureGroupBase* group)
{
    const int members = group->GetMembership();
    if (members <= 0) return "";
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    const float population = mission ? mission->population : 0.0f;
    long estimate = static_cast<long>(members * population);
    if (group->GroupType == SIM_PressureGroupBase::GROUP_EXTREMIST)
        estimate = static_cast<long>(estimate * SIM_GetSimConfig()->Get("EXTREMIST_GROUP_MEMBERSHIP_SCALAR"));
    char text[64];
    NumToDelimitedChar(estimate, text);
    return text;
}

// Threat is clamped to 0..1 because it sets both the part of the texture shown and the bar's
// width. Positions are left to Initialise, since the row has no place in the list yet.
GUI_PressureGroup::GUI_PressureGroup(SIM_PressureGroupBase* group)
    : PGroup(group), Threat(std::clamp(group->Threat, 0.0f, 1.0f))
{
    const bool extremist = group->GroupType == SIM_PressureGroupBase::GROUP_EXTREMIST;
    const char* bar = extremist ? "threat.bmp" : "lowthreat.bmp";
    Bar.SetTexture(bar);
    BarBackground.SetTexture(bar);
    if (extremist)
    {
        ExtremistIcon.SetTexture("extremist.dds");
        ExtremistIcon.SetVertexColor(22, 22, 22, 255);
        ExtremistIcon.Width = ExtremistIcon.Height = 24;
    }
    // Only the left part of the texture is used, in step with the width set in Initialise: at a
    // threat of 0.4 the bar shows 40% of the picture at 40% of the length, so the picture is
    // cropped and not squeezed.
    Bar.SetUV(0.0f, 0.0f, Threat, 1.0f);
    // The same picture at full length and low opacity shows how far the bar could reach.
    BarBackground.SetVertexColor(255, 255, 255, 32);
    Arrow.Width = Arrow.Height = 20;
    Arrow.SetTexture(group->Status == SIM_PressureGroupBase::STATUS_GREW     ? "arrow_up.dds"
                     : group->Status == SIM_PressureGroupBase::STATUS_SHRANK ? "arrow_down.dds"
                                                                             : "arrow_both.dds");
    Membership = MembershipOf(group);
    if (Membership.empty()) Membership = GTranslation::GetString("INTEL_MEMBERSHIP_MINIMAL");
}

// Needs the row's Rect, so ArrangeIcons calls it after each SetPosition. The bar gets what is left
// after 530 pixels for the other columns: a row 940 wide has a bar space of 410, and a threat of
// 0.5 fills 205 of it.
void GUI_PressureGroup::Initialise()
{
    const float length = static_cast<float>(Rect.right - Rect.left - 530);
    const float height = static_cast<float>(Rect.bottom - Rect.top);
    const float middle = (Rect.top + Rect.bottom) / 2.0f;
    BarBackground.PlaceVerts(Rect.right - length, static_cast<float>(Rect.top),
                             static_cast<float>(Rect.right), static_cast<float>(Rect.bottom));
    BarBackground.Width = length;
    BarBackground.Height = height;
    const float left = Rect.right - length;
    Bar.Width = Threat * length;
    Bar.Height = height;
    Bar.PlaceVerts(left, static_cast<float>(Rect.top), left + Bar.Width, static_cast<float>(Rect.bottom));
    Arrow.PlaceLocal(Rect.left + 365.0f, Rect.top + 8.0f);
    // The 12 is half the icon's width, which puts its left edge at 20, where the names of other
    // groups begin.
    if (PGroup->GroupType == SIM_PressureGroupBase::GROUP_EXTREMIST)
        ExtremistIcon.PlaceLocal(Rect.left + 20.0f + 12.0f, middle);
}

void GUI_PressureGroup::Draw()
{
    GEngine::GetEngine()->FillRect(&Rect, 0x20FFFFFFu);
    const bool extremist = PGroup->GroupType == SIM_PressureGroupBase::GROUP_EXTREMIST;
    if (extremist) ExtremistIcon.Draw();
    BarBackground.Draw();
    Bar.Draw();
    Arrow.Draw();
    LibTextEngine* text = GetTextEngine();
    const uint32_t black = GetGame()->ColourBlack;
    const float top = Rect.top - 1.0f;
    // The text starts from the arrow's placed corner, so Initialise must have run before the first
    // Draw.
    text->AddQueueString(Membership, Arrow.Verts[1].sx + 10, top, black, 0, LibTextEngine::LEFT);
    const float nameLeft = extremist ? ExtremistIcon.Verts[1].sx + 10 : Rect.left + 20.0f;
    text->AddQueueString(PGroup->GUIName, nameLeft, top, black, 0, LibTextEngine::LEFT);
}

int GUI_Intel::PanelHeight(int groups)
{
    // The 135 is kListTop plus kListBottom, so the list itself gets one kRowHeight per group until
    // the cap is reached; beyond that the list scrolls.
    return std::min(135 + kRowHeight * groups, kMaxPanelHeight);
}

GUI_Intel::GUI_Intel()
{
    PTheWindow = this;
    GEngine* engine = GEngine::GetEngine();
    const int w = static_cast<int>(engine->CurrentMode.Width),
              h = static_cast<int>(engine->CurrentMode.Height);
    GUI_CoverScreen(this, true);

    const int height = PanelHeight(static_cast<int>(SIM_GetPressureGroups()->Groups.size()));
    Panel = {w / 2 - kPanelWidth / 2, h / 2 - height / 2, w / 2 + kPanelWidth / 2, h / 2 + height / 2};

    PCloseButton = GUI_IconButton::CornerClose(&GUI_Intel::Close, 0, Panel.right, Panel.top);
    AddButton(PCloseButton);

    // The list area and the scroll bar must both exist before Populate, because ArrangeIcons reads
    // them.
    ListArea = {Panel.left, Panel.top + kListTop, Panel.right, Panel.bottom - kListBottom};
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    AddChild(PScrollBar);

    Backdrop.SetTexture("intel.jpg");
    Backdrop.Width = Backdrop.Height = 2048;
    Backdrop.PlaceLocal(w / 2.0f, h / 2.0f);

    GroupNameHeader = GTranslation::GetString("INTEL_GROUPNAME");
    MembershipHeader = GTranslation::GetString("INTEL_MEMBERSHIP");
    ThreatHeader = GTranslation::GetString("INTEL_THREAT");
    Title = GTranslation::GetString("INTEL_TITLE");
    SIM_Neuron* security = SIM_GetSimulation()->GetNeuronByName("_security_");
    // A simulation without the security neuron is described as having an effectiveness of 0.
    Effectiveness = std::string(GTranslation::GetString("INTEL_EFFECTIVENESS")) + " " +
                    GTranslation::GetValueName(security ? security->Value : 0.0f, "security effectiveness");

    Populate();

    Frame.AddShadow();
    Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
    Frame.SetPosition(Panel, 32, true);
    GUI_GetTutorial()->StartTutorial("Intel");
}

GUI_Intel::~GUI_Intel()
{
    GUI_GetTransition()->InitiateTransition();
    if (PTheWindow == this) PTheWindow = nullptr;
    // The sound starts at the first Draw, so a window closed before that has none to stop; -1
    // stands for that.
    if (Sound != -1) GUI_GetSounds()->StopSound(Sound);
    // Detach every row first: the attached ones are children too, and each must die once.
    for (GUI_PressureGroup* row : Rows)
        RemoveChild(row);
    // Rows scrolled out of the list have no parent to delete them, so the deletion goes through
    // Rows.
    for (GUI_PressureGroup* row : Rows)
        delete row;
    Rows.clear();
}

void GUI_Intel::Create()
{
    // The old window's destructor clears PTheWindow, and the new constructor sets it again.
    delete PTheWindow;
    GUI_GetTransition()->InitiateTransition();
    new GUI_Intel;
}

void GUI_Intel::Close(unsigned long)
{
    // PTheWindow is reset by the destructor. Deleting null does nothing, so closing twice is
    // harmless.
    delete PTheWindow;
}

void GUI_Intel::Populate()
{
    for (SIM_PressureGroupBase* group : SIM_GetPressureGroups()->Groups)
        Rows.push_back(new GUI_PressureGroup(group));
    ArrangeIcons();
}

// Detaches every row and attaches again those in view, so it can run after any scroll without
// adding a child twice. Rows keep their order and are not rebuilt.
void GUI_Intel::ArrangeIcons()
{
    for (GUI_PressureGroup* row : Rows)
        RemoveChild(row);
    int y = ListArea.top, visible = 0;
    for (size_t i = 0; i < Rows.size(); ++i)
    {
        // ScrollPos counts whole rows: at 3, rows 0 to 2 are skipped and row 3 lands at the top of
        // the list.
        if (static_cast<int>(i) < PScrollBar->ScrollPos || y > ListArea.bottom) continue;
        GUI_PressureGroup* row = Rows[i];
        AddChild(row);
        // A row cut by the bottom edge is attached but not counted. If kRowHeight is 25 and the
        // list runs from 100 to 160, rows sit at 100, 125 and 150, and only the first two count as
        // visible.
        if (y <= ListArea.bottom - kRowHeight) ++visible;
        row->SetPosition(Panel.left + 20.0f, y + 2.0f, Panel.right - 40.0f, y + 23.0f);
        row->Initialise();
        y += kRowHeight;
    }
    const int rows = static_cast<int>(Rows.size());
    PScrollBar->Setup(static_cast<float>(rows), static_cast<float>(visible));
    // With 12 rows and 8 visible the last position is 4, which brings the final row fully into
    // view.
    PScrollBar->SetMaxScrollPos(rows - visible);
    PScrollBar->SetPosition(ListArea.right - 35.0f, static_cast<float>(ListArea.top), ListArea.right - 15.0f,
                            static_cast<float>(ListArea.bottom));
}

void GUI_Intel::Draw()
{
    // Rows are moved here, before anything is painted, so a scroll takes effect in the same frame
    // it is noticed.
    if (PScrollBar->BChanged)
    {
        ArrangeIcons();
        PScrollBar->BChanged = false;
    }
    if (BFirstFrame)
    {
        Sound = GUI_GetSounds()->Play2DSound("qv_intel.ogg", 0.5f, false, true);
        BFirstFrame = false;
    }
    Backdrop.Draw();
    Frame.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    GEngine* engine = GEngine::GetEngine();
    const uint32_t black = game->ColourBlack;
    const float width = static_cast<float>(Panel.right - Panel.left);
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, static_cast<float>(Panel.left), Panel.top + 10.0f, black, width,
                         LibTextEngine::CENTRE);
    // The queue is emptied before the font changes, so the title is drawn in the large font and
    // the headings in the smaller one.
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float headers = Panel.top + 55.0f;
    text->AddQueueString(GroupNameHeader, Panel.left + 50.0f, headers, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(MembershipHeader, Panel.left + 350.0f, headers, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(ThreatHeader, Panel.left + 550.0f, headers, black, 0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);

    // Clipping cuts the partly visible last row at the list's edge.
    engine->ClipViewport(ListArea);
    const uint64_t self = Token.Serial();
    DrawChildren();
    const bool alive = GUI_LiveToken::IsLive(self);
    if (alive) text->ProcessTextQueue(-1); // the rows' texts, cut at the list's edges
    // Restored before the early return, because the clip belongs to the engine and would otherwise
    // outlive a window destroyed by one of its children.
    engine->RestoreViewport();
    if (!alive) return;
    DrawButtons();
    // The close button's callback deletes this window, and the lines below read its members, so
    // the check is repeated.
    if (!GUI_LiveToken::IsLive(self)) return;
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddQueueString(Effectiveness, static_cast<float>(Panel.left), ListArea.bottom + 10.0f, black, width,
                         LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
}
