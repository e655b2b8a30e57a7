// The achievements screen: a full-screen modal panel with a scrolling grid of tiles.
#include "GUI_Achievements.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Achievement.h"
#include "GUI_AchievementProgress.h"
#include "GUI_CoverScreen.h"
#include "GUI_Flag.h"
#include "GUI_IconButton.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Transition.h"
#include "LibTextEngine.h"
#include "SIM_Achievements.h"
#include "app_game.h"

#include <algorithm>

// Shows the achievement catalogue as a grid that scrolls by whole rows inside a centred panel. The
// constructor sizes the panel from the screen mode, builds the progress strip and the scroll bar,
// then has Populate make one tile per achievement. ArrangeIcons gives places to the tiles in view
// and attaches them as children, and Draw calls it again when the scroll bar reports a change.
// PTheWindow is set by the constructor and cleared by the destructor, so it follows the window
// however that is deleted.
GUI_Achievements* GUI_Achievements::PTheWindow = nullptr;

void GUI_Achievements::Create()
{
    delete PTheWindow;
    GUI_GetTransition()->InitiateTransition();
    // The pointer is not kept here because the constructor stores itself in PTheWindow.
    new GUI_Achievements;
}

void GUI_Achievements::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

int GUI_Achievements::ColumnsFor(int width)
{
    return width >= kWideScreen ? 3 : 2;
}

RECT GUI_Achievements::PanelFor(int width, int height)
{
    // Half of the panel's width. A 1280-pixel screen gives (1280 - 256) / 2 = 512, the same as the
    // narrow case, and 1600 gives 672; from 1680 it stays at 768.
    const float halfWidth = width >= kWideScreen ? 768.0f : (width >= 1280 ? (width - 256) * 0.5f : 512.0f);
    // A second band of rows whenever 100 + 924 + 160 fit.
    const float panelHeight = height < 1024 ? 764.0f : (height >= 1184 ? 1084.0f : 924.0f);
    const int cx = width / 2, cy = height / 2;
    return RECT{static_cast<int>(cx - halfWidth), static_cast<int>(cy - panelHeight / 2),
                static_cast<int>(cx + halfWidth), static_cast<int>(cy + panelHeight / 2)};
}

GUI_Achievements::GUI_Achievements()
{
    PTheWindow = this;
    const GEngine* engine = GEngine::GetEngine();
    const int w = engine->CurrentMode.Width;
    const int h = engine->CurrentMode.Height;
    GUI_CoverScreen(this, true);

    BWide = ColumnsFor(w) == 3;
    PanelRect = PanelFor(w, h);

    PProgress = new GUI_AchievementProgress;
    PProgress->SetPosition(PanelRect.left + 80.0f, PanelRect.top + 60.0f, PanelRect.right - 80.0f,
                           PanelRect.top + 100.0f);
    PProgress->Initialise();

    GridRect = {PanelRect.left + 20, PanelRect.top + 104, PanelRect.right, PanelRect.bottom - 20};
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    PScrollBar->SetPosition(PanelRect.right - 30.0f, GridRect.top + 10.0f, PanelRect.right - 10.0f,
                            GridRect.bottom - 10.0f);
    AddChild(PScrollBar);

    Background.AddShadow();
    Background.SetTexture("window_background.dds");
    Background.SetPosition(PanelRect, 32, true);

    Title = GTranslation::GetString("ACHIEVEMENTS_TITLE");
    // Populate has to come last: through ArrangeIcons it reads BWide, GridRect and PScrollBar,
    // which are set above.
    Populate();
}

GUI_Achievements::~GUI_Achievements()
{
    // The tiles that are children leave the list first, so the base deletes none of them twice.
    for (GUI_Achievement* tile : PTiles)
    {
        RemoveChild(tile);
        delete tile;
    }
    PTiles.clear();
    if (PTheWindow == this) PTheWindow = nullptr;
    GUI_GetTransition()->InitiateTransition();
    delete PProgress;
}

void GUI_Achievements::Populate()
{
    for (const auto& achievement : SIM_GetAchievements()->Achievements)
        PTiles.push_back(new GUI_Achievement(achievement.get()));
    ArrangeIcons();
}

void GUI_Achievements::ArrangeIcons()
{
    const int columns = Columns();
    // The 40 pixels taken off leave room for the scroll bar at the right edge. On a 1920-pixel
    // screen the grid runs from 212 to 1728, so three columns get (1728 - 40 - 212) / 3 = 492
    // each.
    const float columnWidth = static_cast<float>(GridRect.right - 40 - GridRect.left) / columns;
    // Every tile is detached first, so a tile that scrolled out of view is no longer drawn and one
    // still in view is not added twice.
    for (GUI_Achievement* tile : PTiles)
        RemoveChild(tile);
    int column = 0, visibleRows = 0;
    float x = static_cast<float>(GridRect.left), y = static_cast<float>(GridRect.top);
    // Index of the first tile in view: scroll position 2 with three columns skips 6 tiles.
    const size_t first = static_cast<size_t>(PScrollBar->ScrollPos) * columns;
    for (size_t i = 0; i < PTiles.size(); ++i)
    {
        if (i < first || y >= GridRect.bottom) continue; // skipped tiles move nothing
        GUI_Achievement* tile = PTiles[i];
        tile->SetPosition(x, y, x + columnWidth, y + kRowHeight);
        tile->Initialise();
        AddChild(tile);
        // Counted at a row's first tile, and only if the row fits in full. On a 1080-pixel high
        // screen the grid runs from 182 to 982, which holds exactly 5 rows.
        if (column == 0 && y + kRowHeight <= GridRect.bottom) ++visibleRows;
        if (++column == columns)
        {
            column = 0;
            x = static_cast<float>(GridRect.left);
            y += kRowHeight;
        }
        else
            x += columnWidth;
    }
    // Rounds up so that a part-filled last row counts: 10 tiles in three columns make (10 + 2) / 3
    // = 4 rows.
    const int rows = static_cast<int>((PTiles.size() + columns - 1) / columns);
    PScrollBar->Setup(static_cast<float>(rows), static_cast<float>(visibleRows));
    PScrollBar->SetMaxScrollPos(rows - visibleRows);
}

void GUI_Achievements::Draw()
{
    // Pictures load inside a frame: one loaded between frames does not show.
    if (!PCloseIcon)
    {
        PCloseIcon = GUI_IconButton::CornerClose(Close, 0, PanelRect.right, PanelRect.top);
        AddButton(PCloseIcon);
    }
    if (PScrollBar->BChanged)
    {
        ArrangeIcons();
        // Cleared after ArrangeIcons, so a change flagged by its own scroll bar calls does not
        // cause another pass in the next frame.
        PScrollBar->BChanged = false;
    }
    GUI_GetFlag()->Draw();
    Background.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, static_cast<float>(PanelRect.left), PanelRect.top + 15.0f, game->ColourBlack,
                         static_cast<float>(PanelRect.right - PanelRect.left), LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
    PProgress->Draw();

    GEngine* engine = GEngine::GetEngine();
    engine->ClipViewport(GridRect);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const uint64_t self = Token.Serial();
    DrawChildren();
    // The tiles' queued text must go out while the clip is set. This line and the next use only
    // locals, so they can run even if a callback in DrawChildren has deleted the window.
    text->ProcessTextQueue(-1);
    engine->RestoreViewport();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawButtons();
}

void GUI_Achievements::MouseWheelUp()
{
    PScrollBar->ScrollUp();
}

void GUI_Achievements::MouseWheelDown()
{
    PScrollBar->ScrollDown();
}
