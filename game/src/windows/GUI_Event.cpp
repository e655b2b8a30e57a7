// The event window.
#include "GUI_Event.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GUI_GameScreenHooks.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "GUI_Transition.h"
#include "LibTextEngine.h"
#include "SIM_Event.h"
#include "SIM_FinanceManager.h"
#include "SIM_Script.h"
#include "SIM_Simulation.h"
#include "app_game.h"

#include <algorithm>
#include <cstdlib>
#include <set>

// Shows one simulation event with its picture, its description and a clickable row for each neuron
// its script affects. The constructor measures the description and has Populate read the script
// into rows, because the window's height depends on both; ArrangeIcons places the rows once the
// client area is known. Clicking a row closes the window, which deletes the row too, and opens the
// target's details. PTheWindow holds the single open window, set by the constructor and cleared by
// the destructor.
GUI_Event* GUI_Event::PTheWindow = nullptr;

namespace
{
constexpr float kNameIndent = 30;    // the name starts this far into a row
constexpr float kValueBox = 140;     // the value is right-aligned in this box ...
constexpr float kValueFromEnd = 150; // ... which starts this far before the row's end

// A script naming a neuron that does not exist is reported once per name, not every time the
// event is shown.
void ReportMissingTarget(const std::string& event, const std::string& target)
{
    // The key joins event and target, so two events naming the same missing neuron are each
    // reported once.
    static std::set<std::string> reported;
    if (!reported.insert(event + "/" + target).second) return;
    const std::string text = "Event " + event + " names no neuron " + target;
    G_WARNING(text.c_str());
}
} // namespace

// The target must not be null, as its name is read straight away; Populate skips names it cannot
// resolve.
GUI_EventEffect::GUI_EventEffect(float value, SIM_Neuron* target)
    : Name(target->GUIName), PTarget(target), Value(value)
{
    char text[32];
    // A negative number prints its own sign, so only the plus is added: 0.25 becomes "+0.25" and
    // -0.1 becomes "-0.10". Zero shows as "0.00" in the negative colour.
    snprintf(text, sizeof(text), value > 0 ? "+%.2f" : "%.2f", value);
    ValueText = text;
    ValueColour = value > 0 ? kPositive : kNegative;
    // Stays null for other kinds of neuron, in which case BHasIcon is never set here and the row
    // has no icon to place or draw.
    const char* icon = nullptr;
    if (target->Type == NEURON_VOTERTYPE_FREQUENCY || target->Name == "_global_socialism" ||
        target->Name == "_global_liberalism")
        icon = "effect_icon_membership.dds";
    else if (target->Type == NEURON_VOTERTYPE_INCOME)
        icon = "effect_icon_income.dds";
    // Takes the full name, which Initialise may later crop in the row itself.
    PTooltip = new GUI_Tooltip(target->GUIName.c_str(), 30);
    PTooltip->PositionMode = 1;
    if (icon)
    {
        BHasIcon = true;
        Icon.SetTexture(icon);
        Icon.SetVertexColor(0, 0, 0, 255);
        Icon.Width = Icon.Height = 24;
        Icon.SetUV(0.0f, 0.0f, 0.6875f, 0.6875f);
    }
}

GUI_EventEffect::~GUI_EventEffect()
{
    delete PTooltip;
}

void GUI_EventEffect::Initialise()
{
    if (BHasIcon) Icon.PlaceLocal(Rect.left + 14.0f, (Rect.top + Rect.bottom) / 2.0f);
    // Cropping measures text in the current font, so this must be the font GUI_Event::Draw uses
    // for the rows.
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // The 180 covers the 30 before the name and the 150 kept for the value: a row 440 wide leaves
    // 260 for the name. The rectangle must be set first.
    Name = GetTextEngine()->GetCroppedString(Rect.right - Rect.left - 180, Name);
}

bool GUI_EventEffect::CheckClick(float x, float y)
{
    if (!PtInside(x, y)) return false;
    GUI_Transition* transition = GUI_GetTransition();
    transition->InitiateTransition(); // captures the screen with the window still on it
    // Deleting the window deletes this row: keep what the details need, touch nothing after.
    SIM_Neuron* target = PTarget;
    const float value = Value;
    GUI_Event::Close();
    transition->BSuppressNew = true; // one transition for closing and opening
    GUI_GetGameScreenHooks()->ShowDetails(target, value);
    // Lifted again straight after the details open, so that later windows can have their own
    // transition.
    transition->BSuppressNew = false;
    return true;
}

void GUI_EventEffect::ProcessInput()
{
    if (MouseInside())
    {
        SetCursorClickable();
        PTooltip->Ping(false);
    }
    GUI_WindowBase::ProcessInput();
}

void GUI_EventEffect::Draw()
{
    GEngine::GetEngine()->FillRect(&Rect, 0x80C8C8C8u);
    if (BHasIcon) Icon.Draw();
    LibTextEngine* text = GetTextEngine();
    // Text is only queued here. The window sets the font before drawing its children and flushes
    // the queue after them.
    text->AddQueueString(Name, Rect.left + kNameIndent, static_cast<float>(Rect.top), GetGame()->ColourBlack,
                         0, LibTextEngine::LEFT);
    // For a row ending at 800, the box runs from 650 to 790, leaving 10 free at the end.
    text->AddQueueString(ValueText, Rect.right - kValueFromEnd, static_cast<float>(Rect.top), ValueColour,
                         kValueBox, LibTextEngine::RIGHT);
    PTooltip->Draw();
}

std::string GUI_Event::DescriptionOf(const SIM_Event* event)
{
    static const std::string token = "<CREDITRATING>";
    // Works on a copy, so the event keeps its token and the rating is looked up again each time
    // the window opens.
    std::string text = event->Description;
    const size_t first = text.find(token);
    if (first == std::string::npos) return text;
    const std::string rating = SIM_GetFinanceManager()->GetCreditRatingName();
    // The search resumes after the inserted text, so a rating that contained the token could not
    // loop forever. In "Rated <CREDITRATING>" the token is at 6; with "AA" put in, the next search
    // starts at 8.
    for (size_t at = first; at != std::string::npos; at = text.find(token, at + rating.size()))
        text.replace(at, token.size(), rating);
    return text;
}

GUI_Event::GUI_Event(SIM_Event* event) : GUI_Dialog(true), PEvent(event)
{
    PTheWindow = this;
    Description = DescriptionOf(event);
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float descriptionHeight = GetTextEngine()->GetWrappedHeight(Description.c_str(), kDescriptionWidth);
    // Must come before the height is worked out, which counts the rows.
    Populate();
    // The window takes the taller of two columns: the picture, or the description with the rows
    // under it.
    const float height =
        std::max(MarginTop + kPictureSize + MarginBottom + 55,
                 MarginTop + MarginBottom + descriptionHeight + 30 + kRowHeight * Effects.size());
    SetSize(kWidth, height);
    PlaceCentral();
    SetModal(true);
    // EffectsTop, the picture and the rows are all placed from ClientArea, so the window needs its
    // final size and position before this.
    UpdateClientArea();
    // Draw starts the description 20 below the top, which leaves a gap of 15 before the rows: a
    // text 100 high ends at 120 and the rows begin at 135.
    EffectsTop = ClientArea.top + descriptionHeight + 35;
    Picture.Width = Picture.Height = kPictureSize;
    Picture.PlaceLocal(ClientArea.left + 110.0f, ClientArea.top + 110.0f);
    Picture.SetTexture(event->Texture);
    SetRawTitle(event->GUIName);
    if (!event->GUISound.empty()) Sound = GUI_GetSounds()->Play2DSound(event->GUISound, 1.0f, false, true);
    ArrangeIcons();
}

GUI_Event::~GUI_Event()
{
    if (Sound != -1) GUI_GetSounds()->StopSound(Sound);
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_Event::Create(SIM_Event* event)
{
    // Any open window is closed even when the event is null, in which case nothing replaces it.
    delete PTheWindow;
    if (event) new GUI_Event(event);
}

void GUI_Event::Close()
{
    // Deleting null does nothing, and the destructor resets the pointer, so repeated calls are
    // harmless.
    delete PTheWindow;
}

void GUI_Event::Populate()
{
    // The rows are only ever appended, so a second fill would list each effect twice.
    GAssert(Effects.empty(), __FILE__, __LINE__, "Effects.empty()");
    SIM_Script parser; // a parser of our own: reading the script runs nothing
    const std::string script = SIM_GetScript()->GetRawScript(PEvent->OnImplement);
    CSV instructions;
    instructions.BKeepQuotes = true;
    instructions.Initialise(script.c_str(), ';');
    while (!instructions.Finished())
    {
        std::string instruction = instructions.GetNextString();
        parser.ParseInstruction(instruction);
        // Only CreateGrudge instructions become rows, and not those aimed at the event itself. The
        // function name is tested first, so Arguments[2] is read only for that function.
        if (parser.CurrentFunction != "CreateGrudge" || parser.Arguments[2] == PEvent->Name) continue;
        SIM_Neuron* target = SIM_GetSimulation()->GetNeuronByName(parser.Arguments[2]);
        if (!target)
        {
            ReportMissingTarget(PEvent->Name, parser.Arguments[2]);
            continue;
        }
        // The fourth argument is the effect's size. Text that is not a number gives 0, and the row
        // then shows "0.00".
        GUI_EventEffect* row =
            new GUI_EventEffect(static_cast<float>(atof(parser.Arguments[3].c_str())), target);
        Effects.push_back(row);
        AddChild(row);
    }
}

void GUI_Event::ArrangeIcons()
{
    const float left = ClientArea.left + 10 + kPictureSize + 10; // right of the picture
    for (size_t i = 0; i < Effects.size(); ++i)
    {
        // Each row is inset by 1 at top and bottom, which leaves a gap of 2 between neighbours.
        Effects[i]->SetPosition(left, EffectsTop + kRowHeight * i + 1, static_cast<float>(ClientArea.right),
                                EffectsTop + kRowHeight * (i + 1) - 1);
        // Called after SetPosition because it places the icon and crops the name from the row's
        // rectangle.
        Effects[i]->Initialise();
    }
}

void GUI_Event::Draw()
{
    // Kept in a local because the base Draw or a child may delete the window, and its members with
    // it.
    const uint64_t self = Token.Serial();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    APP_Game* game = GetGame();
    // Set after the base Draw, which may leave another font selected.
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const float left = ClientArea.left + 10 + kPictureSize + 10; // right of the picture
    text->AddWrappedString(Description, left, ClientArea.top + 20.0f, ClientArea.right - left,
                           game->ColourGrey, -1);
    Picture.Draw();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    text->ProcessTextQueue(-1);
}
