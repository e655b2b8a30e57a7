// The hover count follows the real cursor: frames with the mouse within 12 pixels of its
// anchor count up, a move of 12 or more restarts the count at a new anchor.
#include "GUI_InputManager.h"

#include "QV2DFixture.h"

#include <gtest/gtest.h>

namespace
{
class HoverTest : public qvtest::Display2DTest
{
protected:
    // Moves the cursor in the window and lets SDL see the motion before the frame reads it.
    void MoveTo(int x, int y)
    {
        SDL_WarpMouseInWindow(SDL_GL_GetCurrentWindow(), x, y);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
};

TEST_F(HoverTest, CountsStillFramesAgainstTheAnchor)
{
    GUI_InputManager input;
    // Each frame first tests the position read the frame before against the anchor, then
    // reads the cursor. Moving 11 pixels a frame keeps counting until the cursor is 12 or
    // more from the anchor; the count then restarts there.
    // The position read has left the anchor already in the frame whose count still runs on.
    struct Step
    {
        int x;     // where the cursor is moved before the frame
        int still; // the count after the frame
        bool left; // the position read lies 12 or more from the anchor
    };
    const Step steps[] = {
        {200, 0, true},                                   // (100, 100) is far from the anchor (0, 0)
        {200, 0, false},                                  // (200, 200) is far from the anchor (100, 100)
        {200, 1, false}, {211, 2, false}, {222, 3, true}, // 211 is still within 12 of the anchor at 200
        {233, 0, false},                                  // 222 is 22 away: new anchor at 222
        {233, 1, false},
    };
    for (const Step& step : steps)
    {
        MoveTo(step.x, 200);
        input.Process();
        EXPECT_EQ(input.StillFrames, step.still) << "cursor at " << step.x;
        EXPECT_EQ(input.BLeftAnchor, step.left) << "cursor at " << step.x;
    }
    EXPECT_FLOAT_EQ(input.MouseX, 233);
    EXPECT_FLOAT_EQ(input.MouseY, 200);

    input.EatMouseMoves();
    input.GetMouseData();
    EXPECT_TRUE(input.BEatMoves); // only Process clears it
    input.Process();
    EXPECT_FALSE(input.BEatMoves);
}
} // namespace
