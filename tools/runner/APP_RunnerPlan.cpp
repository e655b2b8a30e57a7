// The headless runner's plan file: the policy changes and dilemma answers to make, turn by turn.
#include "APP_RunnerPlan.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
// Reads a plan into steps, then serves them to the runner. Load opens the file and hands it to
// Parse, which passes each line to ParseLine and keeps the steps that come back; the first bad
// line stops the reading. FindAnswer and NeverApplied work on the collected steps in file order.
// FindAnswer's result points into Steps, so the list must not grow or be cleared while it is held.
bool ParseInt(const std::string& text, int& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it on success, so an older ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || value < -1000000 || value > 1000000) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseSlider(const std::string& text, float& out, std::string& error)
{
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0')
    {
        error = "slider \"" + text + "\" is not a number";
        return false;
    }
    // Written as a negated range so that "nan" is refused as well: its comparisons are all false.
    if (!(value >= 0.0f && value <= 1.0f))
    {
        error = "slider " + text + " is outside 0..1";
        return false;
    }
    out = value;
    return true;
}
} // namespace

bool APP_RunnerPlan::ParseLine(const std::string& text, APP_PlanStep& step, bool& blank, std::string& error)
{
    std::istringstream in(text);
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
        fields.push_back(field);
    // `>>` skips leading blanks, so an indented "#" also starts a comment, and it yields no empty
    // field, so fields[0][0] exists.
    blank = fields.empty() || fields[0][0] == '#';
    if (blank) return true;
    if (fields.size() < 3)
    {
        error = "expected \"<turn> <introduce|set|cancel|dilemma> <name> ...\"";
        return false;
    }

    // Starting from the defaults gives an introduce step without a slider its 0.5.
    step = APP_PlanStep();
    for (const std::string& field : fields)
        step.Text += (step.Text.empty() ? "" : " ") + field;
    const std::string& verb = fields[1];
    if (verb == "introduce")
        step.Kind = APP_PlanStep::INTRODUCE;
    else if (verb == "set")
        step.Kind = APP_PlanStep::SET;
    else if (verb == "cancel")
        step.Kind = APP_PlanStep::CANCEL;
    else if (verb == "dilemma")
        step.Kind = APP_PlanStep::DILEMMA;
    else
    {
        error = "unknown step \"" + verb + "\" (introduce, set, cancel or dilemma)";
        return false;
    }

    // "*" before a policy step falls to ParseInt, which refuses it. Numbers below 1 are refused
    // too, so kAnyTurn cannot be typed as -1.
    if (fields[0] == "*" && step.Kind == APP_PlanStep::DILEMMA)
        step.Turn = APP_PlanStep::kAnyTurn;
    else if (!ParseInt(fields[0], step.Turn) || step.Turn < 1)
    {
        error = "turn \"" + fields[0] + "\" is not a turn number from 1" +
                (step.Kind == APP_PlanStep::DILEMMA ? " or *" : "");
        return false;
    }
    step.Name = fields[2];

    // The fields each kind takes after the name: at least, at most.
    std::size_t least = 0, most = 0;
    switch (step.Kind)
    {
    case APP_PlanStep::INTRODUCE:
        least = 0, most = 1;
        break;
    case APP_PlanStep::SET:
        least = 1, most = 1;
        break;
    case APP_PlanStep::CANCEL:
        least = 0, most = 0;
        break;
    case APP_PlanStep::DILEMMA:
        least = 1, most = 1;
        break;
    }
    // Three fields are certain here, so this cannot wrap below zero. "3 set RoadTolls" gives 0,
    // under the least of 1, and fails.
    const std::size_t extra = fields.size() - 3;
    if (extra < least)
    {
        error =
            verb + (step.Kind == APP_PlanStep::DILEMMA ? " needs an option number" : " needs a slider value");
        return false;
    }
    if (extra > most)
    {
        // Names the first field too many: for "4 cancel RoadTolls now", `most` is 0 and the
        // message quotes "now".
        error = "unexpected \"" + fields[3 + most] + "\" after the " + verb + " step";
        return false;
    }
    if (extra == 0) return true;
    if (step.Kind == APP_PlanStep::DILEMMA)
    {
        if (!ParseInt(fields[3], step.Option) || step.Option < 1)
        {
            error = "option \"" + fields[3] + "\" is not an option number from 1";
            return false;
        }
        return true;
    }
    return ParseSlider(fields[3], step.Slider, error);
}

bool APP_RunnerPlan::Parse(std::istream& in, const std::string& file, std::string& error)
{
    File = file;
    // A new parse replaces the old plan. After a failure the list holds the steps before the bad
    // line.
    Steps.clear();
    int number = 0;
    for (std::string text; std::getline(in, text);)
    {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        APP_PlanStep step;
        bool blank = false;
        std::string why;
        if (!ParseLine(text, step, blank, why))
        {
            error = file + ":" + std::to_string(number) + ": " + why;
            return false;
        }
        if (blank) continue;
        step.Line = number;
        Steps.push_back(step);
    }
    return true;
}

bool APP_RunnerPlan::Load(const std::string& file, std::string& error)
{
    std::ifstream in(file);
    if (!in)
    {
        error = file + ": cannot be read";
        return false;
    }
    return Parse(in, file, error);
}

// An exact turn beats "*" wherever it stands in the file, and among equals the first wins. With "*
// dilemma D 1" followed by "5 dilemma D 2", turn 5 gets option 2 and every other turn option 1.
APP_PlanStep* APP_RunnerPlan::FindAnswer(const std::string& dilemma, int turn)
{
    APP_PlanStep* any = nullptr;
    for (APP_PlanStep& step : Steps)
    {
        if (step.Kind != APP_PlanStep::DILEMMA || step.Name != dilemma) continue;
        if (step.Turn == turn) return &step;
        if (step.Turn == APP_PlanStep::kAnyTurn && !any) any = &step;
    }
    return any;
}

std::vector<std::string> APP_RunnerPlan::NeverApplied() const
{
    std::vector<std::string> steps;
    for (const APP_PlanStep& step : Steps)
        if (!step.BApplied) steps.push_back("line " + std::to_string(step.Line) + ": " + step.Text);
    return steps;
}
