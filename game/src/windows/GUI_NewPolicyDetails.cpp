// The new-policies window's rows and details pane: a policy's icon and name on a strip coloured by whether
// the player can afford it, and the pane that describes the policy picked and introduces it.
#include "GUI_NewPolicyDetails.h"

#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_GameScreenHooks.h"
#include "GUI_NewPolicies.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyPanels.h"
#include "GUI_Sounds.h"
#include "LibTextEngine.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Policy.h"
#include "SIM_PolicyChange.h"
#include "SIM_PoliticalCapital.h"
#include "app_game.h"
#include "app_options.h"

#include <algorithm>
#include <cstdio>

namespace
{
// With this option off, lack of capital bars nothing here: strips count as affordable, the pane
// leaves out the capital row and its button stays enabled.
bool CapitalCounts()
{
    return APP_GetOptions()->GetBool("OPTIONS_POLITICAL_CAPITAL");
}

// The current mission formats the amount. With no mission the figure falls back to a bare whole
// number, cut toward zero, so 7.9 gives "7".
std::string Money(float amount)
{
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    return mission ? mission->GetGUIAmount(amount) : std::to_string(static_cast<int>(amount));
}
} // namespace

// ---- Strip ----

GUI_NewPolicyStrip::GUI_NewPolicyStrip(SIM_Policy* policy) : PPolicy(policy)
{
    Icon.SetTexture(policy->IconTexture);
    Icon.SetVertexColor(0, 0, 0, 255);
    SetName("NEWPOLICYSTRIP");
}

// Rect has to be set first: the icon, the frame and the name's width are worked out from it, so a
// moved strip needs this call again.
void GUI_NewPolicyStrip::Initialise()
{
    // Leaves 4 pixels above and below the icon. A strip 51 high gets a 43-pixel icon that ends 47
    // from the left edge; the name starts at 57 and stops 10 short of the right edge.
    const float s = Height - 8;
    Icon.Width = Icon.Height = s;
    Icon.PlaceLocal(Rect.left + s / 2 + 4, (Rect.top + Rect.bottom) / 2.0f);
    // Holding exactly the cost is enough: 20 points against a cost of 20 is affordable.
    BAffordable = !CapitalCounts() || SIM_GetPoliticalCapital()->CurrentPoints >= PPolicy->IntroduceCost;
    NormalColour = BAffordable ? LibColor{255, 255, 255, 255} : LibColor{200, 64, 64, 255};
    HoverColour = BAffordable ? LibColor{190, 220, 190, 255} : LibColor{220, 84, 84, 255};
    Frame.SetTexture("window_background.dds");
    Frame.SetPosition(Rect, 16, true);
    // The name is cropped in the font Draw writes it with, so that the width measured is the width
    // shown.
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float iconRight = Rect.left + 4 + s;
    Name = GetTextEngine()->GetCroppedToDots(static_cast<int>(Rect.right - (iconRight + 10) - 10),
                                             PPolicy->GUIName);
}

void GUI_NewPolicyStrip::ProcessInput()
{
    if (MouseInside()) SetCursorClickable();
    GUI_WindowBase::ProcessInput();
}

void GUI_NewPolicyStrip::Draw()
{
    LibColor colour = MouseInside() ? HoverColour : NormalColour;
    const GUI_NewPolicies* window = GUI_NewPolicies::PTheWindow;
    // The policy shown in the pane greys its strip, whether hovered or not. One the player can't
    // afford keeps its red even when picked.
    if (window && BAffordable && window->PDetails && window->PDetails->PPolicy == PPolicy)
        colour = {200, 200, 200, 255};
    Frame.SetColor(colour);
    Frame.SetPosition(Rect, 16, true);
    Frame.Draw();
    Icon.Draw();
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Name, Icon.GetCenterX() + Icon.Width / 2 + 10, Rect.top + 15.0f, game->ColourBlack,
                         0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
}

// A policy the player can't afford can be picked too: the pane describes it and SetPolicy decides
// whether the button works.
bool GUI_NewPolicyStrip::CheckClick(float x, float y)
{
    if (!PtInside(x, y)) return false;
    GUI_NewPolicies* window = GUI_NewPolicies::PTheWindow;
    if (!window) return true;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    window->PDetails->SetPolicy(PPolicy);
    return true;
}

// ---- Details pane ----

std::string GUI_NewPolicyDetails::RangeText(float low, float high)
{
    // Both ends are cut to whole numbers before the test for 0, so 0.3 to 0.9 reads as none, while
    // 0.3 to 2.7 becomes 0 to 2.
    const float lo = static_cast<float>(static_cast<int>(low)),
                hi = static_cast<float>(static_cast<int>(high));
    if (lo == 0 && hi == 0) return GTranslation::GetString("NEWPOLICY_NONE");
    return Money(lo) + " - " + Money(hi);
}

GUI_NewPolicyDetails::GUI_NewPolicyDetails()
{
    Icon.Width = Icon.Height = 128;
    Icon.SetVertexColor(0, 0, 0, 255);
    ImplementationLabel = GTranslation::GetString("NEWPOLICY_IMPLEMENTATION");
    CapitalLabel = GTranslation::GetString("NEWPOLICY_CAPITAL");
    QuartersWord = GTranslation::GetString("NEWPOLICY_QUARTERS");
    CostsLabel = GTranslation::GetString("NEWPOLICY_COSTS");
    IncomeLabel = GTranslation::GetString("NEWPOLICY_INCOME");
    PImplementButton =
        new GUI_ButtonText("NEWPOLICY_BUTTON_IMPLEMENT", Implement, reinterpret_cast<unsigned long>(this));
    AddButton(PImplementButton);
    PImplementButton->ClickSound = SOUND_HEAVYCLICK;
    PImplementButton->SetName("IMPLEMENTPOLICY");
}

void GUI_NewPolicyDetails::Initialise()
{
    Icon.PlaceLocal(Rect.left + 20 + 64.0f, Rect.top + 45 + 64.0f);
    const float cx = (Rect.left + Rect.right) / 2.0f;
    PImplementButton->SetPosition(cx - 160, Rect.bottom - 50.0f, cx + 160, Rect.bottom - 20.0f);
    Frame.SetTexture("window_background.dds");
    Frame.SetPosition(Rect, 32, true);
}

// The policy must not be null. The texts are built here and Draw only writes them, so the capital
// shown is the amount held when the policy was picked.
void GUI_NewPolicyDetails::SetPolicy(SIM_Policy* policy)
{
    PPolicy = policy;
    Icon.SetTexture(policy->IconTexture);
    char text[32];
    std::snprintf(text, sizeof text, "%d %s", policy->ImplementationTurns, QuartersWord.c_str());
    ImplementationText = text;
    const int capital = SIM_GetPoliticalCapital()->CurrentPoints;
    if (CapitalCounts())
    {
        std::snprintf(text, sizeof text, "%d / %d", policy->IntroduceCost, capital);
        CapitalText = text;
        // Only a lack of capital disables the button; another result leaves it enabled.
        const bool affordable = SIM_PolicyChange::CanIntroduce(policy) != SIM_PolicyChange::RESULT_NO_CAPITAL;
        PImplementButton->BEnabled = affordable;
        PImplementButton->SetText(affordable ? "NEWPOLICY_BUTTON_IMPLEMENT"
                                             : "NEWPOLICY_BUTTON_CANTIMPLEMENT");
    }
    else
    {
        PImplementButton->BEnabled = true;
        PImplementButton->SetText("NEWPOLICY_BUTTON_IMPLEMENT");
    }
    // Both neurons are recalculated before the amounts at slider values 0 and 1 are read for the
    // two ranges.
    policy->IncomeNeuron.CalculateValue();
    policy->CostNeuron.CalculateValue();
    CostsText = RangeText(policy->GetCostAtVal(0.0f), policy->GetCostAtVal(1.0f));
    IncomeText = RangeText(policy->GetIncomeAtVal(0.0f), policy->GetIncomeAtVal(1.0f));
    if (PPopularity)
    {
        // Taken off the child list before the delete, so that DrawChildren finds no pointer to a
        // deleted panel.
        RemoveChild(PPopularity);
        delete PPopularity;
    }
    PPopularity = new GUI_PolicyPopularity(policy);
    PPopularity->SetPosition(Rect.left + 20.0f, Rect.bottom - 110.0f, Rect.right - 20.0f,
                             Rect.bottom - 60.0f);
    PPopularity->Initialise();
    AddChild(PPopularity);
}

void GUI_NewPolicyDetails::Draw()
{
    Frame.Draw();
    // Until a policy is picked only the frame appears, without the button.
    if (!PPolicy) return;
    Icon.Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    const unsigned long black = game->ColourBlack;
    game->SetFont(APP_Game::FONT_EXTRABOLD_36);
    text->AddQueueString(PPolicy->GUIName, Rect.right - 200.0f, Rect.top + 20.0f, black, 180,
                         LibTextEngine::RIGHT);
    text->ProcessTextQueue(-1);
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float iconBottom = Rect.top + 45 + 128.0f;
    const float below = text->AddWrappedString(PPolicy->Description, Rect.left + 20.0f, iconBottom + 10,
                                               Width - 40, black, -1);
    // The rows start 20 below the description but at least 200 below the icon. With the icon
    // ending at 273, a description ending at 400 puts them at 473, one ending at 500 at 520.
    float y = std::max(below + 20, iconBottom + 200);
    // Captures y by reference: each row moves the next one 30 down, so leaving out the capital row
    // leaves no gap.
    auto row = [&](const std::string& label, const std::string& value)
    {
        text->AddQueueString(label, Rect.left + 20.0f, y, black, 0, LibTextEngine::LEFT);
        text->AddQueueString(value, Rect.right - 400.0f, y, black, 380, LibTextEngine::RIGHT);
        y += 30;
    };
    row(ImplementationLabel, ImplementationText);
    if (CapitalCounts()) row(CapitalLabel, CapitalText);
    row(CostsLabel, CostsText);
    row(IncomeLabel, IncomeText);
    // A button pressed during DrawButtons can run Implement, which deletes this pane with its
    // window. The serial is copied beforehand because no member may be read afterwards until the
    // pane is known to be live.
    const uint64_t self = Token.Serial();
    DrawButtons();
    if (!GUI_LiveToken::IsLive(self)) return;
    text->ProcessTextQueue(-1);
    DrawChildren();
}

// The policy is read out of the pane first, since Close destroys the pane. The change is made in
// the simulation before the map hook runs, and the details window opens last, once this window is
// gone.
void GUI_NewPolicyDetails::Implement(unsigned long pane)
{
    SIM_Policy* policy = reinterpret_cast<GUI_NewPolicyDetails*>(pane)->PPolicy;
    if (!policy) return;
    SIM_PolicyChange::Implement(policy);
    GUI_GetGameScreenHooks()->PolicyIntroduced(policy); // the map's sector and effect lines
    // The pane goes with the window: only the policy is used from here on.
    GUI_NewPolicies::Close(0);
    GUI_PolicyDetails::Create(policy, true);
}
