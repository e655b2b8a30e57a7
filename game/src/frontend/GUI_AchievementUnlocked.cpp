// The pop-up that announces one unlocked achievement.
#include "GUI_AchievementUnlocked.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_AchievementProgress.h"
#include "GUI_Fireworks.h"
#include "GUI_Flag.h"
#include "GUI_IconButton.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "SIM_Achievements.h"
#include "SIM_Gameplay.h"
#include "app_game.h"

#include <algorithm>

std::list<GUI_AchievementUnlocked*> GUI_AchievementUnlocked::ActiveWindows;
bool GUI_AchievementUnlocked::BQuitToMain = false;

namespace
{
// Pop-ups still open when the program ends are freed with it; the shell's release has normally
// closed them already. Made at the first pop-up, after the list, so it is destroyed before the
// list is; the singletons a pop-up's destructor reaches are made first, so they outlive it.
struct OpenPopupsAtExit
{
    OpenPopupsAtExit()
    {
        GetInput();
        GUI_GetFireworks();
        GUI_GetSounds();
    }
    ~OpenPopupsAtExit() { GUI_AchievementUnlocked::CloseAll(); }
};

constexpr float kTextGap = 20; // between the picture and the texts
} // namespace

void GUI_AchievementUnlocked::Create(SIM_Achievement* achievement)
{
    static OpenPopupsAtExit openPopupsAtExit;
    GEngine::GetEngine()->LockRenderer(__FILE__, __LINE__);
    new GUI_AchievementUnlocked(achievement);
    GEngine::GetEngine()->UnlockRenderer();
}

GUI_AchievementUnlocked::GUI_AchievementUnlocked(SIM_Achievement* achievement)
    : GUI_Dialog(false), PAchievement(achievement)
{
    SetSize(kWidth, kHeight);
    PlaceCentral();
    BFullScreen = true;
    AddToGUI();
    UpdateClientArea();
    IconSprite.Width = IconSprite.Height = kPictureSize;
    IconSprite.PlaceLocal(ClientArea.left + kPictureSize / 2, ClientArea.top + 20 + kPictureSize / 2);
    SetTitle("ACHIEVEMENT_UNLOCKED");
    ActiveWindows.push_back(this);
    SetModal(true);
}

GUI_AchievementUnlocked::~GUI_AchievementUnlocked()
{
    GUI_GetFireworks()->StopDisplay();
    if (CheerSound >= 0) GUI_GetSounds()->StopSound(CheerSound); // a stale handle does nothing
    ActiveWindows.remove(this);
}

void GUI_AchievementUnlocked::Close(unsigned long window)
{
    GUI_AchievementUnlocked* popup = reinterpret_cast<GUI_AchievementUnlocked*>(window);
    // Only a pop-up of the list is ours to free; a second close of the same one does nothing.
    if (std::find(ActiveWindows.begin(), ActiveWindows.end(), popup) == ActiveWindows.end()) return;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    delete popup;
}

void GUI_AchievementUnlocked::CloseAll()
{
    BQuitToMain = false;
    while (!ActiveWindows.empty())
        delete ActiveWindows.back(); // the destructor leaves the list
}

void GUI_AchievementUnlocked::FinishQuitToMain()
{
    if (!BQuitToMain || !ActiveWindows.empty()) return;
    BQuitToMain = false;
    GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
    SIM_GetGameplay()->Release();
}

void GUI_AchievementUnlocked::Initialise()
{
    if (PAchievement) IconSprite.SetTexture(PAchievement->Icon);
    GUI_AchievementProgress* progress = new GUI_AchievementProgress;
    progress->SetPosition(ClientArea.left, ClientArea.bottom - 40.0f, ClientArea.right, ClientArea.bottom);
    progress->Initialise();
    AddChild(progress);
    PCloseIcon =
        GUI_IconButton::CornerClose(Close, reinterpret_cast<unsigned long>(this), Rect.right, Rect.top);
    AddButton(PCloseIcon);
}

void GUI_AchievementUnlocked::Draw()
{
    if (!BStarted)
    {
        Initialise();
        BStarted = true;
        CheerSound = GUI_GetSounds()->Play2DSound("qv_crowd_cheer.ogg", 1.0f, false, true);
        GUI_GetFireworks()->Start(kFireworksMs);
    }
    const uint64_t self = Token.Serial();
    GUI_GetFlag()->Draw();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return; // the close icon's callback closed it
    DrawChildren();
    IconSprite.Draw();
    if (PAchievement)
    {
        APP_Game* game = GetGame();
        LibTextEngine* text = GetTextEngine();
        const float x = ClientArea.left + kPictureSize + kTextGap;
        game->SetFont(APP_Game::FONT_BOLD_24);
        text->AddQueueString(PAchievement->GUIName, x, ClientArea.top + 15.0f, game->ColourBlack, 0,
                             LibTextEngine::LEFT);
        text->ProcessTextQueue(-1);
        game->SetFont(APP_Game::FONT_SEMIBOLD_22);
        text->AddWrappedString(PAchievement->Description, x, ClientArea.top + 38.0f,
                               ClientArea.right - 10.0f - x, game->ColourBlack, -1);
        text->ProcessTextQueue(-1);
    }
    GUI_GetFireworks()->Draw();
}
