// The save dialog: the player names the game in progress and saves it, over the game screen,
// with the saves already in the folder listed below the name box.
#include "GUI_SaveGame.h"

#include "GEngine.h"
#include "GFile.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_IconButton.h"
#include "GUI_LoadGame.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_TextEditWindow.h"
#include "LibTextEngine.h"
#include "SIM_SaveGame.h"
#include "app_game.h"

#include <algorithm>

namespace
{
constexpr int kTooltipDelay = 60;                          // still frames
constexpr uint32_t kNameBacking = 0x40000000;              // black at alpha 64
constexpr int kDeleteCell = 44, kDeleteHighlightCell = 45; // of the strips' atlas
} // namespace

// ---- A strip ----

GUI_SaveGameStrip::GUI_SaveGameStrip(std::string path) : GUI_SaveFileStrip(std::move(path), 100)
{
    PDeleteButton = AddIcon(&GUI_SaveGameStrip::Delete, kDeleteCell, kDeleteHighlightCell);
}

void GUI_SaveGameStrip::Initialise()
{
    const float right = static_cast<float>(Rect.right);
    const float middle = static_cast<float>((Rect.top + Rect.bottom) / 2);
    PDeleteButton->SetPosition(right - 70, middle - 30, right - 10, middle + 30);
    PlaceBackgroundAndTexts();
}

void GUI_SaveGameStrip::Delete(unsigned long strip)
{
    GFile::Delete(reinterpret_cast<GUI_SaveFileStrip*>(strip)->FilePath);
    GUI_SaveGame::Create(); // deletes this strip with the old dialog
}

// ---- The list ----

// ---- The dialog ----

GUI_SaveGame* GUI_SaveGame::PTheWindow = nullptr;

void GUI_SaveGame::Create()
{
    delete PTheWindow;
    new GUI_SaveGame();
}

void GUI_SaveGame::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

GUI_SaveGame::GUI_SaveGame() : GUI_Dialog(true)
{
    PTheWindow = this;
    SetSize(kWidth, kHeight);
    PlaceCentral();
    UpdateClientArea();
    SetTitle("GUI_SAVEGAME_TITLE");
    const RECT& c = ClientArea;
    const float centre = static_cast<float>((Rect.left + Rect.right) / 2);

    PSaveButton = new GUI_ButtonText("OPTIONS_SAVE", &GUI_SaveGame::AttemptSave, 0);
    PSaveButton->SetTooltip("OPTIONS_SAVE_TT", kTooltipDelay);
    PSaveButton->ClickSound = SOUND_HEAVYCLICK;
    AddButton(PSaveButton);
    PSaveButton->SetPosition(centre - 100, c.top + 40.0f, centre + 100, c.top + 70.0f);
    PSaveButton->BEnabled = false;

    PNameBox = new GUI_TextEditWindow("", kMaxNameLength);
    PNameBox->SetPosition(c.left + 20.0f, static_cast<float>(c.top) + 10, c.right - 84.0f, c.top + 30.0f);
    PNameBox->BFileNameMode = true;
    PNameBox->SetFocus(); // typing goes to the box without a click
    AddChild(PNameBox);
    NameBoxRect = PNameBox->Rect;

    PList = new GUI_SaveGameList();
    PList->SetPosition(static_cast<float>(c.left), c.top + 84.0f, static_cast<float>(c.right),
                       c.bottom - 10.0f);
    PList->Initialise();
    AddChild(PList);
}

GUI_SaveGame::~GUI_SaveGame()
{
    if (PTheWindow == this) PTheWindow = nullptr;
}

std::string GUI_SaveGame::SaveName() const
{
    const std::string& text = PNameBox->Text;
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string GUI_SaveGame::SavePath(const std::string& name)
{
    return GetGame()->SaveGameFolder + "/" + name + ".xml";
}

void GUI_SaveGame::Draw()
{
    PSaveButton->BEnabled = !SaveName().empty();
    const uint64_t self = Token.Serial();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return; // a button's callback closed it
    GEngine::GetEngine()->FillRect(&NameBoxRect, kNameBacking);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_SaveGame::AttemptSave(unsigned long)
{
    if (!PTheWindow) return;
    const std::string name = PTheWindow->SaveName();
    if (name.empty()) return;
    if (GFile::FileExists(SavePath(name)))
        GUI_ConfirmDialog::Create(GTranslation::GetString("CONFIRM_OVERWRITE_SAVE_TEXT"),
                                  "CONFIRM_OVERWRITE_SAVE", &GUI_SaveGame::Save, nullptr);
    else
        Save(0);
}

void GUI_SaveGame::Save(unsigned long)
{
    if (!PTheWindow) return;
    const std::string name = PTheWindow->SaveName();
    if (!SIM_SaveGame::IsValidName(name)) return;
    // The job's start switches to the loading screen, which closes the game's dialogs; a
    // refused save (another job runs) leaves this one open with its name.
    if (SIM_GetSaveGame()->MultithreadSaveGame(name)) Close();
}
