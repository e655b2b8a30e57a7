// SDL events built by hand reach the input manager's handlers: key presses by scancode,
// text as Windows-1252 bytes, the wheel, the left and right buttons, a move's position; the
// rest is dropped.
#include "GUI_InputManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Records every handler call as a word.
class RecordingInput : public GUI_InputManager
{
public:
    void MouseWheelUp() override { Calls.push_back("wheelup"); }
    void MouseWheelDown() override { Calls.push_back("wheeldown"); }
    void LeftMouseDown() override
    {
        GUI_InputManager::LeftMouseDown();
        Calls.push_back("leftdown");
    }
    void LeftMouseUp() override
    {
        GUI_InputManager::LeftMouseUp();
        Calls.push_back("leftup");
    }
    void RightMouseDown() override { Calls.push_back("rightdown"); }
    void RightMouseUp() override { Calls.push_back("rightup"); }
    void ProcessKey(unsigned int scancode) override { Calls.push_back("key" + std::to_string(scancode)); }
    void ProcessCharacter(char c) override { Calls.push_back(std::string("char") + c); }

    std::vector<std::string> Calls;
};

SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Text(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    return e;
}

SDL_Event Wheel(Sint32 y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
}

TEST(InputManagerTest, DispatchesKeyboardEvents)
{
    RecordingInput input;
    input.Initialise();
    input.OnKeyboardMessage(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    input.OnKeyboardMessage(Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, 1)); // a repeat counts
    input.OnKeyboardMessage(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));     // releases do not
    input.OnKeyboardMessage(Text("q"));
    input.OnKeyboardMessage(Text("ab"));   // an input method may send several at once
    input.OnKeyboardMessage(Text("\xE9")); // a Latin-1 byte is no UTF-8
    input.OnKeyboardMessage(Text("\xC3\xA9"));
    input.OnKeyboardMessage(Text(""));
    const std::vector<std::string> expected = {"key" + std::to_string(SDL_SCANCODE_ESCAPE),
                                               "key" + std::to_string(SDL_SCANCODE_RIGHT),
                                               "charq",
                                               "chara",
                                               "charb",
                                               "char\xE9"};
    EXPECT_EQ(input.Calls, expected);
}

// UTF-8 in, Windows-1252 out: Latin-1 letters keep their code, the typographic marks and
// the few letters of 0x80..0x9F come from the mail table reversed, the rest is dropped.
TEST(InputManagerTest, ConvertsUtf8ToWindows1252)
{
    struct Case
    {
        const char* Utf8;
        const char* Cp1252;
    } const cases[] = {
        {"Soci\xC3\xA9t\xC3\xA9 2\xC2\xA3", "Soci\xE9t\xE9 2\xA3"}, // é, £
        {"\xE2\x82\xAC", "\x80"},                                   // euro sign
        {"\xC5\x92uvre \xC5\xB8", "\x8Cuvre \x9F"},                 // Œ, Ÿ
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"},                 // typographic quotes
        {"\xC3\x9F\xC3\xBF", "\xDF\xFF"},                           // ß, ÿ: the top of Latin-1
        {"a\xE4\xB8\xAD"
         "b",
         "ab"},                     // a CJK letter has no byte
        {"\xF0\x9F\x98\x80!", "!"}, // nor has an emoji
        {"\xC2\x81x", "x"},         // a C1 control is no character
        {"\xC3(", "("},             // a broken sequence
        {"\x80z", "z"},             // a stray continuation byte
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUI_InputManager::Utf8ToCp1252(c.Utf8), c.Cp1252) << c.Utf8;
    EXPECT_EQ(GUI_InputManager::Utf8ToCp1252(nullptr), "");
}

TEST(InputManagerTest, DispatchesMouseEventsAndTracksTheLeftButton)
{
    RecordingInput input;
    input.Initialise();
    input.OnMouseMessage(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    EXPECT_TRUE(input.BLeftDown);
    input.OnMouseMessage(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE)); // ignored
    input.OnMouseMessage(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    EXPECT_FALSE(input.BLeftDown);
    input.OnMouseMessage(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    input.OnMouseMessage(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
    input.OnMouseMessage(Wheel(2));
    input.OnMouseMessage(Wheel(0)); // no movement counts as down
    input.OnMouseMessage(Wheel(-1));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    input.OnMouseMessage(motion); // moves the pointer, calls no handler
    const std::vector<std::string> expected = {"leftdown", "leftup",    "rightdown", "rightup",
                                               "wheelup",  "wheeldown", "wheeldown"};
    EXPECT_EQ(input.Calls, expected);
}

// A hand that jumps to a button and clicks before the next frame: the press, queued behind the
// move, is tested where the move ended; a press on its own where the frame read the pointer.
TEST(InputManagerTest, APressIsTestedWhereTheMoveBeforeItInTheBatchEnded)
{
    struct PressAt : GUI_InputManager
    {
        void LeftMouseDown() override { Presses.push_back({MouseX, MouseY}); }
        std::vector<std::pair<float, float>> Presses;
    } input;
    input.Initialise();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 640;
    motion.motion.y = 360;
    input.OnMouseMessage(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)); // no move yet: (100, 100)
    input.OnMouseMessage(motion);
    input.OnMouseMessage(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    const std::vector<std::pair<float, float>> expected = {{100.0f, 100.0f}, {640.0f, 360.0f}};
    EXPECT_EQ(input.Presses, expected);
}

TEST(InputManagerTest, DispatchesNothingUntilInitialised)
{
    RecordingInput input;
    EXPECT_FLOAT_EQ(input.MouseX, 100);
    EXPECT_FLOAT_EQ(input.MouseY, 100);
    input.OnKeyboardMessage(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    input.OnMouseMessage(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    EXPECT_TRUE(input.Calls.empty());
    EXPECT_FALSE(input.BLeftDown);
    EXPECT_FALSE(input.KeyDown(100000)); // beyond SDL's keyboard state
}
} // namespace
