// The display-mode picker: the left-hand panel of the options screen, a scrolled list of the
// screen modes the displays offer, the full-screen box and the apply button.
#pragma once

/*
 * Built by the options dialog and rebuilt with it each time the options screen is entered;
 * one at a time (PTheWindow). Modes smaller than the program's smallest window (1024 x 768)
 * are never offered, and a mode reported twice for one display lists once (the name does
 * not count). The choice (a row, the full-screen box) is written to "prefs.ini" at once on
 * every pick, also when it changes nothing, so the next start uses it even when the player
 * never applies; the apply button, enabled only while the choice differs from the running
 * state, restarts the program silently into it, straight back to this screen.
 *
 * The list is filled once per build from GEngine::GetDisplayModes (tests fill the device's
 * DisplayModes first to offer a list of their own). Rows are 24 pixels tall and re-made
 * whenever the scroll position changes; the wheel anywhere over the options dialog scrolls
 * one row per step. Main thread only.
 */

#include "GEngine.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <vector>

class GUI_ButtonText;
class GUI_CheckButton;
class GUI_ScrollingWindow;

class GUI_ResolutionStrip : public GUI_WindowBase
{
public:
    static constexpr float kHeight = 24;

    explicit GUI_ResolutionStrip(const GEngine::VideoMode& mode);
    ~GUI_ResolutionStrip() override = default;

    // A click on the row picks its mode.
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;
    // The hand cursor over the row.
    void ProcessInput() override;
    // White for the picked mode and under the mouse, else grey.
    bool IsHighlighted();

    GEngine::VideoMode Mode;
    GUI_WindowBackground Background;
};

class GUI_ResolutionPicker : public GUI_WindowBase
{
public:
    static constexpr int kMinWidth = 1024; // the program's smallest window
    static constexpr int kMinHeight = 768;

    GUI_ResolutionPicker();
    ~GUI_ResolutionPicker() override;

    // Builds the list and the controls; call once the picker is placed.
    void Initialise();
    void Populate();
    // The running mode and windowed flag; the choice starts equal to them.
    void RefreshDimensions();
    void ArrangeIcons();
    void ClearStrips();
    bool AlreadyAdded(const GEngine::VideoMode& mode) const;
    // A row was picked.
    void SetDesired(const GEngine::VideoMode& mode);
    // Enabled exactly when the choice differs from the running state.
    void UpdateApplyButton();
    void WritePrefs();

    // Apply button and full-screen box callbacks; the argument is not used.
    static void ApplyChanges(unsigned long unused);
    static void Fullscreen(unsigned long unused);

    void Draw() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    std::vector<GEngine::VideoMode> Modes;     // offered, in list order
    std::vector<GUI_ResolutionStrip*> Strips;  // the rows shown, children
    GUI_ScrollingWindow* PScrollBar = nullptr; // a child
    GEngine::VideoMode DesiredMode;
    bool BDesiredWindowed = false;
    bool BCurrentWindowed = false;
    GEngine::VideoMode CurrentMode;
    GUI_ButtonText* PApplyButton = nullptr;    // owned through the buttons
    GUI_CheckButton* PFullscreenBox = nullptr; // owned through the buttons; checked: full screen
    RECT ListArea{0, 0, 0, 0};
    GUI_WindowBackground Background;

    static GUI_ResolutionPicker* PTheWindow;
};
