// The situation-details window: one situation's name, picture and description, its history against the
// levels at which it starts and ends, its cost, the change markers and the lists of its causes and effects.
#pragma once

/*
 * Full-screen and modal; one open at a time (PTheWindow), opened by the map's situation
 * icons, the details dispatcher, the turn report's notices and the finance charts. Opening
 * another replaces it; its close icon ("SITUATION_CLOSE"), Escape and a click on one of its
 * strips close it, each under a screen transition. The picture shows on screens at least 1280
 * wide (on a green disc for a good situation, red otherwise), the markers on screens at least
 * 900 high. The cost line is fixed when the window is built; the graph and the lists read
 * live values, so the window goes before the simulation does. Main thread only.
 */

#include "GUI_DetailsWindow.h"
#include "LibColor.h"

#include <string>

class GUI_NeuronGraph;
class SIM_Situation;

// The situation's history over the grid, the start and stop levels as lines across it, and a key.
class GUI_SituationGraph : public GUI_WindowBase
{
public:
    static constexpr int kKeyWidth = 200; // kept free right of the graph
    static constexpr int kKeyBox = 20;

    explicit GUI_SituationGraph(SIM_Situation* situation);

    // Builds the inner graph and the key inside the rectangle set before.
    void Initialise();
    void Draw() override;
    // Where a level of the situation lies on the inner graph, on the curve's own scale.
    float LevelY(float level) const;

    std::string Title;
    GUI_NeuronGraph* PGraph = nullptr; // a child
    LibColor StartColour{255, 255, 255, 255}, StopColour{255, 255, 255, 255};
    std::string ValueText, StartText, StopText;
    std::string CostLine; // empty when the situation costs nothing
    RECT ValueBox{0, 0, 0, 0}, StartBox{0, 0, 0, 0}, StopBox{0, 0, 0, 0};
    SIM_Situation* PSituation = nullptr; // not owned
};

class GUI_SituationDetails : public GUI_DetailsWindow
{
public:
    // A null situation is reported ("pval") and opens nothing.
    static void Create(SIM_Situation* situation);
    static void Close(unsigned long);

    explicit GUI_SituationDetails(SIM_Situation* situation);
    ~GUI_SituationDetails() override;

    void InitPopups();
    void Draw() override;

    SIM_Situation* PSituation = nullptr;  // not owned
    GUI_SituationGraph* PGraph = nullptr; // a child; its inner graph carries the markers

    static GUI_SituationDetails* PTheWindow;
    static int Opened;           // windows opened since start
    static const void* PSubject; // the situation of the last one opened
};
