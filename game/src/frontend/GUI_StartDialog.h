// The briefing dialog of the start screen: a title, the briefing with the leader's title, the
// term in years and the population, the six key indicators, and the OK button.
#pragma once

/*
 * The start screen's only child. The briefing is read once, when the dialog is built, from
 * the current mission and the election calendar of the game just set up. The dialog and its
 * button carry the names "STARTDIALOG" and "STARTDIALOG_CLOSE", by which the tutorial finds
 * them. Main thread, or the worker with the renderer lock held while the start screen opens.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_ButtonText;
class GUI_KeyIndicators;

class GUI_StartDialog : public GUI_WindowBase
{
public:
    GUI_StartDialog();
    ~GUI_StartDialog() override;

    // Lays the button, the key indicators and the frame out over the dialog's rectangle.
    void Initialise();
    void Draw() override;

    // The briefing text with "<JOBTITLE>", "<TERMLENGTH>" (years, turns / 4 rounded down)
    // and "<POPULATION>" (the mission's population x 2000, with thousands commas) replaced.
    static std::string Briefing(const std::string& text, const std::string& jobTitle, int termTurns,
                                float population);

    GUI_ButtonText* POK = nullptr;            // owned by the button list
    GUI_KeyIndicators* PIndicators = nullptr; // a child, made by Initialise
    std::string Text;
    std::string Title;
    GUI_WindowBackground Background;
};
