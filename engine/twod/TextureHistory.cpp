// The names of the textures bound during the current frame, shown as a panel for debugging.
#include "TextureHistory.h"

#include "LibTextEngine.h"

namespace
{
constexpr int kPanelMargin = 32;
constexpr unsigned int kPanelFill = 0x80000000;    // black at half opacity
constexpr unsigned int kPanelOutline = 0x80ffffff; // white at half opacity
constexpr unsigned int kNameColour = 0xffffffff;
constexpr float kNameIndentX = 20; // first column's distance from the panel's left edge
constexpr float kNameIndentY = 10; // first name's distance from the panel's top edge
constexpr float kLineStep = 20;    // pixels between names
constexpr float kColumnStep = 200; // pixels between columns
constexpr float kBottomRoom = 20;  // a column ends once a name would start this close to the bottom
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

    LibTextEngine* text = GetTextEngine();
    const float top = static_cast<float>(panel.top) + kNameIndentY;
    const float bottom = static_cast<float>(engine->CurrentMode.Height) - kBottomRoom;
    float x = static_cast<float>(panel.left) + kNameIndentX;
    float y = top;
    for (const std::string& name : Names)
    {
        text->AddQueueString(name, x, y, kNameColour, 0, LibTextEngine::LEFT);
        y += kLineStep;
        if (y > bottom)
        {
            x += kColumnStep;
            y = top;
        }
    }
    text->ProcessTextQueue(-1);
}

TextureHistory& GetTextureHistory()
{
    static TextureHistory history;
    return history;
}
