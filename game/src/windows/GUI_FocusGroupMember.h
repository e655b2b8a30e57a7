// One figure of a focus group's crowd: a voter shown as the picture of its strongest group; a click on the
// figure chooses the voter.
#pragma once

/*
 * The cell is 34 x 68 pixels, the figure 32 x 64 in its middle; only a click on the figure
 * counts. The chosen voter is drawn black, a hovered figure mid grey, the others light grey.
 * A voter in no group but the whole electorate has no strongest group: its figure gets no
 * picture and is not drawn. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

class GUI_FocusGroup;
class SIM_Voter;
class SIM_VoterType;

class GUI_FocusGroupMember : public GUI_WindowBase
{
public:
    static constexpr float kCellWidth = 34, kCellHeight = 68;
    static constexpr float kFigureWidth = 32, kFigureHeight = 64;

    // A null voter is reported ("pvoter"). The voter type is not kept.
    GUI_FocusGroupMember(SIM_Voter* voter, SIM_VoterType* type, GUI_FocusGroup* owner);
    ~GUI_FocusGroupMember() override = default;

    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;
    void ProcessInput() override;
    // The figure's colour now: black for the owner's chosen voter, else by the mouse.
    LibColor FigureColour();

    GUI_FocusGroup* POwner = nullptr; // not owned
    CTexturedSprite Figure;
    SIM_Voter* PVoter = nullptr; // not owned
    bool BTexturePending = true;
    bool BHasPicture = false;
};
