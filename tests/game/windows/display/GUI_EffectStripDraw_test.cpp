// Effect strips on screen: the multiplier's grey bar from the bar's left edge, the shorter of two
// bars drawn over the longer, and a label cut to its room while the tooltip keeps the whole name.
#include "../../gui/GUI_WidgetDisplay.h"

#include "GUI_EffectStrip.h"
#include "GUI_Tooltip.h"
#include "LibTextEngine.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "app_game.h"

namespace
{
using guitest::WidgetDisplayTest;

// Plain colours for the bar texture, so the vertex gradient shows as it is; the frame is clear.
class StripDrawTest : public WidgetDisplayTest
{
protected:
    void SetUp() override
    {
        WidgetDisplayTest::SetUp();
        if (HasFatalFailure()) return;
        WriteDds("ui_effect_bar.dds", 32, 32, [](int, int) { return guitest::kWhite; });
        WriteDds("ui_effect_bar_bg.dds", 32, 32, [](int, int) { return 0u; });
        Host.Name = "Host";
        Host.GUIName = "Host";
        Host.BActive = true;
        Host.Value = 1;
        Target.Name = "Target";
        Target.GUIName = "Target";
        Target.BActive = true;
    }
    // An effect Host -> Target of `current`, whose equation at input 1 gives `k`; the strip names
    // the target and lies at (0, 100)-(505, 132), so its bar area runs 250..450.
    GUI_EffectStrip& Strip(float current, float k)
    {
        Effect.PHost = &Host;
        Effect.PTarget = &Target;
        Effect.Throttle = Effect.DesiredThrottle = 1;
        Effect.SetFunction(("0+(" + std::to_string(k) + "*x)").c_str());
        Effect.CurrentEffect = current;
        PStrip = std::make_unique<GUI_EffectStrip>(&Effect, false, false);
        PStrip->SetPosition(0, 100, 505, 132);
        PStrip->Initialise();
        return *PStrip;
    }
    // The colour half-way down a bar's gradient.
    static uint32_t Middle(LibColor top, LibColor bottom)
    {
        const auto mid = [](int a, int b) { return static_cast<uint32_t>((a + b) / 2); };
        return mid(top.r, bottom.r) | mid(top.g, bottom.g) << 8 | mid(top.b, bottom.b) << 16 | 0xFF000000u;
    }

    SIM_Neuron Host, Target;
    SIM_NeuralEffect Effect;
    std::unique_ptr<GUI_EffectStrip> PStrip;
};

TEST_F(StripDrawTest, AMultiplierOfPointEightInATwoHundredPixelAreaDrawsAOneHundredAndSixtyPixelGreyBar)
{
    Target.Mode = 1;
    GUI_EffectStrip& strip = Strip(0.8f, 0.8f);
    ASSERT_EQ(strip.BarRect.left, 250);
    ASSERT_EQ(strip.BarRect.right, 450);
    DrawFrame(strip);
    const int cy = (strip.BarRect.top + strip.BarRect.bottom) / 2;
    const uint32_t grey = Middle({118, 118, 118, 255}, {92, 92, 92, 255});
    for (int x : {252, 300, 408})
        EXPECT_TRUE(qvtest::IsColour(At(x, cy), grey, 12)) << x;
    for (int x : {246, 414, 440})
        EXPECT_TRUE(qvtest::IsColour(At(x, cy), qvtest::Display2DTest::kBackground))
            << x << ": beyond the bar";
}

TEST_F(StripDrawTest, TheShorterOfTwoBarsIsDrawnOverTheLonger)
{
    const uint32_t current = Middle({118, 218, 63, 255}, {92, 157, 32, 255});
    const uint32_t final = Middle({168, 255, 113, 255}, {142, 207, 82, 255});
    struct Case
    {
        float Current, Final;
        uint32_t Near, Far; // 10 and 40 pixels right of the middle (350)
    } const cases[] = {
        {0.2f, 0.6f, current, final},
        {0.6f, 0.2f, final, current},
    };
    for (const Case& c : cases)
    {
        GUI_EffectStrip& strip = Strip(c.Current, c.Current);
        strip.SetValues(c.Current, c.Final, false);
        DrawFrame(strip);
        const int cy = (strip.BarRect.top + strip.BarRect.bottom) / 2;
        EXPECT_TRUE(qvtest::IsColour(At(360, cy), c.Near, 12)) << c.Current;
        EXPECT_TRUE(qvtest::IsColour(At(390, cy), c.Far, 12)) << c.Current;
        EXPECT_TRUE(qvtest::IsColour(At(340, cy), qvtest::Display2DTest::kBackground))
            << "nothing left of the middle";
    }
}

TEST_F(StripDrawTest, TheLabelIsCutToItsRoomWhileTheNameTooltipShowsTheWholeName)
{
    Target.GUIName = "A statistic whose name runs far beyond the room before the bar";
    GUI_EffectStrip& strip = Strip(0.1f, 0.1f);
    GetGame()->SetFont(APP_Game::FONT_BOLD_24);
    const int room = strip.BarRect.left - 20 - strip.Rect.left;
    EXPECT_LT(strip.Label.size(), Target.GUIName.size());
    EXPECT_EQ(Target.GUIName.rfind(strip.Label, 0), 0u) << strip.Label;
    EXPECT_LE(GetTextEngine()->GetStringLength(strip.Label.c_str()), room);
    EXPECT_GT(GetTextEngine()->GetStringLength((strip.Label + "xx").c_str()), room)
        << "no more than needed is cut";
    EXPECT_EQ(strip.PTooltips[0]->Lines.front(), Target.GUIName);
}
} // namespace
