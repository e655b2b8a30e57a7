// The tutorial: the advisor's messages, the sequences they form and which of them were seen.
#include "GUI_Tutorial.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GUI_BaseElement.h"
#include "GUI_ButtonBase.h"
#include "GUI_FeatureManager.h"
#include "GUI_TutorialHighlighter.h"
#include "GUI_TutorialWindow.h"
#include "IniLoader.h"
#include "SIM_Script.h"
#include "app_game.h"

#include <memory>

namespace
{
constexpr const char* kSeenSection = "seen";
constexpr const char* kNextName = "TUTORIAL_NEXT";
} // namespace

// The caller owns the result; Initialise puts it into Events, and Clear deletes it.
GUI_TutorialEvent* GUI_TutorialEvent::FromRow(std::string const& row)
{
    auto* event = new GUI_TutorialEvent;
    CSV csv;
    csv.Initialise(row.c_str(), ',');
    // The first token is the row's marker. After it each call takes the next column, so the order
    // of these reads must match the table.
    csv.SkipNextToken();
    event->ID = csv.GetNextInt();
    event->Name = csv.GetNextString();
    event->Title = csv.GetNextString();
    event->BModal = csv.GetNextInt() != 0;
    event->X = static_cast<float>(csv.GetNextInt());
    event->Y = static_cast<float>(csv.GetNextInt());
    event->Width = csv.GetNextInt();
    event->BShowNext = csv.GetNextInt() != 0;
    event->EndScript = csv.GetNextString();
    event->StartScript = csv.GetNextString();
    event->Text = csv.GetNextString();
    return event;
}

// The window comes first: replacing an open one runs that message's end script, which must not
// undo what this message's start script sets up.
void GUI_TutorialEvent::Trigger()
{
    BTriggered = true;
    GUI_TutorialWindow::Create(this);
    if (!StartScript.empty()) SIM_GetScript()->RunScript(StartScript);
    GUI_GetTutorial()->SeeEvent(this);
}

void GUI_TutorialEvent::Finish()
{
    if (!EndScript.empty()) SIM_GetScript()->RunScript(EndScript);
}

GUI_Tutorial::~GUI_Tutorial()
{
    Clear();
}

void GUI_Tutorial::Initialise()
{
    ++Initialisations;
    // The open window points at a message about to be deleted.
    if (GUI_TutorialWindow::PTheWindow) CancelTutorial();
    // The order matters: the window's end script needs its message alive, and the seen names below
    // can only be looked up once the new messages are loaded.
    Clear();
    std::unique_ptr<CSpreadsheet> sheet(CSpreadsheet::Create(kTable));
    if (sheet)
        for (const std::string& row : sheet->Lines)
            Events.push_back(GUI_TutorialEvent::FromRow(row));

    IniLoader seen;
    if (seen.LoadSection(kSeenSection, SeenFile().c_str()))
    {
        std::string key;
        // A name that is no longer in the table is skipped, and so drops out of the file at the
        // next SeeEvent.
        while (seen.GetNextKey(key))
            if (GUI_TutorialEvent* event = GetEventFromName(key)) Seen.push_back(event);
    }
}

void GUI_Tutorial::Clear()
{
    // Seen points at the same objects, so they are deleted through Events alone and Seen is just
    // emptied.
    for (GUI_TutorialEvent* event : Events)
        delete event;
    Events.clear();
    Seen.clear();
}

void GUI_Tutorial::StartTutorial(std::string name)
{
    GUI_TutorialEvent* event = GetEventFromName(name);
    // Only the first message is tested. Advance shows later ones even if they were seen, which is
    // how Seen comes to hold repeats.
    if (!event || IsSeen(event)) return;
    BRunning = true;
    // Set before Trigger, because the start script may quit the tutorial; setting it afterwards
    // would bring the ended sequence back.
    CurrentID = event->ID;
    event->Trigger();
}

void GUI_Tutorial::SeeEvent(GUI_TutorialEvent* event)
{
    Seen.push_back(event);
    IniLoader file;
    file.SectionName = kSeenSection;
    for (GUI_TutorialEvent* e : Seen)
        file.AddEntry(e->Name.c_str());
    file.SaveAsFile(SeenFile().c_str());
}

void GUI_Tutorial::WaitForAction(std::string name)
{
    GAssert(PendingNotificationName.empty(), __FILE__, __LINE__, "PendingNotificationName.empty()");
    PendingNotificationName = std::move(name);
}

void GUI_Tutorial::WaitForButton(std::string name)
{
    WaitForAction(name);
    // An element that is missing or is not a button gives null here; the wait for its name stands
    // all the same.
    if (auto* button =
            dynamic_cast<GUI_ButtonBase*>(GUI_BaseElement::GetByName(PendingNotificationName.c_str())))
        button->BEnabled = true;
}

void GUI_Tutorial::QuitTutorial()
{
    EndTutorial();
}

void GUI_Tutorial::Notify(std::string name)
{
    if (PendingNotificationName.empty() || name != PendingNotificationName) return;
    // The window's own Next ends a message through NextEvent; closing the window here would
    // delete it under its own click.
    if (name == kNextName) return;
    // Cleared before the next message is shown, since its start script may call WaitForAction,
    // which asserts that nothing is pending.
    PendingNotificationName.clear();
    GUI_TutorialWindow::Close();
    Advance();
}

void GUI_Tutorial::NextEvent()
{
    if (PendingNotificationName == kNextName) PendingNotificationName.clear();
    GUI_TutorialWindow::Close();
    Advance();
}

void GUI_Tutorial::CancelTutorial()
{
    // Closing first lets the message's end script run, so that EndTutorial resets whatever that
    // script set. When the window's destructor calls this, PTheWindow is already null and Close
    // returns at once.
    GUI_TutorialWindow::Close();
    EndTutorial();
}

void GUI_Tutorial::Advance()
{
    // After QuitTutorial the window can still be open; its Next then closes it and shows nothing
    // more.
    if (!BRunning) return;
    // From id 10 this looks for 11, then 12; if 12 is missing the sequence ends. That ending
    // leaves the highlight and the features as the scripts set them, unlike EndTutorial.
    ++CurrentID;
    if (GUI_TutorialEvent* next = GetEventFromID(CurrentID))
    {
        next->Trigger();
        return;
    }
    CurrentID = -1;
    BRunning = false;
}

void GUI_Tutorial::EndTutorial()
{
    GUI_GetTutorialHighlighter()->Clear();
    GUI_FeatureManager* features = GUI_GetFeatureManager();
    features->EnableAllFeatures();
    features->ClearAllowedButtons();
    PendingNotificationName.clear();
    BRunning = false;
    CurrentID = -1;
}

GUI_TutorialEvent* GUI_Tutorial::GetEventFromName(std::string const& name)
{
    for (GUI_TutorialEvent* event : Events)
        if (event->Name == name) return event;
    return nullptr;
}

GUI_TutorialEvent* GUI_Tutorial::GetEventFromID(int id)
{
    for (GUI_TutorialEvent* event : Events)
        if (event->ID == id) return event;
    return nullptr;
}

bool GUI_Tutorial::IsSeen(GUI_TutorialEvent const* event) const
{
    // Comparing pointers is enough, because Seen holds the very objects in Events.
    for (const GUI_TutorialEvent* e : Seen)
        if (e == event) return true;
    return false;
}

std::string GUI_Tutorial::SeenFile() const
{
    return GetGame()->UserFolder + "/" + kSeenFile;
}

GUI_Tutorial* GUI_GetTutorial()
{
    static GUI_Tutorial instance;
    return &instance;
}
