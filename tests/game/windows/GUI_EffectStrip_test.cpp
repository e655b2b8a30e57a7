// Effect strips: the value texts and colours, the inverted sign, the multiplier bar, which other ends
// take a click, and what a click opens or, while the policy window refuses to close, does not.
#include "GUI_DetailsFixture.h"

#include "GTranslation.h"
#include "GUI_EffectStrip.h"
#include "GUI_Tooltip.h"
#include "GUI_WindowBase.h"
#include "SIM_Grudge.h"
#include "SIM_Policy.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using detailstest::DetailsTest;

// Each test wires an effect between a host at 1.0 and a target, builds strips on it and reads the
// strip's public fields directly. Later tests hang the strip in a window, move the mouse and
// click, then look at which details window is open. SetUp makes both neurons anew for every test.
class EffectStripTest : public DetailsTest
{
protected:
    void SetUp() override
    {
        DetailsTest::SetUp();
        // At input 1.0 the slope given to Effect comes out unscaled as the final effect, so the
        // expected numbers equal the ones passed in.
        Host = AddNeuron("Host", 1.0f);
        Target = AddNeuron("Target");
    }
    // Tooltip 1 holds the values and tooltip 0 the name of the other end. The text must already be
    // filled, since front() needs at least one line.
    static std::string ValuesTooltip(GUI_EffectStrip& strip) { return strip.PTooltips[1]->Lines.front(); }
    // Compares all four channels exactly, alpha included.
    static bool Same(const LibColor& a, const LibColor& b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }

    // Plain pointers that no test here deletes.
    SIM_Neuron* Host = nullptr;
    SIM_Neuron* Target = nullptr;
};

TEST_F(EffectStripTest, ValuesReadAsSignedPercentagesOrAsAMultiplierAndTheTooltipNamesBothWhenTheyDiffer)
{
    // Zero carries no sign, and minus zero must not show a minus either. The multiplier form
    // applies to 1.2 but not to -0.5, which falls back to a percentage even with the flag set.
    struct Case
    {
        float Value;
        bool Multiplier;
        const char* Text;
    } const cases[] = {
        {0.25f, false, "+25.00%"}, {-0.1f, false, "-10.00%"}, {0.0f, false, "0.00%"},
        {-0.0f, false, "0.00%"},   {1.2f, true, "X 1.20"},    {-0.5f, true, "-50.00%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GUI_EffectStrip::ValueText(c.Value, c.Multiplier), c.Text) << c.Value;

    GUI_EffectStrip strip(Effect(Host, Target, 0.25f), false, false);
    EXPECT_EQ(ValuesTooltip(strip), "+25.00%") << "equal values show one number";
    strip.SetValues(0.25f, -0.5f, false);
    // The expected text is put together from the translation table, so the check holds in
    // whichever language is loaded.
    EXPECT_EQ(ValuesTooltip(strip), std::string(GTranslation::GetString("EFFECTSRIP_CURRENT")) +
                                        ": +25.00% " + GTranslation::GetString("EFFECTSTRIP_FINAL") +
                                        ": -50.00%");
    // Both values are limited to -1..1 on their own: 3 becomes 1 and -3 becomes -1.
    strip.SetValues(3.0f, -3.0f, false);
    EXPECT_FLOAT_EQ(strip.Current, 1.0f) << "clamped";
    EXPECT_FLOAT_EQ(strip.Final, -1.0f);

    // The mode belongs to the target, so the same kind of effect now reads "X 0.80" instead of
    // "+80.00%".
    Target->Mode = 1; // inputs multiplied
    GUI_EffectStrip multiplier(Effect(Host, Target, 0.8f, 0.8f), false, false);
    multiplier.SetValues(0.8f, 0.5f, false);
    EXPECT_NE(ValuesTooltip(multiplier).find("X 0.80"), std::string::npos) << ValuesTooltip(multiplier);
    EXPECT_NE(ValuesTooltip(multiplier).find("X 0.50"), std::string::npos) << ValuesTooltip(multiplier);
}

// Both strips share one effect and differ only in the last constructor argument. The colour is
// chosen after the negation, so an effect of 0.3 is green on one strip and red on the other.
TEST_F(EffectStripTest, TheInvertFlagNegatesEveryValueAndItsColour)
{
    SIM_NeuralEffect* effect = Effect(Host, Target, 0.3f);
    GUI_EffectStrip plain(effect, false, false);
    GUI_EffectStrip inverted(effect, false, true);
    EXPECT_FLOAT_EQ(plain.Current, 0.3f);
    EXPECT_EQ(ValuesTooltip(plain), "+30.00%");
    EXPECT_TRUE(Same(plain.CurrentTop, {118, 218, 63, 255})) << "green above 0";
    EXPECT_FLOAT_EQ(inverted.Current, -0.3f);
    EXPECT_FLOAT_EQ(inverted.Final, -0.3f);
    EXPECT_EQ(ValuesTooltip(inverted), "-30.00%");
    EXPECT_TRUE(Same(inverted.CurrentTop, {234, 39, 39, 255})) << "red at or below 0";
    // The final value has a lighter red than the current one, so the two colours are checked
    // separately.
    EXPECT_TRUE(Same(inverted.FinalTop, {255, 89, 89, 255}));

    // The bar grows left from the middle of a 200-pixel area: 30% of its 100-pixel half.
    inverted.SetPosition(0, 0, 505, 32);
    // The position is set first because the bar is laid out inside the strip's rectangle. A width
    // of 505 gives a bar area of 200 pixels, here 250 to 450 with its middle at 350.
    inverted.Initialise();
    inverted.PrepareSpriteBar(inverted.Current, GUI_EffectStrip::CURRENT_START,
                              GUI_EffectStrip::CURRENT_MIDDLE, GUI_EffectStrip::CURRENT_END);
    // Starting from opposite extremes lets the first drawn piece replace both bounds.
    float width = 0, left = 1e9f, right = -1e9f;
    for (int i = GUI_EffectStrip::CURRENT_START; i <= GUI_EffectStrip::CURRENT_END; ++i)
    {
        const BaseSprite& s = inverted.Sprites[i];
        width += s.Width;
        // A piece of no width draws nothing, so its corners must not stretch the measured bounds.
        if (s.Width <= 0) continue;
        left = std::min(left, s.Verts[0].sx);
        right = std::max(right, s.Verts[1].sx);
    }
    // 0.3 of the 100-pixel half is 30, which puts the left end at 350 - 30 = 320.
    EXPECT_FLOAT_EQ(width, 30);
    EXPECT_NEAR(right, 350, 1) << "from the middle";
    EXPECT_NEAR(left, 320, 1);
}

TEST_F(EffectStripTest,
       AMultiplierOfPointEightInATwoHundredPixelAreaIsAGreyBarOfOneHundredAndSixtyFromTheLeft)
{
    // A multiplier uses the whole area instead of one half: 0.8 * 200 = 160 pixels, starting at
    // the left edge and not in the middle.
    Target->Mode = 1;
    GUI_EffectStrip strip(Effect(Host, Target, 0.8f, 0.8f), false, false);
    strip.SetPosition(0, 0, 505, 32);
    strip.Initialise();
    // An assertion, since the widths below only make sense for an area of 200.
    ASSERT_EQ(strip.BarRect.right - strip.BarRect.left, 200);
    EXPECT_FLOAT_EQ(strip.Final, 0.8f) << "the effect without inertia";
    // Grey although 0.8 is above 0: the green and red of signed effects do not apply to a
    // multiplier.
    EXPECT_TRUE(Same(strip.CurrentTop, {118, 118, 118, 255}));
    float width = 0;
    // Initialise alone has laid out the bar here, without a separate call of PrepareSpriteBar.
    for (int i = GUI_EffectStrip::CURRENT_START; i <= GUI_EffectStrip::CURRENT_END; ++i)
        width += strip.Sprites[i].Width;
    EXPECT_FLOAT_EQ(width, 160);
    EXPECT_NEAR(strip.Sprites[GUI_EffectStrip::CURRENT_START].Verts[0].sx, strip.BarRect.left, 1);
    EXPECT_NEAR(strip.Sprites[GUI_EffectStrip::CURRENT_END].Verts[1].sx, strip.BarRect.left + 160, 1);
}

// A click needs the right type and an active neuron, yet that is not enough: "_year" is an active
// statistic and still refuses. Each case is tried from both ends of an effect.
TEST_F(EffectStripTest, OnlyActiveStatisticsSituationsVoterGroupsAndPoliciesTakeAClick)
{
    struct Case
    {
        const char* Name;
        int Type;
        bool Active;
        bool Clickable;
    } const cases[] = {
        {"GDP", NEURON_SIMVALUE, true, true},      {"Smog", NEURON_SITUATION, true, true},
        {"Farmers", NEURON_VOTERTYPE, true, true}, {"FuelTax", NEURON_POLICY, true, true},
        {"CarTax", NEURON_POLICY, false, false},   {"Crime", NEURON_SIMVALUE, false, false},
        {"_year", NEURON_SIMVALUE, true, false},   {"OldGrudge", NEURON_GRUDGE, true, false},
        {"Flood", NEURON_EVENT, true, false},      {"Minister", NEURON_MINISTER, true, false},
        {"Plain", NEURON_PLAIN, true, false},
    };
    for (const Case& c : cases)
    {
        // The strip reads the classes of policies and grudges; the grudge manager owns and
        // releases a grudge.
        SIM_Neuron* other = c.Type == NEURON_POLICY   ? Own<SIM_Neuron>(new SIM_Policy)
                            : c.Type == NEURON_GRUDGE ? new SIM_Grudge
                                                      : AddNeuron(c.Name, 0.5f, c.Type, c.Active);
        // The policy and the grudge are created bare, so they get their identity here, before the
        // strips are built from it.
        other->Name = c.Name;
        other->Type = c.Type;
        other->BActive = c.Active;
        GUI_EffectStrip into(Effect(Host, other, 0.1f), false, false);  // an outputs list names the target
        GUI_EffectStrip from(Effect(other, Target, 0.1f), true, false); // an inputs list names the host
        EXPECT_EQ(into.BClickable, c.Clickable) << c.Name;
        EXPECT_EQ(from.BClickable, c.Clickable) << c.Name;
        // This name is what the tutorial and the list of allowed buttons refer to.
        EXPECT_EQ(into.Name, std::string("EFFECTSTRIP_") + c.Name);
        EXPECT_EQ(into.PTooltips[0]->Lines.front(), other->GUIName);
    }
}

TEST_F(EffectStripTest, TheIconFollowsTheTargetsKindWhicheverEndTheStripNames)
{
    SIM_Neuron* income = AddNeuron("FuelTax_income", 0, NEURON_POLICY_COSTINCOME);
    SIM_Neuron* members = AddNeuron("Farmers_freq", 0, NEURON_VOTERTYPE_FREQUENCY);
    // Made without a type, just like Target, so its name has to bring the membership icon.
    SIM_Neuron* socialism = AddNeuron("_global_socialism", 0.5f);
    struct Case
    {
        // Hides the fixture's Target inside the struct only; the last row of the table still means
        // the fixture's neuron.
        SIM_Neuron* Target;
        bool FromSource;
        const char* Icon;
    } const cases[] = {
        {income, false, "effect_icon_income.dds"},
        {income, true, "effect_icon_income.dds"},
        {members, false, "effect_icon_membership.dds"},
        {socialism, true, "effect_icon_membership.dds"},
        {Target, false, nullptr},
    };
    for (const Case& c : cases)
    {
        GUI_EffectStrip strip(Effect(Host, c.Target, 0.1f), c.FromSource, false);
        EXPECT_EQ(strip.BHasIcon, c.Icon != nullptr) << c.Target->Name;
        if (c.Icon)
        {
            EXPECT_EQ(strip.Icon.Texture.GetTextureName(), c.Icon);
        }
    }
}

// The strip lives in the window that a click on it closes.
class StripInWindow : public GUI_WindowBase
{
public:
    // The strip is placed and initialised before it joins the window, which from then on deletes
    // it.
    StripInWindow(SIM_NeuralEffect* effect, bool fromSource)
    {
        SetPosition(0, 0, 600, 40);
        PStrip = new GUI_EffectStrip(effect, fromSource, false);
        PStrip->SetPosition(0, 0, 505, 32);
        PStrip->Initialise();
        AddChild(PStrip);
    }
    GUI_EffectStrip* PStrip;
};

TEST_F(EffectStripTest,
       AClickClosesTheDetailsWindowAndOpensTheOtherEndsOrNothingWhileThePolicyWindowStaysOpen)
{
    SIM_SimValue* gdp = AddStatistic("GDP");
    SIM_Situation* smog = AddSituation("Smog");
    SIM_NeuralEffect* effect = Effect(gdp, smog, 0.2f);
    GUI_SituationDetails::Create(smog);
    ASSERT_NE(GUI_SituationDetails::PTheWindow, nullptr);
    // The situation's influences list holds the strip that names the statistic.
    StripInWindow* holder = new StripInWindow(effect, true);
    // As a child of the details window the holder goes when that window closes, and the strip goes
    // with it.
    GUI_SituationDetails::PTheWindow->AddChild(holder);
    GUI_EffectStrip* strip = holder->PStrip;
    ASSERT_TRUE(strip->BClickable);

    Mouse(100, 10);
    GUI_WindowBase refusing;
    // A window on the stack plays the open policy window, so the pointer must be cleared before
    // anything could close and delete it.
    GUI_PolicyDetails::PTheWindow = &refusing;
    GUI_PolicyDetails::BRefuseClose = true;
    // The counter is static and keeps counts from earlier tests, so only differences are compared.
    const int statistics = GUI_SimValueDetails::Opened;
    EXPECT_TRUE(strip->CheckClick(100, 10)) << "taken, though nothing opens";
    EXPECT_EQ(GUI_SimValueDetails::Opened, statistics);
    EXPECT_NE(GUI_SituationDetails::PTheWindow, nullptr) << "nothing closed";
    EXPECT_EQ(GUI_PolicyDetails::PTheWindow, &refusing);
    EXPECT_FALSE(GUI_GetTransition()->BSuppressNew);
    GUI_PolicyDetails::PTheWindow = nullptr;

    // Allowing one button refuses those not on the list; clearing the list lets the strip through
    // again.
    GUI_GetFeatureManager()->AddAllowedButton("SIM_QUIT");
    EXPECT_FALSE(strip->CheckClick(100, 10)) << "a strip the tutorial has not allowed";
    GUI_GetFeatureManager()->ClearAllowedButtons();

    GUI_GetTutorial()->WaitForAction("EFFECTSTRIP_GDP");
    // The click deletes the strip while it is handling it. Neither strip nor holder may be touched
    // from here on.
    EXPECT_TRUE(strip->CheckClick(100, 10));
    EXPECT_TRUE(GUI_GetTutorial()->PendingNotificationName.empty()) << "the tutorial heard of it";
    EXPECT_EQ(GUI_SituationDetails::PTheWindow, nullptr) << "closed, and the strip with it";
    ASSERT_NE(GUI_SimValueDetails::PTheWindow, nullptr);
    EXPECT_EQ(GUI_SimValueDetails::PTheWindow->PValue, gdp);
    EXPECT_EQ(GUI_SimValueDetails::Opened, statistics + 1);
    EXPECT_FALSE(GUI_GetTransition()->BSuppressNew);
}

TEST_F(EffectStripTest, AStripThatTakesNoClickOpensNothingAndShowsNoHand)
{
    SIM_Neuron* year = AddNeuron("_year", 2020, NEURON_SIMVALUE);
    StripInWindow holder(Effect(year, Target, 0.2f), true);
    Mouse(100, 10);
    holder.PStrip->ProcessInput();
    EXPECT_FALSE(holder.PStrip->BHovered);
    const int statistics = GUI_SimValueDetails::Opened;
    // The return value is left unchecked; what matters is that no window opens.
    holder.PStrip->CheckClick(100, 10);
    EXPECT_EQ(GUI_SimValueDetails::Opened, statistics);
    EXPECT_EQ(GUI_SimValueDetails::PTheWindow, nullptr);
}
} // namespace
