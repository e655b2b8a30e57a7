// Windows for the toolkit's tests that write what happens to them into a shared log, and a
// fixture that leaves the window manager, the input object and the feature switches clean.
#pragma once

#include "APP_Input.h"
#include "GUI_ButtonBase.h"
#include "GUI_FeatureManager.h"
#include "GUI_Sounds.h"
#include "GUI_Tutorial.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"
#include "QVLogCapture.h"
#include "QVPlatformHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace guitest
{
inline std::vector<std::string> Log;

// A registered window at the given rectangle that records its draws, clicks, input and wheel.
class LogWindow : public GUI_WindowBase
{
public:
    LogWindow(std::string name, RECT r, bool fullScreen = false, bool dialog = false) : Dialog(dialog)
    {
        Name = std::move(name);
        GUI_BaseElement::SetPosition(float(r.left), float(r.top), float(r.right), float(r.bottom));
        BFullScreen = fullScreen;
        AddToGUI();
    }
    ~LogWindow() override { Log.push_back("delete " + Name); }

    bool CheckClick(float x, float y) override
    {
        Log.push_back("click " + Name);
        return GUI_WindowBase::CheckClick(x, y);
    }
    void Draw() override
    {
        Log.push_back("draw " + Name);
        const uint64_t self = Token.Serial();
        GUI_WindowBase::Draw();
        if (GUI_LiveToken::IsLive(self)) DrawChildren(); // a hold button may have closed it
    }
    void ProcessInput() override
    {
        Log.push_back("input " + Name);
        GUI_WindowBase::ProcessInput();
    }
    void MouseWheelUp() override { Log.push_back("wheel " + Name); }
    bool IsDialog() override { return Dialog; }

    bool Dialog;
};

// A plain button whose callback is given; nothing else.
class PlainButton : public GUI_ButtonBase
{
public:
    PlainButton(RECT r, Callback callback, unsigned long arg = 0) : GUI_ButtonBase(callback, arg)
    {
        SetPosition(float(r.left), float(r.top), float(r.right), float(r.bottom));
    }
};

class ToolkitTest : public qvtest::LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        Log.clear();
        GUI_Sounds::SetPlayHook([this](const std::string& name, float volume)
                                { Sounds.push_back(name + "@" + std::to_string(volume).substr(0, 3)); });
        MoveMouse(-100, -100);
    }
    void TearDown() override
    {
        GUI_WindowManager* wm = GUI_GetWindowManager();
        wm->CloseAll();
        while (!wm->FullScreenWindows.empty())
            delete wm->FullScreenWindows.back();
        wm->ModalWindows.clear();
        wm->DeathList.clear();
        GUI_Sounds::SetPlayHook(nullptr);
        GUI_GetFeatureManager()->ClearAllowedButtons();
        GUI_GetTutorial()->PendingNotificationName.clear();
        GetInput()->BLeftDown = false;
        LoggedTest::TearDown();
    }
    static void MoveMouse(float x, float y)
    {
        GetInput()->MouseX = x;
        GetInput()->MouseY = y;
    }
    // The start of a frame's input as the input object makes it: no claim yet.
    static void NewFrame()
    {
        GetInput()->BMouseClaimed = false;
        GetInput()->PHoverWindow = nullptr;
    }
    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& l : lines)
            all += (all.empty() ? "" : ", ") + l;
        return all;
    }
    std::string TakeLog()
    {
        std::string all = Joined(Log);
        Log.clear();
        return all;
    }

    qvtest::BoxRecorder Boxes{1};
    std::vector<std::string> Sounds;
};
} // namespace guitest
