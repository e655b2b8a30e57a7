// The highlight that the tutorial puts on one named screen element.
#include "GUI_TutorialHighlighter.h"

void GUI_TutorialHighlighter::Clear()
{
    HighlightedName.clear();
}

void GUI_TutorialHighlighter::Highlight(std::string name)
{
    HighlightedName = std::move(name);
}

GUI_TutorialHighlighter* GUI_GetTutorialHighlighter()
{
    static GUI_TutorialHighlighter instance;
    return &instance;
}
