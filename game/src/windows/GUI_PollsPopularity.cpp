// One tile of the polls' policy tab.
#include "GUI_PollsPopularity.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_PolicyDetails.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "SIM_Policy.h"
#include "app_game.h"

#include <cmath>
#include <cstdio>

namespace
{
// Shows a policy's popularity as a circle, whose size tells how one-sided opinion is and whose
// colour tells which side leads. The constructor reads the popularity and makes its text;
// Initialise, once the rectangle is set, sizes the sprites and crops the name; Draw only uses
// these results. The largest circle, 100 wide and centred at 60, ends at 110, short of the text at
// 120.
constexpr float kSmallest = 48, kGrowth = 52; // circle side at an even split, and its growth to 100
constexpr float kIconShare = 0.75f;           // the icon's side against the circle's
constexpr float kCentreX = 60;                // both sprites' centre from the tile's left
constexpr float kTextX = 120;
constexpr LibColor kRed{128, 32, 32, 255}, kGreen{32, 128, 32, 255}, kGrey{128, 128, 128, 255};
} // namespace

GUI_PollsPopularity::Circle GUI_PollsPopularity::CircleFor(float popularity)
{
    // The distance from an even split sets the side: 0.5 gives 48, 0.75 gives 0.5 * 52 + 48 = 74,
    // and both 0 and 1 give 100.
    const float side = std::fabs(2.0f * popularity - 1.0f) * kGrowth + kSmallest;
    // Both limits are inclusive: 0.33 is already red and 0.66 already green, with grey strictly
    // between.
    if (popularity <= 0.33f) return {side, kRed};
    if (popularity >= 0.66f) return {side, kGreen};
    return {side, kGrey};
}

std::string GUI_PollsPopularity::PopularityText(float popularity)
{
    const float percent = popularity * 100.0f; // in float: 0.999 reads 99
    char text[128];
    std::snprintf(text, sizeof(text), "%s: %d%%", GTranslation::GetString("POLLSPOPULARITY"),
                  static_cast<int>(percent));
    return text;
}

GUI_PollsPopularity::GUI_PollsPopularity(SIM_Policy* policy) : PPolicy(policy)
{
    BClaimsMouse = false;
    CircleSprite.SetTexture("blue_circicon.dds");
    Icon.SetTexture(policy->IconTexture);
    Popularity = policy->GetPopularity();
    PopularityLabel = PopularityText(Popularity);
}

void GUI_PollsPopularity::Initialise()
{
    const Circle circle = CircleFor(Popularity);
    CircleSprite.Width = CircleSprite.Height = circle.Side;
    CircleSprite.SetVertexColor(circle.Colour);
    // The icon keeps its share of the circle, from 36 at the smallest to 75 at the largest.
    Icon.Width = Icon.Height = kIconShare * circle.Side;
    Inner = Rect;
    InflateRect(&Inner, -2, -2);
    const float cy = (Rect.top + Rect.bottom) / 2.0f;
    CircleSprite.PlaceLocal(Rect.left + kCentreX, cy);
    Icon.PlaceLocal(Rect.left + kCentreX, cy);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // The crop ends the name 10 pixels before the tile's right edge.
    Label = GetTextEngine()->GetRawCroppedString(static_cast<int>((Rect.right - 10) - (Rect.left + kTextX)),
                                                 PPolicy->GUIName);
}

void GUI_PollsPopularity::Draw()
{
    if (!BVisible) return;
    GEngine::GetEngine()->FillRect(&Inner, BaseSprite::PackColor(200, 200, 200, MouseInside() ? 158 : 64));
    CircleSprite.Draw();
    Icon.Draw();
    LibTextEngine* text = GetTextEngine();
    const unsigned long black = GetGame()->ColourBlack;
    // Both lines are only queued: this method neither sets a font nor processes the queue, so the
    // drawing code around it governs both.
    text->AddQueueString(Label, Rect.left + kTextX, Rect.top + 20.0f, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(PopularityLabel, Rect.left + kTextX, Rect.top + 40.0f, black, 0,
                         LibTextEngine::LEFT);
}

void GUI_PollsPopularity::ProcessInput()
{
    if (BVisible && MouseInside()) SetCursorClickable();
    GUI_WindowBase::ProcessInput();
}

bool GUI_PollsPopularity::CheckClick(float x, float y)
{
    if (!BVisible || !PtInside(x, y)) return false;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    GUI_PolicyDetails::Create(PPolicy, false);
    return true;
}
