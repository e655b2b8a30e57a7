// The effect lines that touch one map icon.
#pragma once

#include <list>

class GUI_IconBase;
class GUI_NeuralEffect;
class SIM_NeuralEffect;

/*
 * Owned by its icon; it enters the connection manager's list when made and leaves it when
 * deleted. Only the connector of the hovered icon is lit, so only its lines show, although an
 * effect between two icons has a line in each end's connector. Main thread, or the worker
 * with the renderer lock held (deletion only).
 */
class GUI_IconConnector
{
public:
    static constexpr int kStillFrames = 5; // still frames before lines may light

    explicit GUI_IconConnector(GUI_IconBase* icon);
    virtual ~GUI_IconConnector();
    GUI_IconConnector(const GUI_IconConnector&) = delete;
    GUI_IconConnector& operator=(const GUI_IconConnector&) = delete;

    // Makes the lines again from the icon's neuron: its outputs to active icons (not for a
    // voter group), then its inputs from active, shown icons.
    void CreateTargets();
    void AddTarget(SIM_NeuralEffect* effect);
    void Release();
    void Highlight();
    void UnHighlight() { BHighlighted = false; }
    void Draw(float frameFactor);

    GUI_IconBase* PIcon;                // not owned
    std::list<GUI_NeuralEffect*> Lines; // owned
    bool BHighlighted = false;
};
