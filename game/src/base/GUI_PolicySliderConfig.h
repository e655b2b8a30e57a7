// How one policy's slider behaves and reads: notched with a text per setting, or a percentage of a range.
#pragma once

#include <string>
#include <vector>

class GUI_PolicySliderConfig
{
public:
    enum TYPE
    {
        TYPE_DISCRETE = 0,
        TYPE_PERCENTAGE = 1,
        TYPE_UNKNOWN = -1 // a row of neither kind: no notches and no text
    };

    // Builds the configuration from one "#" row of the slider table, as read from the file.
    explicit GUI_PolicySliderConfig(const char* row);

    // The value (0..1) moved to the nearest notch, half a step rounding up; unchanged
    // with fewer than two notches.
    float GetNotchSnap(float value);
    // The text shown for a setting: a percentage of the range, or the notch's description.
    std::string GetString(float value);

    int NumNotches = 0;                    // fewer than 2 means a continuous slider
    std::string Name;                      // the key the policy table refers to
    std::vector<std::string> Descriptions; // DISCRETE: one text per setting, lowest first
    int Type = TYPE_UNKNOWN;
    float Min = 0.0f; // PERCENTAGE: the value v reads as Min + (Max - Min) x v
    float Max = 0.0f;
};
