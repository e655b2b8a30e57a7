// The one-line edit box: save names, typed values and numbers within bounds, with a caret.
#pragma once

/*
 * A box takes the keyboard by becoming the current game mode's key receiver while it has the
 * focus (a click on it, SetFocus); Return, a click elsewhere, a number clamped to a bound,
 * SetText, SetNumber, focusing another box or deleting the box ends editing. Every box is
 * listed in All so that focusing one stops the others.
 *
 * Text is Windows-1252 bytes. A fixed set of characters passes the filter: letters (the
 * accented ones the fonts draw too), digits, a few marks and the pound sign; the space comes
 * as a key. The file-name mode refuses the marks a file name cannot hold and every byte
 * above 127, so a typed name stays a plain ASCII file name. A number box takes digits and
 * "." only. Ctrl+V pastes the clipboard through the same filter, cut at MaxLength. POnChange
 * runs with 0 after each change of the text. Main thread only.
 */

#include "GTimer.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_Tooltip;

class GUI_TextEditWindow : public GUI_WindowBase
{
public:
    enum TYPE
    {
        TEXT = 0,
        NUMBER = 1,
    };
    static constexpr int kNoBound = -1;
    static constexpr float kCaretBlinkMs = 200;

    GUI_TextEditWindow(const char* text, int maxLength);
    ~GUI_TextEditWindow() override;
    GUI_TextEditWindow(const GUI_TextEditWindow&) = delete;
    GUI_TextEditWindow& operator=(const GUI_TextEditWindow&) = delete;

    void SetFocus();
    void StopEditing();
    static void StopEditingAll();
    // Feeds the text through the filter (cut to MaxLength) and stops editing.
    void SetText(const std::string& text);
    // Empties the text.
    void SetType(TYPE type);
    void SetNumber(int value);
    void SetMinMax(int min, int max);
    void SetTooltip(const char* text);

    // The filter: passes an accepted character to AddCharacter.
    void HandleCharacter(char c) override;
    // SDL scancodes: Return, Backspace, Space, Home, Delete, End, Right, Left, Ctrl+V.
    void HandleKey(unsigned int scancode) override;
    // True when the filter lets the byte through in the box's mode.
    bool Accepts(char c) const;
    void AddCharacter(char c);
    void Backspace();
    void DeleteNextCharacter();
    void GoLeft();
    void GoRight();
    // The clipboard's text, converted and filtered like typing.
    void Paste();
    void VerifyNumbers();
    void VerifyInt();
    void VerifyFloat();
    void OnChange();

    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void ProcessInput() override;
    void Draw() override;

    bool BEditing = false;
    bool BCaretOn = false;
    GTimer CaretTimer;
    std::string Text;
    int MaxLength;
    int Caret; // 0 to the text's length
    TYPE MyType = TEXT;
    GUI_Tooltip* PTooltip = nullptr; // owned
    int MinValue = kNoBound, MaxValue = kNoBound;
    void (*POnChange)(unsigned long) = nullptr;
    bool BFileNameMode = false;

    static std::vector<GUI_TextEditWindow*> All;

private:
    // Where the text is laid out for the caret and for clicks.
    float TextX() const { return Rect.left + 8.0f; }
    float LayoutY() const { return Rect.top - 2.0f; }
    float WrapWidth() const { return static_cast<float>(Width - 16); }
    void ClampToBound(int bound);
};
