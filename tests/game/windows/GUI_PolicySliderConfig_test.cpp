// Slider configurations: reading a row, snapping to notches and the text of a setting.
#include "GUI_PolicySliderConfig.h"

#include "QVPlatformHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Builds a fresh configuration from one table line, so a test can change its fields without
// touching another case.
GUI_PolicySliderConfig Row(const char* text)
{
    return GUI_PolicySliderConfig(text);
}
} // namespace

TEST(GUI_PolicySliderConfig, ReadsDiscreteAndPercentageRows)
{
    // The fields are the marker, the name, the type, the notch count and then the texts. The
    // carriage return at the end must go too, or the last text would not equal "Full".
    GUI_PolicySliderConfig discrete = Row("#,Levels,DISCRETE,5,None,Low,,Medium, High ,Full\r");
    EXPECT_EQ(discrete.Name, "Levels");
    EXPECT_EQ(discrete.Type, GUI_PolicySliderConfig::TYPE_DISCRETE);
    EXPECT_EQ(discrete.NumNotches, 5);
    // The empty field is skipped; trailing blanks are cut, leading ones stay.
    EXPECT_EQ(discrete.Descriptions, (std::vector<std::string>{"None", "Low", "Medium", " High", "Full"}));

    // For a percentage the two numbers after the type are the ends of the range, not a notch
    // count. A further field is not taken as a text.
    GUI_PolicySliderConfig percentage = Row("#,Rate,PERCENTAGE,10,50,ignored");
    EXPECT_EQ(percentage.Type, GUI_PolicySliderConfig::TYPE_PERCENTAGE);
    EXPECT_EQ(percentage.NumNotches, 0);
    EXPECT_FLOAT_EQ(percentage.Min, 10.0f);
    EXPECT_FLOAT_EQ(percentage.Max, 50.0f);
    EXPECT_TRUE(percentage.Descriptions.empty());
}

TEST(GUI_PolicySliderConfig, ARowWithAWrongMarkerIsReportedAndStillBuilt)
{
    // The recorder has to exist before the row is built, because the report comes while the row is
    // being read.
    qvtest::BoxRecorder boxes;
    GUI_PolicySliderConfig config = Row("#x,Levels,DISCRETE,3,A,B");
    EXPECT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(config.Name, "Levels");
    EXPECT_EQ(config.NumNotches, 3);
}

TEST(GUI_PolicySliderConfig, SnapsToTheNearestNotchWithHalfAStepRoundingUp)
{
    struct Case
    {
        int Notches;
        float Value;
        float Expected;
    };
    // Notches split 0 to 1 into one step fewer than their number, so five give steps of 0.25. 0.6
    // is 2.4 steps and goes to the second, 0.5; 0.125 is exactly half a step and goes up to 0.25.
    const Case cases[] = {
        {5, 0.125f, 0.25f},
        {5, 0.1249f, 0.0f},
        {5, 0.875f, 1.0f},
        {5, 0.6f, 0.5f},
        {5, 1.0f, 1.0f},
        {5, 0.0f, 0.0f},
        {2, 0.49f, 0.0f},
        {2, 0.5f, 1.0f},
        {3, 0.74f, 0.5f},
        {3, 0.75f, 1.0f},
        // Fewer than two notches: a continuous slider.
        {1, 0.37f, 0.37f},
        {0, 0.37f, 0.37f},
        {-4, 0.37f, 0.37f},
    };
    for (const Case& c : cases)
    {
        GUI_PolicySliderConfig config = Row("#,Any,DISCRETE,0");
        // The count is set directly, so the one row serves for every case, negative counts
        // included.
        config.NumNotches = c.Notches;
        EXPECT_FLOAT_EQ(config.GetNotchSnap(c.Value), c.Expected) << c.Notches << " notches at " << c.Value;
    }
}

TEST(GUI_PolicySliderConfig, AValueOutsideTheRangeIsReportedAndStillSnapped)
{
    qvtest::BoxRecorder boxes;
    GUI_PolicySliderConfig config = Row("#,Levels,DISCRETE,5");
    // Rounding alone would take 1.3 to 1.25, the nearest multiple of the step; the result is held
    // at the top notch, 1.0.
    EXPECT_FLOAT_EQ(config.GetNotchSnap(1.3f), 1.0f);
    EXPECT_FLOAT_EQ(config.GetNotchSnap(-0.2f), 0.0f);
    EXPECT_EQ(boxes.Boxes.size(), 2u);
}

TEST(GUI_PolicySliderConfig, ShowsTheTextOfASetting)
{
    struct Case
    {
        const char* Row;
        float Value;
        const char* Expected;
    };
    // A text is picked by spreading the value over the texts, not the notches: with five, 0.8 x 4
    // is 3.2, which rounds to index 3, "High". A percentage runs from its minimum to its maximum,
    // so 0.5 of 0 to 50 reads 25%. Without texts the setting reads "not set", and a type that is
    // neither of the two gives an empty string.
    const Case cases[] = {
        {"#,Levels,DISCRETE,5,None,Low,Medium,High,Full", 0.0f, "None"},
        {"#,Levels,DISCRETE,5,None,Low,Medium,High,Full", 0.25f, "Low"},
        {"#,Levels,DISCRETE,5,None,Low,Medium,High,Full", 0.8f, "High"},
        {"#,Levels,DISCRETE,5,None,Low,Medium,High,Full", 1.0f, "Full"},
        {"#,Rate,PERCENTAGE,0,50", 0.5f, "25%"},
        {"#,Rate,PERCENTAGE,10,20", 1.0f, "20%"},
        {"#,Bare,DISCRETE,4", 0.3f, "not set"},
        // Three notches but two texts: the middle notch shows the second word.
        {"#,Gap,DISCRETE,3,Off,,On", 0.5f, "On"},
        {"#,Gap,DISCRETE,3,Off,,On", 0.49f, "Off"},
        {"#,One,DISCRETE,4,Always", 0.0f, "Always"},
        {"#,One,DISCRETE,4,Always", 1.0f, "Always"},
        {"#,Odd,SLIDING,4,A,B", 0.5f, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Row(c.Row).GetString(c.Value), c.Expected) << c.Row << " at " << c.Value;
}
