// The small picture of a minister used on many screens: the portrait, or a placeholder for no minister, with
// a tooltip naming the minister and the post.
#pragma once

/*
 * The owner places the widget (SetPosition), then calls Initialise; SetMinister may follow at
 * any time. Each SetMinister makes a new portrait window, which binds the minister's cached
 * composite (composing it only when it is not cached yet), so a refreshed post costs no
 * composition. The portrait is owned, not a child: the widget places it over itself when it
 * draws. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

class GUI_MinisterPortrait;
class GUI_Tooltip;
class SIM_Minister;

class GUI_Minister : public GUI_WindowBase
{
public:
    static constexpr const char* kUnknown = "minister_unknown.jpg";

    explicit GUI_Minister(SIM_Minister* minister);
    ~GUI_Minister() override;

    // Null shows the placeholder and drops the tooltip.
    void SetMinister(SIM_Minister* minister);
    // Sizes the placeholder to the placed widget.
    void Initialise();
    void Draw() override;

    // "<name> (<post title>)", or the name alone for a minister without a post.
    static std::string TooltipText(SIM_Minister* minister);

    SIM_Minister* PMinister = nullptr;         // not owned
    GUI_Tooltip* PTooltip = nullptr;           // owned; null without a minister
    CTexturedSprite Unknown;                   // the placeholder
    GUI_MinisterPortrait* PPortrait = nullptr; // owned
};
