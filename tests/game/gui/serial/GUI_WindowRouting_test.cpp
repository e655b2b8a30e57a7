// Clicks, keys and the wheel through the real input path: the pointer is warped in the
// window, SDL events are pushed and pumped into the input object, whose target is a small
// test mode that hands them to the window manager as a game mode does and closes the top
// dialog on Escape. Frames run on a fake clock.
#include "../GUI_ToolkitDisplay.h"

#include "GTimer.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_Dialog.h"
#include "GUI_Tooltip.h"

namespace
{
using guitest::LogWindow;

// The least a game mode does with input: windows first, then the mode's own reaction.
class TestMode : public APP_InputTarget
{
public:
    void MouseWheelUp() override { GUI_GetWindowManager()->MouseWheelUp(); }
    void MouseWheelDown() override { GUI_GetWindowManager()->MouseWheelDown(); }
    bool CheckClick() override
    {
        if (GUI_GetWindowManager()->CheckClick()) return true;
        ++ModeClicks;
        return false;
    }
    bool CheckRightClick() override { return GUI_GetWindowManager()->CheckRightClick(); }
    void HandleKey(unsigned int scancode) override
    {
        if (scancode == SDL_SCANCODE_ESCAPE) GUI_GetWindowManager()->CloseTopDialog();
    }
    void HandleCharacter(char) override {}

    int ModeClicks = 0;
};

uint32_t gNow = 0;
const GTimerClock kClock{[] { return gNow; }, [] { return uint64_t{gNow}; }, [] { return uint64_t{1000}; }};

class RoutingTest : public guitest::ToolkitDisplayTest
{
protected:
    void SetUp() override
    {
        ToolkitDisplayTest::SetUp();
        GTimer::SetClock(&kClock);
        GetInput()->PTarget = &Mode;
        GetInput()->Initialise();
    }
    void TearDown() override
    {
        GetInput()->PTarget = nullptr;
        GTimer::SetClock(nullptr);
        ToolkitDisplayTest::TearDown();
    }
    void MoveTo(int x, int y)
    {
        SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), x, y);
        Pump();
    }
    void Push(SDL_Event e)
    {
        SDL_PushEvent(&e);
        Pump();
    }
    void Click(int x, int y)
    {
        MoveTo(x, y);
        Frame();
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        Push(e);
        e.type = SDL_MOUSEBUTTONUP;
        Push(e);
    }
    void Key(SDL_Scancode code)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        Push(e);
    }
    void Wheel(int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        Push(e);
    }
    // The event loop's input batch: every queued event to the input object.
    void Pump()
    {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e))
        {
            if (e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT)
                GetInput()->OnKeyboardMessage(e);
            else
                GetInput()->OnMouseMessage(e);
        }
    }
    // One frame as a mode runs it: input, windows' input, drawing, tooltips.
    void Frame()
    {
        gNow += 16;
        GetInput()->Process();
        GUI_GetWindowManager()->ProcessInput();
        Engine->ClearScreen(kBackground);
        GUI_GetWindowManager()->Draw();
        GUI_Tooltip::DrawAll(false);
    }

    TestMode Mode;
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

TEST_F(RoutingTest, ModalFullScreenAndPlainWindowsThroughTheRealInput)
{
    new LogWindow("plain", RECT{0, 0, 300, 300});
    Click(100, 100);
    Click(600, 600);
    EXPECT_EQ(Mode.ModeClicks, 1) << "only the click outside every window reaches the mode";

    // A modal confirmation takes every click, even outside it.
    GUI_ConfirmDialog::Create(
        "Sure?", "CONFIRM_OK", [](unsigned long) {}, nullptr);
    guitest::Log.clear();
    Click(600, 600);
    Click(100, 100);
    EXPECT_EQ(Mode.ModeClicks, 1);
    for (const std::string& line : guitest::Log)
        EXPECT_EQ(line, "draw plain") << "the plain window under the mouse is drawn, never asked";
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_FALSE(GUI_GetWindowManager()->CloseTopDialog()) << "only plain windows are left";

    // A full-screen window takes every click; the wheel goes to it.
    new LogWindow("full", RECT{0, 0, 200, 200}, true);
    guitest::Log.clear();
    Click(600, 600);
    EXPECT_EQ(Mode.ModeClicks, 1);
    MoveTo(100, 100);
    Frame();
    guitest::Log.clear();
    Wheel(1);
    EXPECT_EQ(guitest::Log, std::vector<std::string>{"wheel full"});
}

TEST_F(RoutingTest, CloseIconAndEscapeCloseDialogs)
{
    auto* first = new PlainDialog(RECT{100, 100, 500, 400});
    new PlainDialog(RECT{200, 200, 600, 500});
    Frame();
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(GUI_GetWindowManager()->Windows, std::vector<GUI_WindowBase*>{first});
    Click(500 - 42, 100 + 42); // its close icon
    EXPECT_TRUE(GUI_GetWindowManager()->Windows.empty());
    EXPECT_EQ(Mode.ModeClicks, 0);
}
} // namespace
