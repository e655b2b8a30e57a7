// The row of the voter-group summary with the portraits of the ministers in office who sympathise with the
// group.
#pragma once

/*
 * Made by GUI_VoterDetailsSummary only when there is such a minister. The portraits are
 * squares of the panel's height less the title's band, side by side and centred, standing
 * on the panel's bottom edge; each is a GUI_Minister child with its tooltip. Main thread only.
 */

#include "GUI_WindowBase.h"

#include <string>

class SIM_VoterType;

class GUI_VoterMinisters : public GUI_WindowBase
{
public:
    static constexpr int kTitleBand = 25;

    explicit GUI_VoterMinisters(SIM_VoterType* group);
    ~GUI_VoterMinisters() override = default;

    void Initialise();
    void Draw() override;

    SIM_VoterType* PGroup = nullptr; // not owned
    std::string Title;
};
