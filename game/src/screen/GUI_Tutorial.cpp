// The tutorial: its steps and windows.
#include "GUI_Tutorial.h"

#include "GDebugEngine.h"
#include "GUI_BaseElement.h"
#include "GUI_FeatureManager.h"
#include "GUI_TutorialHighlighter.h"

// Keeps the name of the one notification being waited for: WaitForAction and WaitForButton set it,
// Notify clears it on an exact match, and QuitTutorial drops it at any time. All callers of
// GUI_GetTutorial share one instance, built on the first call.
void GUI_Tutorial::StartTutorial(std::string) {}

void GUI_Tutorial::Initialise()
{
    ++Initialisations;
}

void GUI_Tutorial::WaitForAction(std::string name)
{
    GAssert(PendingNotificationName.empty(), __FILE__, __LINE__, "PendingNotificationName.empty()");
    PendingNotificationName = std::move(name);
}

void GUI_Tutorial::WaitForButton(std::string name)
{
    // Passed as a copy, not moved, because the lookup on the next line still reads name.
    WaitForAction(name);
    PButton = GUI_BaseElement::GetByName(name.c_str());
}

void GUI_Tutorial::QuitTutorial()
{
    GUI_GetTutorialHighlighter()->Clear();
    GUI_GetFeatureManager()->EnableAllFeatures();
    PendingNotificationName.clear();
    PButton = nullptr;
    BRunning = false;
}

void GUI_Tutorial::Notify(std::string name)
{
    if (PendingNotificationName.empty() || name != PendingNotificationName) return;
    PendingNotificationName.clear();
}

GUI_Tutorial* GUI_GetTutorial()
{
    static GUI_Tutorial instance;
    return &instance;
}
