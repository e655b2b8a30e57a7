// One saved game's strip in the save lists of the load screen and the save dialog.
#include "GUI_SaveFileStrip.h"

#include "GUI_IconButton.h"
#include "GUI_LoadGame.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "app_game.h"

#include <algorithm>

namespace
{
constexpr const char* kWindowTexture = "window_background.dds";
constexpr const char* kStripAtlas = "mainmenu_atlas.dds"; // of 8 x 8 cells
} // namespace

// The name and date are read here and not again, so a strip shows the file as it was when the list
// was filled. ShownName and ShownDate stay empty until PlaceBackgroundAndTexts runs.
GUI_SaveFileStrip::GUI_SaveFileStrip(std::string path, int iconsWidth)
    : FilePath(std::move(path)), IconsWidth(iconsWidth)
{
    DisplayName = GUI_SaveDisplayName(FilePath);
    DateText = GUI_ReadSaveDate(FilePath);
    Background.SetTexture(kWindowTexture);
}

GUI_IconButton* GUI_SaveFileStrip::AddIcon(void (*callback)(unsigned long), int cell, int highlightCell)
{
    // The address is converted while it is a GUI_SaveFileStrip*, so a callback must cast it back
    // to that type before going down to the derived strip.
    GUI_IconButton* icon = new GUI_IconButton(kStripAtlas, callback, reinterpret_cast<unsigned long>(this));
    icon->SetHighlightTexture(kStripAtlas);
    icon->SetAtlasUVs(8, 8, cell, highlightCell);
    icon->ClickSound = SOUND_HEAVYCLICK;
    AddButton(icon);
    return icon;
}

void GUI_SaveFileStrip::PlaceBackgroundAndTexts()
{
    Background.SetPosition(Rect, 16, true);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // A strip 350 wide with 80 kept for icons leaves 270 for text. One narrower than its icons
    // gets 0, not a negative width.
    const int width = std::max(static_cast<int>(Rect.right - Rect.left) - IconsWidth, 0);
    ShownName = GetTextEngine()->GetRawCroppedString(width, DisplayName);
    ShownDate = GetTextEngine()->GetRawCroppedString(width, DateText);
}

void GUI_SaveFileStrip::Draw()
{
    if (!BVisible) return;
    Background.Draw();
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    GUI_WindowBase::Draw();
    // Drawing the base can end with this strip deleted. The serial and epoch sit in locals because
    // members can't be read after that; the IsLive lookup is needed only when the epoch has moved.
    if (GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self)) return;
    const float left = static_cast<float>(Rect.left) + 20, top = static_cast<float>(Rect.top);
    const float width = static_cast<float>(Rect.right - Rect.left - IconsWidth);
    const uint32_t colour = GetGame()->ColourBlack;
    // Only queued here: the list flushes the queue after all its children, while its clip
    // rectangle is still set.
    GetTextEngine()->AddQueueString(ShownName, left, top + 6, colour, width, LibTextEngine::LEFT);
    GetTextEngine()->AddQueueString(ShownDate, left, top + 27, colour, width, LibTextEngine::LEFT);
}
