// One tile of the polls' policy tab: the policy's icon on a circle whose size and colour tell its
// popularity, its name and its popularity as a whole percentage; a click opens its details.
#pragma once

/*
 * The popularity is read once, when the tile is built: the tile shows the moment the polls
 * opened (or were refreshed). Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"
#include "LibColor.h"

#include <string>

class SIM_Policy;

class GUI_PollsPopularity : public GUI_WindowBase
{
public:
    // The circle's side (48 for an even split up to 100 for all for or all against) and colour.
    struct Circle
    {
        float Side;
        LibColor Colour;
    };
    static Circle CircleFor(float popularity);
    // "<POLLSPOPULARITY>: 99%": the popularity times 100, truncated in single precision.
    static std::string PopularityText(float popularity);

    explicit GUI_PollsPopularity(SIM_Policy* policy);
    // After the tile is placed: the sprites' sizes and places and the cropped name.
    void Initialise();
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;
    void ProcessInput() override;

    CTexturedSprite CircleSprite;
    CTexturedSprite Icon;
    SIM_Policy* PPolicy = nullptr; // not owned
    float Popularity = 0;
    std::string PopularityLabel;
    std::string Label;
    RECT Inner{0, 0, 0, 0};
};
