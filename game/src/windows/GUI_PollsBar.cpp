// The polls bar at the foot of the voter-group column.
#include "GUI_PollsBar.h"

#include "GTranslation.h"
#include "GUI_FeatureManager.h"
#include "GUI_GameScreenHooks.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBar.h"
#include "GUI_VotingIntentions.h"
#include "LibTextEngine.h"
#include "SIM_PollsManager.h"
#include "app_game.h"

// Shows the current vote rate as a labelled bar and opens the voting intentions window when
// clicked. Draw places the bar from Rect and reads the rate anew on each visible draw, so neither
// needs a separate update.
int GUI_PollsBar::Made = 0;
int GUI_PollsBar::Live = 0;
int GUI_PollsBar::Drawn = 0;

GUI_PollsBar::GUI_PollsBar()
{
    BClaimsMouse = false; // the strips above it keep their hover
    BSolid = false;
    BRaiseOnClick = false;
    PTooltip = new GUI_Tooltip(GTranslation::GetString("GUI_POLLSBAR_TOOLTIP"), kTooltipDelay);
    PTooltip->PositionMode = 1;
    PBar = new GUI_ValueBar;
    AddChild(PBar);
    Label = GTranslation::GetString("GUI_POLLSBAR_POPULARITY");
    Name = "POLLSBAR"; // not SetName: kept off the named-element list
    ++Made;
    ++Live;
}

GUI_PollsBar::~GUI_PollsBar()
{
    delete PTooltip;
    --Live;
}

void GUI_PollsBar::Draw()
{
    // Counted before the visibility check, so calls on a hidden bar count too.
    ++Drawn;
    if (!BVisible) return;
    const float fade = GUI_GetGameScreenHooks()->IconFade();
    PBar->SetPosition(Rect.left + 160.0f, Rect.top + 11.0f, Rect.right - 40.0f,
                      static_cast<float>(Rect.bottom));
    PBar->SetPercentage(SIM_GetPollsManager()->VoteRate, false);
    PBar->SetBrightness(fade);
    DrawChildren();
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_BOLD_24);
    // The fade becomes the top byte of the colour: 0.5 gives 127, or 0x7F3D3D3D. It has to stay
    // within 0 to 1, as a larger value would not fit the byte.
    const unsigned long alpha = static_cast<unsigned long>(fade * 255.0f);
    GetTextEngine()->AddQueueString(Label, Rect.left + 6.0f, Rect.top + 6.0f, (alpha << 24) | 0x3D3D3Du, 0,
                                    LibTextEngine::LEFT);
    GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_PollsBar::ProcessInput()
{
    if (BVisible && MouseInside())
    {
        PTooltip->Ping(false);
        PTooltip->Draw();
        SetCursorClickable();
    }
    GUI_WindowBase::ProcessInput();
}

bool GUI_PollsBar::CheckClick(float x, float y)
{
    if (!BVisible || !PtInside(x, y)) return false;
    // Name doubles as the permission key. A disallowed click is still reported as handled, without
    // sound or window, whereas one outside the bar returns false.
    if (!GUI_GetFeatureManager()->IsButtonAllowed(Name)) return true;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    GUI_VotingIntentions::Create();
    return true;
}
