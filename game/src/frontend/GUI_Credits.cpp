// The credits dialog: who made the game, six rows of a role and a name.
#include "GUI_Credits.h"

#include "LibTextEngine.h"
#include "app_game.h"

namespace
{
constexpr float kExtraMargin = 20; // the rows sit further in than a plain dialog's text
constexpr float kFirstRow = 20;    // below the client area's top
constexpr float kRowStep = 20;
constexpr const char* kRoles[GUI_Credits::kRows] = {
    "Designer:", "Programmer:", "GUI Artist:", "Character/Event Artist:", "Icon artwork:", "Music:"};
constexpr const char* kNames[GUI_Credits::kRows] = {
    "Maren Holt", "Tobiah Quist", "Ilse Varga", "Lanternfield Studio", "Brightmark Icons", "Oskar Delane"};
} // namespace

GUI_Credits* GUI_Credits::PTheWindow = nullptr;

void GUI_Credits::Create()
{
    delete PTheWindow;
    new GUI_Credits();
}

void GUI_Credits::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

GUI_Credits::GUI_Credits() : GUI_Dialog(true)
{
    PTheWindow = this;
    SetSize(kWidth, kHeight);
    MarginX += kExtraMargin;
    PlaceCentral();
    SetTitle("MAINMENU_CREDITS");
    for (int r = 0; r < kRows; ++r)
    {
        Roles[r] = kRoles[r];
        Names[r] = kNames[r];
    }
}

GUI_Credits::~GUI_Credits()
{
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_Credits::Draw()
{
    const uint64_t self = Token.Serial();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return; // the close icon closed it
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const float middle = (Rect.left + Rect.right) / 2.0f;
    const uint32_t black = GetGame()->ColourBlack;
    for (int r = 0; r < kRows; ++r)
    {
        const float y = ClientArea.top + kFirstRow + kRowStep * r;
        text->AddQueueString(Roles[r], static_cast<float>(ClientArea.left), y, black, -1,
                             LibTextEngine::LEFT);
        text->AddQueueString(Names[r], middle, y, black, -1, LibTextEngine::LEFT);
    }
    text->ProcessTextQueue(-1);
}
