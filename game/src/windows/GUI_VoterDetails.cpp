// The voter-group details window: the group's name, description and picture over two tabs, the summary
// (share, opinion, cynicism, history, influences, sympathetic ministers) and a focus group of its voters.
#include "GUI_VoterDetails.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_FocusGroup.h"
#include "GUI_GameBackground.h"
#include "GUI_IconButton.h"
#include "GUI_TextContainer.h"
#include "GUI_Transition.h"
#include "GUI_VoterDetailsSummary.h"
#include "LibTextEngine.h"
#include "SIM_VoterType.h"
#include "app_game.h"

// Shows one voter group in a full-screen modal window and switches between its two tabs. Create
// removes any open window and builds a new one, whose constructor lays out the frames, makes both
// tab panels and registers itself in PTheWindow. Close and SetTab are plain callbacks without an
// instance, so they reach the window through that pointer, and the destructor clears it. Both
// panels live as long as the window; changing tabs only flips their visibility.
GUI_VoterDetails* GUI_VoterDetails::PTheWindow = nullptr;
int GUI_VoterDetails::Opened = 0;
const void* GUI_VoterDetails::PSubject = nullptr;

void GUI_VoterDetails::Create(SIM_VoterType* group)
{
    GAssert(group != nullptr, __FILE__, __LINE__, "pgroup");
    if (!group) return;
    // The old window goes first: its destructor clears PTheWindow, which the new constructor then
    // sets. The pointer from new is not kept here because the constructor does that.
    delete PTheWindow;
    GUI_GetTransition()->InitiateTransition();
    ++Opened;
    PSubject = group;
    new GUI_VoterDetails(group);
}

void GUI_VoterDetails::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_VoterDetails::SetTab(unsigned long tab)
{
    GUI_VoterDetails* window = PTheWindow;
    // The tab is unsigned, so one comparison rejects everything but 0 and 1. A call without an
    // open window does nothing.
    if (!window || tab > 1) return;
    if (tab == 1 && !window->PFocusGroup) return; // a group without members keeps its summary
    // PSummary is used without a test because the constructor makes it for every group; only the
    // focus group can be null.
    window->PSummary->BVisible = tab == 0;
    if (window->PFocusGroup) window->PFocusGroup->BVisible = tab == 1;
}

GUI_VoterDetails::GUI_VoterDetails(SIM_VoterType* group) : PGroup(group)
{
    const GEngine* engine = GEngine::GetEngine();
    const int SW = engine->CurrentMode.Width, SH = engine->CurrentMode.Height;
    SetSize(static_cast<float>(SW), static_cast<float>(SH));
    PlaceCentral();
    BFullScreen = true;
    SetModal(true);
    AddToGUI();
    PTheWindow = this;

    const int halfWidth = SW >= kWideScreen ? 620 : 512;
    // On a 1920 by 1080 screen the panel runs from (340, 170) to (1580, 910), the header ends at
    // 345 and the body starts at x = 450.
    Outer = {SW / 2 - halfWidth, SH / 2 - 370, SW / 2 + halfWidth, SH / 2 + 370};
    Header = {Outer.left, Outer.top, Outer.right, Outer.top + 175};
    Body = {Outer.left + 110, Header.bottom, Outer.right, Outer.bottom};
    const float L = static_cast<float>(Outer.left), T = static_cast<float>(Outer.top);
    const float R = static_cast<float>(Outer.right), B = static_cast<float>(Outer.bottom);

    for (GUI_WindowBackground* frame : {&HeaderFrame, &BodyFrame})
    {
        frame->AddShadow();
        frame->SetTexture("window_background.dds");
    }
    HeaderFrame.SetPosition(Header, 32, true);
    BodyFrame.SetPosition(Body, 32, true);

    PCloseButton = GUI_IconButton::CornerClose(Close, 0, R, T);
    AddButton(PCloseButton);

    PSummary = new GUI_VoterDetailsSummary(group);
    PSummary->SetPosition(L + 10, static_cast<float>(Body.top), R - 20, B - 20);
    PSummary->Initialise();
    AddChild(PSummary);

    auto* description = new GUI_TextContainer;
    description->TextColour = GetGame()->ColourGrey;
    AddChild(description);
    description->Initialise(group->Description,
                            RECT{Outer.left + 10, Outer.top + 54, Outer.right - 84, Header.bottom - 10});

    // Without members both the panel and its button stay null, which SetTab relies on to refuse
    // tab 1.
    if (!group->Members.empty())
    {
        PFocusGroup = new GUI_FocusGroup(group);
        AddChild(PFocusGroup);
        PFocusGroup->SetPosition(L + 256, static_cast<float>(Body.top), R - 20, B - 20);
        PFocusGroup->Initialise(1);
        // The window opens on the summary, so the focus group starts hidden.
        PFocusGroup->BVisible = false;
        PFocusGroupButton = new GUI_ButtonText("VOTDET_FOCUSGROUP", SetTab, 1);
        PFocusGroupButton->SetPosition(R - 244, T + 10, R - 84, T + 40);
        AddButton(PFocusGroupButton);
    }
    if (!group->Picture.empty())
    {
        BHasPicture = true;
        Picture.SetTexture(group->Picture);
        Picture.Width = kPictureWidth;
        Picture.Height = kPictureHeight;
        Picture.PlaceLocal(L + 128, SH / 2 + 70.0f);
    }
    PSummaryButton = new GUI_ButtonText("VOTDET_SUMMARY", SetTab, 0);
    PSummaryButton->SetPosition(R - 424, T + 10, R - 254, T + 40);
    AddButton(PSummaryButton);
}

// The transition starts here, so it covers closing and replacing alike. The comparison keeps a
// window that is not the registered one from clearing the pointer.
GUI_VoterDetails::~GUI_VoterDetails()
{
    GUI_GetTransition()->InitiateTransition();
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_VoterDetails::Draw()
{
    if (!BVisible) return;
    GUI_GetGameBackground()->Draw();
    HeaderFrame.Draw();
    BodyFrame.Draw();
    GEngine* engine = GEngine::GetEngine();
    if (BHasPicture)
    {
        // Point filtering is for the picture alone; linear is set again before anything else is
        // drawn.
        engine->SetPointFilter();
        Picture.Draw();
        engine->SetLinearFilter();
    }
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(PGroup->GUIName, Outer.left + 20.0f, Outer.top + 12.0f, game->ColourDarkGrey, 0,
                         LibTextEngine::LEFT);
    // The title is flushed before the font changes for the rest of the window.
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // Drawing the children can end with this window deleted. The serial is therefore copied to a
    // local first, and after a failed test no member may be touched.
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawButtons();
    text->ProcessTextQueue(-1);
}
