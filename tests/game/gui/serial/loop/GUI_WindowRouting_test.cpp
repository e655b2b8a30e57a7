// Clicks, keys and the wheel through the whole program's loop: the pointer is warped in the
// window and SDL events are pushed into the loop's queue; the current game mode is a test
// screen that hands them to the window manager as a game screen does and closes the top
// dialog on Escape.
#include "../../GUI_TestWindows.h"

#include "GUI_ConfirmDialog.h"
#include "GUI_Dialog.h"
#include "GUI_GameModeBase.h"
#include "GUI_Tooltip.h"
#include "QVAppLoop.h"
#include "app_game.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using guitest::LogWindow;

// The least a game screen does with input: windows first, then the screen's own reaction.
struct RoutingScreen : GUI_GameModeBase
{
    void Draw() override
    {
        GUI_GetWindowManager()->Draw();
        GUI_Tooltip::DrawAll(false);
    }
    void ProcessInput() override { GUI_GetWindowManager()->ProcessInput(); }
    void CheckClick() override
    {
        if (!GUI_GetWindowManager()->CheckClick()) ++ModeClicks;
    }
    void CheckRightClick() override { GUI_GetWindowManager()->CheckRightClick(); }
    void MouseWheelUp() override { GUI_GetWindowManager()->MouseWheelUp(); }
    void MouseWheelDown() override { GUI_GetWindowManager()->MouseWheelDown(); }
    void HandleKey(unsigned int key) override
    {
        if (key == SDL_SCANCODE_ESCAPE && GUI_GetWindowManager()->CloseTopDialog()) return;
        GUI_GameModeBase::HandleKey(key);
    }
    int ModeClicks = 0;
};
RoutingScreen Screen;

class RoutingTest : public qvtest::AppLoopTest
{
public:
    void RegisterScreens() override
    {
        AppLoopTest::RegisterScreens();
        GetGame()->RegisterMode(APP_Game::GAMEMODE_MAINMENU,
                                [] { return static_cast<GUI_GameModeBase*>(&Screen); });
    }

protected:
    void SetUp() override
    {
        AppLoopTest::SetUp();
        // Leaves the splash for the routing screen.
        Frame();
        AppLoopTest::Key(SDL_SCANCODE_ESCAPE);
        Frame();
        ASSERT_EQ(GetGame()->PCurrentMode, &Screen);
        Screen.ModeClicks = 0;
        guitest::Log.clear();
    }
    void TearDown() override
    {
        GUI_GetWindowManager()->CloseAll();
        AppLoopTest::TearDown();
    }
    // Input pushed into the loop reaches the screen in the next frame's batch.
    void ClickAt(int x, int y)
    {
        Click(x, y);
        Frame();
    }
    void KeyPress(SDL_Scancode key)
    {
        AppLoopTest::Key(key);
        Frame();
    }
    void WheelStep(int steps)
    {
        Wheel(steps);
        Frame();
    }
};

class PlainDialog : public GUI_Dialog
{
public:
    explicit PlainDialog(RECT r) : GUI_Dialog(true)
    {
        SetPosition(float(r.left), float(r.top), float(r.right), float(r.bottom));
        Name = "dialog";
    }
};

TEST_F(RoutingTest, ModalFullScreenAndPlainWindowsThroughTheRealLoop)
{
    new LogWindow("plain", RECT{0, 0, 300, 300});
    ClickAt(100, 100);
    ClickAt(600, 600);
    EXPECT_EQ(Screen.ModeClicks, 1) << "only the click outside every window reaches the mode";

    // A modal confirmation takes every click, even outside it.
    GUI_ConfirmDialog::Create(
        "Sure?", "CONFIRM_OK", [](unsigned long) {}, nullptr);
    guitest::Log.clear();
    ClickAt(600, 600);
    ClickAt(100, 100);
    EXPECT_EQ(Screen.ModeClicks, 1);
    for (const std::string& line : guitest::Log)
        EXPECT_EQ(line, "draw plain") << "the plain window under the mouse is drawn, never asked";
    KeyPress(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_FALSE(GUI_GetWindowManager()->CloseTopDialog()) << "only plain windows are left";

    // A full-screen window takes every click; the wheel goes to it.
    new LogWindow("full", RECT{0, 0, 200, 200}, true);
    guitest::Log.clear();
    ClickAt(600, 600);
    EXPECT_EQ(Screen.ModeClicks, 1);
    MoveMouse(100, 100);
    Frame();
    guitest::Log.clear();
    WheelStep(1);
    std::vector<std::string> wheels;
    for (const std::string& line : guitest::Log)
        if (line.rfind("wheel", 0) == 0) wheels.push_back(line);
    EXPECT_EQ(wheels, std::vector<std::string>{"wheel full"});
}

TEST_F(RoutingTest, CloseIconAndEscapeCloseDialogs)
{
    auto* first = new PlainDialog(RECT{100, 100, 500, 400});
    new PlainDialog(RECT{200, 200, 600, 500});
    Frame();
    KeyPress(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(GUI_GetWindowManager()->Windows, std::vector<GUI_WindowBase*>{first});
    ClickAt(500 - 42, 100 + 42); // its close icon
    EXPECT_TRUE(GUI_GetWindowManager()->Windows.empty());
    EXPECT_EQ(Screen.ModeClicks, 0);
}
} // namespace
