// The small panels of the policy screens: implementation delay and progress, popularity, the minister
// in charge, the slider's money panel and its political-capital prices.
#pragma once

/*
 * Each is computed when built and not followed afterwards: the owners build them anew each
 * time they open (the money panel alone reads the setting every frame, so it follows the
 * slider). The owner positions a panel, calls Initialise and adds it as a child. Main thread
 * only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "LibColor.h"

#include <string>

class GUI_ButtonText;
class GUI_Minister;
class GUI_RoundedValueBar;
class GUI_Tooltip;
class SIM_Minister;
class SIM_Policy;

// The implementation time in turns, in two lines.
class GUI_PolicyDelay : public GUI_WindowBase
{
public:
    explicit GUI_PolicyDelay(int turns);
    ~GUI_PolicyDelay() override;
    void ProcessInput() override;
    void Draw() override;

    GUI_Tooltip* PTooltip = nullptr; // owned
    std::string Line1, Line2;
    bool BCropped = false; // the lines are cut to the panel at the first draw
};

// How far the policy has taken hold: a label, a bar and the percentage.
class GUI_Implementation : public GUI_WindowBase
{
public:
    explicit GUI_Implementation(SIM_Policy* policy);
    void Initialise();
    void Draw() override;

    SIM_Policy* PPolicy = nullptr;
    GUI_RoundedValueBar* PBar = nullptr; // a child
    std::string Label, Percentage;
};

// The share of voters the policy pleases, coloured by band.
class GUI_PolicyPopularity : public GUI_WindowBase
{
public:
    explicit GUI_PolicyPopularity(SIM_Policy* policy);
    void Initialise();
    void Draw() override;

    // "39%": the float product truncated, as the player reads it.
    static std::string PercentText(float popularity);
    // The text colour of a popularity: red below 0.4, green above 0.6, grey between.
    static LibColor TextColour(float popularity);

    SIM_Policy* PPolicy = nullptr;
    std::string Label, Percentage;
    float Popularity = 0.0f;
    GUI_RoundedValueBar* PBar = nullptr; // a child
    LibColor Colour{70, 70, 70, 255};
};

// The minister of the policy's area and what the minister does to it.
class GUI_PolicyMinister : public GUI_WindowBase
{
public:
    GUI_PolicyMinister(SIM_Minister* minister, SIM_Policy* policy);
    void Initialise();
    void Draw() override;

    // "+20%" and "-20%" for an effect multiplier of 1.2: the effects' and the implementation's change.
    static std::string EffectText(float multiplier);
    static std::string ImplementationText(float multiplier);
    // "+12%" / "-13%" of a cost or income multiplier.
    static std::string MultiplierText(float multiplier);

    SIM_Minister* PMinister = nullptr; // null: a vacant post
    GUI_Minister* PPicture = nullptr;  // a child: the portrait, or the unknown minister for a vacant post
    std::string EffectivenessLabel, EffectivenessValue;
    std::string IncomeLabel, IncomeValue;
    std::string CostLabel, CostValue;
    std::string EffectLabel, EffectValue;
    std::string ImplementationLabel, ImplementationValue;
    std::string TitleLabel, Name;
    GUI_WindowBackground Frame;
    bool BCropped = false; // the title and name are cut to the panel at the first draw
};

// The money the policy costs and earns at the slider's setting, with the history buttons.
class GUI_PolicyFinances : public GUI_WindowBase
{
public:
    explicit GUI_PolicyFinances(SIM_Policy* policy);
    void Initialise();
    void Draw() override;

    static void ShowCost(unsigned long panel);
    static void ShowIncome(unsigned long panel);
    // "$12 Mil / turn" above 0, else the money text alone.
    static std::string AmountText(float amount, const std::string& perTurn);

    SIM_Policy* PPolicy = nullptr;
    std::string CostLabel, IncomeLabel, PerTurn;
    GUI_ButtonText* PCostButton = nullptr;   // owned by the button list
    GUI_ButtonText* PIncomeButton = nullptr; // owned by the button list
};

// The capital held and the prices of raising, lowering and cancelling, red where short.
class GUI_PolicyPower : public GUI_WindowBase
{
public:
    // Reads the open details window: a just-introduced policy moves its slider for free (a cancel
    // still costs its price).
    explicit GUI_PolicyPower(SIM_Policy* policy);
    ~GUI_PolicyPower() override;
    void Initialise();
    void Draw() override;

    // Red while the capital held is below the price (also where the row reads "free").
    static LibColor RowColour(int price, int capital);

    std::string RaiseLabel, LowerLabel, CancelLabel, CapitalText, FreeText;
    CTexturedSprite Icon;
    SIM_Policy* PPolicy = nullptr;
    std::string RaisePrice, LowerPrice, CancelPrice;
    LibColor RaiseColour, LowerColour, CancelColour;
    GUI_Tooltip* PTooltip = nullptr; // owned
};
