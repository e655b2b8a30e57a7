// The open-file dialog: a file picker over the folder's files (or folders), the chosen name and an open
// button that hands the name to the caller.
#include "GUI_OpenFileDialog.h"

#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_FilePicker.h"
#include "app_game.h"
#include "LibTextEngine.h"

namespace
{
// Shows a modal file picker and passes the selected name to a callback. Both constructors build
// the picker first and then share Init, which lays out the window and records it in PTheWindow.
// The button's handler is static and finds the dialog through that pointer. Callbacks and
// base-class drawing may delete the dialog, so its live token is checked before members are
// touched again.
constexpr float kWidth = 600, kHeight = 504;
constexpr unsigned int kFieldFill = 0xFF202020; // (32, 32, 32)
constexpr unsigned long kWhite = 0xFFFFFFFF;
constexpr int kOpenTooltipDelay = 60;
} // namespace

GUI_OpenFileDialog* GUI_OpenFileDialog::PTheWindow = nullptr;

void GUI_OpenFileDialog::Create(const char* folder, const char* title, OpenCallback callback, STYLE style)
{
    // The old dialog goes first, and its destructor clears PTheWindow; the result of new is not
    // kept here because Init records it.
    delete PTheWindow;
    new GUI_OpenFileDialog(folder, title, callback, style);
}

void GUI_OpenFileDialog::Create(const std::vector<std::string>& folders, const char* title,
                                OpenCallback callback, STYLE style)
{
    delete PTheWindow;
    new GUI_OpenFileDialog(folders, title, callback, style);
}

GUI_OpenFileDialog::GUI_OpenFileDialog(const char* folder, const char* title, OpenCallback callback,
                                       STYLE style)
    : GUI_Dialog(true), PFilePicker(new GUI_FilePicker(folder, style)), Style(style)
{
    Init(title, callback);
}

GUI_OpenFileDialog::GUI_OpenFileDialog(const std::vector<std::string>& folders, const char* title,
                                       OpenCallback callback, STYLE style)
    : GUI_Dialog(true), PFilePicker(new GUI_FilePicker(folders, style)), Style(style)
{
    Init(title, callback);
}

GUI_OpenFileDialog::~GUI_OpenFileDialog()
{
    // Cleared only when it still points here, so a newer dialog that has taken the pointer keeps
    // it.
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_OpenFileDialog::Init(const char* title, OpenCallback callback)
{
    POpenCallback = callback;
    PTheWindow = this;
    SetSize(kWidth, kHeight);
    PlaceCentral();
    SetTitle(title ? title : "");
    UpdateClientArea();
    const RECT& c = ClientArea;
    // The 40 units left below the picker hold the name field and the button, which span from 35 to
    // 5 above the bottom.
    PFilePicker->SetPosition(float(c.left), c.top + 20.0f, float(c.right), c.bottom - 40.0f);
    PFilePicker->Initialise();
    AddChild(PFilePicker);
    // In a client area from 0 to 580 the field runs from 100 to 450 and the button from 460 to
    // 580, with the label in the first 100.
    NameField = {c.left + 100, c.bottom - 35, c.right - 130, c.bottom - 5};
    NameLabel = GTranslation::GetString("FILEOPEN_FILENAME");
    POpenButton = new GUI_ButtonText("FILE_OPEN", Open, 0);
    POpenButton->SetPosition(c.right - 120.0f, c.bottom - 35.0f, float(c.right), c.bottom - 5.0f);
    POpenButton->SetTooltip("FILE_OPEN_TOOLTIP", kOpenTooltipDelay);
    AddButton(POpenButton);
    SetModal(true);
}

void GUI_OpenFileDialog::Open(unsigned long)
{
    GUI_OpenFileDialog* open = PTheWindow;
    if (!open) return;
    // Taken before the callback, which may close this dialog or create another. The pointer alone
    // is not enough, as a new dialog could get the same address; the serial tells them apart.
    const uint64_t serial = open->Token.Serial();
    if (open->POpenCallback) open->POpenCallback(open->PFilePicker->CurrentFileName);
    if (GUI_LiveToken::IsLive(serial) && PTheWindow == open) delete open;
}

void GUI_OpenFileDialog::Draw()
{
    // Held in a local because the token is a member and cannot be read once drawing has deleted
    // the dialog.
    const uint64_t self = Token.Serial();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    GEngine::GetEngine()->FillRect(&NameField, kFieldFill);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(NameLabel, ClientArea.left + 10.0f, float(NameField.top), GetGame()->ColourBlack, 0,
                         LibTextEngine::LEFT);
    // The field shows the displayed name, while Open passes on CurrentFileName; with nothing
    // selected it stays empty.
    if (!PFilePicker->CurrentDisplayedName.empty())
        text->AddQueueString(PFilePicker->CurrentDisplayedName, NameField.left + 10.0f, float(NameField.top),
                             kWhite, 0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
}
