// One row of the polls' voter-group tab: a colour swatch that shows or hides the group's line,
// the group's name over a bar of its share of the electorate and, in the large layout, its
// share, cynicism and complacency as percentages.
#pragma once

/*
 * A click on the swatch flips the group's line and writes the choice to the options at once;
 * a click anywhere else in the row opens the group's details. Built while the polls window
 * is being built (it reads the panel's toggle). Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

#include <string>

class SIM_VoterType;

class GUI_PollsVoterType : public GUI_WindowBase
{
public:
    static constexpr unsigned long kHiddenSwatch = 0x20000000; // black at alpha 32

    explicit GUI_PollsVoterType(SIM_VoterType* type);
    // The label, cropped to the row's width once the row is placed.
    void Initialise();
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;
    // Colours the swatch: the group's colour while shown, faint black while hidden.
    void UpdateColorFill();
    // The row is under the mouse this frame (set by the panel).
    bool Hovered() const;

    CTexturedSprite Swatch;
    SIM_VoterType* PType = nullptr; // not owned
    bool BShown = true;
    std::string CynicismText, ComplacencyText, ShareText;
    bool BTextsSet = false; // the three texts are shown (large layout)
    std::string Label;
};
