// The screen element base: positions and sizes, attached elements moved depth first, names,
// hit tests and keeping a window on the screen.
#include "GUI_BaseElement.h"

#include "GEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
RECT R(int l, int t, int r, int b)
{
    return RECT{l, t, r, b};
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class BaseElementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The elements read the screen size from the device's current mode; no window needed.
        GEngine::GetEngine()->CurrentMode.Width = 1024;
        GEngine::GetEngine()->CurrentMode.Height = 768;
    }
};

TEST_F(BaseElementTest, PositionsBySizeOrEdges)
{
    GUI_BaseElement e;
    e.SetSize(10, 4);
    EXPECT_TRUE(Same(e.Rect, R(0, 0, 0, 0))); // SetSize alone does not move the rectangle
    e.SetPosition(5.9f, 5.2f);
    EXPECT_TRUE(Same(e.Rect, R(5, 5, 15, 9)));
    e.SetPosition(1.5f, 2.5f, 31.9f, 12.0f);
    EXPECT_TRUE(Same(e.Rect, R(1, 2, 31, 12)));
    EXPECT_EQ(e.Width, 30);
    EXPECT_EQ(e.Height, 9);
}

TEST_F(BaseElementTest, MovesRelativesDepthFirstAndDetachesThem)
{
    GUI_BaseElement window, panel, button, other;
    window.SetPosition(100, 100, 300, 200);
    panel.SetPosition(110, 120, 160, 140);
    button.SetPosition(115, 125, 125, 135);
    panel.AddRelative(&button);                  // offset (5, 5) from the panel
    window.AddRelative(&panel);                  // offset (10, 20) from the window
    window.AddRelative(&other, V2{-5.5f, 0.7f}); // a given offset
    other.SetSize(3, 3);

    window.SetPosition(400.0f, 300.0f);
    EXPECT_TRUE(Same(panel.Rect, R(410, 320, 460, 340)));
    EXPECT_TRUE(Same(button.Rect, R(415, 325, 425, 335)));
    EXPECT_TRUE(Same(other.Rect, R(394, 300, 397, 303)));

    window.RemoveRelative(&panel);
    window.RemoveRelative(&panel); // not attached any more: nothing happens
    window.SetPosition(0.0f, 0.0f);
    EXPECT_TRUE(Same(panel.Rect, R(410, 320, 460, 340)));
    EXPECT_EQ(window.Relatives.size(), 1u);
}

TEST_F(BaseElementTest, FindsTheEarlierOfTwoNamesAndForgetsDestroyedOnes)
{
    auto first = std::make_unique<GUI_BaseElement>();
    GUI_BaseElement second;
    first->SetName("OK_BUTTON");
    second.SetName("OK_BUTTON");
    EXPECT_EQ(GUI_BaseElement::GetByName("OK_BUTTON"), first.get());
    EXPECT_EQ(GUI_BaseElement::GetByName("NO_SUCH"), nullptr);

    // Naming again moves the element to the end of the list, once.
    first->SetName("OK_BUTTON");
    EXPECT_EQ(GUI_BaseElement::GetByName("OK_BUTTON"), &second);
    EXPECT_EQ(
        std::count(GUI_BaseElement::NamedElements.begin(), GUI_BaseElement::NamedElements.end(), first.get()),
        1);

    second.SetName("CANCEL");
    first.reset();
    EXPECT_EQ(GUI_BaseElement::GetByName("OK_BUTTON"), nullptr);
    EXPECT_EQ(GUI_BaseElement::GetByName("CANCEL"), &second);
}

TEST_F(BaseElementTest, PointInsideExcludesRightAndBottomEdges)
{
    GUI_BaseElement e;
    e.SetPosition(10, 10, 20, 20);
    struct Case
    {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {10, 10, true}, {19.9f, 19.9f, true}, {20, 15, false}, {15, 20, false}, {9.9f, 15, false}};
    for (const Case& c : cases)
        EXPECT_EQ(e.PtInside(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(BaseElementTest, CentresAndForcesOntoTheScreen)
{
    GUI_BaseElement e;
    e.SetSize(101, 51);
    e.PlaceCentral();
    EXPECT_TRUE(Same(e.Rect, R(462, 359, 563, 410)));

    struct Case
    {
        RECT start;
        RECT forced;
    };
    const Case cases[] = {
        {R(10, 5, 110, 55), R(10, 30, 110, 80)},           // below the top margin of 30
        {R(10, 740, 110, 790), R(10, 718, 110, 768)},      // past the bottom
        {R(1000, 100, 1100, 150), R(924, 100, 1024, 150)}, // past the right edge
        {R(-20, 100, 80, 150), R(0, 100, 100, 150)},       // left of the screen
    };
    for (const Case& c : cases)
    {
        GUI_BaseElement w;
        w.SetPosition(c.start.left, c.start.top, c.start.right, c.start.bottom);
        w.ForceOnscreen();
        EXPECT_TRUE(Same(w.Rect, c.forced)) << c.start.left << "," << c.start.top;
    }
}
} // namespace
