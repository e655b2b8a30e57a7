// The names of the textures bound during the current frame, shown as a panel for debugging.
#include "TextureHistory.h"

namespace
{
constexpr int kPanelMargin = 32;
constexpr unsigned int kPanelFill = 0x80000000;    // black at half opacity
constexpr unsigned int kPanelOutline = 0x80ffffff; // white at half opacity
} // namespace

void TextureHistory::AddTexture(GEngine::ITexture* texture)
{
    Names.push_back(texture ? texture->Name : "null");
}

void TextureHistory::Reset()
{
    Names.clear();
}

void TextureHistory::Draw()
{
    GEngine* engine = GEngine::GetEngine();
    RECT panel = {kPanelMargin, kPanelMargin, engine->CurrentMode.Width - kPanelMargin,
                  engine->CurrentMode.Height - kPanelMargin};
    engine->FillRect(&panel, kPanelFill);
    engine->FrameRect(&panel, kPanelOutline);
    // The names themselves are queued through the text engine, column by column.
}

TextureHistory& GetTextureHistory()
{
    static TextureHistory history;
    return history;
}
