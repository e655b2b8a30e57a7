// The options slider, the value bars, the neuron graph, the pie chart and its key rows: drags
// that pin at the ends, wheel steps, colour bands and cap lengths, per-graph history lengths,
// lines drawn where their values are, segment hits, clicks that open details (and nothing
// without the application's window hooks), the palette.
#include "../GUI_WidgetDisplay.h"

#include "GTranslation.h"
#include "GUI_ChartKey.h"
#include "GUI_Finance.h"
#include "GUI_NeuronGraph.h"
#include "GUI_OptionsSlider.h"
#include "GUI_PieChart.h"
#include "GUI_PolicyDetails.h"
#include "GUI_RoundedValueBar.h"
#include "GUI_SituationDetails.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBar.h"
#include "GUI_WindowHooks.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Policy.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"

#include <cmath>
#include <limits>

namespace
{
using guitest::WidgetDisplayTest;
using SliderTest = WidgetDisplayTest;
using BarTest = WidgetDisplayTest;
using GraphTest = WidgetDisplayTest;
using PieTest = WidgetDisplayTest;

// Change counter shared by the slider tests. Building a Slider zeroes it, so a test reads only the
// calls made since its latest slider was built.
int Calls = 0;
void Count(unsigned long)
{
    ++Calls;
}

// A slider on (100, 100, 400, 160): its track runs 110..390, the handle's centre 133.5..366.5.
struct Slider
{
    explicit Slider(float value, std::string key = "") : W(value, std::move(key), Count)
    {
        W.SetPosition(100, 100, 400, 160);
        // Zeroed last, so a call made while the widget is built or placed is not counted.
        Calls = 0;
    }
    GUI_OptionsSlider W;
};

// Grabs the handle off-centre and moves the mouse frame by frame. The handle's centre has 366.5 -
// 133.5 = 233 pixels of travel, so the value is (mouse x - grab offset - 133.5) / 233, held within
// 0 and 1.
TEST_F(SliderTest, ADragFollowsTheMouseAndPinsAtEitherEnd)
{
    Slider s(0.5f);
    DrawFrame(s.W);
    EXPECT_FLOAT_EQ(s.W.Handle.GetCenterX(), 250);
    ASSERT_TRUE(ClickAt(s.W, 255, 150)) << "on the handle, 5 right of its centre";
    // The button is set as held by hand, because the drag goes on in DrawFrame only while the
    // input object reports it down.
    GetInput()->BLeftDown = true;
    struct Case
    {
        float MouseX;
        float Value, HandleX;
    } const cases[] = {
        {1000, 1, 366.5f},            // past the right end
        {-500, 0, 133.5f},            // past the left end
        {138.5f + 116.5f, 0.5f, 250}, // the offset of the grab is kept
    };
    for (const Case& c : cases)
    {
        Mouse(c.MouseX, 150);
        DrawFrame(s.W);
        EXPECT_FLOAT_EQ(s.W.Value, c.Value) << c.MouseX;
        EXPECT_FLOAT_EQ(s.W.Handle.GetCenterX(), c.HandleX) << c.MouseX;
    }
    // One call for each of the three moves, since each row changes the value: 0.5 to 1, to 0, and
    // back to 0.5.
    EXPECT_EQ(Calls, 3);
    DrawFrame(s.W); // held still: no call
    EXPECT_EQ(Calls, 3);
    GetInput()->BLeftDown = false;
    Mouse(300, 150);
    DrawFrame(s.W); // the release frame still follows the mouse, then the drag ends
    EXPECT_FALSE(s.W.BDraggingHandle);
    Mouse(390, 150);
    DrawFrame(s.W);
    // The value stays where the release frame left it, 161.5 / 233, about 0.693. A drag still
    // running would have followed the mouse from 300 to 390 and pinned at 1.
    EXPECT_NEAR(s.W.Value, (300 - 5 - 133.5f) / 233, 1e-5);
}

TEST_F(SliderTest, OnlyTheHandleTakesAClick)
{
    // At 0.2 the handle's centre is at 133.5 + 0.2 * 233 = 180.1 and it reaches 23.5 pixels to
    // either side, so both clicks below miss it.
    Slider s(0.2f);
    DrawFrame(s.W);
    EXPECT_FALSE(ClickAt(s.W, 350, 150)) << "the track beside the handle";
    EXPECT_FALSE(ClickAt(s.W, 250, 110)) << "the label";
    EXPECT_FLOAT_EQ(s.W.Value, 0.2f);
    EXPECT_FALSE(s.W.BDraggingHandle);
    EXPECT_EQ(Calls, 0);
}

// From 0.5 the step is 5% of the value, 0.025. At 0 that share would be nothing, so a step of
// 0.0005 of the range gets the slider moving. The two are not added: 0.5 goes to 0.525, not
// 0.5255.
TEST_F(SliderTest, TheWheelStepsByAShareOfTheRangeOrOfTheValueAndUpLowers)
{
    struct Case
    {
        float Value;
        bool Up;
        float After;
        int Calls;
    } const cases[] = {
        {0, false, 0.0005f, 1}, {0.5f, false, 0.525f, 1}, {0.5f, true, 0.475f, 1},
        {1, false, 1, 0},       {0, true, 0, 0}, // at the ends nothing moves and no one is called
    };
    for (const Case& c : cases)
    {
        // A new slider for each row also resets the call counter, so the expected calls are per
        // row and not a running total.
        Slider s(c.Value);
        Mouse(250, 130);
        if (c.Up)
            s.W.MouseWheelUp();
        else
            s.W.MouseWheelDown();
        EXPECT_FLOAT_EQ(s.W.Value, c.After) << c.Value << (c.Up ? " up" : " down");
        EXPECT_EQ(Calls, c.Calls) << c.Value;
        // x 600 is outside the slider's 100..400, so this further wheel step must leave the value
        // of the row as it was.
        Mouse(600, 130);
        s.W.MouseWheelDown();
        EXPECT_FLOAT_EQ(s.W.Value, c.After) << "not over the slider";
    }
}

TEST_F(SliderTest, ItsLabelAndTooltipComeFromTheKeyAndAnEmptyRangeRestsAtTheStart)
{
    Slider s(0.5f, "OPTIONS_SFX");
    EXPECT_EQ(s.W.Label, GTranslation::GetString("OPTIONS_SFX"));
    ASSERT_NE(s.W.PTooltip, nullptr);
    // The tooltip's text is looked up under the label's key with "_TT" added.
    EXPECT_EQ(s.W.PTooltip->Lines.front(), GTranslation::GetString("OPTIONS_SFX_TT"));
    EXPECT_EQ(s.W.PTooltip->Delay, 30);
    EXPECT_EQ(s.W.PTooltip->PositionMode, 1);
    EXPECT_EQ(Slider(0.5f).W.PTooltip, nullptr);

    // With minimum equal to maximum, the value's share of the range would be 0 / 0. The handle
    // must rest at the left end of its travel instead of at a position that is no number.
    s.W.SetMinMax(0.5f, 0.5f);
    DrawFrame(s.W);
    EXPECT_FLOAT_EQ(s.W.Handle.GetCenterX(), 133.5f);
    s.W.SetMinMax(1, 0);
    EXPECT_EQ(Boxes.Boxes.size(), 1u) << "a reversed range is reported";
}

// ---- Bars ----

TEST_F(BarTest, AValueBarIsColouredByBandAndNeverShorterThanItsCaps)
{
    // The bands change at 0.33 and 0.66, and each limit belongs to the band above it. Inverting
    // swaps the ends, so 0.9 turns red and 0.1 green. A value above 1 keeps the top band's colour.
    struct Case
    {
        float Value;
        bool Inverted;
        LibColor Top;
    } const cases[] = {
        {0, false, {234, 39, 39, 255}},      {0.329f, false, {234, 39, 39, 255}},
        {0.33f, false, {255, 197, 41, 255}}, {0.659f, false, {255, 197, 41, 255}},
        {0.66f, false, {118, 218, 63, 255}}, {1.5f, false, {118, 218, 63, 255}},
        {0.9f, true, {234, 39, 39, 255}},    {0.1f, true, {118, 218, 63, 255}},
    };
    for (const Case& c : cases)
    {
        GUI_ValueBar bar;
        bar.SetPosition(100, 100, 300, 116);
        bar.SetPercentage(c.Value, c.Inverted);
        EXPECT_EQ(bar.FillTop.r, c.Top.r) << c.Value << (c.Inverted ? " inverted" : "");
        EXPECT_EQ(bar.FillTop.g, c.Top.g) << c.Value;
        EXPECT_EQ(bar.FillTop.b, c.Top.b) << c.Value;
    }
    GUI_ValueBar empty;
    empty.SetPosition(100, 100, 300, 116);
    empty.SetPercentage(0, false);
    // Vertices lie half a pixel beyond the whole-number edges: the bar's left edge 100 gives 100.5
    // and its right edge 300 gives 300.5.
    EXPECT_FLOAT_EQ(empty.FillLeft.Verts[0].sx, 100.5f);
    EXPECT_FLOAT_EQ(empty.FillRight.Verts[1].sx, 116.5f) << "16 pixels: the two caps";
    EXPECT_FLOAT_EQ(empty.FillMiddle.Width, 0);
    EXPECT_FLOAT_EQ(empty.BackRight.Verts[1].sx, 300.5f);
    empty.SetPercentage(0.5f, false);
    // Half of the 200 pixels ends at 200, plus the half pixel.
    EXPECT_FLOAT_EQ(empty.FillRight.Verts[1].sx, 200.5f);
    empty.SetBrightness(0.5f);
    // 255 * 0.5 = 127.5 is cut to 127. The alpha is checked in the stored colour and in the packed
    // vertex, where it is the top byte, because the vertices must be updated too.
    EXPECT_EQ(empty.FillTop.a, 127);
    EXPECT_EQ(empty.FillLeft.Verts[0].color >> 24, 127u);
}

TEST_F(BarTest, ARoundedBarShortensItsCapsAndDropsItsMiddleForShortFills)
{
    GUI_RoundedValueBar bar;
    bar.SetPosition(100, 100, 300, 126); // 200 wide
    // One bar runs through all rows, so a short fill follows a longer one and must undo the widths
    // and texture edges that the longer one set.
    struct Case
    {
        float Value;
        // The left cap gets its pixels first, the right cap what is left, up to 16 each, and the
        // middle the rest: 100 pixels give 16 + 68 + 16, 20 give 16 + 0 + 4, and 10 give 10 + 0 +
        // 0.
        float Left, Middle, Right; // widths
        // A shortened cap shows less of its texture instead of squeezing it. One pixel is 1/64: a
        // left cap of 10 ends at 10 / 64 = 0.15625, and a right cap of 4, which starts at 0.75,
        // ends at 0.75 + 4 / 64 = 0.8125.
        float LeftU, RightU;       // the caps' right texture edge
    } const cases[] = {
        {0.5f, 16, 68, 16, 0.25f, 1},     // 100 pixels
        {0.1f, 16, 0, 4, 0.25f, 0.8125f}, // 20 pixels, after a longer fill
        {0.05f, 10, 0, 0, 0.15625f, 0.75f}, {1, 16, 168, 16, 0.25f, 1}, {0, 0, 0, 0, 0, 0.75f},
    };
    for (const Case& c : cases)
    {
        bar.SetPercentage(c.Value);
        bar.Initialise();
        const BaseSprite* s = bar.Sprites;
        EXPECT_FLOAT_EQ(s[GUI_RoundedValueBar::FILL_LEFT].Width, c.Left) << c.Value;
        EXPECT_FLOAT_EQ(s[GUI_RoundedValueBar::FILL_MIDDLE].Width, c.Middle) << c.Value;
        EXPECT_FLOAT_EQ(s[GUI_RoundedValueBar::FILL_RIGHT].Width, c.Right) << c.Value;
        EXPECT_FLOAT_EQ(s[GUI_RoundedValueBar::FILL_LEFT].Verts[1].tu, c.LeftU) << c.Value;
        EXPECT_FLOAT_EQ(s[GUI_RoundedValueBar::FILL_RIGHT].Verts[1].tu, c.RightU) << c.Value;
        DrawFrame(bar);
    }
}

// ---- Graph ----

class LineGraphTest : public WidgetDisplayTest
{
protected:
    static constexpr RECT kGraph{100, 300, 430, 400}; // 33 points 10.3125 apart
    // The back buffer after drawing the graph's grid and the neuron's line.
    void DrawGraph(GUI_NeuronGraph& g, int count)
    {
        Engine->BeginRender();
        Engine->ClearScreen(kBackground);
        // The grid goes first, because its fill would cover a line drawn before it.
        g.DrawGrid(kGraph, 10);
        g.DrawLine(LibColor{1, 139, 221, 255}, kGraph, &Neuron, 3, count);
        Engine->EndRender();
    }
    // The colour is the line's (1, 139, 221) packed with red in the lowest byte.
    bool Blue(int x, int y) { return qvtest::IsColour(At(x, y), 0xFFDD8B01, 40); }
    SIM_Neuron Neuron;
};

TEST_F(LineGraphTest, EachGraphPlotsItsOwnCountOfPoints)
{
    GUI_NeuronGraph a, b;
    a.SetNeuron(&Neuron, 10);
    // A count of -1 asks for the full length: the 33 points are the current value and 32 past
    // ones.
    b.SetNeuron(&Neuron, -1);
    EXPECT_EQ(a.HistoryLength, 10);
    EXPECT_EQ(b.HistoryLength, 33);
    EXPECT_FALSE(a.BClaimsMouse);
    a.SetNeuron(nullptr, 5);
    EXPECT_EQ(Boxes.Boxes.size(), 1u) << "a graph without neuron is reported";
}

TEST_F(LineGraphTest, TheLineRunsFromTheCurrentValueAtTheRightThroughTheHistory)
{
    GUI_NeuronGraph g;
    g.SetNeuron(&Neuron, -1);
    Neuron.Value = 1; // the top right corner
    for (float& h : Neuron.History)
        h = 0; // the bottom
    // Five points lie at x 430, 419.7, 409.4, 399.1 and 388.75. The newest stretch falls from y
    // 300 to y 400 over 10.3 pixels, so at x 425 it passes close to y 350.
    DrawGraph(g, 5);
    EXPECT_TRUE(Blue(425, 350)) << "the newest stretch climbs to the current value";
    EXPECT_TRUE(Blue(390, 398)) << "the fourth point, 41 pixels left";
    EXPECT_FALSE(Blue(200, 398)) << "only five points drawn, spaced for 33";
    EXPECT_TRUE(qvtest::IsColour(At(205, 395), GUI_GraphBase::kGridFill, 4));
    DrawGraph(g, -1);
    EXPECT_TRUE(Blue(200, 398));

    // Values outside the range, and a range of no size, land on the edges.
    g.Minimum = g.Maximum = 0.5f;
    // In a range without size even 7 is placed at the bottom, which makes the line flat. Had it
    // gone to the top, the line would cross x 425 near y 350 and the probe at 398 would miss it.
    Neuron.Value = 7;
    DrawGraph(g, -1);
    EXPECT_TRUE(Blue(425, 398));
    EXPECT_FALSE(Blue(425, 320));
}

// A graph is drawn every frame: a history value that is no number is left out of the line, which
// joins the points either side of it, and is reported once in the run, however many frames.
TEST_F(LineGraphTest, APointThatIsNoNumberIsSkippedAndReportedOnce)
{
    GUI_NeuronGraph g;
    g.SetNeuron(&Neuron, -1);
    Neuron.Value = 0.5f;
    for (float& h : Neuron.History)
        h = 0.5f;                                                // the middle row, y 350
    Neuron.History[3] = std::numeric_limits<float>::quiet_NaN(); // point 4, at x 388.75
    for (int frame = 0; frame < 10; ++frame)
        DrawGraph(g, -1);
    // The probe is at the missing point itself. Its neighbours at x 399.1 and 378.4 both lie on y
    // 350, so the line joining them passes through it.
    EXPECT_TRUE(Blue(388, 350)) << "the line runs on over the gap";
    EXPECT_TRUE(Blue(200, 350));
    EXPECT_EQ(Boxes.Boxes.size(), 1u);
    const std::string log = ErrorLog();
    EXPECT_NE(log.find("a graphed value is no number"), std::string::npos);
    EXPECT_EQ(log.find("rct."), std::string::npos) << log;
}

// ---- Pie chart and keys ----

class PieChartTest : public WidgetDisplayTest
{
protected:
    void SetUp() override
    {
        WidgetDisplayTest::SetUp();
        // The details windows this case opens, whatever earlier cases of the process opened.
        GUI_SituationDetails::Opened = 0;
        GUI_PolicyDetails::Opened = 0;
        Chart.SetPosition(300, 300);
        Chart.SetRadius(100);
        // The simulation's debt entry points at the fixture's own neuron, so a segment linked to
        // Debt is taken for the debt's.
        SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_EFFECTIVEDEBT] = &Debt;
    }
    void TearDown() override
    {
        // Cleared because Debt goes away with the fixture, and the simulation would keep a pointer
        // to a dead object.
        SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_EFFECTIVEDEBT] = nullptr;
        WidgetDisplayTest::TearDown();
    }
    // The mouse at the angle (degrees, 0 up, clockwise) and distance from the centre.
    static void MouseAt(float degrees, float distance)
    {
        const float a = degrees * 3.14159265f / 180;
        // The cosine is subtracted because y grows downwards on the screen: 90 degrees at distance
        // 60 gives (360, 300), right of the centre.
        Mouse(300 + std::sin(a) * distance, 300 - std::cos(a) * distance);
    }

    GUI_PieChart Chart;
    SIM_Situation Situation;
    SIM_Policy Policy;
    SIM_Neuron Debt, Plain;
};

TEST_F(PieChartTest, SegmentsFollowClockwiseAndOnlyThoseWiderThanTwoDegreesHaveTooltips)
{
    GUI_PieSegment* quarter = Chart.AddSegment(nullptr, 0.25f, "Q", "quarter", nullptr);
    // Exactly 2 degrees, the widest span that still counts as tiny. It is linked to a situation,
    // so a click taken by mistake would show up in the Opened count.
    GUI_PieSegment* tiny = Chart.AddSegment(nullptr, 2.0f / 360, "T", "tiny", &Situation);
    GUI_PieSegment* filler = Chart.AddFiller("Rest");
    EXPECT_FLOAT_EQ(quarter->EndAngle, 90);
    EXPECT_FLOAT_EQ(tiny->StartAngle, 90);
    EXPECT_NE(quarter->PTooltip, nullptr);
    EXPECT_EQ(tiny->PTooltip, nullptr);
    // The filler takes what the others leave: 360 - 90 - 2 = 268 degrees.
    EXPECT_FLOAT_EQ(filler->Span, 268);
    ASSERT_NE(filler->PTooltip, nullptr);
    EXPECT_EQ(filler->PTooltip->Lines.front(), "Rest");

    MouseAt(91, 50);
    Chart.ProcessInput();
    EXPECT_FALSE(tiny->BHighlighted);
    EXPECT_FALSE(Chart.CheckClick(0, 0)) << "a tiny segment takes no click";
    EXPECT_EQ(GUI_SituationDetails::Opened, 0);
    MouseAt(45, 50);
    GetInput()->StillFrames = 1; // past the tooltip's delay of 0
    Chart.ProcessInput();
    EXPECT_TRUE(quarter->BHighlighted);
    EXPECT_GT(quarter->PTooltip->Fade, 0) << "pinged";
    MouseAt(45, 101);
    Chart.ProcessInput();
    EXPECT_FALSE(quarter->BHighlighted) << "outside the radius";

    Chart.Clear();
    GUI_PieSegment* half = Chart.AddSegment(nullptr, 0.5f, "H", "half", &Plain);
    EXPECT_FLOAT_EQ(half->StartAngle, 0) << "a refilled chart starts at the top";
    MouseAt(10, 50);
    Chart.ProcessInput();
    EXPECT_TRUE(half->BHighlighted);
    // Plain is no situation, policy or debt, so there is nothing to open, yet the click is
    // consumed because the segment has a neuron.
    EXPECT_TRUE(Chart.CheckClick(0, 0));
}

TEST_F(PieChartTest, AClickOpensWhatTheSegmentStandsForAndAnyLinkedSegmentConsumesIt)
{
    // Each segment spans 0.2 * 360 = 72 degrees, so the angles in the table, 36, 108, 180, 252 and
    // 324, hit the middles in this order. The last one has no neuron and lets the click through.
    SIM_Neuron* linked[] = {&Situation, &Policy, &Debt, &Plain, nullptr};
    for (SIM_Neuron* n : linked)
        Chart.AddSegment(nullptr, 0.2f, "S", "segment", n);
    GUI_Finance::Create(); // the debt's segment switches an open finance window to its charts
    struct Case
    {
        float Angle;
        bool Taken;
        // Running totals: a row repeats the earlier counts and tab unless its own click changes
        // them.
        int Situations, Policies;
        unsigned int Tab;
    } const cases[] = {
        {36, true, 1, 0, 0},  {108, true, 1, 1, 0},  {180, true, 1, 1, 2},
        {252, true, 1, 1, 2}, {324, false, 1, 1, 2},
    };
    for (const Case& c : cases)
    {
        MouseAt(c.Angle, 60);
        EXPECT_EQ(Chart.CheckClick(-1, -1), c.Taken) << c.Angle << ": the mouse counts, not the arguments";
        EXPECT_EQ(GUI_SituationDetails::Opened, c.Situations) << c.Angle;
        EXPECT_EQ(GUI_PolicyDetails::Opened, c.Policies) << c.Angle;
        ASSERT_NE(GUI_Finance::PTheWindow, nullptr);
        EXPECT_EQ(GUI_Finance::PTheWindow->CurrentTab, c.Tab) << c.Angle;
    }
    EXPECT_EQ(GUI_SituationDetails::PSubject, &Situation);
    EXPECT_EQ(GUI_PolicyDetails::PSubject, &Policy);
    GUI_Finance::Close(0);
}

TEST_F(PieChartTest, WithoutTheWindowHooksALinkedSegmentStillTakesTheClickAndOpensNothing)
{
    // The toolkit alone, as before the application fills its hooks at start-up.
    struct Emptied
    {
        // The member initialiser copies the hooks before the constructor's body empties them. The
        // destructor puts them back even when a failed ASSERT leaves the test early, so later
        // tests find them installed.
        GUI_WindowHooks Installed = *GUI_GetWindowHooks();
        Emptied() { *GUI_GetWindowHooks() = GUI_WindowHooks{}; }
        ~Emptied() { *GUI_GetWindowHooks() = Installed; }
    } emptied;
    SIM_Neuron* linked[] = {&Situation, &Policy, &Debt};
    for (SIM_Neuron* n : linked)
        Chart.AddSegment(nullptr, 1.0f / 3, "S", "segment", n);
    GUI_Finance::Create();
    for (float angle : {60.0f, 180.0f, 300.0f})
    {
        MouseAt(angle, 60);
        EXPECT_TRUE(Chart.CheckClick(0, 0)) << angle;
    }
    EXPECT_EQ(GUI_SituationDetails::Opened, 0);
    EXPECT_EQ(GUI_PolicyDetails::Opened, 0);
    ASSERT_NE(GUI_Finance::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Finance::PTheWindow->CurrentTab, 0u) << "the finance window keeps its tab";
    GUI_Finance::Close(0);
}

TEST_F(PieChartTest, ThePaletteRepeatsAfterThirtyAndTheSixtyFirstTakesTheOverflowColour)
{
    for (int i = 0; i < 61; ++i)
        Chart.AddSegment(nullptr, 1.0f / 61, "s", "s", nullptr);
    // Index 30 is the thirty-first segment and wraps to palette entry 0. Likewise index 59 takes
    // entry 29.
    const LibColor first = Chart.Segments[0]->Colour, thirtieth = Chart.Segments[30]->Colour;
    EXPECT_EQ(first.r, 128);
    EXPECT_EQ(first.a, 160);
    EXPECT_EQ(thirtieth.r, first.r);
    EXPECT_EQ(thirtieth.g, first.g);
    EXPECT_EQ(Chart.Segments[59]->Colour.b, 50) << "the last of the thirty: (155, 100, 50)";
    const LibColor overflow = Chart.Segments[60]->Colour;
    EXPECT_EQ(overflow.r, 255);
    EXPECT_EQ(overflow.g, 0);
    EXPECT_EQ(overflow.a, 128);
}

// A share of 3 would be 1080 degrees. A NaN fails every ordered comparison, so limits written as
// plain less-than or greater-than checks would let it through to the vertex count.
TEST_F(PieChartTest, SpansBeyondAFullCircleOrNotFiniteAreClampedAndNegativeOnesDrawNothing)
{
    Chart.AddSegment(nullptr, 3.0f, "huge", "huge", nullptr);
    Chart.AddSegment(nullptr, std::numeric_limits<float>::quiet_NaN(), "nan", "nan", nullptr);
    Chart.AddSegment(nullptr, std::numeric_limits<float>::infinity(), "inf", "inf", nullptr);
    Chart.AddSegment(nullptr, -0.5f, "negative", "negative", nullptr);
    Chart.ReAnimate();
    DrawFrame(Chart); // under the address checker: the fans stay inside their array
    EXPECT_FALSE(Chart.Segments[3]->PTooltip);
}

TEST_F(PieChartTest, AKeyRowShowsItsValueAndShareOpensItsNeuronAndWithoutSegmentDoesNothing)
{
    SIM_Mission mission;
    mission.currency = "$";
    // The mission is current only while the two keys are built, which shows that they make their
    // value text in the constructor. The pointer must be cleared before the local mission goes out
    // of scope.
    SIM_GetMissions()->PCurrent = &mission;
    GUI_PieSegment* s = Chart.AddSegment(nullptr, 0.25f, "Pensions", "tip", &Policy);
    GUI_ChartKey key(s, 12.5f, 0.25f);
    GUI_ChartKey bare(s, 0, 0);
    SIM_GetMissions()->PCurrent = nullptr;
    EXPECT_EQ(key.ValueText, mission.GetGUIAmount(12.5f) + " (25.0%)");
    EXPECT_EQ(bare.ValueText, "");
    key.SetPosition(100, 500, 400, 530);
    key.Initialise();
    EXPECT_EQ(key.Label, "Pensions");
    Mouse(200, 515);
    EXPECT_TRUE(key.CheckClick(200, 515));
    EXPECT_EQ(GUI_PolicyDetails::Opened, 1);
    EXPECT_EQ(Sounds, (std::vector<std::string>{"#0@1.0"}));
    // The details window opened on a policy outside any game; only the orphan's report counts here.
    GUI_PolicyDetails::Close(0);
    // Counted after the details window is closed, so that the boxes it caused are not taken for
    // the orphan's.
    const size_t boxes = Boxes.Boxes.size();

    GUI_ChartKey orphan(nullptr, 5, 0.5f);
    EXPECT_EQ(Boxes.Boxes.size(), boxes + 1) << "reported";
    orphan.SetPosition(100, 500, 400, 530);
    EXPECT_FALSE(orphan.CheckClick(200, 515));
    // Drawing must also cope with the missing segment, whose name and colour a key would otherwise
    // use.
    DrawFrame(orphan);
    EXPECT_EQ(GUI_PolicyDetails::Opened, 1);
}
} // namespace
