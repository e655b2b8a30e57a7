// The mods screen's browser: the scrolling list of mods, the details pane and the two link buttons.
#include "GUI_ModsBrowser.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_MainMenu.h"
#include "GUI_ModDetails.h"
#include "GUI_Mods.h"
#include "GUI_ScrollingWindow.h"
#include "IniLoader.h"
#include "LibTextEngine.h"
#include "PlatformUtils.h"
#include "app_game.h"
#include "app_modsupport.h"

namespace
{
constexpr const char* kFrameTexture = "window_background.dds";
constexpr uint32_t kListShade = 0x10000000u; // black at alpha 16
constexpr float kNameMargin = 70;            // the entry's width the name may not use
} // namespace

// Red takes the lowest byte and alpha the highest: r 0x11, g 0x22, b 0x33, a 0xFF gives
// 0xFF332211. Each channel is widened before its shift, since 255 << 24 does not fit a signed
// 32-bit int.
uint32_t GUI_PackColour(const LibColor& colour)
{
    return static_cast<uint32_t>(colour.r) | static_cast<uint32_t>(colour.g) << 8 |
           static_cast<uint32_t>(colour.b) << 16 | static_cast<uint32_t>(colour.a) << 24;
}

// ---- One entry ----

GUI_Mod::GUI_Mod(std::string configFile) : ConfigFile(std::move(configFile))
{
    Background.SetTexture(kFrameTexture);
    IniLoader config;
    config.LoadSection("config", ConfigFile.c_str());
    Author = config.GetValue("author");
    GUIName = config.GetValue("guiname");
    Name = config.GetValue("name");
    // Comes last because it looks the mod up by the Name just read.
    RefreshStatus();
}

// Changes only text and colour, never the position, so it can run on any entry, including those
// scrolled out of view.
void GUI_Mod::RefreshStatus()
{
    const bool enabled = APP_GetModSupport()->IsEnabled(Name);
    StatusText = GTranslation::GetString(enabled ? "MOD_STATUS_ENABLED" : "MOD_STATUS_DISABLED");
    Colour = enabled ? kModEnabledColour : kModDisabledColour;
    Background.SetColor(Colour);
}

// Runs each time ArrangeIcons places the entry. The list is 380 wide, which makes an entry 350
// wide and leaves 280 for the name. The cropped name replaces the stored one.
void GUI_Mod::Initialise()
{
    Background.SetPosition(Rect, 16, true);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const int width = static_cast<int>(Rect.right - Rect.left - kNameMargin);
    // A very narrow entry would give a negative width, so it is held at 0.
    GUIName = GetTextEngine()->GetCroppedString(std::max(width, 0), GUIName);
}

// The texts are only queued here; the browser processes the queue after its children are drawn,
// while the viewport is still clipped.
void GUI_Mod::Draw()
{
    if (!BVisible) return;
    Background.Draw();
    LibTextEngine* text = GetTextEngine();
    const uint32_t black = GetGame()->ColourBlack;
    const float left = static_cast<float>(Rect.left), top = static_cast<float>(Rect.top);
    const float width = static_cast<float>(Rect.right - Rect.left);
    text->AddQueueString(GUIName, left + 20, top + 10, black, width - 20, LibTextEngine::LEFT);
    text->AddQueueString(Author, left + 20, top + 30, black, width - 20, LibTextEngine::LEFT);
    text->AddQueueString(StatusText, static_cast<float>(Rect.right) - 220, top + 50, black, 200,
                         LibTextEngine::RIGHT);
}

void GUI_Mod::ProcessInput()
{
    GUI_WindowBase::ProcessInput();
    if (BVisible && PtInside(GetInput()->MouseX, GetInput()->MouseY)) SetCursorClickable();
}

// Returning true claims the click. The path goes through the mods window to the details pane,
// which reloads itself and leaves the list as it is.
bool GUI_Mod::CheckClick(float x, float y)
{
    if (!BVisible || !PtInside(x, y)) return false;
    GUI_ModsDialog::ShowDetails(ConfigFile); // may not delete this entry
    return true;
}

// ---- The browser ----

GUI_ModsBrowser* GUI_ModsBrowser::PTheWindow = nullptr;

GUI_ModsBrowser::GUI_ModsBrowser()
{
    PTheWindow = this;
}

GUI_ModsBrowser::~GUI_ModsBrowser()
{
    // Entries that are scrolled away are not children, so only this list can delete them.
    DeleteEntries();
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_ModsBrowser::DeleteEntries()
{
    for (GUI_Mod* entry : Entries)
        delete entry; // a shown entry leaves this browser's children by itself
    Entries.clear();
}

// Meant to run once, after the browser is placed, as it creates the scroll bar, the pane and the
// buttons anew. For a browser from (480, 293) to (1440, 847), the list spans (500, 303) to (880,
// 797) and the pane starts at x 890.
void GUI_ModsBrowser::Initialise()
{
    const float left = static_cast<float>(Rect.left);
    const float right = static_cast<float>(Rect.right), bottom = static_cast<float>(Rect.bottom);
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::VERTICAL);
    AddChild(PScrollBar);
    ListRect = RECT{Rect.left + 20, Rect.top + 10, Rect.left + 400, Rect.bottom - 50};
    PScrollBar->SetPosition(static_cast<float>(ListRect.right - 20), static_cast<float>(ListRect.top + 10),
                            static_cast<float>(ListRect.right - 5), static_cast<float>(ListRect.bottom - 10));
    // As tall as the list but reaching the browser's right edge, so the clipping in Draw also
    // leaves room for the details pane.
    ViewRect = RECT{Rect.left + 20, Rect.top + 10, Rect.right, Rect.bottom - 50};

    PDetails = new GUI_ModDetails();
    PDetails->SetPosition(static_cast<float>(ListRect.right + 10), static_cast<float>(ListRect.top),
                          right - 20, bottom - 20);
    PDetails->Initialise();
    AddChild(PDetails);

    PWebsiteButton = new GUI_ButtonText("MODS_WEBSITE", &GUI_ModsBrowser::VisitWebsite, 0);
    PWebsiteButton->SetPosition(left + 10, bottom - 40, left + 210, bottom - 10);
    AddButton(PWebsiteButton);
    PFolderButton = new GUI_ButtonText("OPEN_GAME_FOLDER", &GUI_ModsBrowser::OpenGameFolder, 0);
    PFolderButton->SetPosition(left + 220, bottom - 40, left + 420, bottom - 10);
    AddButton(PFolderButton);
    // Last, because it needs both the pane, to show a mod, and the scroll bar, to arrange the
    // entries.
    Populate();
}

void GUI_ModsBrowser::Populate()
{
    // Emptying the pane only shows nothing: the registry is read, never changed, here. A
    // fresh scan lists what lies on the disk now (a mod dropped meanwhile, one removed).
    PDetails->SetMod("");
    APP_ModSupport* mods = APP_GetModSupport();
    mods->Refresh();
    // Entries are appended in the registry's order, so the list must be empty on entry; Refresh
    // deletes the old ones first.
    for (const std::string& path : mods->ModConfigFiles)
        Entries.push_back(new GUI_Mod(path));
    ArrangeIcons();
    // The first mod is shown at once. With none found, the pane stays empty from the call above.
    if (!Entries.empty()) PDetails->SetMod(Entries.front()->ConfigFile);
}

void GUI_ModsBrowser::Refresh()
{
    DeleteEntries();
    // Must precede Populate, whose ArrangeIcons skips entries before the scroll position. A
    // position of 8 kept with 5 mods left would show nothing.
    PScrollBar->SetScrollPos(0);
    Populate();
}

void GUI_ModsBrowser::RefreshStatus()
{
    for (GUI_Mod* entry : Entries)
        entry->RefreshStatus();
}

void GUI_ModsBrowser::ShowDetails(std::string configFile)
{
    PDetails->SetMod(std::move(configFile));
}

// Takes every entry out of the children and puts back only those in view, so the rest are neither
// drawn nor offered clicks. It relies on PScrollBar and ListRect from Initialise.
void GUI_ModsBrowser::ArrangeIcons()
{
    for (GUI_Mod* entry : Entries)
        RemoveChild(entry);
    const int count = static_cast<int>(Entries.size());
    float y = static_cast<float>(ListRect.top) + 5;
    const float bottom = static_cast<float>(ListRect.bottom);
    VisibleCount = 0;
    for (int i = 0; i < count; ++i)
    {
        // The scroll position counts entries, not pixels: at 3, the entry with index 3 takes the
        // top slot.
        if (i < PScrollBar->ScrollPos || y >= bottom) continue;
        GUI_Mod* entry = Entries[i];
        entry->SetPosition(static_cast<float>(ListRect.left) + 5, y + 5,
                           static_cast<float>(ListRect.right) - 25, y + 84);
        entry->SetClipRect(ViewRect); // the part below the list is neither seen nor clicked
        // Follows SetPosition because the background and the name's width come from the entry's
        // Rect.
        entry->Initialise();
        AddChild(entry);
        y += kEntryStep;
        // A last entry cut off by the list's edge is shown but not counted, so scrolling can still
        // bring it fully into view.
        if (y <= bottom) ++VisibleCount;
    }
    PScrollBar->Setup(static_cast<float>(count), static_cast<float>(VisibleCount));
    // With 10 mods and 5 fitting, the furthest position is 5, which shows the last five. When all
    // fit, the limit is 0.
    PScrollBar->SetMaxScrollPos(count - VisibleCount);
}

void GUI_ModsBrowser::Draw()
{
    if (!BVisible) return;
    // Rearranging waits until here, before the children are drawn, so the set of children does not
    // change halfway through DrawChildren. The flag is cleared afterwards, which also drops a
    // change raised by the rearranging itself.
    if (PScrollBar->BChanged)
    {
        ArrangeIcons();
        PScrollBar->BChanged = false;
    }
    GEngine* engine = GEngine::GetEngine();
    engine->FillRect(&ListRect, kListShade);
    engine->ClipViewport(ViewRect);
    const uint64_t self = Token.Serial(), epoch = GUI_LiveToken::Epoch();
    DrawChildren();
    const bool live = GUI_LiveToken::Epoch() == epoch || GUI_LiveToken::IsLive(self);
    // Processed before the viewport is restored, so entry texts are clipped with their entries.
    if (live) GetTextEngine()->ProcessTextQueue(-1);
    // Restored even if the browser was deleted while drawing, or the clipping would stay on for
    // whatever is drawn next. It uses the local engine pointer and no member.
    engine->RestoreViewport();
    if (!live) return;
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    GUI_WindowBase::Draw(); // the two buttons
}

bool GUI_ModsBrowser::MouseOverList() const
{
    const POINT p{static_cast<int32_t>(GetInput()->MouseX), static_cast<int32_t>(GetInput()->MouseY)};
    return PtInRect(&ListRect, p);
}

// The wheel moves the list only with the mouse over it; elsewhere, such as over the details pane,
// the base class handles it.
void GUI_ModsBrowser::MouseWheelUp()
{
    if (MouseOverList())
        PScrollBar->ScrollUp();
    else
        GUI_WindowBase::MouseWheelUp();
}

void GUI_ModsBrowser::MouseWheelDown()
{
    if (MouseOverList())
        PScrollBar->ScrollDown();
    else
        GUI_WindowBase::MouseWheelDown();
}

void GUI_ModsBrowser::VisitWebsite(unsigned long)
{
    GUI_MainMenu::OpenLink("mods_page");
}

void GUI_ModsBrowser::OpenGameFolder(unsigned long)
{
    PlatformUtils::LaunchFile(GetGame()->ModFolder, false);
}
