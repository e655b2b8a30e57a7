// The mission browser's details panel: the selected mission's title, description, picture and
// facts, with the play and close buttons.
#include "GUI_MissionDetails.h"

#include "GDebugEngine.h"
#include "GUI_ButtonText.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_IconButton.h"
#include "GUI_Transition.h"
#include "LibTextEngine.h"
#include "SIM_Mission.h"
#include "app_game.h"

namespace
{
constexpr float kPictureSize = 260;
constexpr float kPictureCentre = 150; // from the panel's left and bottom edges
constexpr uint32_t kTitleColour = 0xFF3D3D3Du;
constexpr uint32_t kTextColour = 0xFF6E6E6Eu;
constexpr float kFactValueOffset = 270; // the value column, from the facts area's left + 20 label
constexpr float kFactStep = 20;
constexpr const char* kEllipsis = "...";
} // namespace

// Stays null until the first Play, and Quit leaves it as it is. Being static, it still holds the
// choice after the panel that made it is deleted.
SIM_Mission* GUI_MissionDetails::PChosen = nullptr;

// The buttons are created here but placed by Initialise, because the panel has no position yet
// while it is being constructed.
GUI_MissionDetails::GUI_MissionDetails()
{
    // Play is a static callback, so the panel travels as the button's argument and Play casts it
    // back to reach PMission.
    PPlay = new GUI_ButtonText("MISSION_DETAILS_PLAY", &GUI_MissionDetails::Play,
                               reinterpret_cast<unsigned long>(this));
    PPlay->SetTooltip("MISSION_DETAILS_PLAY_TT", 60);
    PPlay->ClickSound = SOUND_HEAVYCLICK;
    PPlay->BEnabled = false;
    PPlay->BVisible = false;
    AddButton(PPlay);
    PClose = new GUI_IconButton("ui_atlas1.dds", &GUI_MissionDetails::Quit, 0);
    PClose->SetAtlasUVs(4, 8, 27, 28);
    AddButton(PClose);
}

// Everything derives from Rect, so the panel must be placed first. With left 100 and bottom 700,
// the picture's centre is (250, 550). Its right edge is then 100 + 150 + 130 = 380 and its top 700
// - 150 - 130 = 420, so the facts area starts at 390 and runs from 420 to 680, level with the
// picture.
void GUI_MissionDetails::Initialise()
{
    const float l = static_cast<float>(Rect.left), t = static_cast<float>(Rect.top);
    const float r = static_cast<float>(Rect.right), b = static_cast<float>(Rect.bottom);
    Picture.Width = kPictureSize;
    Picture.Height = kPictureSize;
    Picture.PlaceLocal(l + kPictureCentre, b - kPictureCentre);
    const int pictureRight = static_cast<int>(l + kPictureCentre + kPictureSize / 2);
    const int pictureTop = static_cast<int>(b - kPictureCentre - kPictureSize / 2);
    FactsArea =
        RECT{pictureRight + 10, pictureTop, Rect.right - 10, pictureTop + static_cast<int>(kPictureSize)};
    PPlay->SetPosition(r - 260, b - 50, r - 20, b - 20);
    PClose->SetPosition(r - 74, t + 10, r - 10, t + 74);
    Background.AddShadow();
    Background.SetTexture("window_background.dds");
    Background.SetPosition(Rect, 32, true);
}

// Only the pointer is kept, and Draw reads the title, description and facts through it each frame,
// so the mission must outlive its time in the panel.
void GUI_MissionDetails::SetMission(SIM_Mission* mission)
{
    PMission = mission;
    if (!mission) return;
    Picture.SetTexture(mission->details_image);
    PPlay->BEnabled = true;
    PPlay->BVisible = true;
}

// Measures with the font that is current, so the caller sets the drawing font first. Text exactly
// as wide as the column comes back unchanged.
std::string GUI_MissionDetails::FitText(const std::string& text, float width)
{
    LibTextEngine* engine = GetTextEngine();
    if (engine->GetStringLength(text.c_str()) <= width) return text;
    std::string cut = text;
    // The dots are measured together with the shortened text, so the result fits with them
    // included. If even the dots are too wide, the loop ends on the empty string and "..." alone
    // is returned.
    while (!cut.empty() && engine->GetStringLength((cut + kEllipsis).c_str()) > width)
        cut.pop_back();
    return cut + kEllipsis;
}

void GUI_MissionDetails::Draw()
{
    Background.DrawShadow();
    Background.Draw();
    LibTextEngine* text = GetTextEngine();
    if (PMission)
    {
        const float l = static_cast<float>(Rect.left), t = static_cast<float>(Rect.top);
        const float w = static_cast<float>(Rect.right - Rect.left);
        // Each font's strings are processed before the next SetFont, so none waits in the queue
        // across a font change.
        GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
        text->AddQueueString(PMission->guiname, l + 20, t + 20, kTitleColour, -1, LibTextEngine::LEFT);
        text->ProcessTextQueue(-1);
        GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
        text->AddWrappedString(PMission->description, l + 20, t + 75, w - 40, kTextColour, -1);
        text->ProcessTextQueue(-1);
        Picture.Draw();
        // Set before the loop because FitText measures the facts with it.
        GetGame()->SetFont(APP_Game::FONT_BOLD_24);
        const float labelX = static_cast<float>(FactsArea.left + 20);
        const float valueX = labelX + kFactValueOffset;
        // With a facts area from 390 to 990, labels start at 410 and values at 680, which leaves
        // 310 for a value. Names are cut at 260, keeping a gap of 10 before the value column.
        const float valueWidth = static_cast<float>(FactsArea.right) - valueX;
        float y = static_cast<float>(FactsArea.top + 10);
        for (const auto& stat : PMission->stats)
        {
            text->AddQueueString(FitText(stat.name, kFactValueOffset - 10), labelX, y, kTitleColour, -1,
                                 LibTextEngine::LEFT);
            text->AddQueueString(FitText(stat.value, valueWidth), valueX, y, kTitleColour, -1,
                                 LibTextEngine::LEFT);
            y += kFactStep;
        }
        text->ProcessTextQueue(-1);
    }
    // Set outside the branch so the buttons are drawn in the same font with or without a mission.
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    GUI_WindowBase::Draw();
    text->ProcessTextQueue(-1);
}

void GUI_MissionDetails::Play(unsigned long panel)
{
    // The panel is read before the switch, which deletes it.
    PChosen = reinterpret_cast<GUI_MissionDetails*>(panel)->PMission;
    GUI_GetTransition()->InitiateTransition();
    GetGame()->SetGameMode(APP_Game::GAMEMODE_CUSTOMISEMISSION);
    // The mode built an empty dialog at once: it gets the mission before any frame draws it.
    GAssert(GUI_CustomiseDialog::PTheWindow != nullptr, __FILE__, __LINE__,
            "GUI_CustomiseDialog::PTheWindow");
    if (GUI_CustomiseDialog::PTheWindow) GUI_CustomiseDialog::PTheWindow->SetMission(PChosen);
}

void GUI_MissionDetails::Quit(unsigned long)
{
    GUI_GetTransition()->InitiateTransition();
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
}
