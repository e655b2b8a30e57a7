// The mods screen (mode 8): the game mode and its one window.
#include "GUI_Mods.h"

#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_Cursor.h"
#include "GUI_GameBackground.h"
#include "GUI_IconButton.h"
#include "GUI_ModsBrowser.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_Transition.h"
#include "GUI_WindowManager.h"
#include "LibTextEngine.h"
#include "app_game.h"

#include <SDL.h>

namespace
{
constexpr const char* kWindowTexture = "window_background.dds";
constexpr const char* kCloseAtlas = "ui_atlas1.dds";
constexpr float kCloseSize = 64;
} // namespace

// ---- The window ----

GUI_ModsDialog* GUI_ModsDialog::PTheWindow = nullptr;

// The constructor stores itself in PTheWindow, so the result of new is not kept. The old window
// goes first, and deleting null is harmless when there is none.
void GUI_ModsDialog::Create()
{
    delete PTheWindow;
    new GUI_ModsDialog();
}

void GUI_ModsDialog::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

// Leaving the mode runs Deactivate, which deletes the window and the close icon that called this,
// so nothing here touches either after SetGameMode.
void GUI_ModsDialog::Quit(unsigned long)
{
    GUI_GetTransition()->InitiateTransition();
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
}

// PBrowser is tested as well because PTheWindow is set at the start of the constructor, before the
// browser exists.
void GUI_ModsDialog::ShowDetails(std::string configFile)
{
    if (PTheWindow && PTheWindow->PBrowser) PTheWindow->PBrowser->ShowDetails(std::move(configFile));
}

// Size and placement come first because the icon, the background and the browser all take their
// positions from Rect.
GUI_ModsDialog::GUI_ModsDialog()
{
    PTheWindow = this;
    SetSize(kWidth, kHeight);
    PlaceCentral();
    AddToGUI();
    Title = GTranslation::GetString("MODS_TITLE");
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    const float right = static_cast<float>(Rect.right), bottom = static_cast<float>(Rect.bottom);

    PCloseButton = new GUI_IconButton(kCloseAtlas, &GUI_ModsDialog::Quit, 0);
    PCloseButton->SetAtlasUVs(4, 8, 27, 28);
    PCloseButton->ClickSound = SOUND_HEAVYCLICK;
    AddButton(PCloseButton);
    // For a window from (460, 213) to (1460, 867) the icon spans (1386, 223) to (1450, 287), 10
    // inside the top right corner.
    PCloseButton->SetPosition(right - 10 - kCloseSize, top + 10, right - 10, top + 10 + kCloseSize);

    Background.AddShadow();
    Background.SetTexture(kWindowTexture);
    Background.SetPosition(Rect, 32, true);

    PBrowser = new GUI_ModsBrowser();
    PBrowser->SetPosition(left + 20, top + 80, right - 20, bottom - 20);
    AddChild(PBrowser);
    // Called only once the browser is placed: it lays out the list and the details pane from its
    // own Rect and then fills them.
    PBrowser->Initialise();
    Tab = 0;
}

GUI_ModsDialog::~GUI_ModsDialog()
{
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_ModsDialog::Draw()
{
    if (!BVisible) return;
    Background.Draw();
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    GUI_WindowBase::Draw(); // the close icon
    // If the window was deleted while its button was drawn, Title and Rect are gone too, so
    // drawing stops here.
    if (GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self)) return;
    LibTextEngine* text = GetTextEngine();
    GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(Title, static_cast<float>(Rect.left), static_cast<float>(Rect.top) + 10,
                         GetGame()->ColourBlack, kWidth, LibTextEngine::CENTRE);
    text->ProcessTextQueue(-1);
    // The list entries set no font of their own when drawn, so they rely on this one.
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawChildren();
    if (GUI_LiveToken::Epoch() == epoch || GUI_LiveToken::IsLive(self)) text->ProcessTextQueue(-1);
}

// ---- The game mode ----

void GUI_Mods::Activate()
{
    GEngine* engine = GEngine::GetEngine();
    GUIButtonList::SetPosition(0, 0, static_cast<float>(engine->CurrentMode.Width),
                               static_cast<float>(engine->CurrentMode.Height));
    GUI_ModsDialog::Create();
}

// The window is deleted before the base class leaves the mode.
void GUI_Mods::Deactivate()
{
    GUI_ModsDialog::Close();
    GUI_GameModeBase::Deactivate();
}

// Drawn back to front: the backdrop, the windows, the mode's own buttons, tooltips, and the cursor
// above them all.
void GUI_Mods::Draw()
{
    GUI_GetGameBackground()->Draw();
    GUI_GetWindowManager()->Draw();
    DrawButtons();
    GUI_Tooltip::DrawAll(false);
    GUI_GetCursor()->Draw();
}

void GUI_Mods::ProcessInput()
{
    // Saved before the windows handle input, so the check afterwards can tell whether the button
    // list may still be processed.
    const uint64_t self = GUIButtonList::Token.Serial();
    GUI_GetWindowManager()->ProcessInput();
    if (!GUI_LiveToken::IsLive(self)) return;
    GUIButtonList::ProcessInput();
}

// Windows get the click first; the mode's own buttons see it only if no window took it.
void GUI_Mods::CheckClick()
{
    if (!GUI_GetWindowManager()->CheckClick()) GUIButtonList::CheckClick();
}

void GUI_Mods::HandleKey(unsigned int scancode)
{
    GUI_GameModeBase::HandleKey(scancode);
    if (scancode != SDL_SCANCODE_ESCAPE) return;
    GUI_WindowManager* windows = GUI_GetWindowManager();
    // Escape closes one dialog at a time. With the uninstall question open, the first press closes
    // it and the second returns to the main menu.
    if (windows->DialogActive())
        windows->CloseTopDialog();
    else
        GUI_ModsDialog::Quit(0);
}

void GUI_Mods::MouseWheelUp()
{
    GUI_GetWindowManager()->MouseWheelUp();
}

void GUI_Mods::MouseWheelDown()
{
    GUI_GetWindowManager()->MouseWheelDown();
}

// Built on the first call and kept until the program ends. Activate and Deactivate, not its
// construction, decide when a window exists.
GUI_Mods* GUI_GetMods()
{
    static GUI_Mods mode;
    return &mode;
}
