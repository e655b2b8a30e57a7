// Resting the mouse on a map icon: which effect lines it has, how they fade in and colour, how
// their arrows move, the end rings, and the fade of every other icon.
#include "../gui/GUI_TestWindows.h"

#include "GEngine.h"
#include "GUI_IconConnectionManager.h"
#include "GUI_IconConnector.h"
#include "GUI_IconManager.h"
#include "GUI_NeuralEffect.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SimValueIcon.h"
#include "GUI_VoterTypeStrip.h"
#include "SIM_NeuralEffect.h"
#include "SIM_NeuralFactory.h"
#include "SIM_SimValue.h"
#include "SIM_VoterType.h"
#include "engine/QVTestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
// A clock in microseconds, so that a frame can last exactly a sixtieth of a second.
uint64_t gMicros = 0;
uint32_t Ticks()
{
    return static_cast<uint32_t>(gMicros / 1000);
}
uint64_t Counter()
{
    return gMicros;
}
uint64_t Frequency()
{
    return 1000000;
}
const GTimerClock kMicroClock{Ticks, Counter, Frequency};
constexpr uint64_t kSixtieth = 16667; // microseconds

// The line of a connector that carries that effect, or null.
GUI_NeuralEffect* LineOf(GUI_IconConnector* connector, SIM_NeuralEffect* effect)
{
    for (GUI_NeuralEffect* line : connector->Lines)
        if (line->PEffect == effect) return line;
    return nullptr;
}

/*
 * Six statistics with icons: A (the one hovered) raises B, is neither raised nor lowered by
 * N, and is lowered by C; A also raises I (inactive) and is raised by H (hidden).
 */
class MapHoverTest : public guitest::ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        gMicros = 1000000;
        GTimer::SetClock(&kMicroClock);
        GEngine::GetEngine()->CurrentMode.Width = 1024;
        GEngine::GetEngine()->CurrentMode.Height = 768;
        GUI_IconManager* icons = GUI_GetIconManager();
        icons->FadeMode = GUI_IconManager::FADE_STEADY;
        icons->FadeAlpha = 1.0f;
        A = Stat("A", {200, 200});
        B = Stat("B", {500, 200});
        C = Stat("C", {200, 500});
        N = Stat("N", {500, 500});
        I = Stat("I", {800, 200});
        H = Stat("H", {800, 500});
        I->BActive = false;
        H->BHidden = true;
        AB = Effect(A, B, 0.5f);
        AN = Effect(A, N, 0.0f);
        CA = Effect(C, A, -0.4f);
        AI = Effect(A, I, 0.3f);
        HA = Effect(H, A, 0.2f);
        GUI_GetIconConnectionManager()->Open();
        GetInput()->StillFrames = 0;
    }

    void TearDown() override
    {
        Icons.clear();
        Strips.clear();
        GUI_GetIconConnectionManager()->Close();
        Stats.clear();
        GUI_GetIconManager()->FadeMode = GUI_IconManager::FADE_STEADY;
        GUI_GetIconManager()->FadeAlpha = 1.0f;
        GetInput()->StillFrames = 0;
        GTimer::SetClock(nullptr);
        ToolkitTest::TearDown();
    }

    SIM_SimValue* Stat(const char* name, V2 centre)
    {
        Stats.push_back(std::make_unique<SIM_SimValue>());
        SIM_SimValue* stat = Stats.back().get();
        stat->Name = name;
        stat->GUIName = name;
        stat->Type = NEURON_SIMVALUE;
        stat->BActive = true;
        Icons.push_back(std::make_unique<GUI_SimValueIcon>(stat));
        Icons.back()->PlaceAt(centre, 30.0f);
        return stat;
    }

    SIM_NeuralEffect* Effect(SIM_Neuron* host, SIM_Neuron* target, float value)
    {
        SIM_NeuralEffect* effect = SIM_GetNeuralFactory()->CreateEffect(); // its neurons free it
        effect->PHost = host;
        effect->PTarget = target;
        effect->CurrentEffect = value;
        host->AddOutput(effect);
        target->AddInput(effect);
        return effect;
    }

    // One frame of the map as the game mode draws it: lines, then icons.
    void Frame(int stillFrames, uint64_t micros = kSixtieth)
    {
        gMicros += micros;
        NewFrame();
        GetInput()->StillFrames = stillFrames;
        GUI_GetIconConnectionManager()->Draw(static_cast<float>(micros) / kSixtieth);
        GUI_GetIconManager()->Draw();
    }

    static GUI_IconBase* IconOf(SIM_Neuron* neuron) { return neuron->PIcon; }

    std::vector<std::unique_ptr<SIM_SimValue>> Stats;
    std::vector<std::unique_ptr<GUI_IconBase>> Icons;
    std::vector<std::unique_ptr<GUI_VoterTypeStrip>> Strips;
    SIM_SimValue *A, *B, *C, *N, *I, *H;
    SIM_NeuralEffect *AB, *AN, *CA, *AI, *HA;
};

TEST_F(MapHoverTest, EachConnectorHoldsTheLinesOfItsIconThatLeadToShownActiveIcons)
{
    struct Case
    {
        const char* icon;
        SIM_Neuron* neuron;
        std::vector<SIM_NeuralEffect*> lines; // in order: outputs, then inputs
    };
    const Case cases[] = {
        {"A: no line to the inactive I, none from the hidden H", A, {AB, AN, CA}},
        {"B: its one input", B, {AB}},
        {"C: its one output", C, {CA}},
        {"H: the hidden host still draws its own line to A", H, {HA}},
        {"I: inactive, yet it has an icon and A is active and shown", I, {AI}},
    };
    for (const Case& c : cases)
    {
        std::vector<SIM_NeuralEffect*> got;
        for (GUI_NeuralEffect* line : IconOf(c.neuron)->PConnector->Lines)
        {
            got.push_back(line->PEffect);
            EXPECT_EQ(line->PSourceIcon, line->PEffect->PHost->PIcon) << c.icon;
            EXPECT_EQ(line->PTargetIcon, line->PEffect->PTarget->PIcon) << c.icon;
        }
        EXPECT_EQ(got, c.lines) << c.icon;
    }

    // A voter group's strip has only the lines of effects acting on it.
    auto group = std::make_unique<SIM_VoterType>();
    group->Name = "Farmers";
    group->Type = NEURON_VOTERTYPE;
    group->BActive = true;
    Strips.push_back(std::make_unique<GUI_VoterTypeStrip>(group.get()));
    SIM_NeuralEffect* toGroup = Effect(A, group.get(), 0.1f);
    SIM_NeuralEffect* fromGroup = Effect(group.get(), B, 0.1f);
    GUI_GetIconConnectionManager()->Open();
    ASSERT_EQ(Strips[0]->PConnector->Lines.size(), 1u);
    EXPECT_EQ(Strips[0]->PConnector->Lines.front()->PEffect, toGroup);
    EXPECT_NE(LineOf(IconOf(B)->PConnector, fromGroup), nullptr); // B's side still draws it
    Strips.clear();
    EXPECT_EQ(LineOf(IconOf(B)->PConnector, fromGroup), nullptr); // no line to a deleted strip
    EXPECT_EQ(LineOf(IconOf(A)->PConnector, toGroup), nullptr);
}

TEST_F(MapHoverTest, FiftyStillFramesLightNothingAndTheFiftyFirstLightsTheIconItsLinesAndTheirEnds)
{
    GetInput()->MouseX = 215; // inside A's circle, off its centre
    GetInput()->MouseY = 210;
    Frame(50);
    for (const std::unique_ptr<GUI_IconBase>& icon : Icons)
        EXPECT_FALSE(icon->BHighlighted) << icon->PNeuron->Name;
    EXPECT_EQ(GUI_GetIconManager()->FadeMode, GUI_IconManager::FADE_STEADY);

    Frame(51);
    GUI_IconBase* a = IconOf(A);
    EXPECT_TRUE(a->BHighlighted);
    EXPECT_EQ(a->RingColour.b, a->HoverRing.b); // its own ring turns blue
    struct End
    {
        SIM_Neuron* neuron;
        bool lit;
        int ringGreen; // of the ring colour
    };
    // N's neutral line rings it green; C's lowering line, the last of A's lines, rings C red.
    for (const End& end :
         {End{B, true, 181}, End{N, true, 181}, End{C, true, 34}, End{I, false, 255}, End{H, false, 255}})
    {
        EXPECT_EQ(IconOf(end.neuron)->BHighlighted, end.lit) << end.neuron->Name;
        EXPECT_EQ(IconOf(end.neuron)->RingColour.g, end.ringGreen) << end.neuron->Name;
    }
    EXPECT_EQ(GUI_GetIconManager()->FadeMode, GUI_IconManager::FADE_OUT);

    // The lines read the lit flag a frame late, then gain 0.02 a sixtieth: full after 50.
    GUI_NeuralEffect* ab = LineOf(a->PConnector, AB);
    Frame(52);
    EXPECT_NEAR(ab->Visibility, 0.02f, 1e-4f);
    for (int i = 0; i < 48; ++i)
        Frame(53 + i);
    EXPECT_LT(ab->Visibility, 1.0f);
    Frame(101);
    EXPECT_NEAR(ab->Visibility, 1.0f, 1e-4f);
    EXPECT_EQ(LineOf(IconOf(B)->PConnector, AB)->Visibility, 0.0f); // B's own copy stays dark

    // The mouse leaves: the lines lose 0.08 a sixtieth.
    GetInput()->MouseX = GetInput()->MouseY = 5;
    Frame(0);
    Frame(0);
    EXPECT_NEAR(ab->Visibility, 0.92f, 1e-4f);
}

TEST_F(MapHoverTest, OtherIconsFadeOutOverASecondAndBackInFromTheirPresentOpacity)
{
    GetInput()->MouseX = 200;
    GetInput()->MouseY = 200;
    Frame(51); // lit: the fade starts
    GUI_IconManager* icons = GUI_GetIconManager();
    const uint64_t ms = 1000;
    Frame(52, 300 * ms);
    EXPECT_NEAR(icons->FadeAlpha, 0.7f, 1e-3f);
    EXPECT_NEAR(IconOf(H)->Alpha, 0.7f, 1e-3f);
    EXPECT_EQ(IconOf(A)->Alpha, 1.0f);

    // Leaving mid-fade turns back from 0.7 instead of jumping.
    GetInput()->MouseX = GetInput()->MouseY = 5;
    Frame(0, 10 * ms);
    EXPECT_EQ(icons->FadeMode, GUI_IconManager::FADE_IN);
    Frame(0, 100 * ms);
    EXPECT_NEAR(icons->FadeAlpha, 0.79f, 2e-3f); // the turning frame's 10 ms count too

    // Hovering again mid-fade-in turns out from the present opacity; a second later nothing
    // unlit is drawn.
    GetInput()->MouseX = GetInput()->MouseY = 200;
    Frame(51, 10 * ms);
    EXPECT_EQ(icons->FadeMode, GUI_IconManager::FADE_OUT);
    Frame(52, 100 * ms);
    EXPECT_NEAR(icons->FadeAlpha, 0.7f, 2e-3f); // turned at 0.8
    for (int i = 0; i < 30; ++i)
        Frame(53 + i, 36 * ms);
    EXPECT_EQ(icons->FadeAlpha, 0.0f);
    gMicros += kSixtieth;
    NewFrame();
    GetInput()->StillFrames = 90;
    icons->PreUpdateFadeMode();
    for (const std::unique_ptr<GUI_IconBase>& icon : Icons)
        icon->UnHighlight();
    for (const std::unique_ptr<GUI_IconBase>& icon : Icons)
        icon->Update();
    for (const std::unique_ptr<GUI_IconBase>& icon : Icons)
        icon->Draw();
    std::vector<CTexturedSprite*> expected;
    for (SIM_Neuron* lit : {static_cast<SIM_Neuron*>(A), static_cast<SIM_Neuron*>(B),
                            static_cast<SIM_Neuron*>(C), static_cast<SIM_Neuron*>(N)})
        expected.push_back(&IconOf(lit)->BaseSprite);
    std::sort(expected.begin(), expected.end());
    std::vector<CTexturedSprite*> drawn = icons->Bases.Sprites;
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, expected); // H and I are at alpha 0
    icons->Bases.Clear();
    icons->Pictures.Clear();
    icons->Rings.Clear();

    // Coming back after the whole fade-out takes a second again.
    GetInput()->MouseX = GetInput()->MouseY = 5;
    Frame(0);
    Frame(0, 500 * ms);
    EXPECT_NEAR(icons->FadeAlpha, 0.5f, 0.03f);
}

TEST_F(MapHoverTest, WithMouseOversSwitchedOffTheRingTurnsBlueButNothingLights)
{
    GUI_GetFeatureManager()->SetFeatureEnabled("ICON_MOUSEOVERS", false);
    GetInput()->MouseX = GetInput()->MouseY = 200;
    Frame(60);
    GUI_GetFeatureManager()->EnableAllFeatures();
    for (const std::unique_ptr<GUI_IconBase>& icon : Icons)
        EXPECT_FALSE(icon->BHighlighted) << icon->PNeuron->Name;
    EXPECT_EQ(IconOf(A)->RingColour.b, 180);
    EXPECT_EQ(GUI_GetIconManager()->FadeMode, GUI_IconManager::FADE_STEADY);
}

TEST_F(MapHoverTest, AClickGoesToTheFirstAllowedIconWhoseCircleHoldsIt)
{
    GUI_IconManager* icons = GUI_GetIconManager();
    IconOf(N)->PlaceAt({230, 200}, 30.0f); // overlaps A, made after it
    struct Case
    {
        const char* what;
        float x, y;
        const char* allowed; // null: every button
        SIM_Neuron* opened;  // null: no click taken
    };
    const Case cases[] = {
        {"both circles: the first made", 215, 200, nullptr, A},
        {"A's rectangle corner, outside both circles", 172, 172, nullptr, nullptr},
        {"only N's circle", 255, 200, nullptr, N},
        {"statistics not allowed", 215, 200, "POLICYICON", nullptr},
    };
    for (const Case& c : cases)
    {
        GUI_GetFeatureManager()->ClearAllowedButtons();
        if (c.allowed) GUI_GetFeatureManager()->AddAllowedButton(c.allowed);
        MoveMouse(c.x, c.y);
        const int opened = GUI_SimValueDetails::Opened;
        EXPECT_EQ(icons->CheckClick(), c.opened != nullptr) << c.what;
        EXPECT_EQ(GUI_SimValueDetails::Opened, opened + (c.opened ? 1 : 0)) << c.what;
        if (c.opened)
        {
            EXPECT_EQ(GUI_SimValueDetails::PSubject, c.opened) << c.what;
        }
    }
}

TEST_F(MapHoverTest, ALineIsColouredByItsEffectsSignAndItsArrowsMoveByItsStrength)
{
    struct Case
    {
        float effect;
        unsigned long rgb; // the line colour without its alpha
        float arrowU;      // left edge of the arrow's atlas cell
        float step;        // pixels the arrows move in a sixtieth of a second
        float spacing;     // pixels between arrows
    };
    const Case cases[] = {
        {1.0f, BaseSprite::PackColor(78, 181, 6, 0), 0.25f, 5.0f, 24.0f},
        {-1.0f, BaseSprite::PackColor(197, 34, 3, 0), 0.125f, 5.0f, 24.0f},
        {0.6f, BaseSprite::PackColor(78, 181, 6, 0), 0.25f, 3.0f, 52.8f},
        {0.05f, BaseSprite::PackColor(78, 181, 6, 0), 0.25f, 0.5f, 88.8f}, // moves as 0.1 does
        {0.0f, BaseSprite::PackColor(80, 80, 80, 0), 0.75f, 0.5f, 88.8f},
    };
    for (const Case& c : cases)
    {
        AB->CurrentEffect = c.effect;
        GUI_NeuralEffect line(AB);
        line.Visibility = 1.0f;
        GUI_NeuralEffect::BeginBatch();
        gMicros += kSixtieth;
        line.Draw();
        EXPECT_EQ(line.LineColour & 0x00ffffffu, c.rgb) << c.effect;
        EXPECT_EQ(line.LineColour >> 24, 255u) << c.effect;
        EXPECT_FLOAT_EQ(GUI_NeuralEffect::ArrowSprite.Verts[0].tu, c.arrowU) << c.effect;
        EXPECT_NEAR(line.Phase, c.step, 1e-3f) << c.effect;
        EXPECT_FLOAT_EQ(line.Length, 300.0f);
        EXPECT_FLOAT_EQ(line.Angle, 90.0f); // B lies straight right of A
        // Arrows at phase, phase + spacing, ... while short of the length.
        EXPECT_EQ(GUI_NeuralEffect::ArrowsQueued,
                  static_cast<int>(std::ceil((300.0f - line.Phase) / c.spacing)))
            << c.effect;
        // The phase wraps by one spacing once it passes it.
        const int frames = static_cast<int>(c.spacing / c.step) + 1;
        for (int i = 1; i < frames; ++i)
        {
            gMicros += kSixtieth;
            line.Draw();
        }
        EXPECT_NEAR(line.Phase, frames * c.step - c.spacing, 2e-2f) << c.effect;
        GUI_NeuralEffect::EndBatch();
    }
}
} // namespace
