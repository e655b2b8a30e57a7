// Tab 2 of the polls window: the policies in force, most popular first.
#include "GUI_PollsPolicies.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Polls.h"
#include "GUI_PollsPopularity.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "app_game.h"

#include <algorithm>

bool SortPoliciesByPopularity(GUI_PollsPopularity* a, GUI_PollsPopularity* b)
{
    return a->Popularity > b->Popularity;
}

int GUI_PollsPolicies::ColumnsFor(int screenWidth)
{
    return screenWidth >= 1500 ? 5 : (screenWidth >= GUI_Polls::kLargeWidth ? 4 : 3);
}

GUI_PollsPolicies::GUI_PollsPolicies()
{
    BClaimsMouse = false;
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    AddChild(PScrollBar);
    Title = GTranslation::GetString("GUI_POLLS_POLICIES");
}

GUI_PollsPolicies::~GUI_PollsPolicies()
{
    for (GUI_PollsPopularity* tile : Tiles)
        delete tile; // a laid-out tile detaches itself from the children
    Tiles.clear();
    Visible.clear();
}

void GUI_PollsPolicies::Initialise()
{
    Populate();
    PScrollBar->SetPosition(Rect.right - 35.0f, Rect.top + 40.0f, Rect.right - 15.0f, Rect.bottom - 10.0f);
}

void GUI_PollsPolicies::Populate()
{
    for (GUI_PollsPopularity* tile : Tiles)
        delete tile;
    Tiles.clear();
    Visible.clear();
    PLastHovered = nullptr;
    for (SIM_Policy* policy : SIM_GetPolicyManager()->Policies)
        if (policy->BActive) Tiles.push_back(new GUI_PollsPopularity(policy));
    std::sort(Tiles.begin(), Tiles.end(), SortPoliciesByPopularity);
    ArrangeIcons();
}

void GUI_PollsPolicies::ArrangeIcons()
{
    for (GUI_PollsPopularity* tile : Visible)
        RemoveChild(tile);
    Visible.clear();
    const int screen = GUI_Polls::PTheWindow
                           ? GUI_Polls::PTheWindow->Rect.right - GUI_Polls::PTheWindow->Rect.left
                           : GEngine::GetEngine()->CurrentMode.Width;
    Columns = ColumnsFor(screen);
    const int width = (Rect.right - Rect.left - 60) / Columns;
    int y = Rect.top + kFirstRow, column = 0, fit = 0;
    for (size_t i = static_cast<size_t>(PScrollBar->ScrollPos) * Columns;
         i < Tiles.size() && y <= Rect.bottom; ++i)
    {
        GUI_PollsPopularity* tile = Tiles[i];
        AddChild(tile);
        Visible.push_back(tile);
        const int x = Rect.left + 20 + column * width;
        tile->SetPosition(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
                          static_cast<float>(y + kTileHeight));
        if (column == 0 && y + kTileHeight <= Rect.bottom) ++fit;
        tile->Initialise();
        if (++column == Columns)
        {
            column = 0;
            y += kTileHeight;
        }
    }
    const int rows = (static_cast<int>(Tiles.size()) + Columns - 1) / Columns;
    PScrollBar->Setup(static_cast<float>(rows), static_cast<float>(fit));
    PScrollBar->SetMaxScrollPos(rows - fit);
}

void GUI_PollsPolicies::UpdateMouseover()
{
    for (GUI_PollsPopularity* tile : Visible)
        if (tile->MouseInside())
        {
            if (tile != PLastHovered)
            {
                PLastHovered = tile;
                GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, 0.25f);
            }
            return;
        }
}

void GUI_PollsPolicies::Draw()
{
    if (!BVisible) return;
    if (PScrollBar->BChanged)
    {
        ArrangeIcons();
        PScrollBar->BChanged = false;
    }
    UpdateMouseover();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, Rect.left + 20.0f, Rect.top - 10.0f, game->ColourDarkGrey, 0,
                         LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    GEngine* engine = GEngine::GetEngine();
    engine->ClipViewport(Rect);
    const uint64_t self = Token.Serial();
    DrawChildren();
    engine->RestoreViewport();
    if (!GUI_LiveToken::IsLive(self)) return;
    text->ProcessTextQueue(-1);
}

void GUI_PollsPolicies::MouseWheelUp()
{
    PScrollBar->ScrollUp();
}

void GUI_PollsPolicies::MouseWheelDown()
{
    PScrollBar->ScrollDown();
}
