// Every widget on one screen as the player sees it, on textures painted here after the art
// direction (light panels, slate text, one accent blue): a long text with its scroll bar, a
// horizontal bar, an edit box with its caret, an open drop-down, a check-box group, a volume
// slider, value bars, a rounded bar, a neuron graph, a pie chart with its key rows and a file
// picker. Saved as "widget_gallery.png" in the build folder; a few pixels are probed.
#include "../GUI_WidgetDisplay.h"

#include "GUI_ChartKey.h"
#include "GUI_CheckBoxGroup.h"
#include "GUI_DropDownList.h"
#include "GUI_FilePicker.h"
#include "GUI_NeuronGraph.h"
#include "GUI_OptionsSlider.h"
#include "GUI_PieChart.h"
#include "GUI_RoundedValueBar.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextContainer.h"
#include "GUI_TextEditWindow.h"
#include "GUI_Tooltip.h"
#include "GUI_ValueBar.h"
#include "QVTestSupport.h"
#include "SIM_Neuron.h"

#include <cmath>
#include <fstream>

namespace
{
constexpr uint32_t kPanel = 0xFFFCFBFA;  // #FAFBFC, packed red low
constexpr uint32_t kRim = 0xFFD6CEC8;    // #C8CED6
constexpr uint32_t kTrack = 0xFFE8E2DD;  // #DDE2E8
constexpr uint32_t kSlate = 0xFF40362F;  // #2F3640
constexpr uint32_t kAccent = 0xFFFF9E2C; // #2C9EFF
constexpr uint32_t kClear = 0;
constexpr uint32_t kBackdrop = 0xFFF4F1EE;

// Inside a rounded rectangle of w x h with corner radius r, sampled at the texel's centre.
bool InRounded(int x, int y, int w, int h, float r)
{
    const float px = x + 0.5f, py = y + 0.5f;
    const float cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
}

class GalleryTest : public guitest::WidgetDisplayTest
{
protected:
    void SetUp() override
    {
        WidgetDisplayTest::SetUp();
        if (HasFatalFailure()) return;
        // Plates: near-white with a 1-pixel rim and rounded corners.
        auto plate = [](int size, float radius)
        {
            return [size, radius](int x, int y)
            {
                if (!InRounded(x, y, size, size, radius)) return kClear;
                return InRounded(x - 1, y - 1, size - 2, size - 2, radius - 1) ? kPanel : kRim;
            };
        };
        WriteDds("window_background.dds", 32, 32, plate(32, 8));
        WriteDds("19px_highlight.dds", 32, 32, plate(32, 6));
        WriteDds("gui_square.dds", 32, 32, plate(32, 6));
        WriteDds("gui_checkbox_fill.dds", 32, 32,
                 [](int x, int y) { return InRounded(x - 8, y - 8, 16, 16, 4) ? kAccent : kClear; });
        WriteDds("ui_scrollbar.dds", 64, 16,
                 [](int x, int y) { return InRounded(x, y - 4, 64, 8, 4) ? kTrack : kClear; });
        WriteDds("ui_scrollbar_slider.dds", 64, 16,
                 [](int x, int y) { return InRounded(x - 1, y - 3, 62, 10, 5) ? kAccent : kClear; });
        // A left-pointing triangle: slate, and accent blue when hovered.
        auto arrow = [](uint32_t colour)
        {
            return [colour](int x, int y)
            { return x >= 5 && x <= 11 && std::abs(y - 8) <= (x - 5) * 0.7f ? colour : kClear; };
        };
        WriteDds("ui_scroll_left.dds", 16, 16, arrow(kSlate));
        WriteDds("ui_scroll_left_h.dds", 16, 16, arrow(kAccent));
        // The slider's handle is white, tinted blue by the code; 47 x 31 of 64 x 32.
        WriteDds("ui_policy_slider.dds", 64, 32,
                 [](int x, int y) { return InRounded(x, y, 47, 31, 10) ? guitest::kWhite : kClear; });
        WriteDds("ui_large_progbar_bg.dds", 64, 32,
                 [](int x, int y) { return InRounded(x, y, 64, 26, 13) ? kTrack : kClear; });
        WriteDds("ui_large_progbar.dds", 64, 32,
                 [](int x, int y) { return InRounded(x + 1, y - 2, 62, 22, 11) ? guitest::kWhite : kClear; });
        WriteDds("chartkey.dds", 32, 32,
                 [](int x, int y) {
                     return InRounded(x, y, 32, 32, 6) && !InRounded(x - 2, y - 2, 28, 28, 4) ? kPanel
                                                                                              : kClear;
                 });
        // The atlas: the close icon, the value bar's pieces (background grey over the white
        // fill) and the line's dot and bar.
        WriteDds("ui_atlas1.dds", 64, 32,
                 [](int x, int y)
                 {
                     const int cell = (y / 8) * 8 + x / 8;
                     if (cell == 27 || cell == 28) return cell == 27 ? kSlate : kAccent;
                     if (cell == 29) return InRounded(x - 40, y - 24, 8, 8, 4) ? guitest::kWhite : kClear;
                     if (cell == 24) return y < 26 ? kTrack : guitest::kWhite;
                     return kClear;
                 });
        // The toolkit's fixture loaded its own frames already: load these instead.
        for (const char* name : {"window_background.dds", "19px_highlight.dds", "gui_square.dds",
                                 "gui_checkbox_fill.dds", "ui_atlas1.dds"})
            Engine->ReleaseTexture(name);
        GUI_GetTextureCache()->Preload();
        for (int i = 0; i < 12; ++i)
            std::ofstream(Files / ("autosave_" + std::to_string(2030 + i) + ".sav")) << "x";
    }
    qvtest::TempDir Files;
};

// A plain registered panel that draws its frame and children.
struct Panel : GUI_WindowBase
{
    explicit Panel(RECT r)
    {
        SetPosition(float(r.left), float(r.top), float(r.right), float(r.bottom));
        Frame.SetTexture(GUI_TextureCache::TEXTURE_WINDOW);
        Frame.SetPosition(Rect, 12, true);
        AddToGUI();
    }
    void Draw() override
    {
        Frame.Draw();
        DrawChildren();
    }
    GUI_WindowBackground Frame;
};

TEST_F(GalleryTest, EveryWidgetOnOneScreen)
{
    auto* panel = new Panel({10, 10, 1014, 758});

    auto* text = new GUI_TextContainer;
    text->Initialise("Parliament meets again on Monday. The budget is the first item: the finance minister "
                     "wants to cut the deficit without touching pensions, the health service asks for more "
                     "nurses and the transport lobby for a new rail line. Polls show the public split on "
                     "every one of them, and the opposition has promised to vote against the whole package. "
                     "Our own backbenchers are restless; three of them have said so in public this week.",
                     RECT{30, 30, 330, 190});
    panel->AddChild(text);
    auto* bar = new GUI_ScrollingWindow(GUI_ScrollingWindow::HORIZONTAL);
    bar->SetPosition(30, 205, 330, 225);
    bar->Setup(40, 10);
    bar->SetMaxScrollPos(30);
    bar->SetScrollPos(12);
    panel->AddChild(bar);

    auto* box = new GUI_TextEditWindow("", 30);
    box->SetPosition(30, 245, 330, 275);
    box->SetText("Soci\xE9t\xE9 2\xA3");
    box->SetFocus();
    panel->AddChild(box);

    auto* list = new GUI_DropDownList;
    list->SetPosition(30, 300, 330, 330);
    for (const char* e : {"Short campaign", "Normal campaign", "Long campaign"})
        list->AddEntry(e);
    panel->AddChild(list);

    auto* group = new GUI_CheckBoxGroup("Terms in office");
    group->SetPosition(380, 30, 990, 120);
    for (int v : {1, 2, 3, GUI_CheckBoxGroup::kNoLimit})
        group->AddOption(v);
    group->Initialise();
    group->SetValue(2);
    panel->AddChild(group);

    auto* slider = new GUI_OptionsSlider(0.7f, "OPTIONS_MUSIC", nullptr);
    slider->SetPosition(380, 135, 680, 195);
    panel->AddChild(slider);

    const float values[3] = {0.2f, 0.5f, 0.9f};
    for (int i = 0; i < 3; ++i)
    {
        auto* vb = new GUI_ValueBar;
        vb->SetPosition(700.0f, 140.0f + 20 * i, 990.0f, 156.0f + 20 * i);
        vb->SetPercentage(values[i], false);
        panel->AddChild(vb);
    }
    auto* rounded = new GUI_RoundedValueBar;
    rounded->SetPosition(380, 210, 990, 236);
    rounded->SetPercentage(0.62f);
    rounded->SetColor(LibColor{44, 158, 255, 255}, LibColor{4, 110, 160, 255});
    rounded->Initialise();
    panel->AddChild(rounded);

    SIM_Neuron approval;
    approval.Value = 0.62f;
    for (int k = 0; k < kNeuronHistory; ++k)
        approval.History[k] = 0.5f + 0.25f * std::sin(k * 0.45f) - k * 0.004f;
    auto* graph = new GUI_NeuronGraph;
    graph->SetPosition(380, 255, 700, 395);
    graph->SetNeuron(&approval, -1);
    panel->AddChild(graph);

    auto* pie = new GUI_PieChart;
    pie->SetPosition(830, 330);
    pie->SetRadius(100);
    const char* labels[] = {"Health", "Education", "Defence", "Transport", "Welfare"};
    const float shares[] = {0.28f, 0.22f, 0.12f, 0.18f};
    GUI_PieSegment* segments[5];
    for (int i = 0; i < 4; ++i)
        segments[i] = pie->AddSegment(nullptr, shares[i], labels[i], labels[i], nullptr);
    segments[4] = pie->AddFiller("Welfare");
    panel->AddChild(pie);
    Mouse(830 + 50, 330 - 40); // over the first segment: highlighted, its tooltip shown
    GetInput()->StillFrames = 100;

    for (int i = 0; i < 5; ++i)
    {
        auto* key = new GUI_ChartKey(segments[i], 0, segments[i]->Share);
        key->SetPosition(720.0f, 450.0f + 28 * i, 990.0f, 476.0f + 28 * i);
        key->Initialise();
        key->AnimTimer.Total = 1e6; // fully typed in and grown
        panel->AddButton(key);
    }

    auto* picker = new GUI_FilePicker((Files.Path() + "/*.sav").c_str(), GUI_OpenFileDialog::STYLE_FILES);
    picker->SetPosition(30, 410, 680, 610);
    picker->Initialise();
    panel->AddChild(picker);

    // The open column, over everything.
    list->Expand();

    // A few frames: the pie grows in over half a second of its timers.
    for (int frame = 0; frame < 10; ++frame)
    {
        for (GUI_PieSegment* s : pie->Segments)
        {
            if (s->GrowTimer.BPaused) s->GrowTimer.StartTimer();
            s->GrowTimer.Total = 1e6;
        }
        GetInput()->BMouseClaimed = false;
        pie->ProcessInput();
        Engine->BeginRender();
        Engine->ClearScreen(kBackdrop);
        GUI_GetWindowManager()->Draw();
        panel->DrawButtons();
        GUI_Tooltip::DrawAll(false);
        GetTextEngine()->ProcessTextQueue(-1);
        Engine->EndRender();
    }
    SaveScreenshot("widget_gallery.png");

    // Half way down the handle's gradient from (44, 158, 255) to (4, 110, 160).
    EXPECT_TRUE(qvtest::IsColour(At(static_cast<int>(slider->Handle.GetCenterX()), 185), 0xFFCF8618, 30))
        << "the handle in the accent blue";
    EXPECT_TRUE(qvtest::IsColour(At(text->Rect.right - 5, 100), kTrack, 10) ||
                qvtest::IsColour(At(text->Rect.right - 5, 100), kAccent, 40))
        << "the text's scroll bar";
    EXPECT_TRUE(segments[0]->BHighlighted);
    EXPECT_FALSE(qvtest::IsColour(At(830 + 30, 330 + 40), kBackdrop, 8)) << "the pie is drawn";
    delete panel;
}
} // namespace
