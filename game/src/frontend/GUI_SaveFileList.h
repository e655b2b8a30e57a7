// The scrolling list of saved games shared by the load screen and the save dialog: one strip
// per file of the user's save folder, in listing order.
#pragma once

/*
 * Strip is the list's row: built from a file's path, kHeight pixels tall, placed with
 * SetPosition then Initialise, and leaving its parent's children when deleted. Only the strips
 * that start inside the list area are children (those scrolled out of view or below it are
 * not); the list owns them all. Main thread only.
 */

#include "GEngine.h"
#include "GUI_Liveness.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_WindowBase.h"
#include "LibTextEngine.h"
#include "app_game.h"

#include <algorithm>
#include <string>
#include <vector>

// The saved games of the user's save folder, full paths in the order the folder lists them:
// only names ending exactly in ".xml", the one spelling the loader and the writer use. The
// load screen and the save dialog list the same files.
std::vector<std::string> GUI_ListSaveFiles();

template <class Strip> class GUI_SaveFileList : public GUI_WindowBase
{
public:
    static constexpr int kListInset = 10;

    GUI_SaveFileList()
    {
        PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
        AddChild(PScrollBar);
    }
    ~GUI_SaveFileList() override { ClearIcons(); } // strips scrolled out of view are not children

    // Sets the list area, reads the folder and places the scroll bar.
    void Initialise()
    {
        ListArea = Rect;
        InflateRect(&ListArea, -kListInset, -kListInset);
        Populate();
        PScrollBar->SetPosition(static_cast<float>(Rect.right) - 35, static_cast<float>(Rect.top) + 20,
                                static_cast<float>(Rect.right) - 15, static_cast<float>(Rect.bottom) - 20);
    }
    void Populate()
    {
        ClearIcons();
        for (const std::string& path : GUI_ListSaveFiles())
            Strips.push_back(new Strip(path));
        PScrollBar->SetScrollPos(0);
        ArrangeIcons();
    }
    void ArrangeIcons()
    {
        for (Strip* strip : Strips)
            RemoveChild(strip);
        const int count = static_cast<int>(Strips.size());
        const int first = std::clamp(PScrollBar->ScrollPos, 0, count);
        float y = static_cast<float>(ListArea.top);
        VisibleCount = 0;
        // Strips that start below the list are not children: they would never be seen.
        for (int i = first; i < count && y < static_cast<float>(ListArea.bottom); ++i)
        {
            Strip* strip = Strips[i];
            strip->SetPosition(static_cast<float>(Rect.left) + 10, y, static_cast<float>(Rect.right) - 40,
                               y + Strip::kHeight);
            strip->Initialise();
            AddChild(strip);
            if (y + Strip::kHeight < static_cast<float>(ListArea.bottom)) ++VisibleCount;
            y += Strip::kHeight;
        }
        PScrollBar->Setup(static_cast<float>(count), static_cast<float>(VisibleCount));
        PScrollBar->SetMaxScrollPos(count - VisibleCount);
    }
    void ClearIcons()
    {
        for (Strip* strip : Strips)
            delete strip; // leaves this list's children by itself
        Strips.clear();
    }
    void Draw() override
    {
        if (!BVisible) return;
        if (PScrollBar->BChanged)
        {
            PScrollBar->BChanged = false;
            ArrangeIcons();
        }
        GEngine* engine = GEngine::GetEngine();
        engine->ClipViewport(ListArea);
        GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
        const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
        DrawChildren();
        if (GUI_LiveToken::Epoch() == epoch || GUI_LiveToken::IsLive(self))
            GetTextEngine()->ProcessTextQueue(-1);
        engine->RestoreViewport();
    }
    // Strips take clicks only inside the list area.
    bool CheckClick(float x, float y) override
    {
        if (!BVisible) return false;
        const POINT p{static_cast<int32_t>(x), static_cast<int32_t>(y)};
        if (!PtInRect(&ListArea, p)) return PtInside(x, y);
        return GUI_WindowBase::CheckClick(x, y);
    }
    using GUI_WindowBase::CheckClick;
    // The wheel anywhere over the list scrolls it.
    void MouseWheelUp() override { PScrollBar->ScrollUp(); }
    void MouseWheelDown() override { PScrollBar->ScrollDown(); }

    GUI_ScrollingWindow* PScrollBar = nullptr; // the first child
    std::vector<Strip*> Strips;                // owned; children only while shown
    RECT ListArea{0, 0, 0, 0};                 // the list's rectangle inset by kListInset
    int VisibleCount = 0;                      // strips wholly above the list area's bottom
};
