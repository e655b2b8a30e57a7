// Transitions without a window, as the headless runner and the game's tests reach them: nothing is drawn,
// captured or played.
#include "GUI_Transition.h"

#include "GUI_Sounds.h"

#include <gtest/gtest.h>

TEST(GUI_TransitionHeadlessTest, WithoutADrawingDeviceNothingHappens)
{
    int modeDraws = 0, sounds = 0;
    GUI_Sounds::SetPlayHook([&](std::string const&, float) { ++sounds; });
    GUI_Transition transition;
    transition.DrawCurrentMode = [&] { ++modeDraws; };
    transition.InitiateTransition();
    transition.Draw();
    GUI_GetTransition()->InitiateTransition(); // the singleton, as the save and turn jobs call it
    GUI_GetTransition()->Draw();
    EXPECT_FALSE(transition.BRunning);
    EXPECT_FALSE(GUI_GetTransition()->BRunning);
    EXPECT_EQ(modeDraws, 0);
    EXPECT_EQ(sounds, 0);
    GUI_Sounds::SetPlayHook(nullptr);
}
