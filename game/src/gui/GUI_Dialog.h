// The base of every framed, titled window that floats over a screen: frame, shadow, title, close icon, client
// area.
#pragma once

/*
 * A dialog registers itself on construction (on top of the window list) and leaves when
 * deleted: by its close icon, by Escape (the window manager's CloseTopDialog), by its own
 * buttons or when the screen closes all dialogs. The window manager draws dialogs over plain
 * windows and gives them input over full-screen windows. A subclass sizes and places it
 * (usually SetSize then PlaceCentral), makes it modal when it must be, calls Draw first or
 * last in its own Draw and draws its children itself. Main thread only.
 */

#include "GUI_TitleBar.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_CloseButton;

class GUI_Dialog : public GUI_WindowBase
{
public:
    static constexpr float kFrameBorder = 32;

    explicit GUI_Dialog(bool closeButton);

    // Frame (shadow first), title and buttons; the close icon is placed first.
    void Draw() override;
    void PlaceCentral() override;
    bool IsDialog() override { return true; }
    // Only from the title bar.
    void StartDragging() override;
    virtual void UpdateClientArea();

    // The translated key; SetRawTitle: the text as given. The bar cuts it to the width.
    void SetTitle(const std::string& key);
    void SetTitle(const char* key);
    void SetRawTitle(const std::string& text);
    // Hands the title to the bar again after the dialog was resized.
    void PrepareTitleBar();
    void AddHelpButton(const char* key);
    void DrawTitle();

    GUI_CloseButton* PCloseButton = nullptr; // owned by the button list; null without close icon
    std::string Title;
    RECT ClientArea{0, 0, 0, 0}; // inside the margins, refreshed each Draw
    float MarginX = 16;
    float MarginTop = 56; // the title band
    float MarginBottom = 16;
    bool BDrawButtons = true;
    GUI_TitleBar TitleBar;
    GUI_WindowBackground Background; // with a shadow, on the window texture
};
