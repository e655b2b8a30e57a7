// The slider tables: read once from the base file and the mods' copies; the first row of a name wins.
#include "GUI_PolicySliderManager.h"

#include "QVInFolder.h"
#include "QVPlatformHooks.h"
#include "QVTestSupport.h"
#include "app_modsupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class SliderTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qvtest::WriteFile(Root / "data/simulation/sliders.csv",
                          "Name,Type,Values\r\n"
                          "#,Levels,DISCRETE,3,Low,Mid,High\r\n"
                          "#,a,b,cd\n"                 // 8 characters: not a row
                          " #,Spaced,DISCRETE,2,A,B\n" // does not begin with "#"
                          "#,Rate,PERCENTAGE,0,50");   // no line end on the last line
        qvtest::WriteFile(Mod / "data/simulation/sliders.csv", "#,Levels,DISCRETE,2,Off,On\n"
                                                               "#,ModOnly,DISCRETE,2,No,Yes\n");
        Saved = APP_GetModSupport()->ModPaths;
        APP_GetModSupport()->ModPaths = {Mod.Path(), Root / "nomod"};
    }
    void TearDown() override { APP_GetModSupport()->ModPaths = Saved; }

    qvtest::TempDir Root;
    qvtest::TempDir Mod;
    std::vector<std::string> Saved;
};
} // namespace

TEST_F(SliderTablesTest, ReadsTheBaseTableThenEachModAndKeepsTheFirstOfAName)
{
    qvtest::InFolder folder(Root.Path());
    ASSERT_TRUE(folder.Ok);
    GUI_PolicySliderManager manager;
    GUI_PolicySliderConfig* levels = manager.GetConfig("Levels");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->NumNotches, 3); // the base row, not the mod's
    GUI_PolicySliderConfig* rate = manager.GetConfig("Rate");
    ASSERT_NE(rate, nullptr);
    EXPECT_FLOAT_EQ(rate->Max, 50.0f);
    EXPECT_NE(manager.GetConfig("ModOnly"), nullptr);
    EXPECT_EQ(manager.GetConfig("Spaced"), nullptr);
    EXPECT_EQ(manager.GetConfig("levels"), nullptr); // names are case-sensitive
    EXPECT_EQ(manager.Configs.size(), 4u);           // the mod's "Levels" is loaded but never found
}

TEST_F(SliderTablesTest, TheTablesAreReadOnlyOnce)
{
    qvtest::InFolder folder(Root.Path());
    ASSERT_TRUE(folder.Ok);
    GUI_PolicySliderManager manager;
    ASSERT_NE(manager.GetConfig("Levels"), nullptr);
    qvtest::WriteFile(Root / "data/simulation/sliders.csv", "#,Later,DISCRETE,2,A,B\n");
    EXPECT_EQ(manager.GetConfig("Later"), nullptr);
    EXPECT_NE(manager.GetConfig("Rate"), nullptr);
}

TEST_F(SliderTablesTest, AMissingBaseTableIsReportedAndLookedForAgainWhileNothingLoaded)
{
    qvtest::BoxRecorder boxes;
    qvtest::TempDir empty;
    qvtest::InFolder folder(empty.Path());
    ASSERT_TRUE(folder.Ok);
    APP_GetModSupport()->ModPaths.clear();
    GUI_PolicySliderManager manager;
    EXPECT_EQ(manager.GetConfig("Levels"), nullptr);
    EXPECT_EQ(boxes.Boxes.size(), 1u); // "ret"
    // Nothing was found, so the next look-up reads the files again.
    qvtest::WriteFile(empty / "data/simulation/sliders.csv", "#,Levels,DISCRETE,2,A,B\n");
    EXPECT_NE(manager.GetConfig("Levels"), nullptr);
}
