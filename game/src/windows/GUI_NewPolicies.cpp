// The new-policies window: a tab per policy area, the area's policies not yet in force (those the player
// can afford first) and the details pane with the button that introduces the one picked.
#include "GUI_NewPolicies.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_CoverScreen.h"
#include "GUI_GameBackground.h"
#include "GUI_IconButton.h"
#include "GUI_NewPolicyDetails.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_TextureCache.h"
#include "GUI_Transition.h"
#include "LibTextEngine.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_PoliticalCapital.h"
#include "app_game.h"

#include <algorithm>
#include <list>

// Lets the player browse policies not yet in force, one policy area at a time. A click on a tab
// goes through SetCurrentGroup to the list's Refresh, which rebuilds the strips and hands the
// first one's policy to the details pane. Tabs and list reach the window through PTheWindow, so
// the constructor sets it first and fills the list only once the details pane exists. Strips
// belong to the list, which attaches as children just those in view.
GUI_NewPolicies* GUI_NewPolicies::PTheWindow = nullptr;
int GUI_NewPolicies::Opened = 0;
const void* GUI_NewPolicies::PSubject = nullptr;
SIM_PolicyGroup* GUI_NewPolicies::PCurrentGroup = nullptr;

namespace
{
constexpr float kMouseoverVolume = 0.25f;
} // namespace

// ---- Tabs ----

GUI_PolicyListTab::GUI_PolicyListTab(SIM_PolicyGroup* group) : PGroup(group)
{
    Frame.SetTexture(GUI_TextureCache::TEXTURE_TEXTBUTTON);
    SetName("NEWPOLICYTAB");
}

// Call after the tab is positioned: the label is cropped to its width, less 10 pixels, in the font
// set here, which must match the one Draw uses.
void GUI_PolicyListTab::Initialise()
{
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const std::string key = "POLICY_NAME_" + PGroup->Name;
    Label =
        GetTextEngine()->GetCroppedToDots(static_cast<int>(Width) - 10, GTranslation::GetString(key.c_str()));
}

void GUI_PolicyListTab::Draw()
{
    const bool over = MouseInside();
    if (over) SetCursorClickable();
    const GUI_NewPolicies* window = GUI_NewPolicies::PTheWindow;
    // Lit under the mouse or when this tab's area is the one the window shows; a lit tab is tinted
    // darker, 200 against 255.
    const bool lit = over || (window && window->PCurrentGroupOfWindow == PGroup);
    Frame.SetColor(lit ? LibColor{200, 200, 200, 255} : LibColor{255, 255, 255, 255});
    Frame.SetPosition(Rect, 8, true);
    Frame.Draw();
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Label, static_cast<float>(Rect.left), Rect.top + 2.0f, game->ColourBlack, Width,
                         LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
}

bool GUI_PolicyListTab::CheckClick(float x, float y)
{
    if (!PtInside(x, y)) return false;
    GUI_NewPolicies* window = GUI_NewPolicies::PTheWindow;
    // Without a window the click is still consumed, but nothing changes.
    if (!window) return true;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    GUI_NewPolicies::SetCurrentGroup(PGroup);
    return true;
}

// ---- List ----

GUI_PolicyList::GUI_PolicyList()
{
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    AddChild(PScrollBar);
}

GUI_PolicyList::~GUI_PolicyList()
{
    ClearStrips();
}

// Needs the list's Rect, so position the list first. The clip area ends 10 pixels above the
// frame's bottom, which cuts a partly visible last row short of the border.
void GUI_PolicyList::Initialise()
{
    PScrollBar->SetPosition(Rect.left + 5.0f, Rect.top + 15.0f, Rect.left + 20.0f, Rect.bottom - 15.0f);
    StripArea = {Rect.left + 25, Rect.top, Rect.right, Rect.bottom};
    ClipArea = {Rect.left, Rect.top, Rect.right, Rect.bottom - 10};
    Frame.SetTexture("window_background.dds");
    Frame.SetPosition(StripArea, 32, true);
}

void GUI_PolicyList::Refresh(SIM_PolicyGroup* group)
{
    PGroup = group;
    PScrollBar->SetScrollPos(0);
    Populate();
}

// All three must be reset together: ShownStrips and PLastHovered point at strips owned by Strips.
// A stale PLastHovered could also match a new strip at the same address and silence its hover
// sound.
void GUI_PolicyList::ClearStrips()
{
    for (GUI_NewPolicyStrip* strip : Strips)
        delete strip; // a shown one leaves the children as it goes
    Strips.clear();
    ShownStrips.clear();
    PLastHovered = nullptr;
}

// Rebuilds the strips in two runs, affordable first, each in the policy manager's order. A cost
// equal to the capital counts as affordable: with 20 points, costs of 25, 10 and 20 are listed as
// 10, 20, 25.
void GUI_PolicyList::Populate()
{
    GAssert(PGroup != nullptr, __FILE__, __LINE__, "PGroup");
    ClearStrips();
    if (!PGroup) return;
    const int capital = SIM_GetPoliticalCapital()->CurrentPoints;
    std::vector<GUI_NewPolicyStrip*> dear;
    for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
    {
        if (policy->BActive || !policy->IsAllowed() || policy->PGroup != PGroup) continue;
        GUI_NewPolicyStrip* strip = new GUI_NewPolicyStrip(policy);
        (capital >= policy->IntroduceCost ? Strips : dear).push_back(strip);
    }
    Strips.insert(Strips.end(), dear.begin(), dear.end());
    ArrangeIcons();
    // The pane follows the first strip; an area with nothing to introduce leaves the pane as it
    // was.
    if (!Strips.empty() && GUI_NewPolicies::PTheWindow && GUI_NewPolicies::PTheWindow->PDetails)
        GUI_NewPolicies::PTheWindow->PDetails->SetPolicy(Strips.front()->PPolicy);
}

// Detaches the shown strips without deleting them, then attaches those from the scroll position
// down until the area is full.
void GUI_PolicyList::ArrangeIcons()
{
    for (GUI_NewPolicyStrip* strip : ShownStrips)
        RemoveChild(strip);
    ShownStrips.clear();
    int y = StripArea.top + 10, whole = 0;
    const int first = PScrollBar->ScrollPos;
    for (int i = 0; i < static_cast<int>(Strips.size()); ++i)
    {
        if (i < first || StripArea.bottom <= y) continue;
        // Counts only rows that fit entirely; a row cut by the bottom edge is still attached but
        // does not count towards the scroll range.
        if (StripArea.bottom - kStep - 10 > y) ++whole;
        GUI_NewPolicyStrip* strip = Strips[i];
        strip->SetPosition(StripArea.left + 10.0f, y + 2.0f, StripArea.right - 10.0f, y + 53.0f);
        y += kStep;
        strip->Initialise();
        AddChild(strip);
        ShownStrips.push_back(strip);
    }
    const int n = static_cast<int>(Strips.size());
    PScrollBar->Setup(static_cast<float>(n), static_cast<float>(whole));
    // With 12 strips and 9 whole rows the list scrolls by up to 3; when every strip fits the
    // maximum is 0 and the bar is hidden.
    PScrollBar->SetMaxScrollPos(n - whole);
    PScrollBar->BVisible = PScrollBar->MaxScrollPos > 0;
}

// Plays the sound once on entering a strip. PLastHovered is kept when the mouse leaves, so
// returning to the same strip stays silent until another has been hovered.
void GUI_PolicyList::UpdateMouseover()
{
    for (GUI_NewPolicyStrip* strip : ShownStrips)
    {
        if (!strip->MouseInside() || strip == PLastHovered) continue;
        PLastHovered = strip;
        GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, kMouseoverVolume);
        break;
    }
}

void GUI_PolicyList::Draw()
{
    UpdateMouseover();
    Frame.Draw();
    // Scrolling only raises this flag; the strips are rearranged here, before the children are
    // drawn.
    if (PScrollBar->BChanged)
    {
        PScrollBar->BChanged = false;
        ArrangeIcons();
    }
    GEngine* engine = GEngine::GetEngine();
    engine->ClipViewport(ClipArea);
    DrawChildren();
    engine->RestoreViewport();
}

// ---- Window ----

int GUI_NewPolicies::PanelHeight(int screenHeight)
{
    int h = 740;
    // Grows by whole steps of 55 while the panel stays under the screen height less 100. A screen
    // 1080 high allows less than 980, so 740 becomes 960; six steps cap it at 1070.
    for (int i = 0; i < 6; ++i)
        if (h + 55 < screenHeight - 100) h += 55;
    return h;
}

void GUI_NewPolicies::Create()
{
    Close(0);
    GUI_GetTransition()->InitiateTransition();
    ++Opened;
    new GUI_NewPolicies;
    // The constructor has already set PTheWindow. The subject is the first area, or null when
    // there are no areas.
    PSubject = PTheWindow->PCurrentGroupOfWindow;
}

void GUI_NewPolicies::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

// The group is remembered even with no window open; the list is refreshed only for an open window
// and a non-null group.
void GUI_NewPolicies::SetCurrentGroup(SIM_PolicyGroup* group)
{
    PCurrentGroup = group;
    if (!PTheWindow || !group) return;
    PTheWindow->PCurrentGroupOfWindow = group;
    PTheWindow->PList->Refresh(group);
}

GUI_NewPolicies::GUI_NewPolicies()
{
    PTheWindow = this;
    const GEngine* engine = GEngine::GetEngine();
    const int W = engine->CurrentMode.Width, H = engine->CurrentMode.Height;
    GUI_CoverScreen(this, true);
    Title = GTranslation::GetString("NEWPOLICIES_TITLE");
    const int h = PanelHeight(H);
    // Half the panel in floats, the edges truncated: an odd height keeps its last row.
    const float half = h / 2.0f;
    // On a screen 900 high the panel is 795: the edges 52.5 and 847.5 truncate to 52 and 847,
    // still 795 apart.
    Panel = {W / 2 - kPanelWidth / 2, static_cast<int>(H / 2 - half), W / 2 + kPanelWidth / 2,
             static_cast<int>(H / 2 + half)};
    const RECT& p = Panel;

    PCloseButton = GUI_IconButton::CornerClose(Close, 0, p.right, p.top);
    AddButton(PCloseButton);

    const std::list<SIM_PolicyGroup*>& groups = SIM_GetPolicyGroupManager()->Groups;
    // No area, no tabs.
    if (!groups.empty())
    {
        // Tabs share the width left after 20 pixels on the left and 84 on the right. The float
        // width keeps rounding from adding up across tabs, and each gives up 2 pixels per side as
        // a gap.
        const float t = (kPanelWidth - 104) / static_cast<float>(groups.size());
        int i = 0;
        for (SIM_PolicyGroup* group : groups)
        {
            GUI_PolicyListTab* tab = new GUI_PolicyListTab(group);
            tab->SetPosition(p.left + 20 + i * t + 2, p.top + 50.0f, p.left + 20 + (i + 1) * t - 2,
                             p.top + 80.0f);
            tab->Initialise();
            AddChild(tab);
            Tabs.push_back(tab);
            ++i;
        }
    }

    PList = new GUI_PolicyList;
    PList->SetPosition(p.left + 20.0f, p.top + 85.0f, p.left + 400.0f, p.bottom - 20.0f);
    PList->Initialise();
    AddChild(PList);

    PDetails = new GUI_NewPolicyDetails;
    // Starts 10 pixels right of the list, so the list must be placed first. The bottom stops at
    // 740 below the panel's top even when a taller panel lets the list go further.
    PDetails->SetPosition(PList->Rect.right + 10.0f, p.top + 85.0f, p.right - 20.0f,
                          static_cast<float>(std::min(p.top + 740, p.bottom - 20)));
    PDetails->Initialise();
    AddChild(PDetails);

    if (!groups.empty())
    {
        // Done last because Populate passes the first policy to PDetails, which has to exist by
        // now.
        PCurrentGroupOfWindow = groups.front();
        PList->Refresh(groups.front());
    }

    Background.AddShadow();
    Background.SetTexture("window_background.dds");
    Background.SetPosition(Panel, 32, true);
}

// The comparison keeps a window that is no longer the current one from clearing its successor's
// pointer.
GUI_NewPolicies::~GUI_NewPolicies()
{
    if (PTheWindow == this) PTheWindow = nullptr;
    GUI_GetTransition()->InitiateTransition();
}

void GUI_NewPolicies::Draw()
{
    if (!BVisible) return;
    GUI_GetGameBackground()->Draw();
    Background.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, static_cast<float>(Panel.left), Panel.top + 10.0f, game->ColourDarkGrey,
                         static_cast<float>(Panel.right - Panel.left), LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // A button may run Close and delete this window, so the serial is copied first and tested
    // before any member is used again.
    const uint64_t self = Token.Serial();
    DrawButtons();
    if (!GUI_LiveToken::IsLive(self)) return;
    text->ProcessTextQueue(-1);
    DrawChildren();
}

// The wheel moves the list's scroll bar wherever the mouse is; the rows follow when the list next
// draws and finds the bar changed.
void GUI_NewPolicies::MouseWheelUp()
{
    PList->PScrollBar->ScrollUp();
}

void GUI_NewPolicies::MouseWheelDown()
{
    PList->PScrollBar->ScrollDown();
}
