// A stand-in for the game modes whose screens are not built yet: the shared backdrop and the mode's name.
#include "GUI_PlaceholderScreen.h"

#include "GEngine.h"
#include "GUI_GameBackground.h"
#include "LibTextEngine.h"

#include <SDL.h>

#include <memory>

namespace
{
// Indexed by mode number, so the order must match APP_Game::GAMEMODE: entry 3 is the options
// screen.
constexpr const char* kModeNames[APP_Game::kModeCount] = {
    "Splash",    "Game",    "Main menu", "Options", "Choose mission", "Customise mission",
    "Load game", "Loading", "Mods",      "Compass"};
constexpr uint32_t kBandColour = 0xC0000000u; // black at three quarters
constexpr uint32_t kTitleColour = 0xFFFFFFFFu;
constexpr float kBandHeight = 60.0f;
} // namespace

// The mode indexes the name table unchecked, so it must lie in range; GUI_GetPlaceholderScreen
// tests that before it builds one.
GUI_PlaceholderScreen::GUI_PlaceholderScreen(APP_Game::GAMEMODE mode) : Mode(mode), Title(kModeNames[mode]) {}

void GUI_PlaceholderScreen::Draw()
{
    GUI_GetGameBackground()->Draw();
    GEngine* engine = GEngine::GetEngine();
    const int width = engine->CurrentMode.Width;
    const int middle = engine->CurrentMode.Height / 2;
    // The band is centred on the window: at a height of 768 the middle is 384 and the band runs
    // from 354 to 414, with the title's top at 360.
    RECT band{0, middle - static_cast<int>(kBandHeight / 2), width,
              middle + static_cast<int>(kBandHeight / 2)};
    engine->FillRect(&band, kBandColour);
    GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
    GetTextEngine()->AddQueueString(Title, 0.0f, static_cast<float>(middle) - 24.0f, kTitleColour,
                                    static_cast<float>(width), LibTextEngine::CENTRE);
    GetTextEngine()->ProcessTextQueue(-1);
}

void GUI_PlaceholderScreen::HandleKey(unsigned int scancode)
{
    // The base class sees every key first, Escape included.
    GUI_GameModeBase::HandleKey(scancode);
    if (scancode != SDL_SCANCODE_ESCAPE) return;
    if (Mode == APP_Game::GAMEMODE_MAINMENU)
        GetGame()->ReleaseResources();
    else
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
}

GUI_PlaceholderScreen* GUI_GetPlaceholderScreen(APP_Game::GAMEMODE mode)
{
    // Each screen is built once and kept until the program ends, so callers may hold the pointer
    // but must not delete it.
    static std::unique_ptr<GUI_PlaceholderScreen> screens[APP_Game::kModeCount];
    // Tested before the array is indexed; a mode outside the table gives null, which the caller
    // has to expect.
    if (mode < 0 || mode >= APP_Game::kModeCount) return nullptr;
    if (!screens[mode]) screens[mode] = std::make_unique<GUI_PlaceholderScreen>(mode);
    return screens[mode].get();
}
