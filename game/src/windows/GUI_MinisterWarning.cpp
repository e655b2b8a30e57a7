// The minister warning: why a minister's loyalty is low and that the minister is thinking of resigning.
#include "GUI_MinisterWarning.h"

#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_MinisterPortrait.h"
#include "GUI_ValueBar.h"
#include "LibTextEngine.h"
#include "SIM_Minister.h"
#include "SIM_PolicyGroup.h"
#include "SIM_VoterType.h"
#include "app_game.h"

// Builds a modal dialog that explains a minister's low loyalty beside the portrait and a loyalty
// bar, one dialog at a time through PTheWindow. Create closes the open one and makes another; the
// constructor registers itself, gets its text from Explanation and places the children, and Draw
// lays the text out around the portrait. The destructor clears PTheWindow, so the pointer does not
// outlive the dialog however it is deleted.
GUI_MinisterWarning* GUI_MinisterWarning::PTheWindow = nullptr;
int GUI_MinisterWarning::Opened = 0;
const void* GUI_MinisterWarning::PSubject = nullptr;

// The count and the subject are recorded before the null test, so a call with null still shows in
// both. The result of new is dropped because the constructor stores it in PTheWindow.
void GUI_MinisterWarning::Create(SIM_Minister* minister)
{
    ++Opened;
    PSubject = minister;
    G_ASSERT(minister != nullptr, "pmin");
    if (!minister) return;
    Close();
    new GUI_MinisterWarning(minister);
}

void GUI_MinisterWarning::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

std::string GUI_MinisterWarning::Explanation(SIM_Minister* minister)
{
    std::string text = GTranslation::GetString(
        minister->AreSupportersUnhappy() ? "MINISTER_LOW_LOYALTY_DIALOG" : "MINISTER_LOW_LOYALTY_HAPPY");
    // A missing post or sympathy group becomes an empty string, so its token disappears from the
    // text instead of crashing or staying visible.
    const std::string job = minister->PCurrentJob ? minister->PCurrentJob->CabinetTitle : "";
    const std::string group1 = minister->PSympathyGroup1 ? minister->PSympathyGroup1->ExtraText : "";
    const std::string group2 = minister->PSympathyGroup2 ? minister->PSympathyGroup2->ExtraText : "";
    GTranslation::ReplaceToken(text, "<NAME>", minister->FullName.c_str());
    GTranslation::ReplaceToken(text, "<JOB>", job.c_str());
    GTranslation::ReplaceToken(text, "<GROUP1>", group1.c_str());
    GTranslation::ReplaceToken(text, "<GROUP2>", group2.c_str());
    return text;
}

GUI_MinisterWarning::GUI_MinisterWarning(SIM_Minister* minister) : GUI_Dialog(true), PMinister(minister)
{
    PTheWindow = this;
    ExplanationText = Explanation(minister);
    SetSize(kWidth, kHeight);
    // Must come before the children are placed: their coordinates are taken from the centred Rect.
    PlaceCentral();
    UpdateClientArea();
    SetTitle("MINISTER_WARNING_TITLE");
    SetModal(true);
    AddToGUI();

    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    PPortrait = new GUI_MinisterPortrait;
    PPortrait->SetPosition(left + 40, top + 60, left + 164, top + 176);
    PPortrait->SetMinister(&minister->Portrait);
    AddChild(PPortrait);
    LoyaltyLabel = GTranslation::GetString("MINISTER_WARNING_LOYALTY");
    PLoyaltyBar = new GUI_ValueBar;
    const float barTop = static_cast<float>(PPortrait->Rect.bottom) + 25;
    PLoyaltyBar->SetPosition(left + 40, barTop, left + 160, barTop + 10);
    PLoyaltyBar->SetPercentage(minister->Loyalty, false);
    AddChild(PLoyaltyBar);
}

GUI_MinisterWarning::~GUI_MinisterWarning()
{
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_MinisterWarning::Draw()
{
    // Copied to locals because the base Draw may end with this dialog deleted. The test after it
    // touches no member, and an unchanged epoch skips the lookup.
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    GUI_Dialog::Draw();
    if (GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self)) return;
    DrawChildren();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const RECT& p = PPortrait->Rect;
    text->AddQueueString(LoyaltyLabel, p.left + 5.0f, p.bottom + 5.0f, game->ColourBlack, 200,
                         LibTextEngine::LEFT);
    // The column starts 20 right of the portrait and ends 20 short of the dialog's edge: at a
    // width of 640 it runs from 184 to 620, 436 wide.
    text->AddWrappedString(ExplanationText, p.right + 20.0f, Rect.top + 70.0f,
                           static_cast<float>(Rect.right - 40 - p.right), game->ColourDarkGrey, -1);
    text->ProcessTextQueue(-1);
}
