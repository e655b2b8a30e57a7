// The mission browser: the details panel above a scrolling strip of one icon per mission.
#include "GUI_MissionBrowser.h"

#include "APP_Input.h"
#include "app_game.h"
#include "GUI_MissionDetails.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"

#include <algorithm>

namespace
{
// Shows one icon per mission in a scrolling strip and the chosen mission in the panel above.
// Creating the window loads the missions, sorts their icons and selects the first. Icons owns
// every icon, while ShownIcons lists those from the scroll position onwards that are currently
// children of the window. A clicked icon reaches the browser through PTheWindow, and the scroll
// bar's BChanged flag makes the next Draw lay the icons out again.
constexpr float kIconPicture = 90;
constexpr const char* kFrameTexture = "window_background.dds";
} // namespace

GUI_Mission::GUI_Mission(SIM_Mission* mission) : PMission(mission)
{
    Picture.Width = kIconPicture;
    Picture.Height = kIconPicture;
    Picture.SetTexture(mission->details_image);
    Background.SetTexture(kFrameTexture);
    SetName("MISSION_" + mission->name);
}

bool GUI_Mission::CheckClick(float x, float y)
{
    if (!PtInside(x, y)) return false;
    SIM_Mission* mission = PMission;
    GUI_GetSounds()->PlayGUISound(SOUND_HEAVYCLICK, 1.0f);
    if (GUI_MissionBrowser::PTheWindow) GUI_MissionBrowser::PTheWindow->SelectMission(mission);
    // The click counts as used even when no browser is registered to receive the selection.
    return true;
}

void GUI_Mission::Draw()
{
    Background.SetPosition(Rect, 16, true);
    Background.Draw();
    if (MouseInside()) SetCursorClickable();
    Picture.PlaceLocal(static_cast<float>((Rect.left + Rect.right) / 2),
                       static_cast<float>((Rect.top + Rect.bottom) / 2));
    Picture.Draw();
}

bool SortMission(GUI_Mission* a, GUI_Mission* b)
{
    return a->PMission->GUID < b->PMission->GUID;
}

GUI_MissionBrowser* GUI_MissionBrowser::PTheWindow = nullptr;

void GUI_MissionBrowser::Create()
{
    // The old window goes first, since its destructor clears PTheWindow; the new one registers
    // itself there in its constructor, so the result of new is not stored here.
    delete PTheWindow;
    new GUI_MissionBrowser();
}

void GUI_MissionBrowser::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

GUI_MissionBrowser::GUI_MissionBrowser()
{
    PTheWindow = this;
    GEngine* engine = GEngine::GetEngine();
    const int w = engine->CurrentMode.Width, h = engine->CurrentMode.Height;
    // A 1024 by 740 frame in the middle of the screen: at 1920 by 1080 it spans 448 to 1472 and
    // 170 to 910, and the icon strip 473 to 1447 and 710 to 885.
    Frame = RECT{w / 2 - 512, h / 2 - 370, w / 2 + 512, h / 2 + 370};
    IconStrip = RECT{Frame.left + 25, Frame.bottom - 200, Frame.right - 25, Frame.bottom - 25};
    PDetails = new GUI_MissionDetails();
    PDetails->SetPosition(static_cast<float>(Frame.left + 25), static_cast<float>(Frame.top + 25),
                          static_cast<float>(Frame.right - 25), static_cast<float>(IconStrip.top - 25));
    PDetails->Initialise();
    AddChild(PDetails);
    PScrollBar = new GUI_ScrollingWindow(GUI_ScrollingWindow::HORIZONTAL);
    AddChild(PScrollBar);
    AddToGUI();
    // Has to follow the creation of the panel and the scroll bar, because it lays out the icons
    // from the bar's position and selects a mission in the panel.
    Populate();
    StripBackground.AddShadow();
    StripBackground.SetTexture(kFrameTexture);
    StripBackground.SetPosition(IconStrip, 32, true);
    SetPosition(0, 0, static_cast<float>(w), static_cast<float>(h));
}

GUI_MissionBrowser::~GUI_MissionBrowser()
{
    // Shown icons are detached before they are deleted, so the window's child list is not left
    // pointing at freed icons.
    for (GUI_Mission* icon : ShownIcons)
        RemoveChild(icon);
    for (GUI_Mission* icon : Icons)
        delete icon;
    // Cleared only if it still names this window, so the registration of another browser survives.
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_MissionBrowser::Populate()
{
    SIM_MissionManager* missions = SIM_GetMissions();
    missions->LoadForBrowser();
    for (SIM_Mission* mission : missions->Missions)
        Icons.push_back(new GUI_Mission(mission));
    // Ordered by GUID; missions with equal GUIDs keep the order of the mission manager.
    std::stable_sort(Icons.begin(), Icons.end(), SortMission);
    ArrangeIcons();
    if (!Icons.empty()) SelectMission(Icons.front()->PMission);
}

void GUI_MissionBrowser::ArrangeIcons()
{
    for (GUI_Mission* icon : ShownIcons)
        RemoveChild(icon);
    ShownIcons.clear();
    IconArea = RECT{IconStrip.left + 20, IconStrip.top, IconStrip.right - 20, IconStrip.bottom};
    // The scroll position counts whole icons: at 3, the icon with index 3 stands at the left end.
    const int first = PScrollBar->ScrollPos;
    float x = static_cast<float>(IconStrip.left + 20);
    int visible = 0;
    for (int i = first; i < static_cast<int>(Icons.size()); ++i)
    {
        GUI_Mission* icon = Icons[i];
        icon->SetPosition(x + 20, static_cast<float>(IconStrip.top + 20), x + kIconStep,
                          static_cast<float>(IconStrip.bottom - 45));
        icon->SetClipRect(IconArea);
        // Counts only icons that fit whole. Those further right are still placed and added, and
        // the clip rectangle cuts them off.
        if (x < IconStrip.right - 20 - kIconStep) ++visible;
        AddChild(icon);
        ShownIcons.push_back(icon);
        x += kIconStep;
    }
    const int total = static_cast<int>(Icons.size());
    PScrollBar->Setup(static_cast<float>(total), static_cast<float>(visible));
    // With 10 icons and room for 6, the furthest position is 4, which shows icons 4 to 9; when all
    // of them fit it is 0.
    PScrollBar->SetMaxScrollPos(total - visible);
    PScrollBar->SetPosition(
        static_cast<float>(IconStrip.left + 20), static_cast<float>(IconStrip.bottom - 40),
        static_cast<float>(IconStrip.right - 20), static_cast<float>(IconStrip.bottom - 20));
}

void GUI_MissionBrowser::SelectMission(SIM_Mission* mission)
{
    PDetails->SetMission(mission);
}

void GUI_MissionBrowser::Draw()
{
    if (PScrollBar->BChanged)
    {
        ArrangeIcons();
        // Lowered after the layout, so a change raised by the layout's own calls to the bar does
        // not start another one.
        PScrollBar->BChanged = false;
    }
    // Drawing the panel or the bar may close this browser, so the serial is copied first and
    // checked after each of them before a member is used again.
    const uint64_t self = Token.Serial();
    StripBackground.DrawShadow();
    StripBackground.Draw();
    PDetails->Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    PScrollBar->Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    GEngine* engine = GEngine::GetEngine();
    engine->ClipViewport(IconArea);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    for (GUI_Mission* icon : ShownIcons)
        icon->Draw();
    DrawButtons();
    // Processed while the viewport is still clipped, so queued text is cut at the strip's edges
    // like the icons.
    GetTextEngine()->ProcessTextQueue(-1);
    engine->RestoreViewport();
}

void GUI_MissionBrowser::MouseWheelUp()
{
    PScrollBar->ScrollUp();
}

void GUI_MissionBrowser::MouseWheelDown()
{
    PScrollBar->ScrollDown();
}
