// The new-policies window's rows and details pane: a policy's icon and name on a strip coloured by whether
// the player can afford it, and the pane that describes the policy picked and introduces it.
#pragma once

/*
 * Strips are built by the list and placed again after each scroll, which recomputes their
 * colours from the capital held. The pane shows nothing until its first SetPolicy and keeps
 * the last policy shown when a later area has none. Introducing runs the change road
 * (SIM_PolicyChange::Implement), lays the policy's new icon out on the map, rebuilds the
 * effect lines, closes the window that owns the pane and opens the policy's details as just
 * introduced. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "LibColor.h"

#include <string>

class GUI_ButtonText;
class GUI_PolicyPopularity;
class SIM_Policy;

class GUI_NewPolicyStrip : public GUI_WindowBase
{
public:
    explicit GUI_NewPolicyStrip(SIM_Policy* policy);
    void Initialise();
    void ProcessInput() override;
    void Draw() override;
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;

    CTexturedSprite Icon;
    SIM_Policy* PPolicy = nullptr;
    LibColor NormalColour{255, 255, 255, 255};
    LibColor HoverColour{255, 255, 255, 255};
    GUI_WindowBackground Frame;
    bool BAffordable = true;
    std::string Name;
};

class GUI_NewPolicyDetails : public GUI_WindowBase
{
public:
    GUI_NewPolicyDetails();
    void Initialise();
    void SetPolicy(SIM_Policy* policy);
    void Draw() override;
    static void Implement(unsigned long pane);
    // "$2 Mil - $9 Mil" of a range in whole millions; "None" when both ends are 0.
    static std::string RangeText(float low, float high);

    SIM_Policy* PPolicy = nullptr;
    CTexturedSprite Icon;
    std::string ImplementationLabel, ImplementationText;
    std::string CapitalLabel, CapitalText;
    std::string QuartersWord;
    std::string CostsLabel, CostsText;
    std::string IncomeLabel, IncomeText;
    GUI_ButtonText* PImplementButton = nullptr;  // owned by the button list
    GUI_PolicyPopularity* PPopularity = nullptr; // a child, rebuilt for each policy
    GUI_WindowBackground Frame;
};
