// A scrolling list of the effects going into one neuron (what influences it) or coming out of it (what it
// affects), one effect strip per row under a centred title.
#pragma once

/*
 * The statistic and situation details show two lists each; the voter-group summary, the
 * policy finance history and the developer panel use it too. The owner sets the rectangle
 * and calls Initialise; SetNeuron fills the list again for another neuron. Effects are
 * listed in the order the data attached them, leaving out hidden neurons, effects that are
 * 0 now and will stay 0, and, in an outputs list, effects into inactive neurons.
 *
 * The list owns every strip it built; only those in the visible area are its children. The
 * strips point into the simulation, so the owner rebuilds or closes the list before its
 * neurons or effects go. Main thread only.
 */

#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_EffectStrip;
class GUI_ScrollingWindow;
class SIM_NeuralEffect;
class SIM_Neuron;

class GUI_EffectsList : public GUI_WindowBase
{
public:
    enum EFFECT_TYPE : int
    {
        INPUTS = 0,  // a strip names the effect's host
        OUTPUTS = 1, // a strip names the effect's target
    };
    static constexpr int kRowHeight = 32;
    static constexpr int kTitleSpace = 30; // the first strip's distance from the top
    static constexpr float kMouseoverVolume = 0.25f;

    explicit GUI_EffectsList(SIM_Neuron* neuron);
    ~GUI_EffectsList() override;

    void Initialise(std::string const& title, EFFECT_TYPE type);
    void Populate();
    void SetNeuron(SIM_Neuron* neuron);
    void SetTitle(std::string const& title) { Title = title; }
    // For the strips built from then on.
    void SetInvert(bool invert) { BInvert = invert; }
    void RefreshList();
    bool EffectVisible(SIM_NeuralEffect* effect);
    void UpdateMouseover();

    void Draw() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    std::vector<GUI_EffectStrip*> Strips;      // every strip, in the neuron's order; owned
    std::vector<GUI_EffectStrip*> ShownStrips; // the placed ones, also children
    SIM_Neuron* PNeuron = nullptr;             // not owned
    GUI_ScrollingWindow* PScrollBar = nullptr; // a child; its position is the first strip shown
    EFFECT_TYPE Type = INPUTS;
    std::string Title; // already translated
    bool BInvert = false;
    const GUI_EffectStrip* PMousedStrip = nullptr; // only compared

    // Lets hidden neurons and zero effects through; the developer panel sets it around filling
    // its own list.
    static inline bool BShowHidden = false;

private:
    void DeleteStrips();
};
