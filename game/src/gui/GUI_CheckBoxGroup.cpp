// A titled row of radio-style check boxes, each carrying a whole number; the checked one is the value.
#include "GUI_CheckBoxGroup.h"

#include "GTranslation.h"
#include "GUI_CheckButton.h"
#include "GUI_FeatureManager.h"
#include "app_game.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"

#include <cstdio>

namespace
{
// Builds a row of check buttons and keeps exactly one choice among them after an accepted click.
// Add the options first, then set the position and call Initialise, which measures the labels and
// places the boxes. Each option carries its number in CallbackArg; SetValue and CheckClick read it
// back from there and keep Value and the check marks together.
constexpr int kOptionPadding = 84; // the box and the room around the label
constexpr int kOptionsTop = 40;    // below the title
constexpr float kCorner = 20;
} // namespace

GUI_CheckBoxGroup::GUI_CheckBoxGroup(std::string title) : Title(std::move(title)) {}

void GUI_CheckBoxGroup::AddOption(int value)
{
    // With a null callback the button's own Click ends before its sound, so only the group's heavy
    // click is heard.
    auto* option = new GUI_CheckButton("", nullptr, value);
    if (value == kNoLimit)
        option->SetRawText(std::string(GTranslation::GetString("NOLIMIT")).substr(0, kMaxLabel).c_str());
    else
    {
        // Room for the longest 32-bit number, -2147483648: 11 characters and the terminator.
        char label[16];
        std::snprintf(label, sizeof label, "%d", value);
        option->SetRawText(label);
    }
    AddButton(option);
    // A second view of the same pointers, for access by type; never delete through it.
    Options.push_back(option);
}

void GUI_CheckBoxGroup::Initialise()
{
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    std::vector<int> widths;
    int total = 0;
    for (GUI_CheckButton* option : Options)
    {
        widths.push_back(text->GetStringLength(option->Label) + kOptionPadding);
        total += widths.back();
    }
    // Options 150 and 170 wide in a group of 600 start (600 - 320) / 2 = 140 from the left edge.
    int x = Rect.left + (Width - total) / 2;
    for (size_t i = 0; i < Options.size(); ++i)
    {
        Options[i]->SetPosition(float(x), float(Rect.top + kOptionsTop), float(x + widths[i]),
                                float(Rect.bottom));
        x += widths[i];
    }
    Background.SetTexture("window_background.dds");
    Background.SetPosition(Rect, kCorner, true);
}

void GUI_CheckBoxGroup::SetValue(int value)
{
    Value = value;
    // The cast back to int matters for kNoLimit: -1 is a huge number as unsigned long and compares
    // equal only once it is an int again.
    for (GUI_CheckButton* option : Options)
        option->BChecked = static_cast<int>(option->CallbackArg) == value;
}

void GUI_CheckBoxGroup::UncheckAll()
{
    // Value keeps its last number here; only the marks go.
    for (GUI_CheckButton* option : Options)
        option->BChecked = false;
}

bool GUI_CheckBoxGroup::CheckClick(float x, float y)
{
    if (!BVisible) return false;
    for (GUI_CheckButton* option : Options)
    {
        if (!option->BVisible) continue;
        // The option's CheckClick may flip its mark, so the old state is saved before the call.
        const bool wasChecked = option->BChecked;
        if (!option->CheckClick(x, y)) continue;
        // A refused box keeps its state, and so does the group.
        if (!option->BEnabled || !GUI_GetFeatureManager()->IsButtonAllowed(option->Name))
        {
            option->BChecked = wasChecked;
            return true;
        }
        // This overrides the flip the option made itself, so a click on the checked box leaves it
        // checked instead of clearing the group.
        UncheckAll();
        option->BChecked = true;
        Value = static_cast<int>(option->CallbackArg);
        GUI_GetSounds()->PlayGUISound(SOUND_HEAVYCLICK, 1.0f);
        return true;
    }
    return false;
}

void GUI_CheckBoxGroup::Draw()
{
    if (!BVisible) return;
    Background.Draw();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Title, float(Rect.left), Rect.top + 10.0f, GetGame()->ColourBlack, float(Width),
                         LibTextEngine::CENTRE);
    DrawButtons();
    text->ProcessTextQueue(-1);
}
