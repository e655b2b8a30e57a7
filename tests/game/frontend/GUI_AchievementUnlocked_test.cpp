// The achievement pop-ups' list: each is freed once, when it closes or when the program ends.
#include "GUI_AchievementUnlocked.h"
#include "QVSimFixture.h"

#include <gtest/gtest.h>

namespace
{
using Popup = GUI_AchievementUnlocked;

unsigned long Handle(Popup* popup)
{
    return reinterpret_cast<unsigned long>(popup);
}

class AchievementPopupTest : public qvtest::SimTest
{
};

TEST_F(AchievementPopupTest, ClosingFreesOnlyOpenPopupsAndCloseAllEmptiesTheList)
{
    Popup::Create(nullptr);
    Popup::Create(nullptr);
    Popup::Create(nullptr);
    ASSERT_EQ(Popup::ActiveWindows.size(), 3u);
    Popup* first = Popup::ActiveWindows.front();

    Popup::Close(Handle(first));
    EXPECT_EQ(Popup::ActiveWindows.size(), 2u);
    // The same close again, or a window that was never a pop-up: nothing is freed twice.
    Popup::Close(Handle(first));
    int stranger = 0;
    Popup::Close(reinterpret_cast<unsigned long>(&stranger));
    EXPECT_EQ(Popup::ActiveWindows.size(), 2u);

    Popup::CloseAll();
    EXPECT_TRUE(Popup::ActiveWindows.empty());
}

// Left open on purpose: the leak checker of the sanitised build reports the pop-up unless the
// program frees it at exit.
TEST_F(AchievementPopupTest, APopupStillOpenAtExitIsFreed)
{
    Popup::Create(nullptr);
    EXPECT_EQ(Popup::ActiveWindows.size(), 1u);
}
} // namespace
