// The change markers under one turn of a history graph.
#include "GUI_TimelineCollection.h"

#include "GUI_MinisterPortrait.h"
#include "GUI_Tooltip.h"
#include "SIM_Changelog.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Neuron.h"
#include "SIM_Policy.h"
#include "SIM_PolicyManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"

#include <algorithm>

// Builds and animates the pile of change markers for one turn. Initialise walks the change log and
// hands matching records to AddEvent, which drops those without a marker kind or a findable object
// and makes a popup from each of the rest. Draw then drives the fold: it changes State from the
// mouse position, and UpdateDisplay turns the timer into a spacing and places the markers. Home
// keeps the original square while Rect is stretched over the whole pile, so the mouse test covers
// fanned-out markers too. The records are read only while the popups are built.
bool GUI_TimelinePopup::ObjectExists(const SIM_ChangeEvent* record)
{
    switch (record->type)
    {
    case SIM_ChangeEvent::POLICY_INTRODUCED:
    case SIM_ChangeEvent::POLICY_CANCELLED:
    case SIM_ChangeEvent::SLIDER_RAISED:
    case SIM_ChangeEvent::SLIDER_LOWERED:
        return SIM_GetPolicyManager()->GetPolicy(record->name) != nullptr;
    case SIM_ChangeEvent::MINISTER_RESIGNED:
    case SIM_ChangeEvent::MINISTER_FIRED:
        return SIM_GetMinisters()->GetMinisterByFullName(record->name) != nullptr;
    case SIM_ChangeEvent::EVENT:
        return SIM_GetEventManager()->GetEvent(record->name) != nullptr;
    case SIM_ChangeEvent::DILEMMA_OPTION:
        return SIM_GetDilemmaManager()->GetDilemma(record->name) != nullptr;
    case SIM_ChangeEvent::SITUATION_STARTED:
    case SIM_ChangeEvent::SITUATION_ENDED:
        return SIM_GetSituationsManager()->GetSituation(record->name) != nullptr;
    // Kinds without a case are refused, so a new kind needs a case here and one in the constructor
    // before it can show a marker.
    default:
        return false;
    }
}

// Looks the object up again by the record's name and copies what it needs, keeping no pointer to
// the record. If the lookup finds nothing, Text stays empty and the popup is a bare disc without a
// tooltip.
GUI_TimelinePopup::GUI_TimelinePopup(const SIM_ChangeEvent* record)
{
    BClaimsMouse = false;
    Disc.SetTexture("ui_icon_base.dds");
    switch (record->type)
    {
    case SIM_ChangeEvent::POLICY_INTRODUCED:
    case SIM_ChangeEvent::POLICY_CANCELLED:
    case SIM_ChangeEvent::SLIDER_RAISED:
    case SIM_ChangeEvent::SLIDER_LOWERED:
        if (SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicy(record->name))
        {
            Icon.SetTexture(policy->IconTexture);
            Icon.SetVertexColor(0, 0, 0, 255);
            Text = policy->GUIName;
        }
        break;
    case SIM_ChangeEvent::MINISTER_RESIGNED:
    case SIM_ChangeEvent::MINISTER_FIRED:
        if (SIM_Minister* minister = SIM_GetMinisters()->GetMinisterByFullName(record->name))
        {
            // A game composes the faces of the ministers serving or waiting; one who had left
            // before a save was loaded, or a face the device lost, is composed here, once.
            GUI_MinisterPortrait composer;
            composer.SetMinister(&minister->Portrait);
            // Tested after the composer has run: if there is still no cached face, Icon keeps no
            // texture and Draw shows the disc alone, while the tooltip still gives the name.
            if (minister->Portrait.BCached) Icon.SetTexture(minister->Portrait.CachedFilename);
            Text = minister->FullName;
        }
        break;
    case SIM_ChangeEvent::EVENT:
        if (SIM_Event* event = SIM_GetEventManager()->GetEvent(record->name))
        {
            Icon.SetTexture("ui_popup_event.dds");
            Icon.SetVertexColor(0, 0, 0, 255);
            Text = event->GUIName;
        }
        break;
    case SIM_ChangeEvent::DILEMMA_OPTION:
        if (SIM_Dilemma* dilemma = SIM_GetDilemmaManager()->GetDilemma(record->name))
        {
            Icon.SetTexture("ui_atlas1.dds");
            Icon.SetUV(4, 8, 4);
            Text = dilemma->GUIName;
        }
        break;
    case SIM_ChangeEvent::SITUATION_STARTED:
    case SIM_ChangeEvent::SITUATION_ENDED:
        if (SIM_Situation* situation = SIM_GetSituationsManager()->GetSituation(record->name))
        {
            Icon.SetTexture(situation->IconTexture);
            Icon.SetVertexColor(0, 0, 0, 255);
            Text = situation->GUIName;
            const bool good = situation->BGood;
            Disc.SetColorGradient(good ? LibColor{18, 218, 63, 255} : LibColor{234, 39, 39, 255},
                                  good ? LibColor{82, 157, 32, 255} : LibColor{157, 32, 32, 255});
        }
        break;
    default:
        break;
    }
    if (!Text.empty())
    {
        PTooltip = new GUI_Tooltip(Text.c_str(), 20);
        PTooltip->PositionMode = 1;
    }
}

GUI_TimelinePopup::~GUI_TimelinePopup()
{
    // The tooltip is never added as a child, so it has to be deleted here.
    delete PTooltip;
}

void GUI_TimelinePopup::Draw()
{
    // Only the width is used, as markers are square. At 40 pixels wide the disc is 41.2 and the
    // icon 30, both centred on the same point.
    const float w = static_cast<float>(Rect.right - Rect.left);
    const float x = (Rect.left + Rect.right) / 2.0f, y = (Rect.top + Rect.bottom) / 2.0f;
    Disc.Width = Disc.Height = w + 1.2f;
    Disc.PlaceLocal(x, y);
    Disc.Draw();
    if (!Icon.Texture.GetTextureName().empty())
    {
        Icon.Width = Icon.Height = 0.75f * w;
        Icon.PlaceLocal(x, y);
        Icon.Draw();
    }
    if (PTooltip) PTooltip->Draw();
}

void GUI_TimelinePopup::ProcessInput()
{
    // The tooltip is pinged only while the pointer is over this marker; Draw does the drawing.
    if (PTooltip && MouseInside()) PTooltip->Ping(false);
}

GUI_TimelineCollection::GUI_TimelineCollection()
{
    BClaimsMouse = false; // the graph's window keeps the mouse; the pile only watches it
    Timer.StartTimer();
    Timer.Total = 99000; // the first frame counts as a finished fold
}

GUI_TimelineCollection::~GUI_TimelineCollection()
{
    Markers.clear(); // the window part deletes them as children
}

bool GUI_TimelineCollection::ValidEvent(const SIM_ChangeEvent* record)
{
    // The range test relies on the enum order: a kind declared outside these two ends gets no
    // marker, and one declared between them passes here and is then left to ObjectExists.
    return record->type >= SIM_ChangeEvent::POLICY_INTRODUCED &&
           record->type <= SIM_ChangeEvent::SITUATION_ENDED && record->type != SIM_ChangeEvent::ATTACK;
}

void GUI_TimelineCollection::AddEvent(const SIM_ChangeEvent* record)
{
    if (!ValidEvent(record) || !GUI_TimelinePopup::ObjectExists(record)) return;
    GUI_TimelinePopup* marker = new GUI_TimelinePopup(record);
    Markers.push_back(marker);
    AddChild(marker);
}

// Meant to run once per collection: existing markers are not cleared, and Home must be copied
// before UpdateDisplay changes Rect.top.
void GUI_TimelineCollection::Initialise(int turn, SIM_Neuron* neuron)
{
    Home = Rect;
    Turn = turn;
    PNeuron = neuron;
    // The neuron is matched by name among the record's targets.
    for (const SIM_ChangeEvent& record : SIM_GetChangelog()->Events)
        if (record.turn == turn && (!neuron || record.HasTarget(neuron->Name))) AddEvent(&record);
    UpdateDisplay();
}

void GUI_TimelineCollection::UpdateDisplay()
{
    Timer.Update();
    // Progress of the current fold, from 0 to 1: 125 ms into a 250 ms fold gives 0.5, and a longer
    // time stays at 1.
    const float t = std::clamp(static_cast<float>(Timer.Total / kFoldMs), 0.0f, 1.0f);
    const float w = static_cast<float>(Home.right - Home.left);
    switch (State)
    {
    case EXPANDING:
        // With a 40-pixel square the spacing grows from 4 to 32; halfway it is 0.7 * 40 * 0.5 + 4
        // = 18. At t = 1 it equals the EXPANDED value, so the change of state causes no jump.
        CurrentSpacing = 0.7f * w * t + kCollapsedSpacing;
        if (t >= 1) State = EXPANDED;
        break;
    case EXPANDED:
        CurrentSpacing = 0.7f * w + kCollapsedSpacing;
        break;
    case COLLAPSING:
        // The same path backwards: at t = 0.25 a 40-pixel square gives 28 * 0.75 + 4 = 25.
        CurrentSpacing = 0.7f * w * (1 - t) + kCollapsedSpacing;
        if (t >= 1) State = COLLAPSED;
        break;
    default:
        CurrentSpacing = kCollapsedSpacing;
        break;
    }
    // Starts from an empty height and grows to the highest marker. The bottom never moves, and
    // without markers the rectangle stays empty.
    Rect.top = Rect.bottom;
    for (size_t i = 0; i < Markers.size(); ++i)
    {
        GUI_TimelinePopup* marker = Markers[i];
        AddChild(marker); // last child: the pile draws bottom marker first
        // Offsets count from Home, not from the last position, so they do not add up over frames.
        // Fully open with 40-pixel squares, the third marker sits 64 higher and the pile is 104
        // tall.
        const float up = i * CurrentSpacing;
        marker->SetPosition(static_cast<float>(Home.left), Home.top - up, static_cast<float>(Home.right),
                            Home.bottom - up);
        Rect.top = std::min(Rect.top, marker->Rect.top);
    }
}

void GUI_TimelineCollection::Draw()
{
    if (Markers.empty()) return;
    // Only the two settled states react to the mouse. A pointer that leaves during the unfolding
    // is noticed once EXPANDED is reached. MouseInside sees the rectangle left by the previous
    // UpdateDisplay.
    if (State == COLLAPSED && MouseInside())
    {
        State = EXPANDING;
        Timer.StartTimer();
    }
    else if (State == EXPANDED && !MouseInside())
    {
        State = COLLAPSING;
        Timer.StartTimer();
    }
    // Comes after the state change, so that a new fold already counts in this frame, and before
    // the drawing, which needs the new places.
    UpdateDisplay();
    DrawChildren();
}
