// A titled row of radio-style check boxes, each carrying a whole number; the checked one is the value.
#pragma once

// The options are check buttons without callback, owned by the window's button list; the
// group checks the one clicked (unless the feature manager refuses it) and plays the heavy
// click itself. -1 stands for "no limit" and shows NOLIMIT's text. The mission
// customisation uses it. Main thread only.

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_CheckButton;

class GUI_CheckBoxGroup : public GUI_WindowBase
{
public:
    static constexpr int kNoLimit = -1;
    static constexpr int kMaxLabel = 31; // characters of an option's label

    explicit GUI_CheckBoxGroup(std::string title);

    void AddOption(int value);
    // Lays the options out side by side, centred, below the title.
    void Initialise();
    // Checks every option that carries the value; an unknown value leaves all unchecked.
    void SetValue(int value);
    void UncheckAll();

    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;

    GUI_WindowBackground Background;
    int Value = 0;
    std::vector<GUI_CheckButton*> Options; // in the order added; owned by the button list
    std::string Title;
};
