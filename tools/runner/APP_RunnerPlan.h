// The headless runner's plan file: the policy changes and dilemma answers to make, turn by turn.
#pragma once

/*
 * A plan is a text file of one step per line; blank lines and lines starting with "#" are
 * skipped. Fields are separated by blanks:
 *
 *   <turn> introduce <policy> [<slider>]   introduce the policy, its slider at 0..1 (0.5)
 *   <turn> set <policy> <slider>           move the slider of a policy in force
 *   <turn> cancel <policy>                 cancel a policy in force
 *   <turn> dilemma <dilemma> <option>      answer the dilemma with its option (from 1)
 *
 * Turns count from 1, the number of the turn line the runner prints. Policy steps of turn T
 * are made before turn T is played; a dilemma step of turn T answers the dilemma raised by
 * turn T, right after it. "*" as the turn of a dilemma step answers it whenever it comes up.
 * Names are the neurons' names ("RoadTolls"). The runner checks the names once the game is
 * set up; the parser checks everything else. The runner marks each step it comes to (a policy
 * step when its turn is played, whatever the game answers; a dilemma step when it answers the
 * dilemma) and at the end lists the rest: a turn never played, a dilemma that did not come up.
 */

#include <istream>
#include <string>
#include <vector>

struct APP_PlanStep
{
    enum KIND
    {
        INTRODUCE = 0,
        SET = 1,
        CANCEL = 2,
        DILEMMA = 3
    };
    static constexpr int kAnyTurn = -1; // a dilemma answer for whenever it comes up

    int Turn = 0;
    KIND Kind = INTRODUCE;
    std::string Name;      // the policy or the dilemma
    float Slider = 0.5f;   // introduce and set: 0..1
    int Option = 0;        // dilemma: 1 is the first option
    int Line = 0;          // in the plan file, from 1
    std::string Text;      // the step as written, its fields one blank apart
    bool BApplied = false; // the runner came to it
};

class APP_RunnerPlan
{
public:
    // Reads the file; false with `error` "<file>:<line>: <why>" (or "<file>: cannot be read").
    bool Load(const std::string& file, std::string& error);
    bool Parse(std::istream& in, const std::string& file, std::string& error);
    // One line; true with `blank` set for a line that holds no step. `error` says why not.
    static bool ParseLine(const std::string& text, APP_PlanStep& step, bool& blank, std::string& error);

    // The answer planned for the dilemma raised by `turn`, or null.
    APP_PlanStep* FindAnswer(const std::string& dilemma, int turn);
    // "line <n>: <step>" for each step the runner never came to, in file order.
    std::vector<std::string> NeverApplied() const;

    std::string File;                // as given, for messages
    std::vector<APP_PlanStep> Steps; // file order
};
