// The graph of one policy's cost or income over the last 20 quarters, with what influences it.
#pragma once

/*
 * Modal; one open at a time (PTheWindow). Opened by the money panel's buttons, closed by its
 * close icon, a new Create or the policy-details window's close. The graph is computed once,
 * at construction. Main thread only.
 */

#include "GUI_Dialog.h"
#include "GUI_GraphBase.h"
#include "GUtils.h"

#include <string>

class GUI_EffectsList;
class SIM_Policy;

class GUI_PolicyFinanceHistory : public GUI_Dialog
{
public:
    enum HISTORY_TYPE
    {
        INCOME = 0,
        COST = 1
    };
    static constexpr int kPoints = 20;
    static constexpr float kFloor = 90.0f; // the graph's top is at least this, times 1.1

    static void Create(SIM_Policy* policy, HISTORY_TYPE type);
    static void Close();

    GUI_PolicyFinanceHistory(SIM_Policy* policy, HISTORY_TYPE type);
    ~GUI_PolicyFinanceHistory() override;

    void InitialiseGraph();
    void Draw() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    SIM_Policy* PPolicy = nullptr;
    HISTORY_TYPE Type = INCOME;
    GUI_GraphBase Grid;
    RECT GraphRect{0, 0, 0, 0};
    RECT InfluencesRect{0, 0, 0, 0};
    V2 Points[kPoints] = {};
    float TopValue = 0.0f;
    std::string BottomLabel, TopLabel;
    GUI_EffectsList* PInfluences = nullptr; // a child; null without influences

    static GUI_PolicyFinanceHistory* PTheWindow;
};
