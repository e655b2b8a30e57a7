// The polls window: voter groups' happiness, a focus group, policy popularity, the changes since
// the start and the political compass, one tab at a time over the shared backdrop.
#include "GUI_Polls.h"

#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_CompassProgress.h"
#include "GUI_GameBackground.h"
#include "GUI_IconButton.h"
#include "GUI_PollsChanges.h"
#include "GUI_PollsFocusGroup.h"
#include "GUI_PollsPolicies.h"
#include "GUI_PollsVoterTypes.h"
#include "GUI_Transition.h"
#include "GUI_Tutorial.h"
#include "LibTextEngine.h"
#include "app_game.h"

// Runs a full-screen window of five panels, of which one is visible at a time. Create replaces an
// open window, and the constructor registers the new one, builds the panels and lays out the tab
// buttons. A click on a tab arrives at the static ClickTab, which finds the window through
// PTheWindow and lets SetCurrentTab switch panel visibility and button selection together. Draw
// paints the backdrop, the children and the buttons, and stops early if the window was deleted
// meanwhile.
GUI_Polls* GUI_Polls::PTheWindow = nullptr;
int GUI_Polls::Opened = 0;
const void* GUI_Polls::PSubject = nullptr;

namespace
{
constexpr int kPanelTop = 50;    // the panels start this far below the frame's top
constexpr int kPanelBottom = 13; // and end this far above its bottom
constexpr int kCloseRoom = 84;   // the close icon's room at the frame's right end
} // namespace

void GUI_Polls::Create()
{
    delete PTheWindow;
    PTheWindow = nullptr;
    GUI_GetTransition()->InitiateTransition();
    // The pointer is not kept here because the constructor stores itself in PTheWindow and adds
    // itself to the GUI.
    new GUI_Polls;
    ++Opened;
    PSubject = PTheWindow;
}

void GUI_Polls::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_Polls::ClickTab(unsigned long tab)
{
    if (!PTheWindow || tab >= TAB_COUNT) return;
    PTheWindow->SetCurrentTab(static_cast<TAB>(tab));
}

// Centres the frame on the screen. At 1920 by 1080 the width is 1500 and the half height 420,
// which gives left 210, top 120, right 1710 and bottom 960.
RECT GUI_Polls::FrameFor(int screenWidth, int screenHeight)
{
    const float width =
        screenWidth >= kWideWidth ? 1500.0f : (screenWidth >= kLargeWidth ? 1240.0f : 1024.0f);
    const float half = screenHeight >= 1200 ? 520.0f : (screenHeight >= 1000 ? 420.0f : 370.0f);
    const int cx = screenWidth / 2, cy = screenHeight / 2;
    return RECT{static_cast<int>(cx - width * 0.5f), static_cast<int>(cy - half),
                static_cast<int>(cx + width * 0.5f), static_cast<int>(cy + half)};
}

int GUI_Polls::TabWidthFor(int screenWidth)
{
    // The narrow case shares out what is left after 250 pixels: a screen 1024 wide gives 774 / 5 =
    // 154. At 1099 it gives 169, so the width hardly jumps at the limit.
    return screenWidth >= 1100 ? 170 : (screenWidth - 250) / 5;
}

GUI_Polls::GUI_Polls()
{
    PTheWindow = this;
    const GEngine* engine = GEngine::GetEngine();
    const int w = engine->CurrentMode.Width, h = engine->CurrentMode.Height;
    SetSize(static_cast<float>(w), static_cast<float>(h));
    PlaceCentral();
    BFullScreen = true;
    AddToGUI();
    BLargeLayout = w >= kLargeWidth;
    Frame = FrameFor(w, h);
    const RECT& f = Frame;

    PCloseButton = GUI_IconButton::CornerClose(Close, 0, f.right, f.top);
    AddButton(PCloseButton);

    // Each panel is placed before it builds itself: it lays out from its rectangle.
    const float left = static_cast<float>(f.left), top = static_cast<float>(f.top + kPanelTop);
    const float right = static_cast<float>(f.right), bottom = static_cast<float>(f.bottom - kPanelBottom);
    auto place = [&](auto* panel)
    {
        panel->SetPosition(left, top, right, bottom);
        return panel;
    };
    PVoterTypes = place(new GUI_PollsVoterTypes);
    PVoterTypes->Initialise();
    AddChild(PVoterTypes);
    PPolicies = place(new GUI_PollsPolicies);
    PPolicies->Initialise();
    AddChild(PPolicies);
    PFocusGroup = place(new GUI_PollsFocusGroup);
    AddChild(PFocusGroup);
    PFocusGroup->Initialise();
    PChanges = place(new GUI_PollsChanges);
    PChanges->Initialise();
    AddChild(PChanges);
    PCompass = place(new GUI_CompassProgress);
    PCompass->Initialise();
    AddChild(PCompass);
    // Starts at tab 1, which leaves the voter panel as the visible one and matches CurrentTab's
    // initial value.
    for (int tab = TAB_FOCUSGROUP; tab < TAB_COUNT; ++tab)
        Panel(tab)->BVisible = false;

    const char* keys[TAB_COUNT] = {"POLLS_BUT_VOTERTYPES", "POLLS_BUT_FOCUSGROUP", "POLLS_BUT_POLICIES",
                                   "POLLS_BUT_CHANGES", "MAINMENU_COMPASS"};
    const int tabWidth = TabWidthFor(w);
    for (int tab = TAB_COUNT - 1; tab >= 0; --tab)
    {
        // Tabs are packed against the close icon's room, tab 4 rightmost. With the frame's right
        // edge at 1710 and tabs of 170, tab 4 starts at 1456 and tab 0 at 776.
        const int x = f.right - kCloseRoom - (TAB_COUNT - tab) * tabWidth;
        GUI_ButtonText* button = new GUI_ButtonText(keys[tab], ClickTab, static_cast<unsigned long>(tab));
        button->SetPosition(static_cast<float>(x), f.top + 15.0f, static_cast<float>(x + tabWidth),
                            f.top + 45.0f);
        button->CropTextToDots();
        AddButton(button);
        PTabButtons[tab] = button;
    }
    PTabButtons[TAB_FOCUSGROUP]->SetName("POLL_FOCUSGROUP");
    PTabButtons[TAB_POLICIES]->SetName("POLL_POPULARITY");
    PTabButtons[TAB_VOTERTYPES]->BSelected = true;

    Background.AddShadow();
    Background.SetTexture("window_background.dds");
    Background.SetPosition(Frame, 32, true);

    GUI_GetTutorial()->StartTutorial("Polling");
}

GUI_Polls::~GUI_Polls()
{
    GUI_GetTransition()->InitiateTransition();
    // Clears the pointer just for the registered window, so deleting another instance would not
    // lose the open one.
    if (PTheWindow == this) PTheWindow = nullptr;
}

GUI_WindowBase* GUI_Polls::Panel(int tab) const
{
    switch (tab)
    {
    case TAB_VOTERTYPES:
        return PVoterTypes;
    case TAB_FOCUSGROUP:
        return PFocusGroup;
    case TAB_POLICIES:
        return PPolicies;
    case TAB_CHANGES:
        return PChanges;
    case TAB_COMPASS:
        return PCompass;
    // SetCurrentTab uses the result without a null check, so a new TAB value needs its own case
    // here.
    default:
        return nullptr;
    }
}

void GUI_Polls::SetCurrentTab(TAB tab)
{
    if (tab < 0 || tab >= TAB_COUNT) return;
    CurrentTab = tab;
    for (int i = 0; i < TAB_COUNT; ++i)
    {
        Panel(i)->BVisible = i == tab;
        PTabButtons[i]->BSelected = i == tab;
    }
}

void GUI_Polls::RefreshPolicies()
{
    PPolicies->Refresh();
}

void GUI_Polls::Draw()
{
    GUI_GetGameBackground()->Draw();
    Background.Draw();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // Drawing the children can end in this window's deletion. The serial is copied to a local
    // first, so the check afterwards touches no member of an object that may be gone.
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawButtons();
    GetTextEngine()->ProcessTextQueue(-1);
}
