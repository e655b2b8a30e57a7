// The main menu: the title artwork with its eight large buttons, the version, the credits link
// and the maker's logo.
#include "GUI_MainMenu.h"

#include "APP_Input.h"
#include "APP_OnlineUpdater.h"
#include "GTranslation.h"
#include "GUI_Credits.h"
#include "GUI_Cursor.h"
#include "GUI_DLCBar.h"
#include "GUI_GameBackground.h"
#include "GUI_Message.h"
#include "GUI_MusicManager.h"
#include "GUI_Tooltip.h"
#include "GUI_Transition.h"
#include "GUI_WindowManager.h"
#include "IniLoader.h"
#include "LibTextEngine.h"
#include "PlatformUtils.h"
#include "app_game.h"

#include <SDL.h>

#include <filesystem>

namespace
{
// Lays a row of buttons over the title artwork and turns clicks into mode changes, web links, the
// manual or quitting. The constructor builds the sprites and buttons and fixes the artwork's
// corner; Activate places the buttons and spacers from that corner, so it has to run before the
// first Draw. Clicks go to the window manager first and reach the menu only when no window took
// them. A button reports to OnClick with its row number in kButtons, and links pass through
// OpenLink, which launches only an address that MayOpen accepts.
constexpr const char* kAtlas = "mainmenu_atlas.dds";
constexpr const char* kSpacer = "mainmenu_spacer.dds";
constexpr const char* kManual = "QVManual.pdf";
constexpr int kAtlasCells = 8; // the atlas is 8 x 8 cells
constexpr int kTooltipDelay = 60;
constexpr float kSpacerWidth = 4, kSpacerHeight = 156, kSpacerV = 0.609375f;
constexpr float kSpacerCentreBelowArt = 301; // 223 plus half the spacer's height
constexpr float kLogoWidth = 256, kLogoHeight = 128, kLogoAboveBottom = 94;
constexpr float kLabelAboveBottom = 20;

// One row per button, in the order of BUTTONID, because the constructor passes the row number to
// OnClick as the id; a row moved without its enum value would trigger another button's action.
// Normal and Highlight are cell numbers in the atlas, and in each row the highlighted cell
// directly follows the normal one.
struct ButtonInfo
{
    const char* Key;
    const char* Tooltip;
    int Normal;
    int Highlight;
};
constexpr ButtonInfo kButtons[GUI_MainMenu::kButtonCount] = {
    {"MAINMENU_NEWGAME", "MAINMENU_NEWGAME_TT", 42, 43},
    {"MAINMENU_LOADGAME", "MAINMENU_LOADGAME_TT", 36, 37},
    {"MAINMENU_OPTIONS", "MAINMENU_OPTIONS_TT", 40, 41},
    {"MAINMENU_WEB", "MAINMENU_WEB_TT", 46, 47},
    {"MAINMENU_COMPASS", "MAINMENU_COMPASS_TT", 32, 33},
    {"MAINMENU_MODS", "MAINMENU_MODS_TT", 38, 39},
    {"MAINMENU_HELP", "MAINMENU_HELP_TT", 34, 35},
    {"MAINMENU_QUIT", "MAINMENU_QUIT_TT", 44, 45},
};

void SwitchTo(APP_Game::GAMEMODE mode)
{
    GUI_GetTransition()->InitiateTransition();
    GetGame()->SetGameMode(mode);
}

void OpenManual()
{
    const std::filesystem::path manual =
        std::filesystem::path(PlatformUtils::GetResourceDirectory()) / kManual;
    // With an error code the check returns false instead of throwing, so an unreadable folder ends
    // in the same message box as a missing manual.
    std::error_code error;
    if (std::filesystem::is_regular_file(manual, error))
        PlatformUtils::LaunchFile(manual.string(), true);
    else
        GUI_Message::Create("MANUAL_MISSING_TITLE", GTranslation::GetString("MANUAL_MISSING_TEXT"));
}
} // namespace

GUI_MainMenuButton::GUI_MainMenuButton(const char* textKey, Callback callback, const char* normalTexture,
                                       const char* highlightTexture, unsigned long arg)
    : GUI_ButtonBase(callback, arg), Label(GTranslation::GetString(textKey))
{
    NormalSprite.SetTexture(normalTexture);
    HighlightSprite.SetTexture(highlightTexture);
}

void GUI_MainMenuButton::Draw()
{
    GUI_ButtonBase::Draw();
    CTexturedSprite& sprite = MouseInside() ? HighlightSprite : NormalSprite;
    const int w = Rect.right - Rect.left, h = Rect.bottom - Rect.top;
    sprite.Width = static_cast<float>(w);
    sprite.Height = static_cast<float>(h);
    sprite.PlaceLocal(static_cast<float>(Rect.left + w / 2), static_cast<float>(Rect.top + h / 2));
    sprite.Draw();
    // The label is only queued here; it appears when GUI_MainMenu::Draw processes the text queue
    // after the buttons.
    GetTextEngine()->AddQueueString(Label, static_cast<float>(Rect.left), Rect.bottom - kLabelAboveBottom,
                                    GetGame()->ColourBlack, static_cast<float>(w), LibTextEngine::CENTRE);
}

GUI_MainMenu::GUI_MainMenu()
{
    GEngine* engine = GEngine::GetEngine();
    const float width = static_cast<float>(engine->CurrentMode.Width);
    const float height = static_cast<float>(engine->CurrentMode.Height);
    for (int i = 0; i < kButtonCount; ++i)
    {
        auto* button = new GUI_MainMenuButton(kButtons[i].Key, &GUI_MainMenu::OnClick, kAtlas, kAtlas,
                                              static_cast<unsigned long>(i));
        button->NormalSprite.SetUV(kAtlasCells, kAtlasCells, kButtons[i].Normal);
        button->HighlightSprite.SetUV(kAtlasCells, kAtlasCells, kButtons[i].Highlight);
        button->ClickSound = SOUND_HEAVYCLICK;
        button->SetTooltip(kButtons[i].Tooltip, kTooltipDelay);
        // The list owns the button; this second pointer lets Activate place it by index.
        Buttons8[i] = button;
        AddButton(button);
    }
    SpacerTexture.SetTexture(kSpacer);
    for (BaseSprite& spacer : Spacers)
    {
        spacer.Width = kSpacerWidth;
        spacer.Height = kSpacerHeight;
        spacer.SetUV(0, 0, 1, kSpacerV);
    }
    // The inner cast drops the fraction so that the artwork starts on a whole pixel: a width of
    // 1365 gives 170.5, stored as 170.
    ArtLeft = static_cast<float>(static_cast<int>(width / 2 - kArtWidth / 2));
    ArtTop = static_cast<float>(static_cast<int>(height / 2 - kArtHeight / 2));
    Artwork.SetTexture(kAtlas);
    Artwork.Width = kArtWidth;
    Artwork.Height = kArtHeight;
    Artwork.SetUV(0, 0, 1, 0.5f);
    // Sprites are placed by their centre, so half the size is added to the corner.
    Artwork.PlaceLocal(ArtLeft + kArtWidth / 2, ArtTop + kArtHeight / 2);
    Logo.SetTexture(kAtlas);
    Logo.Width = kLogoWidth;
    Logo.Height = kLogoHeight;
    // Two atlas cells wide and one high: 0.25 is 2/8 and 0.875 - 0.75 is 1/8, the same 2 to 1
    // shape as the 256 by 128 sprite.
    Logo.SetUV(0, 0.75f, 0.25f, 0.875f);
    Logo.PlaceLocal(static_cast<float>(static_cast<int>(width / 2)), height - kLogoAboveBottom);
    const int left = static_cast<int>(ArtLeft), top = static_cast<int>(ArtTop);
    // A hit area at a fixed place on the artwork, 73 by 71 pixels. Nothing is drawn for it, so it
    // has to move along if the picture changes.
    SocialArea = RECT{left + 901, top + 91, left + 974, top + 162};
    const int middle = static_cast<int>(width / 2), bottom = static_cast<int>(height);
    // 200 pixels wide, the same width Draw gives the centred credits text; change both together or
    // the clickable area no longer matches the words.
    CreditsArea = RECT{middle - 100, bottom - 30, middle + 100, bottom};
    CreditsText = GTranslation::GetString("MAINMENU_CREDITS");
}

void GUI_MainMenu::Activate()
{
    GEngine* engine = GEngine::GetEngine();
    GUIButtonList::SetPosition(0, 0, static_cast<float>(engine->CurrentMode.Width),
                               static_cast<float>(engine->CurrentMode.Height));
    // On a window 768 high ArtTop is 128, so the buttons run from 352 to 480. Eight buttons of 128
    // span exactly the artwork's 1024.
    const float y = ArtTop + kArtHeight / 2 - 32;
    for (int i = 0; i < kButtonCount; ++i)
    {
        const float x = ArtLeft + kButtonSize * i;
        Buttons8[i]->SetPosition(x, y, x + kButtonSize, y + kButtonSize);
    }
    // Each spacer is centred on the border between two neighbouring buttons, the first one 128
    // pixels from the artwork's left edge.
    for (int i = 0; i < kSpacerCount; ++i)
        Spacers[i].PlaceLocal(ArtLeft + kButtonSize * (i + 1), ArtTop + kSpacerCentreBelowArt);
    GUI_GetMusic()->ForceMusicMode(GUI_MusicManager::MUSIC_THEME);
    APP_GetOnlineUpdater()->StartupCheck(); // only the first activation of a run checks
    DeleteDLCBar(); // an activation without a deactivation between still leaves one bar
    PDLCBar = new GUI_DLCBar();
    // Kept beside the pointer so that DeleteDLCBar can ask whether the bar still exists without
    // touching memory that may be freed.
    DLCBarSerial = PDLCBar->Token.Serial();
}

void GUI_MainMenu::DeleteDLCBar()
{
    // The bar is a registered window: anything that closes every window may have taken it.
    if (PDLCBar && GUI_LiveToken::IsLive(DLCBarSerial)) delete PDLCBar;
    // Cleared whether or not the bar was still alive, so a second call does nothing.
    PDLCBar = nullptr;
}

void GUI_MainMenu::Deactivate()
{
    GUI_GameModeBase::Deactivate();
    DeleteDLCBar();
}

void GUI_MainMenu::Draw()
{
    GEngine* engine = GEngine::GetEngine();
    const float width = static_cast<float>(engine->CurrentMode.Width);
    GUI_GetGameBackground()->Draw();
    Artwork.Draw();
    // The spacers are plain sprites that share this one texture, so it has to be set right before
    // they are drawn, after the artwork has used its own.
    SpacerTexture.Set();
    for (BaseSprite& spacer : Spacers)
        spacer.Draw();
    Logo.Draw();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    DrawButtons();
    LibTextEngine* text = GetTextEngine();
    const uint32_t black = GetGame()->ColourBlack;
    // The box starts 300 pixels from the right edge and is 290 wide, so the right-aligned version
    // ends 10 pixels short of the edge.
    text->AddQueueString(GetGame()->VersionString, width - 300, 10, black, 290, LibTextEngine::RIGHT);
    text->AddQueueString(CreditsText, static_cast<float>(CreditsArea.left),
                         static_cast<float>(CreditsArea.top), black, 200, LibTextEngine::CENTRE);
    // Processed before the windows are drawn, so the menu's labels lie beneath an open window;
    // tooltips and the cursor follow on top.
    text->ProcessTextQueue(-1);
    GUI_GetWindowManager()->Draw();
    GUI_Tooltip::DrawAll(false);
    GUI_GetCursor()->Draw();
    APP_GetOnlineUpdater()->ProcessThread();
}

bool GUI_MainMenu::MouseOver(const RECT& r) const
{
    POINT p{static_cast<int>(GetInput()->MouseX), static_cast<int>(GetInput()->MouseY)};
    return PtInRect(&r, p);
}

bool GUI_MainMenu::MouseOverLogo()
{
    return Logo.IsPointInside(GetInput()->MouseX, GetInput()->MouseY);
}

void GUI_MainMenu::ProcessInput()
{
    // Taken before the windows handle input, because their callbacks may end this object;
    // afterwards only the local copy can still be relied on.
    const uint64_t self = GUIButtonList::Token.Serial();
    GUI_GetWindowManager()->ProcessInput();
    if (!GUI_LiveToken::IsLive(self)) return;
    GUIButtonList::ProcessInput();
    if (MouseOverLogo() || MouseOver(SocialArea) || MouseOver(CreditsArea))
        GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
}

void GUI_MainMenu::CheckClick()
{
    // A click that a window takes stops here, so it does not also press a button lying beneath
    // that window.
    if (GUI_GetWindowManager()->CheckClick()) return;
    if (MouseOverLogo()) OpenLink("maker_page");
    if (MouseOver(SocialArea))
    {
        OpenLink("social_page");
        return;
    }
    if (MouseOver(CreditsArea))
    {
        GUI_Credits::Create();
        return;
    }
    GUIButtonList::CheckClick();
}

void GUI_MainMenu::HandleKey(unsigned int scancode)
{
    GUI_GameModeBase::HandleKey(scancode);
    if (scancode != SDL_SCANCODE_ESCAPE) return;
    // While the update check runs only this screen collects its worker: Escape cancels the
    // check, whose please-wait closes once the worker has been collected.
    if (APP_GetOnlineUpdater()->IsChecking())
    {
        APP_OnlineUpdater::Cancel();
        return;
    }
    if (GUI_GetWindowManager()->DialogActive())
        GUI_GetWindowManager()->CloseTopDialog();
    else
        GetGame()->ReleaseResources();
}

void GUI_MainMenu::MouseWheelUp()
{
    GUI_GetWindowManager()->MouseWheelUp();
}

void GUI_MainMenu::MouseWheelDown()
{
    GUI_GetWindowManager()->MouseWheelDown();
}

// The id is the BUTTONID given to the button by the constructor; a value outside the list does
// nothing. Quit acts at once, without asking.
void GUI_MainMenu::OnClick(unsigned long id)
{
    switch (id)
    {
    case NEWGAME:
        SwitchTo(APP_Game::GAMEMODE_CHOOSEMISSION);
        break;
    case LOADGAME:
        SwitchTo(APP_Game::GAMEMODE_LOADGAME);
        break;
    case OPTIONS:
        SwitchTo(APP_Game::GAMEMODE_OPTIONS);
        break;
    case WEB:
        OpenLink("game_page");
        break;
    case COMPASS:
        SwitchTo(APP_Game::GAMEMODE_COMPASS);
        break;
    case MODS:
        SwitchTo(APP_Game::GAMEMODE_MODS);
        break;
    case HELP:
        OpenManual();
        break;
    case QUIT:
        GetGame()->ReleaseResources();
        break;
    default:
        break;
    }
}

// The unnamed argument is there to fit the button callback signature and is ignored.
void GUI_MainMenu::ReallyQuitApp(unsigned long)
{
    GetGame()->ReleaseResources();
}

void GUI_MainMenu::VisitMaker(unsigned long)
{
    OpenLink("maker_page");
}

std::string GUI_MainMenu::LinkAddress(const char* key)
{
    IniLoader links;
    if (!links.LoadSection("links", "data/links.ini")) return {};
    const char* value = links.GetValue(key);
    // A missing key gives a null pointer, from which a std::string must not be built, so it
    // becomes an empty address; MayOpen then refuses it.
    const std::string address = value ? value : "";
    return MayOpen(address) ? address : std::string();
}

bool GUI_MainMenu::MayOpen(const std::string& address)
{
    for (const char* scheme : {"http://", "https://"})
    {
        const std::string prefix = scheme;
        if (address.size() > prefix.size() && address.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

void GUI_MainMenu::OpenLink(const char* key)
{
    const std::string address = LinkAddress(key);
    if (!address.empty()) PlatformUtils::LaunchWebPage(address);
}

GUI_MainMenu* GUI_GetMainMenu()
{
    // Built at the first call, and the constructor reads the current video mode, so the mode has
    // to be set before anyone asks for the menu.
    static GUI_MainMenu menu;
    return &menu;
}
