// The base of every framed, titled window that floats over a screen: frame, shadow, title, close icon, client
// area.
#include "GUI_Dialog.h"

#include "GTranslation.h"
#include "GUI_IconButton.h"

// Builds and draws the common frame of a floating window. The constructor registers the dialog but
// gives it no size, so the subclass sets the rectangle afterwards. Draw works out the close icon,
// client area and background from Rect again each time, which lets them follow a moved or resized
// dialog.
GUI_Dialog::GUI_Dialog(bool closeButton)
{
    if (closeButton)
    {
        PCloseButton = new GUI_CloseButton;
        AddButton(PCloseButton);
    }
    AddToGUI();
    Background.AddShadow();
    Background.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
}

void GUI_Dialog::Draw()
{
    if (PCloseButton)
        PCloseButton->SetPosition(Rect.right - 74.0f, Rect.top + 10.0f, Rect.right - 10.0f, Rect.top + 74.0f);
    UpdateClientArea();
    Background.SetPosition(Rect, kFrameBorder, true);
    Background.Draw();
    DrawTitle();
    if (BDrawButtons) DrawButtons();
}

void GUI_Dialog::PlaceCentral()
{
    GUI_BaseElement::PlaceCentral();
}

void GUI_Dialog::StartDragging()
{
    if (TitleBar.MouseInside()) GUI_WindowBase::StartDragging();
}

void GUI_Dialog::UpdateClientArea()
{
    // With MarginX 16, a dialog from 100 to 520 across has a client area from 116 to 504.
    ClientArea = {static_cast<int>(Rect.left + MarginX), static_cast<int>(Rect.top + MarginTop),
                  static_cast<int>(Rect.right - MarginX), static_cast<int>(Rect.bottom - MarginBottom)};
}

void GUI_Dialog::SetTitle(const std::string& key)
{
    SetTitle(key.c_str());
}

void GUI_Dialog::SetTitle(const char* key)
{
    SetRawTitle(GTranslation::GetString(key));
}

void GUI_Dialog::SetRawTitle(const std::string& text)
{
    Title = text;
    PrepareTitleBar();
}

void GUI_Dialog::PrepareTitleBar()
{
    // Covers the whole title band; DrawTitle later narrows the bar to the strip from 10 to 40
    // below the top.
    TitleBar.SetPosition(static_cast<float>(Rect.left), static_cast<float>(Rect.top),
                         static_cast<float>(Rect.right), Rect.top + MarginTop);
    TitleBar.SetTitle(Title);
}

void GUI_Dialog::AddHelpButton(const char* key)
{
    GUI_HelpButton* help = new GUI_HelpButton(key);
    // Placed once from the present Rect, so the dialog needs its size and position before this
    // call.
    help->SetPosition(Rect.right - 79.0f, Rect.top + 15.0f, Rect.right - 47.0f, Rect.top + 47.0f);
    AddButton(help);
}

void GUI_Dialog::DrawTitle()
{
    if (Title.empty()) return;
    TitleBar.SetPosition(static_cast<float>(Rect.left), Rect.top + 10.0f, static_cast<float>(Rect.right),
                         Rect.top + 40.0f);
    TitleBar.Draw();
}
