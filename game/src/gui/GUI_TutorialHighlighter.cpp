// The tutorial's highlight: the screen darkened, the named elements it points at drawn again on top.
#include "GUI_TutorialHighlighter.h"

#include "GEngine.h"
#include "GUI_BaseElement.h"
#include "GUI_TutorialWindow.h"
#include "LibTextEngine.h"

#include <vector>

void GUI_TutorialHighlighter::Draw()
{
    Redrawn = 0;
    if (!HighlightedName.empty())
    {
        GEngine* engine = GEngine::GetEngine();
        RECT screen{0, 0, engine->CurrentMode.Width, engine->CurrentMode.Height};
        engine->FillRect(&screen, static_cast<unsigned int>(kShade));
        // The shade takes a number of its own, so whatever counts itself later in this frame ranks
        // above it.
        ShadeOrder = ++GUI_BaseElement::DrawCount;
        BDrawing = true;
        // A copy: drawing may name or drop elements.
        const std::vector<GUI_BaseElement*> named = GUI_BaseElement::NamedElements;
        for (GUI_BaseElement* e : named)
        {
            // Any part of the name matches: "shop" picks both "shop_buy" and "workshop".
            if (e->Name.find(HighlightedName) == std::string::npos || !e->DrawnThisFrame()) continue;
            e->Draw();
            ++Redrawn;
        }
        // Flushes the text queued by the redrawn elements before the tutorial window is drawn, so
        // that it lies under the window.
        GetTextEngine()->ProcessTextQueue(-1);
        BDrawing = false;
        if (GUI_TutorialWindow::PTheWindow) GUI_TutorialWindow::PTheWindow->DrawMarked();
    }
    // Counted at the end and outside the test, so the frame number moves on even with nothing
    // highlighted.
    ++GUI_BaseElement::DrawFrame;
}

void GUI_TutorialHighlighter::Clear()
{
    HighlightedName.clear();
}

void GUI_TutorialHighlighter::Highlight(std::string name)
{
    // Replaces the earlier text, so one text is active at a time; an empty name has the same
    // effect as Clear.
    HighlightedName = std::move(name);
}

GUI_TutorialHighlighter* GUI_GetTutorialHighlighter()
{
    static GUI_TutorialHighlighter instance;
    return &instance;
}
