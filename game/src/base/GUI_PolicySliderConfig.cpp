// How one policy's slider behaves and reads: notched with a text per setting, or a percentage of a range.
#include "GUI_PolicySliderConfig.h"

#include "CSV.h"
#include "GDebugEngine.h"

#include <algorithm>
#include <cstdio>

namespace
{
void AssertUnitRange(float value)
{
    GAssert(value >= 0.0f, __FILE__, __LINE__, "value >= 0");
    GAssert(value <= 1.0f, __FILE__, __LINE__, "value <= 1.0f");
}
} // namespace

GUI_PolicySliderConfig::GUI_PolicySliderConfig(const char* row)
{
    CSV csv;
    csv.Initialise(row, ',');
    const std::string marker = csv.GetNextString();
    // A row is kept even when its marker is wrong, so the policy naming it still finds it.
    GAssert(marker == "#", __FILE__, __LINE__, "marker == \"#\"");
    Name = csv.GetNextString();
    const std::string type = csv.GetNextString();
    if (type == "DISCRETE")
    {
        Type = TYPE_DISCRETE;
        NumNotches = csv.GetNextInt();
        while (!csv.Finished())
        {
            std::string text = csv.GetNextString();
            if (!text.empty()) Descriptions.push_back(text);
        }
    }
    else if (type == "PERCENTAGE")
    {
        Type = TYPE_PERCENTAGE;
        Min = csv.GetNextFloat();
        Max = csv.GetNextFloat();
    }
}

float GUI_PolicySliderConfig::GetNotchSnap(float value)
{
    AssertUnitRange(value);
    if (NumNotches < 2) return value;
    const float step = 1.0f / static_cast<float>(NumNotches - 1);
    const int notch = static_cast<int>(value / step);
    const float below = static_cast<float>(notch) * step;
    const float snapped = (value - below) / step >= 0.5f ? static_cast<float>(notch + 1) * step : below;
    return std::clamp(snapped, 0.0f, 1.0f);
}

std::string GUI_PolicySliderConfig::GetString(float value)
{
    AssertUnitRange(value);
    if (Type == TYPE_PERCENTAGE)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%.0f%%", static_cast<double>(Min + (Max - Min) * value));
        return text;
    }
    if (Type != TYPE_DISCRETE) return "";
    if (Descriptions.empty()) return "not set";
    // The choice follows the number of texts, not of notches: a single text serves every value.
    int choice = 0;
    if (Descriptions.size() > 1)
    {
        const float f = value / (1.0f / static_cast<float>(Descriptions.size() - 1));
        choice = static_cast<int>(f);
        if (f - static_cast<float>(choice) >= 0.5f) ++choice;
    }
    GAssert(choice >= 0, __FILE__, __LINE__, "choice >= 0");
    GAssert(choice < static_cast<int>(Descriptions.size()), __FILE__, __LINE__,
            "choice < Descriptions.size()");
    choice = std::clamp(choice, 0, static_cast<int>(Descriptions.size()) - 1);
    return Descriptions[static_cast<std::size_t>(choice)];
}
