// The add-on bar of the main menu: one framed icon per add-on pack at the bottom right, with a
// tooltip of its name and, for a pack not installed, a click that opens its web page.
#include "GUI_DLCBar.h"

#include "APP_Input.h"
#include "CSV.h"
#include "GEngine.h"
#include "GFile.h"
#include "GUI_Cursor.h"
#include "GUI_MainMenu.h"
#include "GUI_Tooltip.h"
#include "IniLoader.h"
#include "PlatformUtils.h"

namespace
{
constexpr const char* kList = "data/dlc.txt";
constexpr const char* kInstalls = "data/installs/";
constexpr const char* kFrameTexture = "window_background.dds";
// Applied before the record is split, so an overlong record loses characters from its end: the
// later fields suffer and the id in front survives.
constexpr std::size_t kMaxRecord = 2047;
constexpr int kTooltipDelay = 30; // still-mouse frames

// The calls must follow the field order of the record, because each one takes the next field. The
// installed test comes last, as it builds the marker's path from the id just read.
SIM_DLCPackage ReadRecord(const std::string& record)
{
    SIM_DLCPackage package;
    CSV fields;
    fields.Initialise(record.substr(0, kMaxRecord).c_str(), ',');
    package.ID = fields.GetNextString();
    package.Name = fields.GetNextString();
    package.Picture = fields.GetNextString();
    package.PageURL = fields.GetNextString();
    package.AltPageURL = fields.GetNextString();
    package.Number = fields.GetNextInt();
    package.BInstalled = GFile::FileExists(kInstalls + package.ID + ".txt");
    return package;
}
} // namespace

// Copies what it needs from the record and keeps no pointer to it, so the icon does not depend on
// the package list staying in place. Sizes and positions wait for Initialise.
GUI_DLC_Icon::GUI_DLC_Icon(const SIM_DLCPackage* package)
    : PageURL(package->PageURL), AltPageURL(package->AltPageURL), Number(package->Number),
      BInstalled(package->BInstalled)
{
    const std::string tip = package->Name + (BInstalled ? " (installed)" : " (on sale now)");
    PTooltip = new GUI_Tooltip(tip.c_str(), kTooltipDelay);
    PTooltip->PositionMode = 1;
    Picture.SetTexture(package->Picture.c_str());
    Frame.SetTexture(kFrameTexture);
}

GUI_DLC_Icon::~GUI_DLC_Icon()
{
    delete PTooltip;
}

// Reads Rect, so SetPosition must have run first. An icon of 120 by 120 gets a frame of the same
// size and a picture of 90 by 90 on the same centre.
void GUI_DLC_Icon::Initialise()
{
    const float w = static_cast<float>(Rect.right - Rect.left),
                h = static_cast<float>(Rect.bottom - Rect.top);
    const float cx = (Rect.left + Rect.right) / 2.0f, cy = (Rect.top + Rect.bottom) / 2.0f;
    Frame.Width = w;
    Frame.Height = h;
    Frame.PlaceLocal(cx, cy);
    Picture.Width = w * kPictureShare;
    Picture.Height = h * kPictureShare;
    Picture.PlaceLocal(cx, cy);
}

// The tooltip is pinged on each pass that finds the mouse inside, for installed packs too; the
// hand cursor marks only the packs that a click can open.
void GUI_DLC_Icon::ProcessInput()
{
    GUI_WindowBase::ProcessInput();
    if (!MouseInside()) return;
    PTooltip->Ping(false);
    if (!BInstalled) GUI_GetCursor()->SetCursorStyle(GUI_Cursor::CURSOR_HAND);
}

// An address refused by MayOpen still uses up the click; only the page stays closed. Over an
// installed pack the icon reports the click as not taken.
bool GUI_DLC_Icon::CheckClick(float x, float y)
{
    if (BInstalled || !PtInside(x, y)) return false;
    if (GUI_MainMenu::MayOpen(PageURL)) PlatformUtils::LaunchWebPage(PageURL);
    return true;
}

void GUI_DLC_Icon::Draw()
{
    Frame.Draw();
    Picture.Draw();
    PTooltip->Draw();
}

// The list is built first, so the bar already has its rectangle and icons when it joins the GUI.
GUI_DLCBar::GUI_DLCBar()
{
    BuildDLCList();
    AddToGUI();
}

GUI_DLCBar::~GUI_DLCBar() {}

// Runs once per bar, from the constructor: it appends to Packages and adds icons without clearing
// earlier ones.
void GUI_DLCBar::BuildDLCList()
{
    IniLoader section;
    if (section.LoadSection("dlc", kList))
        for (const IniEntry* entry : section.Entries)
            Packages.push_back(ReadRecord(entry->value));
    if (Packages.empty()) return; // no size: nothing shown, nothing hit
    const GEngine::VideoMode& screen = GEngine::GetEngine()->CurrentMode;
    // The bar grows leftwards from the right screen edge. Three packs on a 1920 by 1080 screen
    // give a width of 360, left 1560, top 1080 - 120 - 70 = 890 and bottom 1010.
    const float width = GUI_DLC_Icon::kSize * static_cast<float>(Packages.size());
    const float left = static_cast<float>(screen.Width) - width;
    const float top = static_cast<float>(screen.Height) - kHeight - kAboveBottom;
    SetPosition(left, top, left + width, top + kHeight);
    float x = left;
    for (const SIM_DLCPackage& package : Packages)
    {
        auto* icon = new GUI_DLC_Icon(&package);
        AddChild(icon);
        // The position has to be set before Initialise, which centres the sprites in it.
        icon->SetPosition(x, top, x + GUI_DLC_Icon::kSize, top + kHeight);
        icon->Initialise();
        x += GUI_DLC_Icon::kSize;
    }
}

void GUI_DLCBar::Draw()
{
    DrawChildren();
}
