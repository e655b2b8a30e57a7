// The strip showing how much of the achievement catalogue is unlocked: a label and a bar.
#include "GUI_AchievementProgress.h"

#include "GTranslation.h"
#include "GUI_ValueBar.h"
#include "LibTextEngine.h"
#include "SIM_Achievements.h"
#include "app_game.h"

#include <cstdio>

void GUI_AchievementProgress::Initialise()
{
    KillChildren(); // a second Initialise rebuilds the bar
    const float progress = SIM_GetAchievements()->GetTotalProgress();
    GUI_ValueBar* bar = new GUI_ValueBar;
    bar->SetPosition(Rect.left, Rect.top + 20, Rect.right, Rect.bottom);
    bar->SetPercentage(progress, false);
    bar->ForceColors(LibColor{128, 128, 128, 255}, LibColor{64, 64, 64, 255});
    AddChild(bar);
    char text[256];
    std::snprintf(text, sizeof text, "%s %.0f%%", GTranslation::GetString("ACHIEVEMENTS_PROGRESS"),
                  progress * 100.0f);
    Text = text;
}

void GUI_AchievementProgress::Draw()
{
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Text, Rect.left + 10.0f, static_cast<float>(Rect.top), GetGame()->ColourBlack, 0,
                         LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    DrawChildren();
}
