// One marker of the compass window: a won election drawn with its mission's picture, or a friend's result.
#include "GUI_CompassEntry.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_CompassDialog.h"
#include "GUI_CompassFriends.h"
#include "GUI_Tooltip.h"
#include "SIM_CompassManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"

#include <algorithm>

namespace
{
constexpr const char* kFallbackPicture = "ui_icon_base.dds";
constexpr const char* kFrameTexture = "window_background.dds";
constexpr float kMarkersPerSide = 15; // a marker is this fraction of the plot's side
constexpr float kMinSide = 32, kMaxSide = 128;

const GUI_CompassPlot* OpenPlot()
{
    GUI_CompassDialog* window = GUI_CompassDialog::PTheWindow;
    G_ASSERT(window != nullptr, "GUI_CompassDialog::PTheWindow");
    return window ? &window->Plot : nullptr;
}

// Whether the drawing device has the texture or finds its file; a miss is only logged.
bool DeviceHasTexture(const std::string& name)
{
    GEngine* engine = GEngine::GetEngine();
    return engine->HasTexture(name) || engine->CreateTextureOnDemand(name);
}
} // namespace

GUI_CompassEntry::GUI_CompassEntry(SIM_CompassEntry* entry)
{
    Kind = 0;
    MarkerName = entry->Mission;
    std::string picture = "compass_" + entry->Mission + ".dds";
    // A mission of the catalogue shows its picture (a missing file draws as the missing
    // texture); an entry of a mission no longer installed gets the plain disc unless its
    // picture is still around.
    if (!SIM_GetMissions()->FindByName(entry->Mission) && !DeviceHasTexture(picture))
        picture = kFallbackPicture;
    InitBasicData(picture);
    SetValues(entry->Liberalism, entry->Socialism);
    PTooltip->AddText(entry->Date);
}

GUI_CompassEntry::GUI_CompassEntry(GUI_CompassFriend* person) : PFriend(person)
{
    Kind = 1;
    MarkerName = person->DisplayName;
    InitBasicData(person->Picture);
    FrameSprite.SetTexture(kFrameTexture);
    FrameSprite.Width = FrameSprite.Height = IconSprite.Width * kFriendFrameScale;
    IconSprite.MirrorUpDown();
}

GUI_CompassEntry::~GUI_CompassEntry()
{
    delete PTooltip;
}

void GUI_CompassEntry::InitBasicData(std::string texture)
{
    Picture = std::move(texture);
    IconSprite.SetTexture(Picture);
    const GUI_CompassPlot* plot = OpenPlot();
    const float side = plot ? plot->Side() / kMarkersPerSide : kMinSide;
    IconSprite.Width = IconSprite.Height = std::clamp(side, kMinSide, kMaxSide);
}

void GUI_CompassEntry::SetValues(float liberalism, float socialism)
{
    const GUI_CompassPlot* plot = OpenPlot();
    if (!plot) return;
    PointX = plot->X(socialism);
    PointY = plot->Y(liberalism);
    const float d = plot->Side() / kMarkersPerSide * 0.5f;
    SetPosition(PointX - d, PointY - d, PointX + d, PointY + d);
    IconSprite.PlaceLocal(PointX, PointY);
    FrameSprite.PlaceLocal(PointX, PointY);
    G_ASSERT(PTooltip == nullptr, "!PTooltip");
    delete PTooltip;
    PTooltip = new GUI_Tooltip(MarkerName.c_str(), kTooltipDelay);
    PTooltip->PositionMode = 1;
    PTooltip->AddText(GUI_CompassPlot::SocialismLine(socialism));
    PTooltip->AddText(GUI_CompassPlot::LiberalismLine(liberalism));
}

void GUI_CompassEntry::ProcessInput()
{
    if (PTooltip && MouseInside()) PTooltip->Ping(false);
    GUI_WindowBase::ProcessInput();
}

void GUI_CompassEntry::Draw()
{
    if (Kind == 1 && !BValuesSet)
    {
        if (!PFriend || !PFriend->BReady) return;
        SetValues(PFriend->Liberalism, PFriend->Socialism);
        BValuesSet = true;
    }
    if (Kind == 1) FrameSprite.Draw();
    IconSprite.SetTexture(Picture); // a picture first asked for between frames loads here
    IconSprite.Draw();
    if (PTooltip) PTooltip->Draw();
}
