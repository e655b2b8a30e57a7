// A box of body text: drawn whole when it fits, otherwise cut into lines with a scroll bar at the right and
// the wheel scrolling line by line.
#include "GUI_TextContainer.h"

#include "app_game.h"
#include "GUI_ScrollingWindow.h"
#include "GVertexCache.h"
#include "LibTextEngine.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int kVerticesPerChar = 4;
constexpr float kFitMargin = 10;  // the fit test wraps at width - 10 ...
constexpr float kFitSlack = 12;   // ... and needs 12 pixels more than the wrapped height
constexpr float kLineMargin = 20; // cut lines leave room for the bar
constexpr float kTextX = 5;       // text origin inside the area
constexpr float kTextY = 6;
} // namespace

GUI_TextContainer::GUI_TextContainer() : TextColour(GetGame()->ColourBlack)
{
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    PScrollBar->BVisible = false;
    AddChild(PScrollBar);
}

GUI_TextContainer::~GUI_TextContainer()
{
    delete PVertexCache;
}

void GUI_TextContainer::Initialise(const std::string& text, RECT area)
{
    TextArea = area;
    SetPosition(static_cast<float>(area.left), static_cast<float>(area.top), static_cast<float>(area.right),
                static_cast<float>(area.bottom));
    Text = text;
    PScrollBar->SetScrollPos(0); // a new text starts at its top
    Populate();
}

void GUI_TextContainer::Populate()
{
    TextLines.clear();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    delete PVertexCache;
    PVertexCache = new GVertexCache(kVerticesPerChar * static_cast<int>(Text.size()));
    BNeedsRebuild = true;
    LibTextEngine* engine = GetTextEngine();
    const float width = static_cast<float>(TextArea.right - TextArea.left);
    const float height = static_cast<float>(TextArea.bottom - TextArea.top);
    // The engine wraps one chunk of at most kMaxChunk bytes; a longer text is always cut.
    const bool measurable = Text.size() < static_cast<size_t>(LibTextEngine::kMaxChunk);
    BFits = measurable && height >= engine->GetWrappedHeight(Text.c_str(), width - kFitMargin) + kFitSlack;
    PScrollBar->BVisible = !BFits;
    if (BFits) return;

    // The engine writes the first line into the buffer; what follows it in the text (after
    // the space it broke at) is the remainder. A word wider than the line is broken at the
    // last character that fits, so no character is lost.
    std::string rest = Text;
    std::vector<char> buffer;
    while (!rest.empty())
    {
        buffer.assign(rest.begin(), rest.end());
        buffer.push_back('\0');
        engine->TruncateText(static_cast<int>(width - kLineMargin), buffer.data(), nullptr);
        const std::string line(buffer.data());
        if (!line.empty()) TextLines.push_back(line);
        size_t used = std::min(line.size(), rest.size());
        if (used < rest.size() && rest[used] == ' ') ++used;
        if (used == 0) used = 1; // always move on
        rest.erase(0, used);
    }
    PScrollBar->SetPosition(TextArea.right - kBarWidth, static_cast<float>(TextArea.top),
                            static_cast<float>(TextArea.right), static_cast<float>(TextArea.bottom));
}

void GUI_TextContainer::Rebuild()
{
    BNeedsRebuild = false;
    LibTextEngine* engine = GetTextEngine();
    engine->ProcessTextQueue(-1);
    const float left = TextArea.left + kTextX, top = TextArea.top + kTextY;
    if (BFits)
        engine->AddWrappedString(Text.c_str(), left, top, TextArea.right - TextArea.left - kFitMargin,
                                 TextColour, -1);
    else
    {
        const float line = engine->LineHeight();
        const float last = TextArea.bottom - line - kTextY;
        int shown = 0;
        for (float y = top; y <= last; y += line)
            ++shown;
        const int lines = static_cast<int>(TextLines.size());
        PScrollBar->Setup(static_cast<float>(lines), static_cast<float>(shown));
        PScrollBar->SetMaxScrollPos(lines - shown);
        if (PScrollBar->ScrollPos > PScrollBar->MaxScrollPos)
            PScrollBar->SetScrollPos(PScrollBar->MaxScrollPos);
        PScrollBar->BChanged = false;
        float y = top;
        for (int i = PScrollBar->ScrollPos; i < lines && i < PScrollBar->ScrollPos + shown; ++i, y += line)
            engine->AddQueueString(TextLines[i], left, y, TextColour, 0, LibTextEngine::LEFT);
    }
    PVertexCache->Clear();
    engine->ProcessToCache(PVertexCache);
}

void GUI_TextContainer::Draw()
{
    if (!BVisible) return;
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    if (PScrollBar->BChanged)
    {
        PScrollBar->BChanged = false;
        BNeedsRebuild = true;
    }
    if (BNeedsRebuild && PVertexCache) Rebuild();
    if (PVertexCache && !PVertexCache->IsEmpty())
    {
        GetTextEngine()->SetFontTexture();
        PVertexCache->Draw();
    }
    if (!BFits) DrawChildren();
}

void GUI_TextContainer::MouseWheelUp()
{
    if (!MouseInside()) return;
    GUI_WindowBase::MouseWheelUp();
    if (!BFits) PScrollBar->ScrollUp();
}

void GUI_TextContainer::MouseWheelDown()
{
    if (!MouseInside()) return;
    GUI_WindowBase::MouseWheelDown();
    if (!BFits) PScrollBar->ScrollDown();
}
