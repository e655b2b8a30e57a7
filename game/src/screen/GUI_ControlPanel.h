// The row of buttons at the right of the top strip: eight windows, the report again, and the
// next-turn button.
#pragma once

/*
 * The next-turn button answers for what blocks the turn: a pending dilemma first (it opens
 * the dilemma), then a vacant cabinet post (it opens the cabinet), and only then does it end
 * the turn; its face shows which. The toolkit plays the click of buttons 0 to 8; the
 * next-turn button is silent and plays its own sound. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_IconButton.h"
#include "GUI_WindowBase.h"

class GUI_ControlPanelButton : public GUI_IconButton
{
public:
    GUI_ControlPanelButton(int id, int normalCell, int highlightCell);
    // On white (the next-turn button on the strip's right end) while the tutorial highlighter
    // redraws its elements; a grey fill under the mouse; then the icon.
    void Draw() override;

    int Id;
};

class GUI_ControlPanel : public GUI_WindowBase
{
public:
    enum BUTTON
    {
        BUTTON_INTEL = 0,
        BUTTON_POLLS,
        BUTTON_FINANCE,
        BUTTON_POLICIES,
        BUTTON_ACHIEVEMENTS,
        BUTTON_CABINET,
        BUTTON_OPTIONS,
        BUTTON_PARTIES,
        BUTTON_REPORT,
        BUTTON_NEXTTURN,
        BUTTON_COUNT
    };
    // Atlas cells of the next-turn faces (normal, highlight).
    static constexpr int kDilemmaFace[2] = {4, 5};
    static constexpr int kCabinetFace[2] = {2, 3};
    static constexpr int kTurnFace[2] = {10, 11};

    GUI_ControlPanel();
    // Adds the buttons in id order and lays them and the separators out in the panel's rectangle.
    void Initialise();
    // The report button is enabled after the first turn; the next-turn face follows the game.
    void Refresh();
    void Draw() override;
    static void CPClick(unsigned long id);

    GUI_ControlPanelButton* PButtons[BUTTON_COUNT] = {}; // owned by the button list once added
    CTexturedSprite Separators[8];
    int NextTurnFace[2] = {10, 11}; // the cells shown now
    bool BAdded = false;
};
