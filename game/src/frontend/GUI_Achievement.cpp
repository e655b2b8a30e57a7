// One tile of the achievements screen: the picture, the title and the description.
#include "GUI_Achievement.h"

#include "GEngine.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_ShaderManager.h"
#include "GUI_TextContainer.h"
#include "LibTextEngine.h"
#include "SIM_Achievements.h"
#include "app_game.h"

namespace
{
// Paints one achievement as a picture on the left with its title and description to the right. The
// constructor settles the text colour from the unlocked flag, Initialise lays the parts out inside
// Rect, and Draw paints them. Rect must be set before Initialise, which has to run again whenever
// Rect changes: the sprite and the description keep the places they were given, while the title is
// placed from Rect at each draw.
constexpr const char* kLockedShader = "locked_achievement.fx";
} // namespace

GUI_Achievement::GUI_Achievement(SIM_Achievement* achievement) : PAchievement(achievement)
{
    IconSprite.Width = IconSprite.Height = kPictureSize;
    BUnlocked = achievement->BUnlocked;
    TextColour = BUnlocked ? GetGame()->ColourBlack : kLockedColour;
    PDescription = new GUI_TextContainer;
    AddChild(PDescription);
}

void GUI_Achievement::Initialise()
{
    const float pictureLeft = Rect.left + 10.0f;
    IconSprite.PlaceLocal(pictureLeft + kPictureSize / 2, (Rect.top + Rect.bottom) * 0.5f);
    IconSprite.ClampTexelsToPixels();
    // With Rect.left at 100 the texts start at 100 + 10 + 128 + 10 = 248, the x that Draw works
    // out again for the title.
    const int textLeft = static_cast<int>(pictureLeft + kPictureSize + 10);
    PDescription->Initialise(PAchievement->Description,
                             RECT{textLeft, Rect.top + 30, Rect.right - 10, Rect.bottom - 2});
    PDescription->TextColour = TextColour;
    if (!BUnlocked && PDescription->PScrollBar) PDescription->PScrollBar->BVisible = false;
}

void GUI_Achievement::Draw()
{
    IconSprite.SetTexture(PAchievement->Icon); // inside a frame: one loaded between frames does not show
    GEngine* engine = GEngine::GetEngine();
    engine->SetPointFilter();
    if (BUnlocked)
        IconSprite.Draw();
    else
    {
        GUI_GetShaderManager()->StartShader(kLockedShader);
        IconSprite.Draw();
        GUI_GetShaderManager()->EndShader(kLockedShader);
    }
    engine->SetLinearFilter();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_BOLD_24);
    text->AddQueueString(PAchievement->GUIName, Rect.left + 10.0f + kPictureSize + 10, Rect.top + 10.0f,
                         TextColour, 0, LibTextEngine::LEFT);
    // The title leaves the queue before SetFont switches to the smaller font.
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawChildren();
    text->ProcessTextQueue(-1);
}
