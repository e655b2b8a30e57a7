// The add-on bar of the main menu: one framed icon per add-on pack at the bottom right, with a
// tooltip of its name and, for a pack not installed, a click that opens its web page.
#pragma once

/*
 * The packs are game data: section "dlc" of the installed "data/dlc.txt", one record per
 * entry, in file order: id, name, picture, page, second page, number (comma separated,
 * double quotes protect commas). A pack counts as installed when "data/installs/<id>.txt"
 * exists in the installed folder. No file or no record: an empty bar that shows nothing.
 *
 * The main menu makes a new bar at each activation and deletes it at deactivation. The bar
 * is a window laid over the menu, so a click on it never reaches what lies beneath (the
 * maker's logo under a long bar). A pack's page opens only when it is a web address
 * (GUI_MainMenu::MayOpen). Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_Tooltip;

// One record of "data/dlc.txt".
struct SIM_DLCPackage
{
    bool BInstalled = false; // its marker file exists
    std::string ID;
    std::string Name;
    std::string Picture;
    std::string PageURL;
    std::string AltPageURL; // kept, not opened
    int Number = 0;         // kept, not used
};

class GUI_DLC_Icon : public GUI_WindowBase
{
public:
    static constexpr float kSize = 120;
    static constexpr float kPictureShare = 0.75f;

    explicit GUI_DLC_Icon(const SIM_DLCPackage* package);
    ~GUI_DLC_Icon() override;
    GUI_DLC_Icon(const GUI_DLC_Icon&) = delete;
    GUI_DLC_Icon& operator=(const GUI_DLC_Icon&) = delete;

    // Sizes the frame to the icon and the picture to three quarters of it, both centred.
    void Initialise();
    void ProcessInput() override;
    // Over a pack not installed: opens its page and takes the click.
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;
    void Draw() override;

    CTexturedSprite Picture;
    CTexturedSprite Frame;
    GUI_Tooltip* PTooltip = nullptr; // owned
    std::string PageURL, AltPageURL;
    int Number = 0;
    bool BInstalled = false;
};

class GUI_DLCBar : public GUI_WindowBase
{
public:
    static constexpr float kHeight = 120;
    static constexpr float kAboveBottom = 70; // the bar's bottom edge above the screen's

    GUI_DLCBar();
    ~GUI_DLCBar() override;

    void BuildDLCList();
    void Draw() override;

    std::vector<SIM_DLCPackage> Packages; // in file order
};
