// The changes tab of the polls and of the election results.
#include "GUI_PollsChanges.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_PollsChangeStrip.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "SIM_Gameplay.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "app_game.h"

int GUI_PollsChanges::Initialised = 0;

int GUI_PollsChanges::ColumnsFor(int panelWidth)
{
    return panelWidth >= 1480 ? 5 : (panelWidth >= 1200 ? 4 : 3);
}

GUI_PollsChanges::GUI_PollsChanges()
{
    BClaimsMouse = false;
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    AddChild(PScrollBar);
    Title = GTranslation::GetString("GUI_POLLS_CHANGES_TITLE");
    Description = GTranslation::GetString("GUI_POLLS_CHANGES_DESC");
}

GUI_PollsChanges::~GUI_PollsChanges()
{
    for (GUI_PollsChangeStrip* tile : Tiles)
        delete tile; // a laid-out tile detaches itself from the children
    Tiles.clear();
    Visible.clear();
}

void GUI_PollsChanges::Initialise()
{
    ++Initialised;
    Populate();
    PScrollBar->SetPosition(Rect.right - 35.0f, Rect.top + 40.0f, Rect.right - 15.0f, Rect.bottom - 10.0f);
}

void GUI_PollsChanges::Populate()
{
    for (GUI_PollsChangeStrip* tile : Tiles)
        delete tile;
    Tiles.clear();
    Visible.clear();
    PLastHovered = nullptr;
    for (const SIM_Gameplay::InheritedValue& inherited : SIM_GetGameplay()->InheritedValues)
    {
        SIM_SimValue* value = SIM_GetSimValueManager()->GetSimValue(inherited.name);
        GAssert(value != nullptr, __FILE__, __LINE__, "psimvalue");
        if (value) Tiles.push_back(new GUI_PollsChangeStrip(value, inherited.value));
    }
    ArrangeIcons();
}

void GUI_PollsChanges::ArrangeIcons()
{
    for (GUI_PollsChangeStrip* tile : Visible)
        RemoveChild(tile);
    Visible.clear();
    Columns = ColumnsFor(Rect.right - Rect.left);
    const int width = (Rect.right - Rect.left - 60) / Columns;
    int y = Rect.top + kFirstRow, column = 0, fit = 0;
    for (size_t i = static_cast<size_t>(PScrollBar->ScrollPos) * Columns;
         i < Tiles.size() && y <= Rect.bottom; ++i)
    {
        GUI_PollsChangeStrip* tile = Tiles[i];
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

void GUI_PollsChanges::UpdateMouseover()
{
    for (GUI_PollsChangeStrip* tile : Visible)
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

void GUI_PollsChanges::Draw()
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
    text->AddQueueString(Description, Rect.left + 20.0f, Rect.top + 30.0f, game->ColourDarkGrey, 0,
                         LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    GEngine* engine = GEngine::GetEngine();
    engine->ClipViewport(Rect);
    const uint64_t self = Token.Serial();
    DrawChildren();
    engine->RestoreViewport();
    if (!GUI_LiveToken::IsLive(self)) return;
    text->ProcessTextQueue(-1);
}

void GUI_PollsChanges::MouseWheelUp()
{
    PScrollBar->ScrollUp();
}

void GUI_PollsChanges::MouseWheelDown()
{
    PScrollBar->ScrollDown();
}
