// The statistic-details window: one statistic's name, picture and description, its history graph, the
// markers of the player's changes under it, and the lists of what influences it and what it affects.
#pragma once

/*
 * Full-screen and modal; one open at a time (PTheWindow), opened by the map's statistic icons,
 * the key indicators, the details dispatcher and the polls' changes. Opening another replaces
 * it; its close icon ("SIM_QUIT"), Escape and a click on one of its strips close it, each
 * under a screen transition. The picture shows when the screen is at least 1280 wide, the
 * markers when it is at least 900 high. The graph and lists read live values as they draw,
 * so the window goes before the simulation does. Main thread only.
 */

#include "GUI_DetailsWindow.h"

#include <string>

class GUI_NeuronGraph;
class SIM_SimValue;

class GUI_SimValueDetails : public GUI_DetailsWindow
{
public:
    // A null statistic is reported ("pval") and opens nothing.
    static void Create(SIM_SimValue* value);
    static void Close(unsigned long);

    explicit GUI_SimValueDetails(SIM_SimValue* value);
    ~GUI_SimValueDetails() override;

    void InitPopups();
    void Draw() override;

    SIM_SimValue* PValue = nullptr; // not owned
    std::string GraphTitle;
    GUI_NeuronGraph* PGraph = nullptr; // a child

    static GUI_SimValueDetails* PTheWindow;
    static int Opened;           // windows opened since start
    static const void* PSubject; // the statistic of the last one opened
};
