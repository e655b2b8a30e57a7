// The start screen of a new game: the country's flag with the briefing dialog over it.
#include "GUI_StartScreen.h"

#include "GEngine.h"
#include "GUI_Flag.h"
#include "GUI_StartDialog.h"
#include "GUI_Transition.h"

GUI_StartScreen* GUI_StartScreen::PTheWin = nullptr;

void GUI_StartScreen::Create()
{
    PTheWin = new GUI_StartScreen();
}

// With no screen open the delete does nothing. The destructor clears PTheWin as well, for screens
// that are closed by another route.
void GUI_StartScreen::Close(unsigned long)
{
    delete PTheWin;
    PTheWin = nullptr;
}

GUI_StartScreen::GUI_StartScreen()
{
    const GEngine::VideoMode& screen = GEngine::GetEngine()->CurrentMode;
    SetPosition(0, 0, static_cast<float>(screen.Width), static_cast<float>(screen.Height));
    BFullScreen = true;
    AddToGUI();
    PDialog = new GUI_StartDialog();
    AddChild(PDialog);
    // On a 1920 x 1080 screen the centre is 960, 540 and the dialog spans 560, 310 to 1360, 770.
    // The position must be set before Initialise, which lays the contents out from it.
    const int cx = screen.Width / 2, cy = screen.Height / 2;
    PDialog->SetPosition(
        static_cast<float>(cx - kDialogHalfWidth), static_cast<float>(cy - kDialogHalfHeight),
        static_cast<float>(cx + kDialogHalfWidth), static_cast<float>(cy + kDialogHalfHeight));
    PDialog->Initialise();
}

GUI_StartScreen::~GUI_StartScreen()
{
    GUI_GetTransition()->InitiateTransition();
    // After a second Create the pointer names the newer screen, and deleting the older one must
    // not clear it.
    if (PTheWin == this) PTheWin = nullptr;
}

void GUI_StartScreen::Draw()
{
    GUI_GetFlag()->Draw();
    const uint64_t self = Token.Serial();
    GUI_WindowBase::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawChildren();
}
