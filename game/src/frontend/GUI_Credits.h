// The credits dialog: who made the game, six rows of a role and a name.
#pragma once

/*
 * One open at a time (PTheWindow); Create replaces the open one. The roles and names are
 * fixed English texts; only the title is translated. It closes with its close icon or
 * Escape, as every dialog does. Main thread only.
 */

#include "GUI_Dialog.h"

#include <string>

class GUI_Credits : public GUI_Dialog
{
public:
    static constexpr int kRows = 6;
    static constexpr float kWidth = 600;
    static constexpr float kHeight = 220;

    static void Create();
    static void Close();

    GUI_Credits();
    ~GUI_Credits() override;
    void Draw() override;

    std::string Roles[kRows];
    std::string Names[kRows];

    static GUI_Credits* PTheWindow;
};
