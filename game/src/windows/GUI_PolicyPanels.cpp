// The small panels of the policy screens: implementation delay and progress, popularity, the minister
// in charge, the slider's money panel and its political-capital prices.
#include "GUI_PolicyPanels.h"

#include "BaseSprite.h"
#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_ButtonText.h"
#include "GUI_Minister.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyFinanceHistory.h"
#include "GUI_RoundedValueBar.h"
#include "GUI_Tooltip.h"
#include "LibTextEngine.h"
#include "SIM_Minister.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Policy.h"
#include "SIM_PoliticalCapital.h"
#include "app_game.h"
#include "APP_Input.h"
#include "app_options.h"

#include <cstdio>

namespace
{
constexpr LibColor kBarTop{44, 158, 255, 255}, kBarBottom{4, 110, 160, 255};

std::string Translate(const char* key)
{
    return GTranslation::GetString(key);
}

unsigned long Pack(const LibColor& c)
{
    return BaseSprite::PackColor(c.r, c.g, c.b, c.a);
}

const unsigned long kPanelText = BaseSprite::PackColor(26, 124, 177, 255);

// The format must hold exactly one floating-point conversion, since a single double is passed.
// Results over 63 characters are cut.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Without a current mission the amount is shown as a plain number rounded to the nearest whole,
// with no currency.
std::string Money(float amount)
{
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    return mission ? mission->GetGUIAmount(amount) : Format("%.0f", amount);
}

float PanelWidth(const GUI_WindowBase* w)
{
    return static_cast<float>(w->Rect.right - w->Rect.left);
}
} // namespace

// ---- Delay ----

GUI_PolicyDelay::GUI_PolicyDelay(int turns)
{
    Line1 = Translate("POLICY_DELAY_LINE1");
    char text[256];
    // The number follows the translated text after a space, so translations can't place it
    // elsewhere. snprintf stops at 255 bytes, so an overlong translation is cut and can't overrun
    // the buffer.
    std::snprintf(text, sizeof text, "%s %d", GTranslation::GetString("POLICY_DELAY_LINE2"), turns);
    Line2 = text;
    // The tooltip isn't added as a child, so this panel has to draw it in Draw and delete it in
    // the destructor.
    PTooltip = new GUI_Tooltip(GTranslation::GetString("POLICY_DELAY_TOOLTIP"), 20);
    PTooltip->PositionMode = 1;
}

GUI_PolicyDelay::~GUI_PolicyDelay()
{
    delete PTooltip;
}

void GUI_PolicyDelay::ProcessInput()
{
    // The ping is repeated on each pass while the mouse is over the panel; nothing here hides the
    // tooltip when the mouse leaves.
    if (MouseInside()) PTooltip->Ping(false);
    GUI_WindowBase::ProcessInput();
}

void GUI_PolicyDelay::Draw()
{
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    // Cropping waits for the first Draw because it needs the final Rect and the font just set. It
    // overwrites the full lines, so a panel widened later would still show the short ones.
    if (!BCropped)
    {
        // Long translations end in dots inside the panel; the tooltip says the rest.
        const int room = Rect.right - Rect.left - 10;
        Line1 = text->GetCroppedToDots(room, Line1);
        Line2 = text->GetCroppedToDots(room, Line2);
        BCropped = true;
    }
    text->AddQueueString(Line1, Rect.left + 10.0f, static_cast<float>(Rect.top), kPanelText, 0,
                         LibTextEngine::LEFT);
    text->AddQueueString(Line2, Rect.left + 10.0f, Rect.top + 20.0f, kPanelText, 0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    PTooltip->Draw();
}

// ---- Implementation ----

GUI_Implementation::GUI_Implementation(SIM_Policy* policy) : PPolicy(policy)
{
    PBar = new GUI_RoundedValueBar;
    PBar->SetColor(kBarTop, kBarBottom);
    // The bar takes the fraction itself, while Initialise multiplies by 100 for the text: 0.45
    // fills 45% and reads 45%. Neither follows a later change of the policy by itself.
    PBar->SetPercentage(policy->Implementation);
    AddChild(PBar);
    Label = Translate("POLICY_IMPLEMENTATION");
}

// Rect must be set first. The bar starts 23 pixels down to leave the top line to the label and the
// percentage.
void GUI_Implementation::Initialise()
{
    Percentage = Format("%.0f%%", PPolicy->Implementation * 100.0f);
    PBar->SetPosition(static_cast<float>(Rect.left), Rect.top + 23.0f, static_cast<float>(Rect.right),
                      Rect.bottom - 5.0f);
    PBar->Initialise();
}

void GUI_Implementation::Draw()
{
    DrawChildren();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(Label, static_cast<float>(Rect.left), static_cast<float>(Rect.top), kPanelText, 0,
                         LibTextEngine::LEFT);
    // Both texts start at the left edge on the same line; the panel's width together with RIGHT
    // pushes the percentage to the right edge.
    text->AddQueueString(Percentage, static_cast<float>(Rect.left), static_cast<float>(Rect.top), kPanelText,
                         PanelWidth(this), LibTextEngine::RIGHT);
    text->ProcessTextQueue(-1);
}

// ---- Popularity ----

std::string GUI_PolicyPopularity::PercentText(float popularity)
{
    const float percent = popularity * 100.0f; // in float: 0.39 reads 39
    // The cast drops the fraction instead of rounding, so 0.396 reads 39% and agrees with its red
    // colour, where rounding would show 40%.
    return std::to_string(static_cast<int>(percent)) + "%";
}

// The limits themselves count as middling: exactly 0.4 or 0.6 is grey. The constructor tests the
// same two limits for the bar, so a change here has to be made there too.
LibColor GUI_PolicyPopularity::TextColour(float popularity)
{
    if (popularity < 0.4f) return {170, 15, 15, 255};
    if (popularity > 0.6f) return {15, 170, 15, 255};
    return {70, 70, 70, 255};
}

GUI_PolicyPopularity::GUI_PolicyPopularity(SIM_Policy* policy) : PPolicy(policy)
{
    // Popularity is read once, and the text, the colours and the bar all come from that one value,
    // so they can't disagree; a later change of the policy doesn't show in this panel.
    Popularity = policy->GetPopularity();
    Label = Translate(policy->BActive ? "POLICY_POPULARITY" : "POLICY_POPULARITY_EST");
    Percentage = PercentText(Popularity);
    Colour = TextColour(Popularity);
    PBar = new GUI_RoundedValueBar;
    if (Popularity < 0.4f)
        PBar->SetColor({234, 39, 39, 255}, {157, 32, 32, 255});
    else if (Popularity > 0.6f)
        PBar->SetColor({39, 234, 39, 255}, {32, 157, 32, 255});
    else
        PBar->SetColor({128, 128, 128, 255}, {88, 88, 88, 255});
    PBar->SetPercentage(Popularity);
    AddChild(PBar);
}

void GUI_PolicyPopularity::Initialise()
{
    PBar->SetPosition(static_cast<float>(Rect.left), Rect.top + 23.0f, static_cast<float>(Rect.right),
                      Rect.bottom - 5.0f);
    PBar->Initialise();
    // The font has to be set before measuring, since the width of the percentage depends on it.
    // The label gets what is left less a gap of 10: in a panel 300 wide with a percentage of 40,
    // that is 250.
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const int room = static_cast<int>(PanelWidth(this)) - text->GetStringLength(Percentage.c_str()) - 10;
    Label = text->GetCroppedToDots(room, Label);
}

void GUI_PolicyPopularity::Draw()
{
    DrawChildren();
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const unsigned long colour = Pack(Colour);
    text->AddQueueString(Label, static_cast<float>(Rect.left), static_cast<float>(Rect.top), colour, 0,
                         LibTextEngine::LEFT);
    text->AddQueueString(Percentage, static_cast<float>(Rect.left), static_cast<float>(Rect.top), colour,
                         PanelWidth(this), LibTextEngine::RIGHT);
    text->ProcessTextQueue(-1);
}

// ---- Minister ----

std::string GUI_PolicyMinister::EffectText(float f)
{
    // The sign is written by the format and the difference is taken so that it is not negative:
    // 1.15 reads +15%, 0.9 reads -10%.
    return f >= 1.0f ? Format("+%.0f%%", (f - 1.0f) * 100.0f) : Format("-%.0f%%", (1.0f - f) * 100.0f);
}

// The signs are the reverse of EffectText for the same multiplier: 1.2 reads -20% here and +20%
// there, 0.8 reads +20% here and -20% there.
std::string GUI_PolicyMinister::ImplementationText(float f)
{
    return f >= 1.0f ? Format("-%.0f%%", (f - 1.0f) * 100.0f) : Format("+%.0f%%", (1.0f - f) * 100.0f);
}

// Below 1 the number brings its own minus, so the format adds a sign only from 1 up: 1.1 reads
// +10%, 0.85 reads -15%.
std::string GUI_PolicyMinister::MultiplierText(float c)
{
    return Format(c >= 1.0f ? "+%.0f%%" : "%.0f%%", (c - 1.0f) * 100.0f);
}

// The minister may be null. Then the name says there is none and the values stay empty, as do the
// labels for effect and implementation; Draw prints those as blanks. The picture is made either
// way, since Draw places its text by the picture's Rect.
GUI_PolicyMinister::GUI_PolicyMinister(SIM_Minister* minister, SIM_Policy* policy) : PMinister(minister)
{
    PPicture = new GUI_Minister(minister); // the cabinet's picture: the same composite, name and post
    AddChild(PPicture);
    EffectivenessLabel = Translate("GUI_POLICYSUMMARY_EFFECTIVENESS");
    CostLabel = Translate("POLICY_MINISTER_COST");
    IncomeLabel = Translate("POLICY_MINISTER_INCOME");
    TitleLabel = Translate("GUI_POLICYSUMMARY_MINISTER");
    if (minister)
    {
        EffectivenessValue = Format("%.0f%%", minister->Effectiveness * 100.0f);
        Name = minister->FullName;
        // A value left empty tells Draw to leave out the whole row, so a policy that costs or
        // earns nothing shows no multiplier for it. This is settled at construction and doesn't
        // follow the slider.
        if (policy->GetCost() > 0) CostValue = MultiplierText(policy->Finance.CostMultiplier);
        if (policy->GetIncome() > 0) IncomeValue = MultiplierText(policy->Finance.IncomeMultiplier);
        const float f = minister->EffectMultiplier;
        EffectValue = EffectText(f);
        ImplementationValue = ImplementationText(f);
        EffectLabel = Translate("MINISTER_EFFECT_IMPACT");
        ImplementationLabel = Translate("MINISTER_IMP_IMPACT");
    }
    else
        Name = Translate("GUI_POLICYSUMMARY_NOMINISTER");
    Frame.AddShadow();
    Frame.SetTexture("window_background.dds");
}

// This must come before the first Draw, which hangs the title, the name and the rows on the
// picture's Rect.
void GUI_PolicyMinister::Initialise()
{
    PPicture->SetPosition(Rect.left + 20.0f, Rect.top + 12.0f, Rect.left + 140.0f, Rect.top + 132.0f);
    PPicture->Initialise();
    Frame.SetPosition(Rect, 32, true);
}

void GUI_PolicyMinister::Draw()
{
    Frame.Draw();
    DrawChildren();
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const unsigned long colour = game->ColourDarkGrey;
    const RECT& p = PPicture->Rect;
    if (!BCropped)
    {
        // The room runs from 10 pixels right of the picture to 10 short of the panel's edge. In a
        // panel 400 wide the picture ends at 140, which leaves 240. It is done once, in the font
        // set above, and replaces the full strings.
        const int room = Rect.right - 10 - (p.right + 10);
        TitleLabel = text->GetCroppedToDots(room, TitleLabel);
        Name = text->GetCroppedToDots(room, Name);
        BCropped = true;
    }
    text->AddQueueString(TitleLabel, p.right + 10.0f, p.top + 40.0f, colour, 0, LibTextEngine::LEFT);
    text->AddQueueString(Name, p.right + 10.0f, p.top + 60.0f, colour, 0, LibTextEngine::LEFT);
    float y = p.bottom + 5.0f;
    const float left = Rect.left + 20.0f, w = PanelWidth(this) - 20.0f;
    // The lambda captures y by reference, so each row lands wherever y has got to. The value's box
    // starts at the panel's left edge and is 20 narrower than the panel, which gives it the same
    // 20-pixel margin on the right as the label has on the left.
    auto row = [&](const std::string& label, const std::string& value)
    {
        text->AddQueueString(label, left, y, colour, 0, LibTextEngine::LEFT);
        text->AddQueueString(value, static_cast<float>(Rect.left), y, colour, w, LibTextEngine::RIGHT);
    };
    row(EffectivenessLabel, EffectivenessValue);
    y += 20;
    // y moves on only when the row is drawn, so an absent income or cost leaves no gap and the
    // rows below close up.
    if (!IncomeValue.empty())
    {
        row(IncomeLabel, IncomeValue);
        y += 20;
    }
    if (!CostValue.empty())
    {
        row(CostLabel, CostValue);
        y += 20;
    }
    row(EffectLabel, EffectValue);
    y += 20;
    row(ImplementationLabel, ImplementationValue);
    text->ProcessTextQueue(-1);
}

// ---- Finances ----

std::string GUI_PolicyFinances::AmountText(float amount, const std::string& perTurn)
{
    // Zero or less is shown as a bare amount; the "per turn" part is added only when money really
    // flows.
    return amount > 0 ? Money(amount) + " / " + perTurn : Money(amount);
}

GUI_PolicyFinances::GUI_PolicyFinances(SIM_Policy* policy) : PPolicy(policy)
{
    CostLabel = Translate("COST");
    IncomeLabel = Translate("INCOME");
    PerTurn = Translate("POLICYSLIDER_TURN");
    // Each button carries this panel's address as its argument, and the static callbacks cast it
    // back to reach PPolicy. The panel must therefore outlive any click on its buttons.
    PCostButton = new GUI_ButtonText("POLICY_COST_BUT", ShowCost, reinterpret_cast<unsigned long>(this));
    PCostButton->SetTooltip("POLICY_COST_BUT_TT", 60);
    AddButton(PCostButton);
    PIncomeButton =
        new GUI_ButtonText("POLICY_INCOME_BUT", ShowIncome, reinterpret_cast<unsigned long>(this));
    PIncomeButton->SetTooltip("POLICY_INCOME_BUT_TT", 60);
    AddButton(PIncomeButton);
}

void GUI_PolicyFinances::Initialise()
{
    PCostButton->SetPosition(Rect.right - 165.0f, Rect.top + 8.0f, Rect.right - 5.0f, Rect.top + 38.0f);
    PIncomeButton->SetPosition(Rect.right - 165.0f, Rect.top + 48.0f, Rect.right - 5.0f, Rect.top + 78.0f);
    const SIM_FinanceObject& money = PPolicy->Finance;
    // The button goes only when the amount is zero at both ends of the slider; a policy that is
    // free at 0 but costs money at 1 keeps it. It is disabled as well as hidden.
    if (money.CostAt0 == 0 && money.CostAt1 == 0) PCostButton->BEnabled = PCostButton->BVisible = false;
    if (money.IncomeAt0 == 0 && money.IncomeAt1 == 0)
        PIncomeButton->BEnabled = PIncomeButton->BVisible = false;
}

void GUI_PolicyFinances::Draw()
{
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    const unsigned long black = game->ColourBlack;
    // The setting is read afresh on every Draw, so the amounts follow the slider while it moves,
    // before any change is confirmed. A policy without an input neuron is reckoned at setting 0.
    const float setting = PPolicy->PPlayerInputNeuron ? PPolicy->PPlayerInputNeuron->Value : 0.0f;
    text->AddQueueString(CostLabel, Rect.left + 20.0f, Rect.top + 10.0f, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(IncomeLabel, Rect.left + 20.0f, Rect.top + 50.0f, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(AmountText(PPolicy->PredictQuarterlyCost(setting), PerTurn), Rect.left + 120.0f,
                         Rect.top + 10.0f, black, 0, LibTextEngine::LEFT);
    text->AddQueueString(AmountText(PPolicy->PredictQuarterlyIncome(setting), PerTurn), Rect.left + 120.0f,
                         Rect.top + 50.0f, black, 0, LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
    DrawButtons();
}

void GUI_PolicyFinances::ShowCost(unsigned long panel)
{
    GUI_PolicyFinanceHistory::Create(reinterpret_cast<GUI_PolicyFinances*>(panel)->PPolicy,
                                     GUI_PolicyFinanceHistory::COST);
}

void GUI_PolicyFinances::ShowIncome(unsigned long panel)
{
    GUI_PolicyFinanceHistory::Create(reinterpret_cast<GUI_PolicyFinances*>(panel)->PPolicy,
                                     GUI_PolicyFinanceHistory::INCOME);
}

// ---- Political capital ----

LibColor GUI_PolicyPower::RowColour(int price, int capital)
{
    // A price equal to the capital can still be paid: 20 against 20 is black, 20 against 19 is
    // red.
    return capital < price ? LibColor{230, 32, 32, 210} : LibColor{0, 0, 0, 255};
}

// Prices, capital and colours are all taken at construction, so capital spent while the panel
// exists doesn't show until a new panel is built.
GUI_PolicyPower::GUI_PolicyPower(SIM_Policy* policy) : PPolicy(policy)
{
    RaiseLabel = Translate("RESTRICTPOWER_RAISE");
    LowerLabel = Translate("RESTRICTPOWER_LOWER");
    CancelLabel = Translate("RESTRICTPOWER_CANCEL");
    FreeText = Translate("RESTRICTPOWER_FREE");
    // The details window must have registered itself and set BJustIntroduced before this panel is
    // built, or the ordinary prices appear. Current may return null, and the ordinary prices are
    // shown then too.
    const GUI_PolicyDetails* details = GUI_PolicyDetails::Current();
    const bool free = details && details->BJustIntroduced;
    RaisePrice = free ? FreeText : std::to_string(policy->RaiseCost);
    LowerPrice = free ? FreeText : std::to_string(policy->LowerCost);
    // Cancelling is charged even right after the introduction, so the row shows its price.
    CancelPrice = std::to_string(policy->CancelCost);
    const int capital = SIM_GetPoliticalCapital()->CurrentPoints;
    CapitalText = "+" + std::to_string(capital);
    RaiseColour = RowColour(policy->RaiseCost, capital);
    LowerColour = RowColour(policy->LowerCost, capital);
    CancelColour = RowColour(policy->CancelCost, capital);
    Icon.SetTexture("ui_atlas1.dds");
    Icon.Width = 56;
    Icon.Height = 62;
    Icon.SetUV(0.75f, 0.5f, 0.859375f, 0.7421875f);
    Icon.SetVertexColor(0, 0, 0, 255);
    PTooltip = new GUI_Tooltip(GTranslation::GetString("POLICY_POLITICAL_CAPITAL"), 20);
    PTooltip->PositionMode = 1;
}

GUI_PolicyPower::~GUI_PolicyPower()
{
    delete PTooltip;
}

void GUI_PolicyPower::Initialise()
{
    Icon.PlaceLocal(Rect.left + 34.0f, Rect.top + 31.0f);
    Icon.ClampTexelsToPixels();
}

void GUI_PolicyPower::Draw()
{
    GEngine* engine = GEngine::GetEngine();
    // Point filtering applies to the icon alone; linear filtering is put back at once for whatever
    // is drawn next.
    engine->SetPointFilter();
    Icon.Draw();
    engine->SetLinearFilter();
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    // The text columns are measured from the icon, so moving it moves them too. With its centre at
    // x 34 the 56-pixel icon spans 6 to 62, the labels start at 72 and the prices end 14 short of
    // the panel's right edge.
    const float iconLeft = Icon.GetCenterX() - Icon.Width / 2, iconRight = iconLeft + Icon.Width;
    const float x = iconRight + 10, w = (Rect.right - 14) - x;
    const float y = Rect.top + 3.0f;
    auto row = [&](const std::string& label, const std::string& price, const LibColor& c, float at)
    {
        text->AddQueueString(label, x, at, Pack(c), 0, LibTextEngine::LEFT);
        text->AddQueueString(price, x, at, Pack(c), w, LibTextEngine::RIGHT);
    };
    row(RaiseLabel, RaisePrice, RaiseColour, y);
    row(LowerLabel, LowerPrice, LowerColour, y + 24);
    // The cancel row comes last, so leaving it out for a policy that can't be cancelled makes no
    // hole between the others.
    if (PPolicy->BCancellable) row(CancelLabel, CancelPrice, CancelColour, y + 48);
    // The box is as wide as the icon and starts at its left edge, which centres the capital right
    // below it.
    text->AddQueueString(CapitalText, iconLeft, Icon.GetCenterY() + Icon.Height / 2, game->ColourBlack,
                         Icon.Width, LibTextEngine::CENTRE);
    // The queued text is put out before the tooltip is drawn, so the tooltip covers the rows and
    // isn't written over by them.
    text->ProcessTextQueue(-1);
    if (MouseInside()) PTooltip->Ping(false);
    PTooltip->Draw();
}
