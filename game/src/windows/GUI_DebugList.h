// A developer panel's scrolled list of rows under a close icon: the grudges, and the situations
// or events not yet under way.
#pragma once

/*
 * A dialog centred on the screen. The derived list fills Rows in Populate and calls
 * ArrangeIcons; rows are placed kRowHeight apart from the scroll position down inside RowArea,
 * and a row whose foot lies below RowsBottom is placed but neither drawn nor clicked. The list
 * owns its rows. Main thread only.
 */

#include "GEngine.h"
#include "GUI_IconButton.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextureCache.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "LibTextEngine.h"
#include "app_game.h"

#include <vector>

template <class Row> class GUI_DebugList : public GUI_WindowBase
{
public:
    static constexpr int kRowHeight = 55;

    ~GUI_DebugList() override
    {
        for (Row* row : Rows)
            delete row;
    }

    // Places the rows from the scroll position down, as many as fit.
    void ArrangeIcons()
    {
        Visible.clear();
        int shown = 0;
        int y = RowArea.top;
        for (size_t i = static_cast<size_t>(PScrollBar->ScrollPos); i < Rows.size() && y <= RowArea.bottom;
             ++i, y += kRowHeight)
        {
            Rows[i]->SetPosition(static_cast<float>(RowArea.left), static_cast<float>(y),
                                 static_cast<float>(RowArea.right), static_cast<float>(y + kRowHeight));
            Visible.push_back(Rows[i]);
            if (y <= RowArea.bottom - kRowHeight) ++shown;
        }
        const int total = static_cast<int>(Rows.size());
        PScrollBar->Setup(static_cast<float>(total), static_cast<float>(shown));
        PScrollBar->SetMaxScrollPos(total - shown);
        PScrollBar->SetPosition(static_cast<float>(ScrollArea.left), static_cast<float>(ScrollArea.top),
                                static_cast<float>(ScrollArea.right), static_cast<float>(ScrollArea.bottom));
    }

    void Draw() override
    {
        if (!BVisible) return;
        if (PScrollBar->BChanged)
        {
            PScrollBar->BChanged = false;
            ArrangeIcons();
        }
        Frame.Draw();
        GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
        for (Row* row : Visible)
            if (row->Rect.bottom <= RowsBottom) row->Draw();
        GetTextEngine()->ProcessTextQueue(-1);
        const uint64_t self = Token.Serial();
        DrawChildren();
        if (!GUI_LiveToken::IsLive(self)) return;
        DrawButtons();
    }

    void MouseWheelUp() override
    {
        if (MouseInside()) PScrollBar->ScrollUp();
    }
    void MouseWheelDown() override
    {
        if (MouseInside()) PScrollBar->ScrollDown();
    }
    bool IsDialog() override { return true; }

    GUI_ScrollingWindow* PScrollBar = nullptr; // a child
    GUI_WindowBackground Frame;
    std::vector<Row*> Rows;    // owned
    std::vector<Row*> Visible; // the placed ones
    GUI_CloseButton* PClose = nullptr;
    RECT RowArea{0, 0, 0, 0};    // where the rows are placed
    RECT ScrollArea{0, 0, 0, 0}; // the scroll bar
    int RowsBottom = 0;          // the lowest foot a drawn row may have

protected:
    // A list of the given size in the screen's centre, with its close icon, scroll bar and frame.
    GUI_DebugList(float width, float height)
    {
        SetSize(width, height);
        PlaceCentral();
        PClose = new GUI_CloseButton;
        PClose->SetPosition(Rect.right - 41.0f, Rect.top + 13.0f, Rect.right - 13.0f, Rect.top + 41.0f);
        AddButton(PClose);
        AddToGUI();
        PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
        AddChild(PScrollBar);
        Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
        Frame.SetPosition(Rect, 15, true);
    }
};
