// A panel of equal tiles in columns that scrolls by rows: the polls' policy and changes tabs.
#pragma once

/*
 * The panel owns every tile (the derived panel makes and deletes them); only those laid out
 * at the scroll position are also children. LayOut places them from `firstRow` below the top,
 * 20 pixels in, and sets the scroll bar to the rows that fit. PrepareDraw lays out again after
 * a scroll and plays the mouse-over sound when the pointer enters another tile; DrawGrid then
 * draws the heading and the tiles clipped to the panel. Main thread only.
 */

#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GEngine.h"
#include "GUI_WindowBase.h"
#include "LibTextEngine.h"
#include "app_game.h"

#include <string>

#include <vector>

template <class Tile> class GUI_TileGrid : public GUI_WindowBase
{
public:
    static constexpr int kTileHeight = 95;

    GUI_TileGrid()
    {
        BClaimsMouse = false;
        PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
        AddChild(PScrollBar);
    }

    virtual void ArrangeIcons() = 0;

    void MouseWheelUp() override { PScrollBar->ScrollUp(); }
    void MouseWheelDown() override { PScrollBar->ScrollDown(); }

    GUI_ScrollingWindow* PScrollBar = nullptr; // a child
    std::vector<Tile*> Tiles;                  // owned
    std::vector<Tile*> Visible;                // laid out now; also children
    Tile* PLastHovered = nullptr;
    int Columns = 3;

protected:
    // Deletes every tile (a laid-out tile detaches itself from the children).
    void DeleteTiles()
    {
        for (Tile* tile : Tiles)
            delete tile;
        Tiles.clear();
        Visible.clear();
        PLastHovered = nullptr;
    }

    void PlaceScrollBar()
    {
        PScrollBar->SetPosition(Rect.right - 35.0f, Rect.top + 40.0f, Rect.right - 15.0f,
                                Rect.bottom - 10.0f);
    }

    void LayOut(int columns, int firstRow)
    {
        for (Tile* tile : Visible)
            RemoveChild(tile);
        Visible.clear();
        Columns = columns;
        const int width = (Rect.right - Rect.left - 60) / Columns;
        int y = Rect.top + firstRow, column = 0, fit = 0;
        for (size_t i = static_cast<size_t>(PScrollBar->ScrollPos) * Columns;
             i < Tiles.size() && y <= Rect.bottom; ++i)
        {
            Tile* tile = Tiles[i];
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

    void PrepareDraw()
    {
        if (PScrollBar->BChanged)
        {
            ArrangeIcons();
            PScrollBar->BChanged = false;
        }
        for (Tile* tile : Visible)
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

    // The title, the description under it when there is one, then the tiles.
    void DrawGrid(const std::string& title, const std::string& description)
    {
        PrepareDraw();
        APP_Game* game = GetGame();
        LibTextEngine* text = GetTextEngine();
        game->SetFont(APP_Game::FONT_EXTRABOLD_36);
        text->AddQueueString(title, Rect.left + 20.0f, Rect.top - 10.0f, game->ColourDarkGrey, 0,
                             LibTextEngine::LEFT);
        text->ProcessTextQueue(-1);
        game->SetFont(APP_Game::FONT_SEMIBOLD_22);
        if (!description.empty())
        {
            text->AddQueueString(description, Rect.left + 20.0f, Rect.top + 30.0f, game->ColourDarkGrey, 0,
                                 LibTextEngine::LEFT);
            text->ProcessTextQueue(-1);
        }
        GEngine* engine = GEngine::GetEngine();
        engine->ClipViewport(Rect);
        const uint64_t self = Token.Serial();
        DrawChildren();
        engine->RestoreViewport();
        if (!GUI_LiveToken::IsLive(self)) return;
        text->ProcessTextQueue(-1);
    }
};
