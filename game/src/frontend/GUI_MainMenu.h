// The main menu: the title artwork with its eight large buttons, the version, the credits link
// and the maker's logo.
#pragma once

/*
 * Game mode 2, one instance (GUI_GetMainMenu). Sizes and places are taken once, when the
 * screen is built, from the window size of that moment; Activate lays the buttons across the
 * artwork and makes a new add-on bar (Deactivate deletes it). Escape closes the top dialog
 * or, with none open, quits. The web addresses come from the installed "data/links.ini"
 * (section "links"); an empty one, or one that is not http(s), opens nothing. Main thread
 * only.
 */

#include "CTexturedSprite.h"
#include "GUI_ButtonBase.h"
#include "GUI_ButtonList.h"
#include "GUI_GameModeBase.h"

#include <string>

class GUI_DLCBar;

class GUI_MainMenuButton : public GUI_ButtonBase
{
public:
    GUI_MainMenuButton(const char* textKey, Callback callback, const char* normalTexture,
                       const char* highlightTexture, unsigned long arg);
    ~GUI_MainMenuButton() override = default;
    void Draw() override;

    CTexturedSprite NormalSprite;
    CTexturedSprite HighlightSprite;
    std::string Label;
};

class GUI_MainMenu : public GUI_GameModeBase, public GUIButtonList
{
public:
    enum BUTTONID
    {
        NEWGAME = 0,
        LOADGAME,
        OPTIONS,
        WEB,
        COMPASS,
        MODS,
        HELP,
        QUIT,
        kButtonCount
    };
    static constexpr int kSpacerCount = kButtonCount - 1;
    static constexpr float kButtonSize = 128;
    static constexpr float kArtWidth = 1024;
    static constexpr float kArtHeight = 512;

    GUI_MainMenu();
    virtual ~GUI_MainMenu() = default;

    void Draw() override;
    void HandleKey(unsigned int scancode) override;
    void ProcessInput() override;
    void CheckClick() override;
    void Activate() override;
    void Deactivate() override;
    void MouseWheelUp() override;
    void MouseWheelDown() override;

    static void OnClick(unsigned long id);
    static void ReallyQuitApp(unsigned long);
    static void VisitMaker(unsigned long);

    // Only web addresses are ever launched: http:// or https:// and something after it.
    static bool MayOpen(const std::string& address);
    // The address of key of the installed links file when it may be opened, else empty.
    static std::string LinkAddress(const char* key);
    // Opens the address of key in the browser when there is one that may be opened.
    static void OpenLink(const char* key);

    GUI_MainMenuButton* Buttons8[kButtonCount] = {}; // owned by the button list
    SmartTexture SpacerTexture;
    BaseSprite Spacers[kSpacerCount];
    CTexturedSprite Artwork;
    CTexturedSprite Logo;
    GUI_DLCBar* PDLCBar = nullptr; // made by Activate, deleted by Deactivate
    uint64_t DLCBarSerial = 0;     // its liveness serial
    RECT SocialArea{0, 0, 0, 0};
    RECT CreditsArea{0, 0, 0, 0};
    std::string CreditsText;

private:
    float ArtLeft = 0;
    float ArtTop = 0;
    bool MouseOver(const RECT& r) const;
    bool MouseOverLogo();
    void DeleteDLCBar();
};

GUI_MainMenu* GUI_GetMainMenu();
