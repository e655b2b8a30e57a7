// A dialog's title, cut to fit the bar's width.
#include "GUI_TitleBar.h"

#include "GDebugEngine.h"
#include "app_game.h"
#include "LibTextEngine.h"

#include <vector>

// Cuts a title to the bar's width once, when it is set, and draws the stored result. Both methods
// select the same font, since the cut only holds for the font it was measured in.
void GUI_TitleBar::SetTitle(const std::string& text)
{
    GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
    GAssert(Width > 0, __FILE__, __LINE__, "Width > 0");
    std::vector<char> buffer(text.begin(), text.begin() + std::min(text.size(), kMaxTitle));
    buffer.push_back('\0');
    // CropText shortens the characters in place, hence the writable copy.
    GetTextEngine()->CropText(Width, buffer.data());
    Title = buffer.data();
}

void GUI_TitleBar::Draw()
{
    if (Title.empty()) return;
    GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Title, Rect.left + 20.0f, Rect.top + 10.0f, GetGame()->ColourDarkGrey, 0,
                         LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
}
