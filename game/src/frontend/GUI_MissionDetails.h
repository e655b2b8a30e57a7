// The mission browser's details panel: the selected mission's title, description, picture and
// facts, with the play and close buttons.
#pragma once

/*
 * A child of the mission browser. The play button stays disabled and hidden until a mission
 * is set (so an empty catalogue can never be played). Play and Quit switch game modes inside
 * their own button's click: the mode change deletes the browser, this panel and the button,
 * and the toolkit touches none of them afterwards. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_ButtonText;
class GUI_IconButton;
class SIM_Mission;

class GUI_MissionDetails : public GUI_WindowBase
{
public:
    GUI_MissionDetails();
    ~GUI_MissionDetails() override = default;

    // Places the picture, facts area, buttons and background after the panel was placed.
    void Initialise();
    void SetMission(SIM_Mission* mission);
    void Draw() override;

    static void Play(unsigned long panel);
    static void Quit(unsigned long);

    // The fact as drawn in a column of the width: cut with "..." where it would overflow.
    static std::string FitText(const std::string& text, float width);

    // The mission the last Play chose, handed on to the customise screen.
    static SIM_Mission* PChosen;

    GUI_ButtonText* PPlay = nullptr;  // owned by the button list
    GUI_IconButton* PClose = nullptr; // owned by the button list
    SIM_Mission* PMission = nullptr;  // not owned
    CTexturedSprite Picture;
    RECT FactsArea{0, 0, 0, 0};
    GUI_WindowBackground Background;
};
