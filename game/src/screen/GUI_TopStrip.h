// The strip across the top of the game screen: the political-capital box, the finance summary's
// place, the election timeline and the control panel.
#pragma once

/*
 * Rebuilt with the game screen (Open) and deleted with it (Close). The strip is registered
 * with the window manager but neither claims the mouse nor swallows clicks, so the map under
 * its transparent parts keeps its hover and clicks. TOPSTRIPHEIGHT keeps map icons below it
 * and keeps its value after the strip closes. The finance summary comes with the finance
 * window: until then its rectangle is computed and left empty, and the timeline starts where
 * the summary ends. Open and Close run on the main thread, or on the worker with the renderer
 * lock held (the turn job rebuilds the game); everything else on the main thread.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

class GUI_ControlPanel;
class GUI_TimeLine;
class GUI_FinanceSummary;
class GUI_PoliticalCapital;

class GUI_TopStrip : public GUI_WindowBase
{
public:
    static constexpr float kSpacerWidth = 4;
    static constexpr float kFinanceLeft = 20; // without a capital box
    static constexpr float kHangAbove = 20;   // the background's texels above the screen

    // The finance summary's columns and width for a screen width.
    struct FinanceLayout
    {
        int Columns;
        int Width;
    };
    static FinanceLayout FinanceLayoutFor(int screenWidth);

    GUI_TopStrip();
    ~GUI_TopStrip() override;

    // Deletes any open strip and builds a new one over the screen's width.
    static void Open();
    static void Close();
    // The control panel's faces (and the finance summary once it exists).
    static void Refresh();
    // Sets TOPSTRIPHEIGHT as a strip of that screen width would: 46 up to 1024, else 62.
    static void SetScale(int screenWidth);

    void Draw() override;

    static GUI_TopStrip* PTheWindow;
    static int TOPSTRIPHEIGHT;

    CTexturedSprite LeftSprite, MiddleSprite, RightSprite;
    float ScaleFactor = 1.0f;                     // 0.75 on screens at most 1024 wide
    GUI_ControlPanel* PControlPanel = nullptr;    // a child
    GUI_TimeLine* PTimeLine = nullptr;            // a child
    GUI_PoliticalCapital* PCapital = nullptr;     // a child; null with the option off
    RECT FinanceRect{0, 0, 0, 0};                 // the finance summary's place
    GUI_FinanceSummary* PFinance = nullptr;       // a child, in FinanceRect
    CTexturedSprite Spacers[3];                   // after the capital box, around the timeline
    bool BSpacerShown[3] = {false, false, false}; // the first only with a capital box
};
