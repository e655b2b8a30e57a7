// The policy-details window's list of what the policy affects: one effect strip per visible output.
#pragma once

/*
 * Strips are built once; only those in view are children at a time, the rest stay in
 * ScrollItems, which owns every one. A short list is centred; the wheel scrolls one strip a
 * notch. Every strip's values are brought up to date each frame, shown or not. Main thread
 * only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <vector>

class GUI_EffectStrip;
class GUI_ScrollingWindow;
class SIM_NeuralEffect;
class SIM_Policy;

class GUI_PolicyEffects : public GUI_WindowBase
{
public:
    explicit GUI_PolicyEffects(SIM_Policy* policy);
    ~GUI_PolicyEffects() override;

    void Initialise();
    void Populate();
    void RefreshList();
    void Draw() override;
    void ProcessInput() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;
    // Statistics, voter groups and their sizes and incomes unless hidden; situations while active.
    static bool EffectVisible(SIM_NeuralEffect* effect);

    std::vector<GUI_EffectStrip*> ScrollItems; // owned
    std::vector<GUI_EffectStrip*> ShownStrips; // also children
    SIM_Policy* PPolicy = nullptr;
    GUI_ScrollingWindow* PScrollBar = nullptr; // a child
    GUI_WindowBackground Frame;
    GUI_EffectStrip* PLastHovered = nullptr;
};
