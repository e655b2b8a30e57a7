// The scroll bar (steps, sounds, a lowered maximum, the slider's length and place, track and
// arrow clicks, dragging) and the text container (fitting texts, cut lines, long words, the
// wheel and the cache rebuilt only on a change), with the game's fonts.
#include "../GUI_WidgetDisplay.h"

#include "app_game.h"
#include "GUI_ScrollButton.h"
#include "GUI_ScrollingWindow.h"
#include "GUI_TextContainer.h"
#include "GVertexCache.h"
#include "LibTextEngine.h"

#include <string>

namespace
{
using guitest::WidgetDisplayTest;
using ScrollTest = WidgetDisplayTest;

constexpr RECT kBar{500, 100, 520, 400}; // vertical, 20 thick: the track runs from 120 to 380

// A vertical bar on kBar with `range` entries, `page` of them shown, at `pos` of `max`.
struct Bar
{
    Bar(float range, float page, int max, int pos) : W(GUI_ScrollingWindow::VERTICAL)
    {
        W.SetPosition(float(kBar.left), float(kBar.top), float(kBar.right), float(kBar.bottom));
        W.Setup(range, page);
        W.SetMaxScrollPos(max);
        W.ScrollPos = pos;
    }
    GUI_ScrollingWindow W;
};

TEST_F(ScrollTest, StepsStopSilentlyAtEitherEnd)
{
    Bar bar(10, 5, 5, 0);
    bar.W.ScrollUp();
    EXPECT_EQ(bar.W.ScrollPos, 0);
    EXPECT_FALSE(bar.W.BChanged);
    bar.W.ScrollPos = 5;
    bar.W.ScrollDown();
    EXPECT_EQ(bar.W.ScrollPos, 5);
    EXPECT_FALSE(bar.W.BChanged);
    EXPECT_TRUE(Sounds.empty());

    bar.W.ScrollUp();
    EXPECT_EQ(bar.W.ScrollPos, 4);
    EXPECT_TRUE(bar.W.BChanged);
    bar.W.ScrollDown();
    EXPECT_EQ(bar.W.ScrollPos, 5);
    EXPECT_EQ(Sounds, (std::vector<std::string>{"#3@1.0", "#3@1.0"}));
}

TEST_F(ScrollTest, ALoweredMaximumKeepsThePositionUntilTheNextScroll)
{
    struct Case
    {
        const char* Scroll;
        int After;
    } const cases[] = {{"up", 5}, {"down", 5}, {"set 7", 5}, {"set 2", 2}};
    for (const Case& c : cases)
    {
        Bar bar(20, 5, 15, 8);
        bar.W.SetMaxScrollPos(5);
        EXPECT_EQ(bar.W.ScrollPos, 8) << c.Scroll;
        const std::string s = c.Scroll;
        if (s == "up")
            bar.W.ScrollUp();
        else if (s == "down")
            bar.W.ScrollDown();
        else
            bar.W.SetScrollPos(std::stoi(s.substr(4)));
        EXPECT_EQ(bar.W.ScrollPos, c.After) << c.Scroll;
        EXPECT_TRUE(bar.W.BChanged) << c.Scroll;
    }
    Bar negative(20, 5, 15, 0);
    negative.W.SetMaxScrollPos(-4);
    EXPECT_EQ(negative.W.MaxScrollPos, 0);
}

TEST_F(ScrollTest, TheSliderIsProportionalButNeverShorterThanTwiceTheThickness)
{
    struct Case
    {
        float Range, Page;
        int Max, Pos;
        int Top, Bottom; // of the slider
    } const cases[] = {
        {100, 50, 50, 0, 120, 250},   // half the 260-pixel track
        {100, 50, 50, 50, 250, 380},  // at the end
        {100, 50, 50, 25, 185, 315},  // half way
        {1000, 5, 995, 0, 120, 160},  // 1.3 pixels by share: 40 at least
        {10, 20, 0, 0, 120, 380},     // a list shorter than its page fills the track
        {100, 10, 0, 0, 120, 160},    // no maximum: at the start, no division by zero
        {100, 10, 90, 400, 340, 380}, // a position past the maximum stays at the end
    };
    for (const Case& c : cases)
    {
        Bar bar(c.Range, c.Page, c.Max, c.Pos);
        DrawFrame(bar.W);
        const RECT s = bar.W.SliderRect;
        EXPECT_EQ(s.top, c.Top) << c.Range << "/" << c.Page << " at " << c.Pos;
        EXPECT_EQ(s.bottom, c.Bottom) << c.Range << "/" << c.Page << " at " << c.Pos;
        EXPECT_EQ(bar.W.UpArea.bottom, s.top);
        EXPECT_EQ(bar.W.DownArea.top, s.bottom);
    }
    // Nothing to stand for: no slider, empty areas at the top edge.
    Bar empty(0, 0, 0, 0);
    DrawFrame(empty.W);
    EXPECT_EQ(empty.W.UpArea.bottom, empty.W.UpArea.top);
    EXPECT_EQ(empty.W.UpArea.top, kBar.top);
    EXPECT_EQ(empty.W.DownArea.bottom, kBar.top);
}

TEST_F(ScrollTest, TrackAndArrowClicksStepByOneAndGrabbingIsNoTakenClick)
{
    Bar bar(100, 10, 90, 45);
    DrawFrame(bar.W);
    const RECT s = bar.W.SliderRect;
    EXPECT_TRUE(ClickAt(bar.W, 510, s.top - 5.0f));
    EXPECT_EQ(bar.W.ScrollPos, 44);
    EXPECT_TRUE(ClickAt(bar.W, 510, s.bottom + 5.0f));
    EXPECT_EQ(bar.W.ScrollPos, 45);
    EXPECT_TRUE(ClickAt(bar.W, 510, 105)) << "the decrease arrow at the top";
    EXPECT_EQ(bar.W.ScrollPos, 44);
    EXPECT_TRUE(ClickAt(bar.W, 510, 395)) << "the increase arrow at the bottom";
    EXPECT_EQ(bar.W.ScrollPos, 45);
    EXPECT_EQ(Sounds.size(), 4u);

    EXPECT_FALSE(ClickAt(bar.W, 510, (s.top + s.bottom) / 2.0f));
    EXPECT_TRUE(bar.W.BDraggingSlider);
    EXPECT_EQ(bar.W.ScrollPos, 45);

    Bar still(5, 10, 0, 0);
    DrawFrame(still.W);
    EXPECT_FALSE(ClickAt(still.W, 510, 300)) << "nothing to scroll: the track takes no click";
    EXPECT_EQ(still.W.ScrollPos, 0);
    EXPECT_FALSE(still.W.BChanged);
}

TEST_F(ScrollTest, ADragMapsTheSliderToThePositionAndEndsWithTheButton)
{
    Bar bar(100, 10, 90, 0);
    DrawFrame(bar.W);
    ASSERT_FALSE(ClickAt(bar.W, 510, 125)); // 5 below the slider's top
    GetInput()->BLeftDown = true;
    struct Case
    {
        float MouseY;
        int Pos;
    } const cases[] = {
        {125 + 130, 50}, // the slider's top half way down the 260-pixel track
        {125 + 26, 10},
        {600, 90}, // past the end: the maximum
        {0, 0},    // before the start
    };
    for (const Case& c : cases)
    {
        Mouse(510, c.MouseY);
        bar.W.BChanged = false;
        DrawFrame(bar.W);
        EXPECT_EQ(bar.W.ScrollPos, c.Pos) << c.MouseY;
    }
    EXPECT_TRUE(Sounds.empty()) << "dragging is silent";
    GetInput()->BLeftDown = false;
    DrawFrame(bar.W);
    EXPECT_FALSE(bar.W.BDraggingSlider);

    // A bar no longer than its two arrows has no track: the grab holds, nothing moves.
    GUI_ScrollingWindow stub(GUI_ScrollingWindow::VERTICAL);
    stub.SetPosition(500, 100, 520, 140);
    stub.Setup(100, 10);
    stub.SetMaxScrollPos(90);
    stub.BDraggingSlider = true;
    GetInput()->BLeftDown = true;
    Mouse(510, 300);
    DrawFrame(stub);
    EXPECT_EQ(stub.ScrollPos, 0);
}

TEST_F(ScrollTest, TheWheelScrollsOnlyOverTheBar)
{
    Bar bar(100, 10, 90, 5);
    Mouse(100, 100);
    bar.W.MouseWheelDown();
    EXPECT_EQ(bar.W.ScrollPos, 5);
    Mouse(510, 200);
    bar.W.MouseWheelDown();
    bar.W.MouseWheelDown();
    bar.W.MouseWheelUp();
    EXPECT_EQ(bar.W.ScrollPos, 6);
}

// ---- Text container ----

// Counts the cache's rebuilds.
class CountingContainer : public GUI_TextContainer
{
public:
    void Rebuild() override
    {
        ++Rebuilds;
        GUI_TextContainer::Rebuild();
    }
    int Rebuilds = 0;
};

class TextContainerTest : public WidgetDisplayTest
{
protected:
    static constexpr RECT kArea{100, 100, 400, 250};
    static std::string Paragraphs(int n)
    {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "Line " + std::to_string(i) + " of a text long enough to need a scroll bar. ";
        return text;
    }
    static int Glyphs(const std::string& s)
    {
        int n = 0;
        for (char c : s)
            n += c != ' ';
        return n;
    }
};

TEST_F(TextContainerTest, AFittingTextHasNoBarAndIgnoresTheWheel)
{
    CountingContainer box;
    box.Initialise("A short text.", kArea);
    EXPECT_TRUE(box.BFits);
    EXPECT_TRUE(box.TextLines.empty());
    EXPECT_FALSE(box.PScrollBar->BVisible);
    DrawFrame(box);
    EXPECT_EQ(box.PVertexCache->Count, 4 * Glyphs("A short text."));
    Mouse(200, 150);
    box.MouseWheelDown();
    EXPECT_EQ(box.PScrollBar->ScrollPos, 0);
    EXPECT_TRUE(Sounds.empty());
}

TEST_F(TextContainerTest, ALongTextShowsItsFirstLinesAndTheWheelScrollsByLine)
{
    CountingContainer box;
    box.Initialise(Paragraphs(12), kArea);
    ASSERT_FALSE(box.BFits);
    ASSERT_GT(box.TextLines.size(), 8u);
    EXPECT_TRUE(box.PScrollBar->BVisible);
    EXPECT_EQ(box.PScrollBar->Rect.left, kArea.right - 10);
    DrawFrame(box);

    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float line = GetTextEngine()->LineHeight();
    int shown = 0;
    for (float y = kArea.top + 6.0f; y <= kArea.bottom - line - 6; y += line)
        ++shown;
    EXPECT_EQ(box.PScrollBar->MaxScrollPos, static_cast<int>(box.TextLines.size()) - shown);
    auto glyphsFrom = [&](int first)
    {
        int n = 0;
        for (int i = first; i < first + shown; ++i)
            n += Glyphs(box.TextLines[i]);
        return 4 * n;
    };
    EXPECT_EQ(box.PVertexCache->Count, glyphsFrom(0));

    Mouse(200, 150); // over the text, not the bar
    box.MouseWheelDown();
    EXPECT_EQ(box.PScrollBar->ScrollPos, 1);
    DrawFrame(box);
    EXPECT_EQ(box.PVertexCache->Count, glyphsFrom(1));
    Mouse(395, 150); // over the bar: it scrolls as well
    box.MouseWheelDown();
    EXPECT_EQ(box.PScrollBar->ScrollPos, 3);
    Mouse(200, 150);
    box.MouseWheelUp();
    EXPECT_EQ(box.PScrollBar->ScrollPos, 2);
    Mouse(600, 150); // outside: nothing
    box.MouseWheelUp();
    EXPECT_EQ(box.PScrollBar->ScrollPos, 2);
}

TEST_F(TextContainerTest, AWordWiderThanTheBoxIsBrokenWithoutLosingACharacter)
{
    std::string word;
    for (int i = 0; i < 300; ++i)
        word += static_cast<char>('a' + i % 26);
    CountingContainer box;
    box.Initialise("Start " + word + " end", kArea);
    ASSERT_FALSE(box.BFits);
    ASSERT_GT(box.TextLines.size(), 3u);
    std::string joined;
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    for (const std::string& l : box.TextLines)
    {
        joined += l;
        EXPECT_LE(GetTextEngine()->GetStringLength(l.c_str()), kArea.right - kArea.left - 20) << l;
    }
    std::erase(joined, ' ');
    EXPECT_EQ(joined, "Start" + word + "end") << "every character on some line";
}

TEST_F(TextContainerTest, TheCacheIsRebuiltOnlyWhenTheTextOrThePositionChanges)
{
    CountingContainer box;
    box.Initialise(Paragraphs(12), kArea);
    for (int i = 0; i < 5; ++i)
        DrawFrame(box);
    EXPECT_EQ(box.Rebuilds, 1);
    Mouse(200, 150);
    box.MouseWheelDown();
    for (int i = 0; i < 3; ++i)
        DrawFrame(box);
    EXPECT_EQ(box.Rebuilds, 2);
    box.MouseWheelUp();
    box.MouseWheelUp(); // the second at the top changes nothing
    DrawFrame(box);
    EXPECT_EQ(box.Rebuilds, 3);
    box.Initialise("Now short.", kArea);
    DrawFrame(box);
    DrawFrame(box);
    EXPECT_EQ(box.Rebuilds, 4);
    box.Initialise("", kArea);
    DrawFrame(box);
    DrawFrame(box);
    EXPECT_EQ(box.Rebuilds, 5) << "an empty text is not rebuilt every frame";
}
} // namespace
