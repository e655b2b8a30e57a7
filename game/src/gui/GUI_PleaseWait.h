// The modal "please wait" strip shown while the update check runs: a text and a running bar.
#pragma once

/*
 * One open at a time. The update check's worker thread changes the text (SetText) while the
 * main thread draws, opens and closes the window: Crit1 guards Text and PTheWindow, so the
 * worker never writes into a window being deleted and drawing never sees a half-written
 * text. Everything else runs on the main thread.
 */

#include "GTimer.h"
#include "GUI_Dialog.h"
#include "Mutex.h"

#include <string>

class GUI_PleaseWait : public GUI_Dialog
{
public:
    static constexpr int kCells = 36;
    static constexpr float kCellMs = 30; // the bar moves one cell this often

    static void Create();
    // Any thread.
    static void SetText(std::string text);
    static void Close();

    GUI_PleaseWait();
    ~GUI_PleaseWait() override;
    void Draw() override;

    std::string Text; // under Crit1
    GTimer BarTimer;
    RECT Cells[kCells] = {};
    int CurrentCell = 0;
    RECT BarRect{0, 0, 0, 0};

    static GUI_PleaseWait* PTheWindow; // written under Crit1
    static Mutex Crit1;
};
