// The advisor's message box: picture, title, text typed out, Next and Quit.
#pragma once

/*
 * One tutorial window at most (PTheWindow). It is a dialog, so it takes clicks over a
 * full-screen window and Escape closes it. Its place comes from the message: a negative x
 * or y counts from the right or bottom edge, and a window that would reach below the
 * screen moves up; nothing moves it left. The title and text type out at 100 characters a
 * second from the first frame, title first.
 *
 * Its Next and Quit respond whatever the allowed-button list says. Closed by Next, by the
 * awaited notification, by Quit or by a newer message (Close), it leaves the sequence to the
 * tutorial; closed any other way it ends the tutorial as Quit does. Every way runs the
 * message's end script. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GTimer.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_ButtonText;
class GUI_TutorialEvent;

class GUI_TutorialWindow : public GUI_WindowBase
{
public:
    static constexpr int kMinHeight = 198;
    static constexpr int kTextMargin = 168; // picture and margins beside the text
    static constexpr int kTextRoom = 94;    // above and below the text
    static constexpr int kPictureSize = 128;
    static constexpr double kMsPerCharacter = 10;

    // The window's rectangle for a message's place and width and its text's wrapped height.
    static RECT Placement(float x, float y, int width, float textHeight, int screenWidth, int screenHeight);

    explicit GUI_TutorialWindow(GUI_TutorialEvent* event);
    ~GUI_TutorialWindow() override;

    // Replaces an open tutorial window by one for this message.
    static void Create(GUI_TutorialEvent* event);
    // Deletes the open tutorial window, if any, leaving the sequence to the caller.
    static void Close();
    static void Next(unsigned long);
    static void Quit(unsigned long);

    void Draw() override;
    bool IsDialog() override { return true; }

    GUI_ButtonText* PNext = nullptr; // owned as buttons of the window
    GUI_ButtonText* PQuit = nullptr;
    GUI_WindowBackground Frame;
    GUI_TutorialEvent* PEvent = nullptr; // not owned
    CTexturedSprite Picture;
    GTimer TypingTimer;      // paused until the first frame
    std::string Text;        // with the leader's title in place of "<PRESIDENT>"
    int CharactersShown = 0; // title and text characters the last frame allowed

    static GUI_TutorialWindow* PTheWindow;

private:
    static bool BClosingInTurn; // set while Close deletes the window
};
