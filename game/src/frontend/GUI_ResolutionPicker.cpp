// The display-mode picker: the left-hand panel of the options screen, a scrolled list of the
// screen modes the displays offer, the full-screen box and the apply button.
#include "GUI_ResolutionPicker.h"

#include "GDebugEngine.h"
#include "GEngineInternalState.h"
#include "GUI_ButtonText.h"
#include "GUI_CheckButton.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "app_game.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int kTooltipDelay = 60; // still frames
constexpr float kRowGap = 6;      // above the first row
// Slightly less than the row height of 24, so the last row may reach just under 2 pixels past the
// list's bottom edge.
constexpr float kRowFit = 22;     // a row starts only this far above the list's bottom
constexpr const char* kWindowTexture = "window_background.dds";
const LibColor kPanelTint{100, 100, 100, 255};
const LibColor kRowWhite{255, 255, 255, 255};
const LibColor kRowGrey{150, 150, 150, 255};

// The name is left out on purpose: 1920 x 1080 on display 0 is one mode whatever it is called,
// while the same size on display 1 is another.
bool SameMode(const GEngine::VideoMode& a, const GEngine::VideoMode& b)
{
    return a.Width == b.Width && a.Height == b.Height && a.Display == b.Display;
}
} // namespace

// ---- A row ----

GUI_ResolutionStrip::GUI_ResolutionStrip(const GEngine::VideoMode& mode) : Mode(mode)
{
    Background.SetTexture(kWindowTexture);
}

bool GUI_ResolutionStrip::IsHighlighted()
{
    GUI_ResolutionPicker* picker = GUI_ResolutionPicker::PTheWindow;
    // Compares by value with the picker's choice, so the mark follows the choice even after
    // scrolling has re-made the rows.
    return (picker && SameMode(Mode, picker->DesiredMode)) || MouseInside();
}

bool GUI_ResolutionStrip::CheckClick(float x, float y)
{
    if (!BVisible || !PtInside(x, y) || !GUI_ResolutionPicker::PTheWindow) return false;
    // SetDesired leaves the rows alone, so this strip still exists when the call returns;
    // rebuilding the list from there would delete it in the middle of its own click.
    GUI_ResolutionPicker::PTheWindow->SetDesired(Mode);
    GUI_GetSounds()->PlayGUISound(SOUND_HEAVYCLICK, 1.0f);
    return true;
}

void GUI_ResolutionStrip::ProcessInput()
{
    if (MouseInside()) SetCursorClickable();
    GUI_WindowBase::ProcessInput();
}

void GUI_ResolutionStrip::Draw()
{
    if (!BVisible) return;
    GAssert(GUI_ResolutionPicker::PTheWindow != nullptr, __FILE__, __LINE__,
            "GUI_ResolutionPicker::PTheWindow");
    Background.SetColor(IsHighlighted() ? kRowWhite : kRowGrey);
    Background.SetPosition(Rect, 8, true);
    Background.Draw();
    // Only queued here; the picker sets the font before it draws its children and flushes the
    // queue after them.
    GetTextEngine()->AddQueueString(Mode.Name, Rect.left + 20.0f, static_cast<float>(Rect.top),
                                    GetGame()->ColourBlack, -1, LibTextEngine::LEFT);
}

// ---- The picker ----

GUI_ResolutionPicker* GUI_ResolutionPicker::PTheWindow = nullptr;

GUI_ResolutionPicker::GUI_ResolutionPicker()
{
    Background.SetTexture(kWindowTexture);
    Background.SetColor(kPanelTint);
    PTheWindow = this;
    // Created here and not in Initialise, because the wheel handlers, ArrangeIcons and Draw all
    // use it without a null test.
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    AddChild(PScrollBar);
    GEngine* engine = GEngine::GetEngine();
    DesiredMode = engine->CurrentMode;
    BDesiredWindowed = BCurrentWindowed = engine->BWindowed;
}

GUI_ResolutionPicker::~GUI_ResolutionPicker()
{
    // Only the registered picker clears the pointer, so a newer one would stay reachable.
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_ResolutionPicker::Initialise()
{
    // The bottom 80 pixels are kept back for the full-screen box and the apply button.
    ListArea = RECT{Rect.left + 2, Rect.top + 2, Rect.right - 2, Rect.bottom - 80};
    // The order matters: ArrangeIcons makes rows from the modes gathered here and ends them 5
    // pixels left of the scroll bar, so the bar must be placed in between.
    Populate();
    PScrollBar->SetPosition(Rect.right - 30.0f, ListArea.top + 10.0f, Rect.right - 10.0f,
                            ListArea.bottom - 10.0f);
    ArrangeIcons();

    const float left = static_cast<float>(Rect.left), right = static_cast<float>(Rect.right);
    const float applyTop = Rect.bottom - 40.0f;
    PApplyButton = new GUI_ButtonText("OPTIONS_APPLY_CHANGES", &GUI_ResolutionPicker::ApplyChanges, 0);
    PApplyButton->SetTooltip("OPTIONS_APPLY_CHANGES_TT", kTooltipDelay);
    PApplyButton->ClickSound = SOUND_HEAVYCLICK;
    AddButton(PApplyButton);
    PApplyButton->SetPosition(left + 10, applyTop, right - 10, Rect.bottom - 10.0f);
    // Disabled at first because Populate has just set the choice equal to the running mode.
    PApplyButton->BEnabled = false;

    PFullscreenBox = new GUI_CheckButton("OPTIONS_FULLSCREEN", &GUI_ResolutionPicker::Fullscreen, 0);
    PFullscreenBox->SetTooltip("OPTIONS_FULLSCREEN_TT", kTooltipDelay);
    PFullscreenBox->ClickSound = SOUND_HEAVYCLICK;
    AddButton(PFullscreenBox);
    PFullscreenBox->SetPosition(left, applyTop - 45, right, applyTop - 11);
    PFullscreenBox->BChecked = !BCurrentWindowed;
}

void GUI_ResolutionPicker::Populate()
{
    Modes.clear();
    // Removes rows made from the former list; new ones appear only when ArrangeIcons runs.
    ClearStrips();
    // Both limits must hold, so 1280 x 720 is dropped for its height while 1024 x 768 is kept. The
    // engine's order is preserved, and of equal modes the first stays.
    for (const GEngine::VideoMode& mode : GEngine::GetEngine()->GetDisplayModes())
        if (mode.Height >= kMinHeight && mode.Width >= kMinWidth && !AlreadyAdded(mode))
            Modes.push_back(mode);
    RefreshDimensions();
}

bool GUI_ResolutionPicker::AlreadyAdded(const GEngine::VideoMode& mode) const
{
    return std::any_of(Modes.begin(), Modes.end(),
                       [&](const GEngine::VideoMode& m) { return SameMode(m, mode); });
}

void GUI_ResolutionPicker::RefreshDimensions()
{
    GEngine* engine = GEngine::GetEngine();
    CurrentMode = engine->CurrentMode;
    SDL_Window* window = engine->PState ? engine->PState->PWindow : nullptr;
    if (BCurrentWindowed && window)
    {
        // A window may have been resized: its present size on its present display counts.
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        // SDL returns a negative index on failure; it becomes display 0 here, since the cast below
        // would turn it into a huge number.
        const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
        char name[32];
        std::snprintf(name, sizeof(name), "%d x %d", width, height);
        // A window dragged to 1300 x 800 becomes a mode of its own. If no row equals it, none is
        // marked as picked, and picking any row enables the apply button.
        CurrentMode = GEngine::VideoMode(width, height, static_cast<unsigned int>(display), name);
    }
    DesiredMode = CurrentMode;
}

void GUI_ResolutionPicker::ClearStrips()
{
    // Deleting a strip does not change this vector, so the loop stays valid; the clear afterwards
    // drops the dangling pointers.
    for (GUI_ResolutionStrip* strip : Strips)
        delete strip; // leaves the children by itself
    Strips.clear();
}

void GUI_ResolutionPicker::ArrangeIcons()
{
    ClearStrips();
    const int count = static_cast<int>(Modes.size());
    float y = ListArea.top + kRowGap;
    const float right = PScrollBar->Rect.left - 5.0f;
    // The clamp covers a scroll position outside the list: a negative one starts at row 0 and one
    // past the end shows nothing. In the options dialog the list is 412 pixels high, so rows start
    // 6, 30, 54 and so on below its top, up to 366, which makes 16.
    for (int i = std::clamp(PScrollBar->ScrollPos, 0, count); i < count && y < ListArea.bottom - kRowFit; ++i)
    {
        GUI_ResolutionStrip* strip = new GUI_ResolutionStrip(Modes[i]);
        strip->SetPosition(ListArea.left + 10.0f, y, right, y + GUI_ResolutionStrip::kHeight);
        AddChild(strip);
        Strips.push_back(strip);
        y += GUI_ResolutionStrip::kHeight;
    }
    const int shown = static_cast<int>(Strips.size());
    PScrollBar->Setup(static_cast<float>(count), static_cast<float>(shown));
    // The last position still fills the list: with 40 modes and 16 rows shown the bar stops at 24,
    // where rows 24 to 39 are visible.
    PScrollBar->SetMaxScrollPos(count - shown);
}

void GUI_ResolutionPicker::SetDesired(const GEngine::VideoMode& mode)
{
    DesiredMode = mode;
    UpdateApplyButton();
    WritePrefs();
}

void GUI_ResolutionPicker::UpdateApplyButton()
{
    // The button is built late in Initialise, so a choice made before then has nothing to update.
    if (!PApplyButton) return;
    // Going back to the running mode and window state disables the button again; a change of
    // display alone enables it.
    PApplyButton->BEnabled = !(SameMode(DesiredMode, CurrentMode) && BDesiredWindowed == BCurrentWindowed);
}

void GUI_ResolutionPicker::WritePrefs()
{
    GetGame()->WritePrefs(DesiredMode, BDesiredWindowed);
}

// Passes no mode along, because SetDesired and Fullscreen have already written each choice to the
// preferences that the restart reads.
void GUI_ResolutionPicker::ApplyChanges(unsigned long)
{
    // Shut-down deactivates the options screen, which deletes this picker with its button.
    GetGame()->SilentRestart();
}

void GUI_ResolutionPicker::Fullscreen(unsigned long)
{
    GUI_ResolutionPicker* picker = PTheWindow;
    if (!picker) return;
    picker->BDesiredWindowed = !picker->BDesiredWindowed;
    // The box means full screen while the flag means windowed, so the two are always opposites.
    picker->PFullscreenBox->BChecked = !picker->BDesiredWindowed;
    picker->UpdateApplyButton();
    picker->WritePrefs();
}

void GUI_ResolutionPicker::Draw()
{
    if (!BVisible) return;
    Background.SetPosition(Rect, 8, true);
    Background.Draw();
    // Rows are rebuilt here, before any child is drawn, because ArrangeIcons deletes strips and
    // must not do so while DrawChildren is going through them.
    if (PScrollBar->BChanged)
    {
        ArrangeIcons();
        PScrollBar->BChanged = false;
    }
    // Taken before drawing, so that the later checks can tell whether this picker was deleted
    // meanwhile without reading its members.
    const uint64_t self = Token.Serial();
    GUI_WindowBase::Draw(); // the apply button and the full-screen box
    if (!GUI_LiveToken::IsLive(self)) return;
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_ResolutionPicker::MouseWheelUp()
{
    // Moves only the bar; the rows follow at the next Draw, once the bar reports a change.
    PScrollBar->ScrollUp();
}

void GUI_ResolutionPicker::MouseWheelDown()
{
    PScrollBar->ScrollDown();
}
