// The load-game screen (mode 6): a centred window listing the saved games of the user's save
// folder, one strip per file with its name, its date and the load and delete buttons.
#include "GUI_LoadGame.h"

#include "GDebugEngine.h"
#include "GUI_Cursor.h"
#include "GEngine.h"
#include "GFile.h"
#include "GTranslation.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_GameBackground.h"
#include "GUI_IconButton.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_Transition.h"
#include "GUI_WindowManager.h"
#include "GUtils.h"
#include "LibTextEngine.h"
#include "PlatformUtils.h"
#include "SIM_LoadGame.h"
#include "app_game.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{
constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 740;
// The header and the date block lead every save within its first few lines; a file without
// them there is damaged, and its date is not looked for further down.
constexpr int kDateLines = 12;
constexpr const char* kWindowTexture = "window_background.dds";

// The header's lines are under 60 characters; a longer line is damage, and the date is not
// looked for past it (a line of a damaged file may run on for gigabytes).
constexpr std::size_t kLongestHeaderLine = 1024;

// The next line without its line feed; false at the end of the file, or for a line longer than
// kLongestHeaderLine, of which no more is read.
bool ReadHeaderLine(std::FILE* file, std::string* line)
{
    line->clear();
    for (;;)
    {
        const int c = std::getc(file);
        if (c == EOF) return !line->empty();
        if (c == '\n') return true;
        if (line->size() >= kLongestHeaderLine) return false;
        line->push_back(static_cast<char>(c));
    }
}

// The value of "<key>value</key>" when the line is exactly that, else false.
bool LineValue(const std::string& line, const std::string& key, std::string* value)
{
    const std::string open = "<" + key + ">", close = "</" + key + ">";
    if (line.size() < open.size() + close.size() || line.compare(0, open.size(), open) != 0 ||
        line.compare(line.size() - close.size(), close.size(), close) != 0)
        return false;
    *value = line.substr(open.size(), line.size() - open.size() - close.size());
    return true;
}

bool EndsWithXml(const std::string& name)
{
    static const std::string kExtension = ".xml";
    return name.size() > kExtension.size() &&
           name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
}
} // namespace

std::string GUI_ReadSaveDate(const std::string& path)
{
    // Through the guarded opener: a FIFO or a folder named like a save is refused, not waited on.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(PlatformUtils::OpenFile(path, "rb"),
                                                               &std::fclose);
    std::string line, value;
    bool inBlock = false;
    for (int i = 0; file && i < kDateLines && ReadHeaderLine(file.get(), &line); ++i)
    {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos) continue;
        line.erase(0, start);
        if (line == "<load_data>")
            inBlock = true;
        else if (line == "</load_data>")
            break;
        else if (inBlock && LineValue(line, "date", &value))
            return SIM_LoadGame::UnescapeText(value);
    }
    GetDebug()->Debug("missing tag: %s (%s)", "date", path.c_str());
    return std::string();
}

std::string GUI_SaveDisplayName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    name.resize(name.size() >= 4 ? name.size() - 4 : 0);
    return name;
}

std::vector<std::string> GUI_ListSaveFiles()
{
    GFileList files;
    files.BFullPath = true;
    files.AddFiles(GetGame()->SaveGameFolder + "/*.xml");
    std::vector<std::string> saves;
    for (const std::string& path : files.Files)
        if (EndsWithXml(path)) saves.push_back(path);
    return saves;
}

// ---- The strip ----

GUI_LoadGameStrip::GUI_LoadGameStrip(std::string path) : GUI_SaveFileStrip(std::move(path), 160)
{
    PLoadButton = AddIcon(&GUI_LoadGameStrip::Load, 36, 37);
    PDeleteButton = AddIcon(&GUI_LoadGameStrip::Delete, 44, 45);
    SetName("LOADGAME_" + DisplayName);
}

void GUI_LoadGameStrip::Initialise()
{
    const float x = static_cast<float>(Rect.right) - 140;
    const float middle = static_cast<float>((Rect.top + Rect.bottom) / 2);
    PLoadButton->SetPosition(x, middle - 30, x + 60, middle + 30);
    PDeleteButton->SetPosition(x + 60, middle - 30, x + 120, middle + 30);
    PlaceBackgroundAndTexts();
}

void GUI_LoadGameStrip::Load(unsigned long strip)
{
    const std::string name = reinterpret_cast<GUI_SaveFileStrip*>(strip)->DisplayName;
    // A refusal (a job runs, or the file went since the listing) has reported itself; the
    // player stays here and sees the folder as it is now.
    if (!SIM_GetLoadGame()->LoadGame(name)) GUI_GetLoadGame()->Refresh();
}

void GUI_LoadGameStrip::Delete(unsigned long strip)
{
    // A save is gone for good: the player confirms first. The path is kept by the screen, as
    // the strip may be rebuilt while the question is open.
    const auto* picked = reinterpret_cast<GUI_SaveFileStrip*>(strip);
    GUI_GetLoadGame()->PendingDelete = picked->FilePath;
    GUI_ConfirmDialog::Create(
        ReplaceWith(GTranslation::GetString("LOADGAME_DELETE_CONFIRM_TEXT"), "<NAME>", picked->DisplayName),
        "LOADGAME_DELETE_CONFIRM_TITLE", &GUI_LoadGame::ConfirmDelete, &GUI_LoadGame::CancelDelete);
}

// ---- The list ----

// ---- The screen ----

GUI_LoadGame::GUI_LoadGame()
{
    GEngine* engine = GEngine::GetEngine();
    const int cx = engine->CurrentMode.Width / 2, cy = engine->CurrentMode.Height / 2;
    PanelRect =
        RECT{cx - kPanelWidth / 2, cy - kPanelHeight / 2, cx + kPanelWidth / 2, cy + kPanelHeight / 2};
    const float left = static_cast<float>(PanelRect.left), top = static_cast<float>(PanelRect.top);
    const float right = static_cast<float>(PanelRect.right), bottom = static_cast<float>(PanelRect.bottom);

    PCloseIcon = new GUI_IconButton("ui_atlas1.dds", &GUI_LoadGame::Quit, 0);
    PCloseIcon->SetAtlasUVs(4, 8, 27, 28);
    AddButton(PCloseIcon);
    PCloseIcon->SetPosition(right - 74, top + 10, right - 10, top + 74);

    PList = new GUI_LoadGameList();
    PList->SetPosition(left + 10, top + 84, right - 10, bottom - 10);
    PList->Initialise();

    Background.SetTexture(kWindowTexture);
    Background.AddShadow();
    Background.SetPosition(PanelRect, 32, true);
    Title = GTranslation::GetString("MAINMENU_LOADGAME");
}

GUI_LoadGame::~GUI_LoadGame()
{
    delete PList;
}

void GUI_LoadGame::Quit(unsigned long)
{
    GUI_GetTransition()->InitiateTransition();
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
}

void GUI_LoadGame::ConfirmDelete(unsigned long)
{
    GUI_LoadGame* screen = GUI_GetLoadGame();
    if (screen->PendingDelete.empty()) return;
    GFile::Delete(screen->PendingDelete);
    screen->PendingDelete.clear();
    screen->Refresh(); // deletes the strip that asked
}

void GUI_LoadGame::CancelDelete(unsigned long)
{
    GUI_GetLoadGame()->PendingDelete.clear();
}

void GUI_LoadGame::Refresh()
{
    PList->Initialise();
}

void GUI_LoadGame::Activate()
{
    GEngine* engine = GEngine::GetEngine();
    SetPosition(0, 0, static_cast<float>(engine->CurrentMode.Width),
                static_cast<float>(engine->CurrentMode.Height));
    PendingDelete.clear();
    PList->AddToGUI();
    PList->Initialise();
}

void GUI_LoadGame::Deactivate()
{
    GUI_GameModeBase::Deactivate();
    PList->RemoveFromGUI();
}

void GUI_LoadGame::Draw()
{
    GUI_GetGameBackground()->Draw();
    Background.Draw();
    GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
    GetTextEngine()->AddQueueString(Title, static_cast<float>(PanelRect.left),
                                    static_cast<float>(PanelRect.top) + 10, GetGame()->ColourBlack,
                                    static_cast<float>(kPanelWidth), LibTextEngine::CENTRE);
    GetTextEngine()->ProcessTextQueue(-1);
    DrawButtons();
    GUI_GetWindowManager()->Draw();
    GUI_Tooltip::DrawAll(true);
    GUI_GetCursor()->Draw();
}

void GUI_LoadGame::ProcessInput()
{
    GUI_GetWindowManager()->ProcessInput();
    GUIButtonList::ProcessInput();
}

void GUI_LoadGame::CheckClick()
{
    if (GUI_GetWindowManager()->CheckClick()) return;
    GUIButtonList::CheckClick();
}

void GUI_LoadGame::HandleKey(unsigned int scancode)
{
    GUI_GameModeBase::HandleKey(scancode);
    if (scancode != SDL_SCANCODE_ESCAPE) return;
    GUI_WindowManager* windows = GUI_GetWindowManager();
    if (windows->DialogActive())
        windows->CloseTopDialog();
    else
        Quit(0);
}

void GUI_LoadGame::MouseWheelUp()
{
    GUI_GetWindowManager()->MouseWheelUp();
}

void GUI_LoadGame::MouseWheelDown()
{
    GUI_GetWindowManager()->MouseWheelDown();
}

GUI_LoadGame* GUI_GetLoadGame()
{
    static std::unique_ptr<GUI_LoadGame> screen;
    if (!screen) screen = std::make_unique<GUI_LoadGame>();
    return screen.get();
}
