// The input object passes built SDL events on to the application's forwarders and clears
// the per-frame mouse claim.
#include "APP_Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Logs each forwarded call as a string, so comparing one list checks what was forwarded, in which
// order, and that nothing extra came through. The first test feeds hand-built SDL events to the
// input object with this recorder plugged in as PTarget. The second sets the per-frame fields by
// hand and checks what Process resets. Both work on the one object GetInput() returns, so state
// left by one test is visible to the next.
class RecordingTarget : public APP_InputTarget
{
public:
    void MouseWheelUp() override { Calls.push_back("wheelup"); }
    void MouseWheelDown() override { Calls.push_back("wheeldown"); }
    bool CheckClick() override
    {
        // BLeftDown is sampled during the call: a flag set only afterwards would log plain "click"
        // and fail the comparison.
        Calls.push_back(std::string("click") + (GetInput()->BLeftDown ? "+held" : ""));
        return true;
    }
    bool CheckRightClick() override
    {
        Calls.push_back("rightclick");
        return true;
    }
    void HandleKey(unsigned int scancode) override { Calls.push_back("key" + std::to_string(scancode)); }
    void HandleCharacter(char c) override { Calls.push_back(std::string("char") + c); }

    std::vector<std::string> Calls;
};

SDL_Event Event(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(AppInputTest, ForwardsEventsToTheApplication)
{
    RecordingTarget target;
    APP_Input* input = GetInput();
    input->PTarget = &target;
    input->Initialise();

    SDL_Event e = Event(SDL_MOUSEBUTTONDOWN);
    e.button.button = SDL_BUTTON_LEFT;
    input->OnMouseMessage(e); // the left button is marked held before the click is handled
    e = Event(SDL_MOUSEBUTTONUP);
    e.button.button = SDL_BUTTON_LEFT;
    input->OnMouseMessage(e); // nothing forwarded
    EXPECT_FALSE(input->BLeftDown);
    e = Event(SDL_MOUSEBUTTONDOWN);
    e.button.button = SDL_BUTTON_RIGHT;
    input->OnMouseMessage(e);
    e = Event(SDL_MOUSEWHEEL);
    e.wheel.y = 1;
    input->OnMouseMessage(e);
    // A wheel movement of 0 is expected as "wheeldown": only the y of 1 above gives "wheelup".
    e.wheel.y = 0;
    input->OnMouseMessage(e);
    e = Event(SDL_KEYDOWN);
    e.key.keysym.scancode = SDL_SCANCODE_F8;
    input->OnKeyboardMessage(e);
    e = Event(SDL_TEXTINPUT);
    e.text.text[0] = 'z';
    input->OnKeyboardMessage(e);

    const std::vector<std::string> expected = {
        "click+held", "rightclick", "wheelup", "wheeldown", "key" + std::to_string(SDL_SCANCODE_F8), "charz"};
    EXPECT_EQ(target.Calls, expected);
    // The input object outlives this local target, so the pointer must be cleared before the
    // target goes out of scope.
    input->PTarget = nullptr;
}

TEST(AppInputTest, EachFrameClearsTheMouseClaim)
{
    APP_Input* input = GetInput();
    input->BMouseClaimed = true;
    // Not a real window, just a non-null value to see reset; it must not be dereferenced.
    input->PHoverWindow = reinterpret_cast<GUI_WindowBase*>(input);
    input->Process();
    EXPECT_FALSE(input->BMouseClaimed);
    EXPECT_EQ(input->PHoverWindow, nullptr);
}
} // namespace
