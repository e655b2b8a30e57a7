// The voting-intentions window: the share of the whole electorate that would vote for the player now, the
// highest share of this game and the last twenty turns of it as a line over the 50% mark.
#pragma once

/*
 * Small and modal; one open at a time (PTheWindow). Opened from the popularity entry of the
 * quarterly report and from the polls bar; its button closes it and opens the polls, under
 * the one transition the polls start. The figures are those of the moment of opening; the
 * line is drawn each frame from the polls' history. Main thread only.
 */

#include "GUI_NeuronGraph.h"
#include "GUtils.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_ButtonText;
class GUI_IconButton;
class GUI_TextContainer;

class GUI_VotingIntentions : public GUI_WindowBase
{
public:
    static constexpr int kWidth = 650, kHeight = 510;

    static void Create();
    static void Close(unsigned long);
    // The polls button: this window goes, then the polls open.
    static void Polls(unsigned long);

    GUI_VotingIntentions();
    ~GUI_VotingIntentions() override;

    void Draw() override;
    void DrawGraph();
    // The graph's rectangle on the window.
    RECT GraphRect() const;
    // The line's points, newest turn at the right, each value kept within the graph.
    void GraphPoints(V2 (&points)[20]) const;

    GUI_IconButton* PCloseButton = nullptr; // buttons
    std::string Description;
    std::string CurrentLine; // "<label>: 45.67%"
    std::string PeakLine;
    std::string Title;
    GUI_NeuronGraph GridDrawer; // draws the grid only
    GUI_WindowBackground Frame;
    GUI_ButtonText* PPollsButton = nullptr;
    GUI_TextContainer* PDescription = nullptr; // a child

    static GUI_VotingIntentions* PTheWindow;
    static int Opened;           // windows opened since start
    static const void* PSubject; // always null: the window is about the whole electorate
};
