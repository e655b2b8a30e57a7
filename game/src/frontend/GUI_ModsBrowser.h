// The mods screen's browser: the scrolling list of mods, one entry per description, the
// details pane beside it and the buttons to the mods web page and the user's mods folder.
#pragma once

/*
 * Entries follow the registry's ModConfigFiles order, each tinted by its mod's status (light
 * green enabled, light red disabled). The list shows the entries from the scroll bar's
 * position on; an entry cut by the list's bottom edge is shown, clipped, but not counted as
 * visible, so the bar scrolls to the count minus the fully visible entries. The browser owns
 * every entry, also those scrolled out of view (which are not children then).
 * One at a time (PTheWindow); main thread only.
 */

#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "LibColor.h"

#include <cstdint>
#include <string>
#include <vector>

class GUI_ButtonText;
class GUI_ModDetails;
class GUI_ScrollingWindow;

// The status colours: the entry's frame tint and the pane's fill.
constexpr LibColor kModEnabledColour{200, 255, 200, 255};
constexpr LibColor kModDisabledColour{255, 200, 200, 255};
// red | green << 8 | blue << 16 | alpha << 24, as the drawing device takes colours.
uint32_t GUI_PackColour(const LibColor& colour);

class GUI_Mod : public GUI_WindowBase
{
public:
    explicit GUI_Mod(std::string configFile);

    void RefreshStatus();
    // After placing: the frame over the entry, the name cut to the first line that fits.
    void Initialise();
    void Draw() override;
    void ProcessInput() override;
    // A click inside shows this mod in the details pane.
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;

    GUI_WindowBackground Background;
    std::string ConfigFile;
    std::string Author;
    std::string GUIName;
    std::string StatusText;
    std::string Name;
    LibColor Colour = kModEnabledColour; // the frame's tint, by status
};

class GUI_ModsBrowser : public GUI_WindowBase
{
public:
    static constexpr float kEntryStep = 89;

    GUI_ModsBrowser();
    ~GUI_ModsBrowser() override;

    // Builds the scroll bar, the pane and the buttons for the browser's rectangle, then the list.
    void Initialise();
    void Populate();
    // Deletes every entry and builds the list again from a fresh scan.
    void Refresh();
    void RefreshStatus();
    void ShowDetails(std::string configFile);
    void ArrangeIcons();
    void Draw() override;
    // The wheel over the list scrolls it.
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    static void VisitWebsite(unsigned long);
    // Opens the user's mods folder, where archives can be added (the installation may be
    // read-only).
    static void OpenGameFolder(unsigned long);

    GUI_ScrollingWindow* PScrollBar = nullptr; // a child
    std::vector<GUI_Mod*> Entries;             // owned; children while shown
    RECT ListRect{0, 0, 0, 0};
    RECT ViewRect{0, 0, 0, 0};                // where the children are drawn
    GUI_ModDetails* PDetails = nullptr;       // a child
    GUI_ButtonText* PWebsiteButton = nullptr; // owned by the buttons
    GUI_ButtonText* PFolderButton = nullptr;  // owned by the buttons
    int VisibleCount = 0;                     // entries wholly inside the list

    static GUI_ModsBrowser* PTheWindow;

private:
    bool MouseOverList() const;
    void DeleteEntries();
};
