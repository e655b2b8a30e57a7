// The scripted player's steps and its test fixture: the table of steps a path is written in, the
// conditions on the screen's report, and the fixture that plays a table and checks every step.
#pragma once

#include "QVPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace qvplayer
{
using Condition = std::function<bool(const Report&)>;

enum class Act
{
    None,       // only wait
    Click,      // left click on the target
    RightClick, // right click on the target
    Hover,      // the pointer over the target
    WheelUp,    // one wheel step up over the target
    WheelDown,
    Clear,     // a click into the edit box target, then its text deleted key by key
    EachEntry, // every element like the target in turn: a click opens a window, Escape closes it
    HoldKey,   // a key (Arg) held for thirty frames, no target
    NextTurn,  // next turn, answering every dilemma it opens first, the loading screen's click, the
               // report's entries, a key indicator's details and Continue
    Key,       // a key by its X name (Arg), no target
    Type,      // the text (Arg), typed key by key
    HoldUntil, // a key (Arg) held until the condition holds, no target
    QuickTurn, // next turn, its dilemmas, the loading screen's click and the report's Continue; it
               // stops at an election's results instead
    HandClick, // a left click as a hand gives it: onto the target and down at once, held 120 ms
};

constexpr int kHandClickHoldMs = 120; // how long a person's click holds the button down

// One thing a person does and what the screen shows after it. The label names the
// screenshot taken once the condition holds (none when Shot is false).
struct Step
{
    const char* Label;
    Act Action;
    Target What;
    Condition Until;
    std::string Arg = "";
    bool Shot = true;
    bool Enabled = true; // a step the program cannot pass yet stays in the table, switched off
};

// ---- Conditions ----
inline Condition Mode(int mode)
{
    return [mode](const Report& r) { return r.Mode == mode; };
}
inline Condition Open(std::string cls)
{
    return [cls](const Report& r) { return r.HasWindow(cls); };
}
inline Condition Closed(std::string cls)
{
    return [cls](const Report& r) { return !r.HasWindow(cls); };
}
inline Condition Tutorial(std::string name)
{
    return [name](const Report& r) { return r.Tutorial == name; };
}
inline Condition LoadingReady()
{
    return [](const Report& r) { return r.Mode == 7 && r.BLoadingReady; };
}
inline Condition Turn(int turn)
{
    return [turn](const Report& r) { return r.Turn == turn; };
}
inline Condition Both(Condition a, Condition b)
{
    return [a, b](const Report& r) { return a(r) && b(r); };
}

inline const std::map<std::string, std::string>* GStrings = nullptr; // the player's, for the conditions below

// A tooltip shows whose first line begins with the text of the string key.
inline Condition TooltipShows(std::string key)
{
    return [key](const Report& r)
    {
        auto it = GStrings->find(key);
        const std::string text = it == GStrings->end() ? key : it->second;
        for (const Element& t : r.Tooltips)
            if (t.Text.compare(0, text.size(), text) == 0) return true;
        return false;
    };
}

inline Condition Shows(Target t)
{
    return [t](const Report& r) { return r.Find(t, *GStrings) != nullptr; };
}
inline Condition Gone(Target t)
{
    return [t](const Report& r) { return r.Find(t, *GStrings) == nullptr; };
}
// The target shows with the flag (s: selected or checked).
inline Condition Flagged(Target t, char flag)
{
    return [t, flag](const Report& r)
    {
        const Element* e = r.Find(t, *GStrings);
        return e && e->Flags.find(flag) != std::string::npos;
    };
}
// The target shows without the flag (s: a check box cleared).
inline Condition Unflagged(Target t, char flag)
{
    return [t, flag](const Report& r)
    {
        const Element* e = r.Find(t, *GStrings);
        return e && e->Flags.find(flag) == std::string::npos;
    };
}
inline Condition Enabled(Target t)
{
    return [t](const Report& r)
    {
        const Element* e = r.Find(t, *GStrings);
        return e && e->Flags.find('d') == std::string::npos;
    };
}
inline Condition Either(Condition a, Condition b)
{
    return [a, b](const Report& r) { return a(r) || b(r); };
}
// True once the program has drawn n frames after the first look.
inline Condition Frames(unsigned long n)
{
    auto start = std::make_shared<unsigned long>(0);
    return [start, n](const Report& r)
    {
        if (*start == 0) *start = r.Frame;
        return r.Frame >= *start + n;
    };
}
// True once the condition has held on every look for n frames in a row.
inline Condition Holds(Condition c, unsigned long n)
{
    auto since = std::make_shared<unsigned long>(0);
    auto holding = std::make_shared<bool>(false);
    return [c, n, since, holding](const Report& r)
    {
        if (!c(r)) return *holding = false;
        if (!*holding) *since = r.Frame;
        *holding = true;
        return r.Frame >= *since + n;
    };
}
// Effect lines of the map show at full strength.
inline Condition LinesShow()
{
    return [](const Report& r) { return r.Lines > 0; };
}
inline Condition Reads(Target t, std::string text)
{
    return [t, text](const Report& r)
    {
        const Element* e = r.Find(t, *GStrings);
        return e && e->Text == text;
    };
}

// The subject of the topmost details window (a statistic, situation, policy or voter group), "" when none.
inline std::string DetailsSubject(const Report& r)
{
    for (const Element& e : r.Elements)
        if (e.Kind == "window" && e.Depth == 0 && e.Flags.find('h') == std::string::npos &&
            (e.Class == "GUI_SimValueDetails" || e.Class == "GUI_SituationDetails" ||
             e.Class == "GUI_PolicyDetails" || e.Class == "GUI_VoterDetails"))
            return e.Text;
    return "";
}
// A details window shows; its subject is kept for NextDetails.
inline Condition DetailsShown(std::shared_ptr<std::string> subject)
{
    return [subject](const Report& r) { return !(*subject = DetailsSubject(r)).empty(); };
}
// A details window of another subject shows.
inline Condition NextDetails(std::shared_ptr<std::string> before)
{
    return [before](const Report& r) { return !DetailsSubject(r).empty() && DetailsSubject(r) != *before; };
}

// A pile of change markers has unfolded, and a marker's tooltip shows.
inline Condition MarkersUnfolded()
{
    return [](const Report& r)
    {
        bool expanded = false;
        for (const Element& e : r.Elements)
            expanded = expanded || (e.Class == "GUI_TimelineCollection" && e.Text == "expanded");
        return expanded && !r.Tooltips.empty();
    };
}

// The fields after the kind of the report's first record of that kind ("display" ...); empty when none.
inline std::vector<std::string> Record(const Report& r, const std::string& kind)
{
    const std::string start = kind + "\t";
    std::string::size_type at = r.Raw.compare(0, start.size(), start) == 0 ? 0 : r.Raw.find("\n" + start);
    if (at == std::string::npos) return {};
    if (at != 0) ++at;
    const std::string line = r.Raw.substr(at + start.size(), r.Raw.find('\n', at) - at - start.size());
    std::vector<std::string> fields;
    std::string::size_type from = 0;
    while (true)
    {
        const auto tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return fields;
        from = tab + 1;
    }
}

constexpr int kSplash = 0, kGame = 1, kMainMenu = 2, kChooseMission = 4, kCustomise = 5, kLoadGame = 6,
              kLoading = 7;

inline Target Button(std::string key, std::string owner = "")
{
    return Target{"button", "", "", std::move(key), std::move(owner)};
}
inline Target Named(std::string name)
{
    return Target{"named", "", std::move(name), "", ""};
}
// Any element of that name: a named button, window or element.
inline Target ByName(std::string name)
{
    return Target{"", "", std::move(name), "", ""};
}
inline Target Window(std::string cls)
{
    return Target{"window", std::move(cls), "", "", ""};
}
// A check button by its label, in the first window of that class that has one.
inline Target Check(std::string label, std::string owner)
{
    return Target{"button", "GUI_CheckButton", "", std::move(label), std::move(owner)};
}

// The classes of the top-level windows shown, top first.
// From the customise screen's Play to the first turn's map: loading, the start screen and the
// "Welcome" tutorial followed to its last message (Next, and the clicks it waits for), which
// waits for the turn's end.
inline std::vector<Step> PlayToTheWelcomeTutorial()
{
    return {
        {"loading", Act::Click, Button("MISSION_DETAILS_PLAY", "GUI_CustomiseDialog"), Mode(kLoading)},
        {"loading_done", Act::None, {}, LoadingReady()},
        {"start_screen", Act::Click, Window("GUI_LoadingScreen"),
         Both(Mode(kGame), Shows(Named("STARTDIALOG_CLOSE")))},
        {"welcome", Act::Click, ByName("STARTDIALOG_CLOSE"),
         Both(Gone(Named("STARTDIALOG")), Tutorial("Welcome"))},
        {"welcome_map", Act::Click, ByName("TUTORIAL_NEXT"), Tutorial("WelcomeMap")},
        {"welcome_statistics", Act::Click, ByName("TUTORIAL_NEXT"), Tutorial("WelcomeStatistics")},
        {"welcome_situations", Act::Click, ByName("TUTORIAL_NEXT"), Tutorial("WelcomeSituations")},
        {"welcome_voters", Act::Click, ByName("TUTORIAL_NEXT"), Tutorial("WelcomeVoters")},
        {"welcome_lines", Act::Click, ByName("TUTORIAL_NEXT"), Tutorial("WelcomeLines")},
        {"welcome_click", Act::Click, ByName("TUTORIAL_NEXT"), Tutorial("WelcomeClick")},
        {"statistic_details", Act::Click, ByName("SIMICON"), Tutorial("WelcomeDetails")},
        {"welcome_capital", Act::Click, ByName("SIM_QUIT"), Tutorial("WelcomeCapital")},
        {"welcome_finance", Act::Click, ByName("TUTORIAL_NEXT"), Tutorial("WelcomeFinance")},
        {"welcome_timeline", Act::Click, ByName("TUTORIAL_NEXT"), Tutorial("WelcomeTimeline")},
        {"welcome_policies", Act::Click, ByName("TUTORIAL_NEXT"), Tutorial("WelcomePolicies")},
        {"welcome_turn", Act::Click, ByName("TUTORIAL_NEXT"), Tutorial("WelcomeTurn")},
    };
}

// The road to a new game of Calvera, up to the tutorial's first message over the game screen.
inline std::vector<Step> NewGameToWelcome(const char* shot)
{
    return {
        {"choose_mission", Act::Click, Button("MAINMENU_NEWGAME"),
         Both(Mode(kChooseMission), Open("GUI_MissionBrowser")), "", false},
        {"mission_calvera", Act::Click, Named("MISSION_Calvera"), Open("GUI_MissionDetails"), "", false},
        {"customise", Act::Click, Button("MISSION_DETAILS_PLAY", "GUI_MissionDetails"), Mode(kCustomise), "",
         false},
        {"loading", Act::Click, Button("MISSION_DETAILS_PLAY", "GUI_CustomiseDialog"), Mode(kLoading), "",
         false},
        {"loading_done", Act::None, {}, LoadingReady(), "", false},
        {"start_screen", Act::Click, Window("GUI_LoadingScreen"),
         Both(Mode(kGame), Shows(Named("STARTDIALOG_CLOSE"))), "", false},
        {shot, Act::Click, ByName("STARTDIALOG_CLOSE"),
         Both(Gone(Named("STARTDIALOG")), Tutorial("Welcome"))},
    };
}

// The steps of a, then those of b.
inline std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<std::string> TopClasses(const Report& r)
{
    std::vector<std::string> classes;
    for (const Element& w : r.Elements)
        if (w.Kind == "window" && w.Depth == 0 && w.Name != "mode" && w.Flags.find('h') == std::string::npos)
            classes.push_back(w.Class);
    return classes;
}

class PlayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string work = testing::TempDir() + "qvplayer_" + std::to_string(getpid());
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        Work = work;
        const char* screen = std::getenv("QV_SCREEN");
        Size = screen ? std::string(screen).substr(0, std::string(screen).rfind('x')) : "1024x768";
        P = std::make_unique<Player>(QV_PLAYER_PROGRAM, work,
                                     std::string(QV_PLAYER_OUTPUT) + "/" + Size + "/" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
        P->Strings = ReadStrings(std::string(QV_SOURCE_DIR) + "/data/strings.ini");
        GStrings = &P->Strings;
    }

    // The program is stopped; its work folder (user files, report, standard error) is kept only
    // when the path failed, for a look at what went wrong.
    void TearDown() override
    {
        P.reset();
        if (!HasFailure()) std::filesystem::remove_all(Work);
    }

    // Starts the program and waits for its first screen (the splash, or the main menu past it);
    // keepUser: with the user folder of the run before.
    void StartProgram(const std::vector<std::string>& args = {}, bool keepUser = false)
    {
        P->Start(args, keepUser);
        ASSERT_TRUE(
            P->WaitFor([](const Report& r) { return r.Mode == kSplash || r.Mode == kMainMenu; }, P->Timeout))
            << "no report from the program";
        if (P->Read().Mode == kSplash) P->Screenshot(std::to_string(++Shots) + "_splash");
    }

    // Runs the steps in order; stops at the first that fails, with the screen's report.
    void Play(const std::vector<Step>& steps)
    {
        for (const Step& step : steps)
        {
            if (!step.Enabled) continue;
            SCOPED_TRACE(step.Label);
            // A tutorial message that a screen opened and that holds the input (a modal one) is
            // read to its end before the next action.
            // (The report's first message is made while the loading screen still shows and takes the clicks.)
            if (step.Action != Act::None && step.What.Name != "TUTORIAL_NEXT" &&
                step.What.Owner != "GUI_TutorialWindow" && P->Read().Mode == kGame &&
                P->Find(Target{"window", "GUI_TutorialWindow", "", "", ""}) &&
                P->Find(Target{"window", "GUI_TutorialWindow", "", "", ""})->Flags.find('m') !=
                    std::string::npos)
                FollowTutorial();
            if (step.Action == Act::EachEntry)
            {
                OpenEach(step);
                if (HasFatalFailure()) return;
            }
            else if (step.Action != Act::None && step.Action != Act::Key && step.Action != Act::Type &&
                     step.Action != Act::HoldKey && step.Action != Act::NextTurn &&
                     step.Action != Act::HoldUntil && step.Action != Act::QuickTurn)
            {
                const Element* e = nullptr;
                // A tutorial message that a screen opened over the target is read to its end first.
                P->WaitFor([&](const Report& r)
                           { return (e = P->Find(step.What)) != nullptr || !r.Tutorial.empty(); },
                           P->Timeout);
                if (!e && FollowTutorial())
                    P->WaitFor([&](const Report&) { return (e = P->Find(step.What)) != nullptr; },
                               P->Timeout);
                ASSERT_NE(e, nullptr) << "no target for " << step.Label << "; the screen:\n" << P->Read().Raw;
                const int x = e->Box.X(), y = e->Box.Y();
                switch (step.Action)
                {
                case Act::Click:
                    P->Click(x, y);
                    break;
                case Act::HandClick:
                    P->HandClick(x, y, kHandClickHoldMs);
                    break;
                case Act::RightClick:
                    P->Click(x, y, 3);
                    break;
                case Act::Hover:
                    P->Move(x, y);
                    break;
                case Act::WheelUp:
                    P->Wheel(x, y, true);
                    break;
                case Act::WheelDown:
                    P->Wheel(x, y, false);
                    break;
                case Act::Clear:
                {
                    const size_t length = e->Text.size();
                    P->Click(x, y);
                    P->Key("End");
                    for (size_t i = 0; i < length; ++i)
                        P->Key("BackSpace");
                    break;
                }
                default:
                    break;
                }
            }
            else if (step.Action == Act::Key)
                P->Key(step.Arg);
            else if (step.Action == Act::HoldKey)
                P->HoldKey(step.Arg, 30);
            else if (step.Action == Act::NextTurn)
            {
                PlayTurn(step.Label);
                if (HasFatalFailure()) return;
            }
            else if (step.Action == Act::Type)
                P->Type(step.Arg);
            else if (step.Action == Act::HoldUntil)
                P->HoldKeyUntil(step.Arg, step.Until, P->Timeout);
            else if (step.Action == Act::QuickTurn)
            {
                PlayTurnQuickly(step.Label);
                if (HasFatalFailure()) return;
            }
            ASSERT_TRUE(P->WaitFor(step.Until, P->Timeout))
                << "after " << step.Label << " the screen did not change as expected:\n"
                << P->Read().Raw;
            ExpectClean(step.Label);
            if (step.Shot) Shoot(step.Label);
        }
    }

    // Reads the tutorial the opened window started, takes its screenshot and closes it with Escape;
    // the window closed goes to *closed.
    void CloseOpened(const Step& step, std::string opened, const std::vector<std::string>& before,
                     std::string* closed = nullptr)
    {
        if (opened == "GUI_TutorialWindow")
        {
            // The screen's first opening starts its tutorial sequence over it.
            const std::vector<std::string> withTutorial = TopClasses(P->Read());
            ASSERT_TRUE(FollowTutorial());
            for (const std::string& cls : withTutorial)
                if (cls != "GUI_TutorialWindow" &&
                    std::find(before.begin(), before.end(), cls) == before.end())
                {
                    opened = cls;
                    break;
                }
        }
        if (closed) *closed = opened;
        ExpectClean(step.Label);
        Shoot(std::string(step.Label) + "_" + opened);
        P->Key("Escape");
        ASSERT_TRUE(P->WaitFor(Closed(opened), P->Timeout)) << "Escape did not close " << opened << ":\n"
                                                            << P->Read().Raw;
    }

    // Opens each element like the step's target in turn and closes what it opened with Escape;
    // where that window replaced the report, the control panel's button brings the report back.
    // An entry whose window is still a recorded stub opens nothing; it is named on the output.
    void OpenEach(const Step& step)
    {
        for (int i = 0;; ++i)
        {
            Target t = step.What;
            t.Index = i;
            const Element* e = P->Find(t);
            if (!e) break;
            const std::vector<std::string> before = TopClasses(P->Read());
            const std::string entry = e->Class + " " + std::to_string(i);
            P->Click(e->Box.X(), e->Box.Y());
            // A click opens its window in the frame that takes it: thirty frames on, it is there or never.
            P->WaitFrames(30);
            std::string opened;
            for (const std::string& cls : TopClasses(P->Read()))
                if (std::find(before.begin(), before.end(), cls) == before.end())
                {
                    opened = cls; // the topmost new one
                    break;
                }
            // Every entry of the report stands for a window.
            if (step.What.Owner == "GUI_NextTurn")
            {
                EXPECT_FALSE(opened.empty()) << step.Label << ": " << entry << " opened no window:\n"
                                             << P->Read().Raw;
            }
            if (!opened.empty()) CloseOpened(step, opened, before, &opened);
            if (HasFatalFailure()) return;
            std::printf("%s: %s opened %s\n", step.Label, entry.c_str(),
                        opened.empty() ? "no window" : opened.c_str());
            if (!step.Until(P->Read()))
            {
                const Element* again = P->Find(Button("CPANEL_REPORT_TT"));
                ASSERT_NE(again, nullptr) << "no report button:\n" << P->Read().Raw;
                P->Click(again->Box.X(), again->Box.Y());
                ASSERT_TRUE(P->WaitFor(step.Until, P->Timeout)) << "the report did not come back:\n"
                                                                << P->Read().Raw;
            }
        }
    }

    // One turn as a person plays it: Next Turn (a waiting decision opens first and is answered
    // with its first option), the loading screen's click, then the report: every entry, a key
    // indicator's details, Continue.
    void PlayTurn(const std::string& label)
    {
        const int turn = P->Read().Turn;
        EndTurn(label);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(P->WaitFor(Both(Turn(turn + 1), Both(Mode(kGame), Open("GUI_NextTurn"))), P->Timeout))
            << P->Read().Raw;
        ASSERT_TRUE(FollowTutorial());
        Shoot(label + "_report");
        const Condition report = Open("GUI_NextTurn");
        for (const char* kind : {"GUI_NextTurnItem", "GUI_Issue"})
        {
            OpenEach(
                Step{"report_entry", Act::EachEntry, Target{"window", kind, "", "", "GUI_NextTurn"}, report});
            if (HasFatalFailure()) return;
        }
        Play({{"indicator_details", Act::Click, Target{"window", "GUI_KeyIndicator", "", "", "GUI_NextTurn"},
               Open("GUI_SimValueDetails"), "", false},
              {"indicator_closed", Act::Click, ByName("SIM_QUIT"), Closed("GUI_SimValueDetails"), "", false},
              {"report_continue", Act::Click, Button("NEXT_TURN_CONTINUE", "GUI_NextTurn"),
               Closed("GUI_NextTurn"), "", false}});
    }

    // A turn played quickly: Next Turn, every dilemma answered with its first option, the loading
    // screen's click, a successful plot's report closed, the report read and Continue. After an
    // election's turn the results show instead of the report: it stops there.
    void PlayTurnQuickly(const std::string& label)
    {
        const int turn = P->Read().Turn;
        EndTurn(label);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(P->WaitFor(Both(Mode(kGame), Either(Open("GUI_ElectionResults"),
                                                        Both(Turn(turn + 1), Open("GUI_NextTurn")))),
                               P->Timeout))
            << P->Read().Raw;
        if (P->Read().HasWindow("GUI_ElectionResults")) return;
        if (P->Read().HasWindow("GUI_AttackDialog"))
        {
            Shoot(label + "_plot");
            Play({{"plot_closed", Act::Click, Button("ATTACKDIALOG_FINISH", "GUI_AttackDialog"),
                   Closed("GUI_AttackDialog"), "", false}});
            if (HasFatalFailure()) return;
        }
        ASSERT_TRUE(FollowTutorial());
        Shoot(label + "_report");
        Play({{"report_continue", Act::Click, Button("NEXT_TURN_CONTINUE", "GUI_NextTurn"),
               Closed("GUI_NextTurn"), "", false}});
    }

    // Ends the turn: Next Turn, answering every decision that opens first with its first option
    // and filling a vacant post, then the loading screen's click once its job is done.
    void EndTurn(const std::string& label)
    {
        for (int dilemmas = 0;; ++dilemmas)
        {
            ASSERT_LT(dilemmas, 10) << "decisions without end";
            const Element* next = nullptr;
            P->WaitFor([&](const Report&) { return (next = P->Find(ByName("NEXTTURNBUTTON"))) != nullptr; },
                       P->Timeout);
            ASSERT_NE(next, nullptr) << "no next-turn button:\n" << P->Read().Raw;
            P->Click(next->Box.X(), next->Box.Y());
            ASSERT_TRUE(P->WaitFor(Either(Mode(kLoading), Either(Open("GUI_Dilemma"), Open("GUI_Cabinet"))),
                                   P->Timeout))
                << P->Read().Raw;
            if (P->Read().Mode == kLoading) break;
            if (P->Read().HasWindow("GUI_Cabinet"))
            {
                // A vacant post opens the cabinet on it first: the first candidate is appointed.
                Shoot(label + "_vacancy");
                Play({{"candidates", Act::Click, Button("CABINET_HIRE", "GUI_Cabinet"),
                       Open("GUI_PotentialMinisters")},
                      {"appointed", Act::Click, Button("CABINET_HIRE", "GUI_PotentialMinisters"),
                       Both(Closed("GUI_PotentialMinisters"), Open("GUI_Cabinet")), "", false},
                      {"cabinet_closed", Act::Key, {}, Closed("GUI_Cabinet"), "Escape", false}});
                if (HasFatalFailure()) return;
                continue;
            }
            Shoot(label + "_dilemma");
            const Element* choice = nullptr;
            P->WaitFor([&](const Report&)
                       { return (choice = P->Find(Button("DILEMMA_OPTION_SELECT"))) != nullptr; },
                       P->Timeout);
            ASSERT_NE(choice, nullptr) << P->Read().Raw;
            P->Click(choice->Box.X(), choice->Box.Y());
            ASSERT_TRUE(P->WaitFor(Closed("GUI_Dilemma"), P->Timeout)) << P->Read().Raw;
        }
        ASSERT_TRUE(P->WaitFor(LoadingReady(), P->Timeout)) << P->Read().Raw;
        const Element* screen = P->Find(Window("GUI_LoadingScreen"));
        ASSERT_NE(screen, nullptr);
        P->Click(screen->Box.X(), screen->Box.Y());
    }

    // The screenshot once the screen settles: no transition, and the frames after the change drawn
    // whole. Every text on it can be read: none lies under another element.
    void Shoot(const std::string& name)
    {
        P->WaitFor([](const Report& r) { return !r.BTransition; }, P->Timeout);
        P->WaitFrames(3);
        const std::string shot = std::to_string(++Shots) + "_" + name;
        P->Screenshot(shot);
        std::string covered;
        for (const std::string& line : P->Read().CoveredTexts())
            covered += "  " + line + "\n";
        EXPECT_EQ(covered, "") << "covered texts on " << shot << " at " << Size;
    }

    // Reads the tutorial messages showing to the end of their sequence with Next; false when
    // one waits for a click elsewhere.
    bool FollowTutorial()
    {
        while (!P->Read().Tutorial.empty())
        {
            const std::string name = P->Read().Tutorial;
            TutorialsRead.push_back(name);
            Shoot("tutorial_" + name);
            const Element* next = P->Find(Target{"button", "", "TUTORIAL_NEXT", "", ""});
            if (!next) return false;
            P->Click(next->Box.X(), next->Box.Y());
            if (!P->WaitFor([name](const Report& r) { return r.Tutorial != name; }, P->Timeout)) return false;
        }
        return true;
    }

    // Nothing the path did not ask for: no error line, box, missing key or sound, no sanitizer report.
    void ExpectClean(const char* label)
    {
        const Report& r = P->Read();
        if (!BReportsExpected)
        {
            EXPECT_EQ(P->ErrorLog(), "") << "error log after " << label;
            EXPECT_TRUE(r.Boxes.empty()) << "message box after " << label << ": " << r.Boxes.front();
        }
        EXPECT_TRUE(r.MissingKeys.empty())
            << "missing string key after " << label << ": " << r.MissingKeys.front();
        EXPECT_TRUE(r.MissingSounds.empty())
            << "missing sound after " << label << ": " << r.MissingSounds.front();
        EXPECT_EQ(P->ProgramFaults(), "") << "after " << label;
    }

    std::string Work;
    std::string Size;              // the screen's, "1920x1080"
    bool BReportsExpected = false; // a path that feeds the program bad files counts their reports itself
    std::unique_ptr<Player> P;
    int Shots = 0;
    std::vector<std::string> TutorialsRead; // the messages FollowTutorial read, in order
};

} // namespace qvplayer
