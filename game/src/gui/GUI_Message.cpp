// The modal message box: a title, a text and a close icon; one open at a time.
#include "GUI_Message.h"

#include "GTranslation.h"
#include "app_game.h"
#include "LibTextEngine.h"

#include <algorithm>

namespace
{
constexpr float kTitleRoom = 40 + 64; // around the title: its indent and the close icon
constexpr float kTextRoom = 20;       // the text's indent on both sides, beyond the margins
constexpr float kFrameHeight = 95;    // above and below the text
} // namespace

GUI_Message* GUI_Message::PTheWindow = nullptr;

void GUI_Message::Create(std::string title, std::string text)
{
    delete PTheWindow;
    new GUI_Message(title, text);
}

GUI_Message::GUI_Message(const std::string& title, const std::string& text) : GUI_Dialog(true), Text(text)
{
    PTheWindow = this;
    LibTextEngine* engine = GetTextEngine();
    GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
    const std::string shown = GTranslation::GetString(title.c_str());
    const float width = std::max(kMinWidth, engine->GetStringLength(shown.c_str()) + kTitleRoom);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float textHeight = engine->GetWrappedHeight(text.c_str(), width - 2 * MarginX - kTextRoom);
    SetSize(width, textHeight + kFrameHeight);
    PlaceCentral();
    SetTitle(title);
    SetModal(true);
}

GUI_Message::~GUI_Message()
{
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_Message::Draw()
{
    const uint64_t self = Token.Serial();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return; // a button's callback closed it
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddWrappedString(Text.c_str(), ClientArea.left + 10.0f, ClientArea.top + 15.0f,
                           static_cast<float>(ClientArea.right - ClientArea.left - 20),
                           GetGame()->ColourBlack, -1);
    text->ProcessTextQueue(-1);
}
