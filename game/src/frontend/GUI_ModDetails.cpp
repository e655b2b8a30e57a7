// The mods screen's details pane: the shown mod's texts and its enable, disable and uninstall buttons.
#include "GUI_ModDetails.h"

#include "APP_ModRemover.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_Message.h"
#include "GUI_ModsBrowser.h"
#include "GUI_TextContainer.h"
#include "GUtils.h"
#include "IniLoader.h"
#include "LibTextEngine.h"
#include "SIM_MissionManager.h"
#include "app_game.h"
#include "app_modsupport.h"

namespace
{
constexpr uint32_t kTextShade = 0x10000000u; // black at alpha 16

// Each list entry keeps its own status text and colour, so a change made in the pane reaches the
// list only through this call. It does nothing when no browser exists.
void RefreshBrowserStatus()
{
    if (GUI_ModsBrowser::PTheWindow) GUI_ModsBrowser::PTheWindow->RefreshStatus();
}
} // namespace

GUI_ModDetails* GUI_ModDetails::PTheWindow = nullptr;

// Enable and Disable get no argument and find the pane through PTheWindow, while Uninstall
// receives the pane itself. Positions are left to Initialise, which needs the final Rect.
GUI_ModDetails::GUI_ModDetails()
{
    PTheWindow = this;
    AuthorLabel = GTranslation::GetString("MODDETAILS_AUTHOR");
    StatusLabel = GTranslation::GetString("MODDETAILS_STATUS");
    PText = new GUI_TextContainer();
    AddChild(PText);
    PDisableButton = new GUI_ButtonText("MOD_DISABLE", &GUI_ModDetails::Disable, 0);
    PEnableButton = new GUI_ButtonText("MOD_ENABLE", &GUI_ModDetails::Enable, 0);
    // No mod is shown yet, so both stay hidden and disabled until ShowStatus picks one.
    for (GUI_ButtonText* button : {PDisableButton, PEnableButton})
    {
        AddButton(button);
        button->BVisible = false;
        button->BEnabled = false;
    }
    PUninstallButton = new GUI_ButtonText("MOD_UNINSTALL", &GUI_ModDetails::Uninstall,
                                          reinterpret_cast<unsigned long>(this));
    AddButton(PUninstallButton);
}

GUI_ModDetails::~GUI_ModDetails()
{
    // Cleared only by the pane it points to, so deleting an older pane would not drop a newer one.
    if (PTheWindow == this) PTheWindow = nullptr;
}

// Must run before the first SetMod, which hands TextRect to the description box. With a centre of
// 600, uninstall spans 390 to 590 and the other two share 610 to 810, since ShowStatus shows at
// most one of them.
void GUI_ModDetails::Initialise()
{
    const float cx = static_cast<float>((Rect.left + Rect.right) / 2);
    const float bottom = static_cast<float>(Rect.bottom);
    PUninstallButton->SetPosition(cx - 210, bottom - 65, cx - 10, bottom - 35);
    PEnableButton->SetPosition(cx + 10, bottom - 65, cx + 210, bottom - 35);
    PDisableButton->SetPosition(cx + 10, bottom - 65, cx + 210, bottom - 35);
    TextRect = RECT{Rect.left + 20, Rect.top + 80, Rect.right - 20, Rect.bottom - 95};
}

// Reads Name, so SetMod fills or clears it first. An enabled mod with a name gets only the disable
// button, a disabled one only the enable button.
void GUI_ModDetails::ShowStatus(bool enabled)
{
    StatusText = GTranslation::GetString(enabled ? "MOD_STATUS_ENABLED" : "MOD_STATUS_DISABLED");
    FillColour = enabled ? kModEnabledColour : kModDisabledColour;
    // Without a name the mod has no line of its own in the status file to switch.
    const bool switchable = !Name.empty();
    PDisableButton->BVisible = PDisableButton->BEnabled = switchable && enabled;
    PEnableButton->BVisible = PEnableButton->BEnabled = switchable && !enabled;
}

void GUI_ModDetails::SetMod(std::string configFile)
{
    ConfigFile = std::move(configFile);
    if (ConfigFile.empty())
    {
        // Cleared before ShowStatus below, so the emptied pane shows neither switch button.
        Name.clear();
        GUIName.clear();
        Author.clear();
        Description.clear();
        PText->Initialise("", TextRect);
        ShowStatus(false);
        PUninstallButton->BEnabled = false;
        return;
    }
    IniLoader config;
    config.LoadSection("config", ConfigFile.c_str());
    Author = config.GetValue("author");
    GUIName = config.GetValue("guiname");
    Description = config.GetValue("description");
    Name = config.GetValue("name");
    PText->Initialise(Description, TextRect);
    // Cropping measures with the current font, so this is the one Draw uses for the title.
    // TextRect is the pane's width less 40, the same width Draw gives the name.
    GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
    GUIName = GetTextEngine()->GetCroppedString(static_cast<int>(TextRect.right - TextRect.left), GUIName);
    ShowStatus(APP_GetModSupport()->IsEnabled(Name));
    PUninstallButton->BEnabled = true;
}

// The registry changes first, then the pane and the list are brought into line. The pane is told
// its new state directly, while the list entries ask the registry again.
void GUI_ModDetails::Enable(unsigned long)
{
    GUI_ModDetails* pane = PTheWindow;
    if (!pane || pane->Name.empty()) return;
    APP_GetModSupport()->EnableMod(pane->Name);
    SIM_GetMissions()->MarkStale();
    pane->ShowStatus(true);
    RefreshBrowserStatus();
}

void GUI_ModDetails::Disable(unsigned long)
{
    GUI_ModDetails* pane = PTheWindow;
    if (!pane || pane->Name.empty()) return;
    APP_GetModSupport()->DisableMod(pane->Name);
    SIM_GetMissions()->MarkStale();
    pane->ShowStatus(false);
    RefreshBrowserStatus();
}

void GUI_ModDetails::Uninstall(unsigned long pane)
{
    const GUI_ModDetails* details = reinterpret_cast<GUI_ModDetails*>(pane);
    // The pointer is compared with the current pane before it is read, so an argument that is no
    // longer that pane is never dereferenced.
    if (details != PTheWindow || details->ConfigFile.empty()) return;
    // A mod without a display name is named by its config path, so the question still says what
    // would be removed.
    const std::string text = ReplaceWith(GTranslation::GetString("MOD_UNINSTALL_CONFIRM_TEXT"), "<NAME>",
                                         details->GUIName.empty() ? details->ConfigFile : details->GUIName);
    GUI_ConfirmDialog::Create(text, "MOD_UNINSTALL_CONFIRM_TITLE", &GUI_ModDetails::ConfirmUninstall,
                              nullptr);
}

// Runs when the question is answered, by which time the pane may have closed or been emptied, so
// both conditions are tested again.
void GUI_ModDetails::ConfirmUninstall(unsigned long)
{
    if (!PTheWindow || PTheWindow->ConfigFile.empty()) return;
    const std::string configFile = PTheWindow->ConfigFile;
    std::string shown;
    const APP_UNINSTALL_RESULT result = APP_UninstallMod(configFile, &shown);
    // Runs even when no browser is open, so the registry matches the disk either way. An open
    // browser scans once more in its Populate.
    APP_GetModSupport()->Refresh();
    SIM_GetMissions()->MarkStale();
    // Rebuilding the list moves the pane on to the first remaining mod, so the messages below use
    // the path in shown and not the pane's fields.
    if (GUI_ModsBrowser::PTheWindow) GUI_ModsBrowser::PTheWindow->Refresh();
    // One message saying what remains: the whole mod, or the files the removal left.
    if (result == APP_UNINSTALL_KEPT)
        GUI_Message::Create(
            "MOD_UNINSTALL_REFUSED_TITLE",
            ReplaceWith(GTranslation::GetString("MOD_UNINSTALL_REFUSED_TEXT"), "<PATH>", shown));
    else if (result == APP_UNINSTALL_PARTLY)
        GUI_Message::Create(
            "MOD_UNINSTALL_LEFTOVER_TITLE",
            ReplaceWith(GTranslation::GetString("MOD_UNINSTALL_LEFTOVER_TEXT"), "<PATH>", shown));
}

void GUI_ModDetails::Draw()
{
    if (!BVisible) return;
    GEngine* engine = GEngine::GetEngine();
    engine->FillRect(&Rect, GUI_PackColour(FillColour));
    // Taken before anything else draws, because the checks below need them after this pane may
    // already be deleted. An unchanged epoch settles the matter at once; otherwise IsLive decides,
    // using the saved serial and no member.
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    DrawChildren();
    if (GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self)) return;
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    GUI_WindowBase::Draw(); // the buttons
    // Drawing the buttons is a second point at which the pane may go, so the check is repeated
    // before Rect and the texts are read.
    if (GUI_LiveToken::Epoch() != epoch && !GUI_LiveToken::IsLive(self)) return;
    engine->FillRect(&TextRect, kTextShade);
    LibTextEngine* text = GetTextEngine();
    const uint32_t black = GetGame()->ColourBlack;
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    const float right = static_cast<float>(Rect.right), bottom = static_cast<float>(Rect.bottom);
    GetGame()->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(GUIName, left + 20, top + 10, black, right - left - 40, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    text->AddQueueString(AuthorLabel, left + 20, top + 50, black, 300, LibTextEngine::LEFT);
    text->AddQueueString(Author, right - 310, top + 50, black, 300, LibTextEngine::RIGHT);
    // The status row starts where TextRect ends, at bottom - 95, and has 30 pixels before the
    // buttons at bottom - 65. Its right column begins at right - 200 and is 180 wide, so it ends
    // 20 inside the pane.
    text->AddQueueString(StatusLabel, left + 20, bottom - 95, black, 300, LibTextEngine::LEFT);
    text->AddQueueString(StatusText, right - 200, bottom - 95, black, 180, LibTextEngine::RIGHT);
    text->ProcessTextQueue(-1);
}
