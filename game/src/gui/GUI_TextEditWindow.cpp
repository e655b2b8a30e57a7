// The one-line edit box: save names, typed values and numbers within bounds, with a caret.
#include "GUI_TextEditWindow.h"

#include "APP_Input.h"
#include "GDebugEngine.h"
#include "app_game.h"
#include "GUI_Tooltip.h"
#include "LibGlyphMap.h"
#include "LibTextEngine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Edits one line of text at a caret. Typed characters, pasted text and SetText all end in
// AddCharacter, which enforces the length and, in a number box, the digits; number edits then run
// through VerifyNumbers, which may replace the text by a bound and end editing. All links the
// boxes, so that SetFocus can stop the others before it takes the keyboard. Clicks and the drawn
// caret find their places by laying the text out again, so both need the same font and wrap width.
std::vector<GUI_TextEditWindow*> GUI_TextEditWindow::All;

namespace
{
constexpr unsigned char kPound = 0xA3;
constexpr unsigned char kEuro = 0x80;
constexpr char kMarks[] = "!$%()+,-=*./:<>?[\\]^_@";
constexpr char kFileNameRefused[] = "*./:<>?\\";

// A letter of the upper half that the fonts draw (the euro and pound signs are no letters).
bool IsDrawnLetter(unsigned char c)
{
    if (c == kEuro || c == kPound) return false;
    for (const LibGlyphMap::Exception& e : LibGlyphMap::kExceptions)
        if (e.Code == c) return true;
    return false;
}

bool IsAsciiAlnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
} // namespace

GUI_TextEditWindow::GUI_TextEditWindow(const char* text, int maxLength)
    : Text(text ? text : ""), MaxLength(maxLength), Caret(static_cast<int>(Text.size()))
{
    All.push_back(this);
}

GUI_TextEditWindow::~GUI_TextEditWindow()
{
    // The game would otherwise keep a pointer to a deleted box as its key receiver, and
    // StopEditingAll would call one through the list.
    GetGame()->FreeKeyboardHandler(this);
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    delete PTooltip;
}

void GUI_TextEditWindow::SetFocus()
{
    // This ends editing in this box too, so the flags and the keyboard handler must be set after
    // it.
    StopEditingAll();
    BEditing = true;
    BCaretOn = true;
    CaretTimer.StartTimer();
    GetGame()->SetKeyboardHandler(this);
}

void GUI_TextEditWindow::StopEditing()
{
    GetGame()->FreeKeyboardHandler(this);
    BEditing = false;
}

void GUI_TextEditWindow::StopEditingAll()
{
    // Walks a copy, so the loop stays valid even if a box is added or removed while another one
    // stops.
    for (GUI_TextEditWindow* box : std::vector<GUI_TextEditWindow*>(All))
        box->StopEditing();
}

void GUI_TextEditWindow::SetText(const std::string& text)
{
    GAssert(MyType == TEXT, __FILE__, __LINE__, "MyType == TEXT");
    Text.clear();
    Caret = 0;
    // The cut counts bytes before the filter runs, so a refused byte uses up room: in file-name
    // mode with MaxLength 4, "a*bcd" is cut to "a*bc" and gives "abc". A negative MaxLength counts
    // as 0.
    const size_t n = std::min(text.size(), static_cast<size_t>(std::max(MaxLength, 0)));
    for (size_t i = 0; i < n; ++i)
    {
        if (text[i] == ' ')
            AddCharacter(' ');
        else
            HandleCharacter(text[i]);
    }
    Caret = static_cast<int>(Text.size());
    StopEditing();
}

void GUI_TextEditWindow::SetType(TYPE type)
{
    MyType = type;
    Text.clear();
    Caret = 0;
}

// Writes the text directly, without the filter, the bounds or POnChange; a value outside the
// bounds stays until the next edit checks it.
void GUI_TextEditWindow::SetNumber(int value)
{
    GAssert(MyType == NUMBER, __FILE__, __LINE__, "MyType == NUMBER");
    StopEditing();
    char number[16];
    std::snprintf(number, sizeof number, "%d", value);
    Text = number;
    Caret = static_cast<int>(Text.size());
}

void GUI_TextEditWindow::SetMinMax(int min, int max)
{
    // -1 is kNoBound, so it switches a bound off and cannot serve as one. The present text is not
    // checked until the next edit.
    MinValue = min;
    MaxValue = max;
}

void GUI_TextEditWindow::SetTooltip(const char* text)
{
    delete PTooltip;
    PTooltip = new GUI_Tooltip(text, 0);
}

bool GUI_TextEditWindow::Accepts(char c) const
{
    // As unsigned: a byte above 127 in a plain char is negative, which the C classes reject.
    const unsigned char u = static_cast<unsigned char>(c);
    if (BFileNameMode)
    {
        // strchr also matches the terminating zero, so a zero byte is refused here, while the
        // tests against kMarks need their own check for it.
        if (u > 127 || std::strchr(kFileNameRefused, c)) return false;
        return IsAsciiAlnum(u) || (c != '\0' && std::strchr(kMarks, c));
    }
    if (IsAsciiAlnum(u) || IsDrawnLetter(u) || u == kPound) return true;
    return c != '\0' && std::strchr(kMarks, c) != nullptr;
}

void GUI_TextEditWindow::HandleCharacter(char c)
{
    if (Accepts(c)) AddCharacter(c);
}

void GUI_TextEditWindow::HandleKey(unsigned int scancode)
{
    switch (scancode)
    {
    case SDL_SCANCODE_RETURN:
        StopEditing();
        break;
    case SDL_SCANCODE_BACKSPACE:
        Backspace();
        break;
    case SDL_SCANCODE_SPACE:
        AddCharacter(' ');
        break;
    case SDL_SCANCODE_HOME:
        if (BEditing) Caret = 0;
        break;
    case SDL_SCANCODE_DELETE:
        DeleteNextCharacter();
        break;
    case SDL_SCANCODE_END:
        if (BEditing) Caret = static_cast<int>(Text.size());
        break;
    case SDL_SCANCODE_RIGHT:
        GoRight();
        break;
    case SDL_SCANCODE_LEFT:
        GoLeft();
        break;
    case SDL_SCANCODE_V:
        if (GetInput()->IsControlDown()) Paste();
        break;
    default:
        break;
    }
}

void GUI_TextEditWindow::AddCharacter(char c)
{
    if (MyType == NUMBER && !((c >= '0' && c <= '9') || c == '.')) return;
    if (static_cast<int>(Text.size()) >= MaxLength) return;
    Caret = std::clamp(Caret, 0, static_cast<int>(Text.size()));
    Text.insert(Text.begin() + Caret, c);
    ++Caret;
    OnChange();
    if (MyType == NUMBER) VerifyNumbers();
}

void GUI_TextEditWindow::Backspace()
{
    if (Caret <= 0 || Text.empty()) return;
    Caret = std::min(Caret, static_cast<int>(Text.size()));
    Text.erase(Text.begin() + (Caret - 1));
    --Caret;
    if (MyType == NUMBER) VerifyNumbers();
    OnChange();
}

void GUI_TextEditWindow::DeleteNextCharacter()
{
    if (Caret < 0 || Caret >= static_cast<int>(Text.size())) return;
    Text.erase(Text.begin() + Caret);
    if (MyType == NUMBER) VerifyNumbers();
    OnChange();
}

void GUI_TextEditWindow::GoLeft()
{
    if (Caret > 0) --Caret;
}

void GUI_TextEditWindow::GoRight()
{
    if (Caret < static_cast<int>(Text.size())) ++Caret;
}

void GUI_TextEditWindow::Paste()
{
    char* clip = SDL_GetClipboardText();
    if (!clip) return;
    // SDL hands over UTF-8 text that the caller must free; it is converted to one byte a character
    // first, so length and caret can count bytes.
    const std::string text = GUI_InputManager::Utf8ToCp1252(clip);
    SDL_free(clip);
    for (char c : text)
    {
        if (static_cast<int>(Text.size()) >= MaxLength) break;
        if (c == ' ')
            AddCharacter(' ');
        else
            HandleCharacter(c);
    }
}

void GUI_TextEditWindow::VerifyNumbers()
{
    // A point selects the reading: with a maximum of 50, "50.5" is above it as a float and becomes
    // "50", whereas atoi would stop at the point, read 50 and let it pass.
    if (Text.find('.') != std::string::npos)
        VerifyFloat();
    else
        VerifyInt();
}

void GUI_TextEditWindow::ClampToBound(int bound)
{
    // Printed as a whole number, as a typed value is: "%2f" would make "10.000000", longer
    // than the box allows.
    char number[16];
    std::snprintf(number, sizeof number, "%d", bound);
    Text = number;
    Caret = static_cast<int>(Text.size());
    StopEditing();
}

void GUI_TextEditWindow::VerifyInt()
{
    // atoi reads an empty text as 0, so deleting the last digit with a minimum of 1 puts "1" in
    // the box and ends editing.
    const int value = std::atoi(Text.c_str());
    if (MinValue != kNoBound && value < MinValue)
        ClampToBound(MinValue);
    else if (MaxValue != kNoBound && value > MaxValue)
        ClampToBound(MaxValue);
}

void GUI_TextEditWindow::VerifyFloat()
{
    const double value = std::atof(Text.c_str());
    if (MinValue != kNoBound && value < MinValue)
        ClampToBound(MinValue);
    else if (MaxValue != kNoBound && value > MaxValue)
        ClampToBound(MaxValue);
}

void GUI_TextEditWindow::OnChange()
{
    if (POnChange) POnChange(0);
}

bool GUI_TextEditWindow::CheckClick(float x, float y)
{
    if (!BVisible) return false;
    if (!MouseInside())
    {
        StopEditing();
        return false;
    }
    SetFocus();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* engine = GetTextEngine();
    // Each glyph takes four entries in the queue: with 8 already waiting, this text's first glyph
    // is number 2.
    const int first = engine->QueueCount / 4; // glyphs queued before ours
    engine->AddWrappedString(Text.c_str(), TextX(), LayoutY(), WrapWidth(), GetGame()->ColourBlack, -1);
    // Spaces queue no glyph: the n-th glyph is the n-th character that is not a space. A
    // glyph's quad is its whole font cell, wider than its advance, so neighbours overlap:
    // of the quads under the click the one centred nearest to it wins.
    Caret = static_cast<int>(Text.size());
    const POINT p{static_cast<int32_t>(x), static_cast<int32_t>(y)};
    int glyph = first;
    float nearest = 0;
    bool found = false;
    for (size_t i = 0; i < Text.size(); ++i)
    {
        // In "ab c" the c is character 3 but glyph first + 2, so the glyph number must not advance
        // here.
        if (Text[i] == ' ') continue;
        const RECT bounds = engine->GetCharacterBounds(glyph++);
        if (!PtInRect(&bounds, p)) continue;
        const float distance = std::fabs((bounds.left + bounds.right) / 2.0f - x);
        // Quads from 10 to 24 and from 18 to 32 both hold a click at 20; their centres 17 and 25
        // are 3 and 5 away, so the caret goes before the first.
        if (!found || distance < nearest)
        {
            found = true;
            nearest = distance;
            Caret = static_cast<int>(i);
        }
    }
    engine->ClearTextQueue();
    return true;
}

void GUI_TextEditWindow::ProcessInput()
{
    if (PTooltip && MouseInside()) PTooltip->Ping(false);
    GUI_WindowBase::ProcessInput();
}

void GUI_TextEditWindow::Draw()
{
    if (!BVisible) return;
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* engine = GetTextEngine();
    const unsigned long black = GetGame()->ColourBlack;
    engine->AddWrappedString(Text.c_str(), TextX(), Rect.top + 1.0f, WrapWidth(), black, -1);
    // Sent off before the caret is measured, since ClearTextQueue below would otherwise discard
    // the visible text.
    engine->ProcessTextQueue(-1);
    if (BEditing)
    {
        CaretTimer.Update();
        if (CaretTimer.Total >= kCaretBlinkMs)
        {
            BCaretOn = !BCaretOn;
            CaretTimer.StartTimer();
        }
        if (BCaretOn)
        {
            float x = TextX(), y = LayoutY();
            if (Caret > 0 && !Text.empty())
            {
                // Lays out just the text before the caret; where the pen ends is where the caret
                // belongs.
                const std::string before = Text.substr(0, std::min<size_t>(Caret, Text.size()));
                engine->AddWrappedString(before.c_str(), x, y, WrapWidth(), black, -1);
                x = engine->PenX;
                y = engine->PenY;
                engine->ClearTextQueue();
            }
            // The bar is 2 pixels wide and 16 high: in a box whose left is 100 and top 50, a caret
            // at position 0 covers x 110 to 112 and y 50 to 66.
            RECT caret{static_cast<int32_t>(x + 2), static_cast<int32_t>(y + 2), static_cast<int32_t>(x + 4),
                       static_cast<int32_t>(y + 18)};
            GEngine::GetEngine()->FillRect(&caret, static_cast<unsigned int>(black));
        }
    }
    if (PTooltip) PTooltip->Draw();
}
