// The entries of the quarterly report's grid: a line of the end-of-turn report, or one of this
// turn's notices (a dilemma, a situation that started or ended, a minister's warning, an event).
#pragma once

/*
 * An entry is a framed 125-pixel box with a picture, a title and a text; a click opens the
 * window that goes with it. A report line closes the report after opening its window; a
 * notice leaves it open (the notice goes when the simulation removes it and the report is
 * refreshed). An entry that closes the report deletes itself: nothing of it is touched
 * afterwards. Entries live from one layout of the report to the next. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class CReportableItem;
class GUI_MinisterPortrait;
class GUI_TextContainer;
class SIM_Issue;
class SIM_Minister;
class SIM_Situation;

class GUI_NextTurnItem : public GUI_WindowBase
{
public:
    static constexpr float kPictureSize = 80;

    // A report line; null for the notice entries.
    explicit GUI_NextTurnItem(CReportableItem* item);
    ~GUI_NextTurnItem() override = default;

    // The entry for a notice, by its type.
    static GUI_NextTurnItem* MakeFor(SIM_Issue* issue);
    // The picture for a report line's category.
    static const char* PictureFor(int itemType);

    // Lays out the frame, the picture and the text box once the entry is placed.
    virtual void Initialise();
    virtual void ShowDetails();
    // The text box's text does not fit, so it shows a scroll bar (never for notices that draw
    // their own text).
    virtual bool HasScrollBar();
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;
    void ProcessInput() override;
    void DrawBackground();
    // Queues the title at (x, y) in the current font, cut with dots where it would run past the
    // entry's right edge (less 10) into the entry beside it.
    void QueueTitle(float x, float y, unsigned long colour);

    std::string Text;
    std::string Title;
    CReportableItem* PItem; // not owned; null for notices
    CTexturedSprite Picture;
    GUI_WindowBackground Frame;
    GUI_TextContainer* PTextBox = nullptr; // a child
};

class GUI_Issue : public GUI_NextTurnItem
{
public:
    explicit GUI_Issue(SIM_Issue* issue);

    bool HasScrollBar() override { return false; }
    void ShowDetails() override;
    void Draw() override;
    void DrawText(float textLeft, float titleTop);

    SIM_Issue* PIssue; // not owned
};

// A minister's warning: the minister's portrait in the picture's place, the warning text in the
// entry's text box (which scrolls when the text does not fit).
class GUI_Loyalty : public GUI_Issue
{
public:
    static constexpr float kPortraitMargin = 10; // from the entry's top left corner

    explicit GUI_Loyalty(SIM_Issue* issue);
    void Initialise() override;
    bool HasScrollBar() override { return GUI_NextTurnItem::HasScrollBar(); }
    void Draw() override;
    // Puts the portrait over the picture's place: 80 x 80 at the entry's top left.
    void PlacePortrait();

    SIM_Minister* PMinister = nullptr;         // not owned
    GUI_MinisterPortrait* PPortrait = nullptr; // a child, after the text box; null without a minister
};

class GUI_NextTurnSituation : public GUI_Issue
{
public:
    explicit GUI_NextTurnSituation(SIM_Issue* issue);
    void Draw() override;

    SIM_Situation* PSituation = nullptr; // not owned
    CTexturedSprite Icon;
    CTexturedSprite Ring;
};
