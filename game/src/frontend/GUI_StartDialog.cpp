// The briefing dialog of the start screen: a title, the briefing with the leader's title, the
// term in years and the population, the six key indicators, and the OK button.
#include "GUI_StartDialog.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_KeyIndicators.h"
#include "GUI_StartScreen.h"
#include "GUI_Transition.h"
#include "GUtils.h"
#include "LibTextEngine.h"
#include "SIM_ElectionManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "app_game.h"

namespace
{
constexpr int kTurnsPerYear = 4;
// A float, so a fractional population value is scaled before it is cut to whole people.
constexpr float kPeoplePerUnit = 2000; // people per unit of a mission's population value
constexpr float kTitleY = 20, kTextY = 80, kTextMargin = 20;
} // namespace

// Works on a copy, so the translated template stays as it was. For example, 18 turns give a term
// of 4 years, and a population value of 1500.5 gives 3001000 people, shown as 3,001,000.
std::string GUI_StartDialog::Briefing(const std::string& text, const std::string& jobTitle, int termTurns,
                                      float population)
{
    std::string briefing = text;
    GTranslation::ReplaceToken(briefing, "<JOBTITLE>", jobTitle.c_str());
    GTranslation::ReplaceToken(briefing, "<TERMLENGTH>", termTurns / kTurnsPerYear);
    // Room for the longest 64-bit number: 19 digits, 6 commas, a sign and the terminator make 27
    // characters.
    char people[32];
    NumToDelimitedChar(static_cast<long>(population * kPeoplePerUnit), people);
    GTranslation::ReplaceToken(briefing, "<POPULATION>", people);
    return briefing;
}

GUI_StartDialog::GUI_StartDialog()
{
    SetName("STARTDIALOG");
    Title = GTranslation::GetString("START_DIALOG");
    const GEngine::VideoMode& screen = GEngine::GetEngine()->CurrentMode;
    SetPosition(0, 0, static_cast<float>(screen.Width), static_cast<float>(screen.Height));
    // With no current mission the job title is empty and the population 0, so the dialog can still
    // be built.
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    Text = Briefing(GTranslation::GetString("NEWGAME_BRIEFING"), mission ? mission->jobtitle : std::string(),
                    SIM_GetElections()->TermLength, mission ? mission->population : 0.0f);
    // The callback deletes the start screen and this dialog with it, so code that may run it must
    // not touch members afterwards without a liveness check.
    POK = new GUI_ButtonText("START_DIALOG_OK", &GUI_StartScreen::Close, 0);
    POK->ClickSound = SOUND_HEAVYCLICK;
    POK->SetName("STARTDIALOG_CLOSE");
    AddButton(POK);
}

GUI_StartDialog::~GUI_StartDialog()
{
    GUI_GetTransition()->InitiateTransition();
}

// Call it once, after SetPosition: every offset is taken from Rect, and each call makes a new
// indicators child. In a dialog 460 high the indicators span 220 to 402 from the top and the
// button 412 to 442, which leaves 10 pixels between them.
void GUI_StartDialog::Initialise()
{
    const float l = static_cast<float>(Rect.left), r = static_cast<float>(Rect.right);
    const float b = static_cast<float>(Rect.bottom);
    POK->SetPosition(l + 100, b - 48, r - 100, b - 18);
    PIndicators = new GUI_KeyIndicators();
    PIndicators->SetPosition(l, b - 240, r, b - 58);
    PIndicators->Initialise();
    AddChild(PIndicators);
    Background.AddShadow();
    Background.SetTexture("window_background.dds");
    Background.SetPosition(Rect, 32, true);
}

void GUI_StartDialog::Draw()
{
    Background.DrawShadow();
    Background.Draw();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // Copied out while the dialog surely exists. Once either call below has left it deleted, not
    // even Token may be read, so the check goes by the serial alone.
    const uint64_t self = Token.Serial();
    GUI_WindowBase::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    LibTextEngine* text = GetTextEngine();
    const float l = static_cast<float>(Rect.left), t = static_cast<float>(Rect.top);
    const float w = static_cast<float>(Rect.right - Rect.left);
    GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, l, t + kTitleY, GetGame()->ColourBlack, w, LibTextEngine::CENTRE);
    // Flushed before the next SetFont, so that the title goes out in the large font and the
    // briefing in the smaller one.
    text->ProcessTextQueue(-1);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddWrappedString(Text, l + kTextMargin, t + kTextY, w - 2 * kTextMargin, GetGame()->ColourGrey, -1);
    text->ProcessTextQueue(-1);
}
