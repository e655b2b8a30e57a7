// The edit box on its own: which bytes the filter lets through in each mode, numbers held to
// their bounds, a full box, the caret keys, clicks on the laid-out text and SetText.
#include "../GUI_WidgetDisplay.h"

#include "app_game.h"
#include "GUI_TextEditWindow.h"
#include "LibTextEngine.h"

#include <SDL.h>

namespace
{
using TextEditTest = guitest::WidgetDisplayTest;

// Counts calls of CountChange. It lives outside Box because the callback is a plain function with
// no object to count on. Building a Box sets it back to 0, so a test has to read it before making
// another.
int Changes = 0;
void CountChange(unsigned long)
{
    ++Changes;
}

struct Box
{
    // The callback is attached and the count cleared after W is built, so the starting text is
    // never counted as a change.
    explicit Box(const char* text = "", int max = 40) : W(text, max)
    {
        W.SetPosition(100, 100, 400, 130);
        W.POnChange = CountChange;
        Changes = 0;
    }
    // Returns the box's whole text, including what was there before the keys, not just the
    // characters that got through.
    std::string Typed(const std::string& keys)
    {
        for (char c : keys)
            W.HandleCharacter(c);
        return W.Text;
    }
    GUI_TextEditWindow W;
};

TEST_F(TextEditTest, TheFilterTakesLettersDigitsAndMarksAndTheFileNameModeOnlyPlainNames)
{
    struct Case
    {
        // Unsigned, so that values above 0x7F such as 0xE9 fit the table; the byte is cast to char
        // only for the call.
        unsigned char Byte;
        bool Text, FileName;
    } const cases[] = {
        {'a', true, true},    {'Z', true, true},    {'7', true, true},    {'!', true, true},
        {'$', true, true},    {'%', true, true},    {'(', true, true},    {'+', true, true},
        {',', true, true},    {'-', true, true},    {'=', true, true},    {'[', true, true},
        {']', true, true},    {'^', true, true},    {'_', true, true},    {'@', true, true},
        {'*', true, false},   {'.', true, false},   {'/', true, false},   {':', true, false},
        {'<', true, false},   {'>', true, false},   {'?', true, false},   {'\\', true, false},
        {' ', false, false},  {'"', false, false},  {'#', false, false},  {'&', false, false},
        {'\'', false, false}, {';', false, false},  {'`', false, false},  {'{', false, false},
        {'|', false, false},  {'~', false, false},  {'\t', false, false}, {0xA3, true, false}, // pound
        {0xE9, true, false},  {0xC4, true, false},  {0x8C, true, false},  {0xDF, true, false}, // é Ä Œ ß
        {0x93, false, false}, {0x80, false, false}, {0xD7, false, false}, {0xA9, false, false}, // “ € × ©
    };
    for (const Case& c : cases)
    {
        for (bool fileName : {false, true})
        {
            // A new box for each byte and mode keeps the text at 0 or 1 characters and starts the
            // count again.
            Box box;
            box.W.BFileNameMode = fileName;
            box.W.HandleCharacter(static_cast<char>(c.Byte));
            const bool expected = fileName ? c.FileName : c.Text;
            EXPECT_EQ(box.W.Text.size(), expected ? 1u : 0u)
                << "byte " << int(c.Byte) << (fileName ? " in a file name" : "");
            EXPECT_EQ(Changes, expected ? 1 : 0);
        }
    }
}

TEST_F(TextEditTest, ANumberBoxHoldsItsBoundsAndStopsEditingWhenItClamps)
{
    // Bounds are checked after each key: with 1 to 10, "25" passes at "2", exceeds 10 at the "5",
    // and becomes "10" with editing ended. "0" is raised to "1" the same way, while "a1b" merely
    // loses its letters.
    struct Case
    {
        int Min, Max;
        const char* Typed;
        const char* Result;
        bool StillEditing;
    } const cases[] = {
        {1, 10, "25", "10", false},       {1, 10, "0", "1", false},     {1, 10, "7", "7", true},
        {1, 10, "a1b", "1", true},        {1, 10, "10.5", "10", false}, {1, 10, "9.5", "9.5", true},
        {-1, -1, "123456", "1234", true}, // no bounds: any digits up to the length
    };
    for (const Case& c : cases)
    {
        Box box("", 4);
        box.W.SetType(GUI_TextEditWindow::NUMBER);
        box.W.SetMinMax(c.Min, c.Max);
        box.W.SetFocus();
        // Keys are sent only while the box is editing, so SetFocus has to come first, and a clamp
        // ends the typing.
        for (const char* p = c.Typed; *p && box.W.BEditing; ++p)
            box.W.HandleCharacter(*p);
        EXPECT_EQ(box.W.Text, c.Result) << c.Typed;
        EXPECT_EQ(box.W.BEditing, c.StillEditing) << c.Typed;
        EXPECT_EQ(box.W.Caret, static_cast<int>(box.W.Text.size())) << c.Typed;
    }
    Box number("", 4);
    number.W.SetType(GUI_TextEditWindow::NUMBER);
    number.W.SetNumber(42);
    EXPECT_EQ(number.W.Text, "42");
}

TEST_F(TextEditTest, AFullBoxChangesNothingAndCallsNoOne)
{
    Box box("", 3);
    EXPECT_EQ(box.Typed("abcd"), "abc");
    EXPECT_EQ(Changes, 3);
    // The space bar arrives through HandleKey rather than HandleCharacter, and the length limit
    // has to hold on that path too.
    box.W.HandleKey(SDL_SCANCODE_SPACE);
    EXPECT_EQ(box.W.Text, "abc");
    EXPECT_EQ(Changes, 3);
}

TEST_F(TextEditTest, CaretKeysEditAtTheCaretAndHomeAndEndWorkOnlyWhileEditing)
{
    Box box("hello");
    EXPECT_EQ(box.W.Caret, 5);
    box.W.HandleKey(SDL_SCANCODE_HOME);
    EXPECT_EQ(box.W.Caret, 5) << "not editing";
    box.W.HandleKey(SDL_SCANCODE_LEFT);
    box.W.HandleKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(box.W.Caret, 3) << "the arrows work whenever they arrive";
    box.W.SetFocus();
    box.W.HandleKey(SDL_SCANCODE_HOME);
    EXPECT_EQ(box.W.Caret, 0);
    box.W.HandleKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(box.W.Caret, 0);
    box.W.HandleKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(box.W.Text, "hello");
    EXPECT_EQ(Changes, 0) << "nothing removed, no change";
    box.W.HandleKey(SDL_SCANCODE_DELETE);
    EXPECT_EQ(box.W.Text, "ello");
    // The caret is at 0 in "ello", so one step right puts it after the "e", which Backspace then
    // removes. The space that follows goes in at 0, ahead of "llo".
    box.W.HandleKey(SDL_SCANCODE_RIGHT);
    box.W.HandleKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(box.W.Text, "llo");
    box.W.HandleKey(SDL_SCANCODE_SPACE);
    EXPECT_EQ(box.W.Text, " llo");
    box.W.HandleKey(SDL_SCANCODE_END);
    EXPECT_EQ(box.W.Caret, 4);
    box.W.HandleKey(SDL_SCANCODE_DELETE);
    EXPECT_EQ(box.W.Text, " llo") << "nothing after the caret";
    // The Delete, the Backspace and the space each count once; caret moves and keys that found
    // nothing to remove do not.
    EXPECT_EQ(Changes, 3);
    box.W.HandleKey(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(box.W.BEditing);
}

TEST_F(TextEditTest, AClickPutsTheCaretBeforeTheGlyphUnderItOrAtTheEnd)
{
    Box box("ab cd");
    // Laid out as the box lays it out for a click: the third visible glyph is "c".
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddWrappedString("ab cd", 108, 98, 284, 0xFF000000, -1);
    // Glyph indices skip the space but caret positions count it: "c" is glyph 2 and character 3,
    // which is why the click below expects 3.
    const RECT c = text->GetCharacterBounds(2);
    // The bounds are already copied, so the queue can be emptied. The final check for 0 then shows
    // that the clicks left nothing queued.
    text->ClearTextQueue();
    ASSERT_GT(c.right, c.left);
    const float cx = (c.left + c.right) / 2.0f, cy = 110;
    // The click height of 110 has to lie above the glyph's lower edge, or the click would miss the
    // "c".
    ASSERT_GT(c.bottom, cy);

    EXPECT_TRUE(ClickAt(box.W, cx, cy));
    EXPECT_TRUE(box.W.BEditing);
    EXPECT_EQ(box.W.Caret, 3);
    // Inside the box but right of the text, so the caret goes to the end.
    EXPECT_TRUE(ClickAt(box.W, 380, 115));
    EXPECT_EQ(box.W.Caret, 5);
    // Below the box, whose bottom is at 130: the click is not taken and editing ends.
    EXPECT_FALSE(ClickAt(box.W, 380, 200));
    EXPECT_FALSE(box.W.BEditing);
    EXPECT_EQ(GetTextEngine()->QueueCount, 0);
}

TEST_F(TextEditTest, SetTextKeepsTheAcceptedCharactersOfItsFirstMaxLengthAndStops)
{
    Box box("", 8);
    box.W.SetFocus();
    // The limit of 8 applies before the filter: the first eight characters end at the semicolon,
    // and dropping both marks and that semicolon leaves "abc d". The letters after it are not used
    // to fill the room. The space is kept here, although HandleCharacter refuses one.
    box.W.SetText("a\"b#c d;e&fgh");
    EXPECT_EQ(box.W.Text, "abc d");
    EXPECT_EQ(box.W.Caret, 5);
    EXPECT_FALSE(box.W.BEditing);

    Box other;
    box.W.SetFocus();
    other.W.SetFocus();
    EXPECT_FALSE(box.W.BEditing) << "focusing one box stops the others";
    EXPECT_TRUE(other.W.BEditing);
}
} // namespace
