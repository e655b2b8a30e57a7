// The event window: an event that fired this turn, its picture, its description and one row per
// resentment its script creates on another part of the country.
#pragma once

/*
 * Opened only from an event entry of the quarterly report; at most one at a time (Create
 * replaces an open one). The rows come from the event's "CreateGrudge" instructions, in
 * script order; a click on a row closes the window and opens the details of the row's
 * target under one screen transition. The event's sound plays while the window is open.
 * A modal dialog, main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_Dialog.h"

#include <string>
#include <vector>

class GUI_Tooltip;
class SIM_Event;
class SIM_Neuron;

class GUI_EventEffect : public GUI_WindowBase
{
public:
    static constexpr uint32_t kPositive = 0xFF0FAA0Fu; // (15, 170, 15)
    static constexpr uint32_t kNegative = 0xFF0F0FAAu; // (170, 15, 15)

    // The target must exist (the window leaves out rows whose target does not).
    GUI_EventEffect(float value, SIM_Neuron* target);
    ~GUI_EventEffect() override;

    // Places the icon and cuts the name to the row, once the row is positioned.
    void Initialise();
    bool CheckClick(float x, float y) override;
    void Draw() override;
    void ProcessInput() override;

    std::string ValueText;
    std::string Name;
    CTexturedSprite Icon;
    SIM_Neuron* PTarget; // not owned
    uint32_t ValueColour;
    float Value;
    bool BHasIcon = false;
    GUI_Tooltip* PTooltip = nullptr; // owned
};

class GUI_Event : public GUI_Dialog
{
public:
    static constexpr float kWidth = 700;
    static constexpr float kPictureSize = 200;
    static constexpr float kRowHeight = 24;
    static constexpr float kDescriptionWidth = kWidth - 2 * 16 - 20 - kPictureSize; // 448

    explicit GUI_Event(SIM_Event* event);
    ~GUI_Event() override;

    static void Create(SIM_Event* event);
    static void Close();

    // Builds the rows from the event's script; the constructor calls it once.
    void Populate();
    // Lays the rows out under the description.
    void ArrangeIcons();
    void Draw() override;

    // The description as shown: every "<CREDITRATING>" replaced by the current rating's name.
    static std::string DescriptionOf(const SIM_Event* event);

    std::vector<GUI_EventEffect*> Effects; // children, in script order
    SIM_Event* PEvent;                     // not owned
    CTexturedSprite Picture;
    std::string Description;
    int Sound = -1; // the event's sound source, -1 when none plays
    float EffectsTop = 0;

    static GUI_Event* PTheWindow; // non-null while open
};
