// Speed of one frame of the window toolkit on a crowded screen: 300 windows holding 2,000
// buttons, the per-frame input, the routing of one click and the draw submission, without a
// drawing device (so the figure is the toolkit's own work, not the driver's). Budget: 1 ms.
#include "APP_Input.h"
#include "GUI_IconButton.h"
#include "GUI_WindowBase.h"
#include "GUI_WindowManager.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int kWindows = 300;
constexpr int kButtons = 2000;

// A window that draws its buttons and children, as screens do.
class Panel : public GUI_WindowBase
{
public:
    void Draw() override
    {
        GUI_WindowBase::Draw();
        DrawChildren();
    }
};

// Windows in a 20 x 15 grid of 50-pixel cells; the mouse rests on a button of the bottom
// window, which no other window covers, so input and the click walk every window.
void BuildScreen()
{
    int buttonsLeft = kButtons;
    for (int i = 0; i < kWindows; ++i)
    {
        auto* w = new Panel;
        const float x = static_cast<float>((i % 20) * 50), y = static_cast<float>((i / 20) * 50);
        w->SetPosition(x, y, x + 48, y + 48);
        w->BRaiseOnClick = false; // keeps the order the same every frame
        const int count = buttonsLeft / (kWindows - i);
        for (int b = 0; b < count; ++b)
        {
            auto* button = new GUI_IconButton("", nullptr, 0);
            button->SetPosition(x + 2, y + 2 + b * 6.0f, x + 46, y + 7 + b * 6.0f);
            w->AddButton(button);
        }
        buttonsLeft -= count;
        w->AddToGUI();
    }
}

void BM_WindowFrame(benchmark::State& state)
{
    BuildScreen();
    GUI_WindowManager* wm = GUI_GetWindowManager();
    APP_Input* input = GetInput();
    input->MouseX = 10;
    input->MouseY = 5;
    for (auto _ : state)
    {
        input->BMouseClaimed = false;
        input->PHoverWindow = nullptr;
        wm->ProcessInput();
        benchmark::DoNotOptimize(wm->CheckClick());
        wm->Draw();
    }
    size_t buttons = 0;
    for (GUI_WindowBase* w : wm->Windows)
        buttons += w->Buttons.size();
    state.counters["windows"] = static_cast<double>(wm->Windows.size());
    state.counters["buttons"] = static_cast<double>(buttons);
    wm->CloseAll();
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
