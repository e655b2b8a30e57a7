// The polls bar along the bottom of the voter-group column: a stand-in until the bar itself lands.
#include "GUI_PollsBar.h"

int GUI_PollsBar::Made = 0;
int GUI_PollsBar::Live = 0;
int GUI_PollsBar::Drawn = 0;

GUI_PollsBar::GUI_PollsBar()
{
    BClaimsMouse = false; // the strips above it keep their hover
    BSolid = false;
    BRaiseOnClick = false;
    ++Made;
    ++Live;
}

GUI_PollsBar::~GUI_PollsBar()
{
    --Live;
}

void GUI_PollsBar::Draw()
{
    ++Drawn;
}
