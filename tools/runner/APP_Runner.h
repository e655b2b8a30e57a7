// The headless runner: plays a game through the game's own start-up, turn driver and worker, without a
// window.
#pragma once

/*
 * The runner does the part of the shell's start-up that the simulation needs (the user
 * folder and its subfolders, the logs, "config.txt", the career statistics, the mod list,
 * the missions), sets up a new game of one mission as the customise screen does, and plays
 * it turn by turn through SIM_Gameplay's "New Game" and "Next Turn" jobs and the loading
 * screen's hand-over, exactly as the game screen would, with autosave and autoload when the
 * option is on. Between turns it makes the plan's policy changes (SIM_PolicyChange), answers
 * each dilemma (SIM_DilemmaChoice), fills each vacant post (SIM_Hiring), and counts an
 * election as the results screen does. It can start from a saved game ("Load Game") and save
 * at the end ("Save Game"). Every error box is printed to stderr and answered.
 *
 * Nothing of the game is kept across a turn: an autosaved turn rebuilds every object, so
 * policies, dilemmas, ministers and attacks are looked up by name after each job.
 * Main thread only; the worker runs the jobs.
 */

#include "APP_RunnerNotices.h"
#include "APP_RunnerOptions.h"
#include "APP_RunnerPlan.h"

#include <cstdio>
#include <string>
#include <vector>

class APP_Runner
{
public:
    enum EXITCODE
    {
        EXIT_PLAYED = 0,      // a game was played, whatever its outcome
        EXIT_ERROR_BOXES = 1, // it was, but error reports were shown
        EXIT_BAD_INPUT = 2,   // command line, plan, mission or data folder unusable
    };

    APP_Runner(APP_RunnerOptions options, FILE* out);
    ~APP_Runner();
    APP_Runner(const APP_Runner&) = delete;
    APP_Runner& operator=(const APP_Runner&) = delete;

    int Run();

private:
    bool StartUp();
    bool SetUpMission();
    bool CheckPlanNames();
    // Waits for the job that was just started (false when none runs); HandOver then does
    // what the loading screen and the player's click do.
    bool WaitForJob();
    void HandOver();
    void RunJob(bool newGame);
    // Starts from a saved game instead of a new one; false after a message.
    bool LoadSavedGame();
    bool SaveAtEnd();
    void ApplyPlan(int turn);
    // False when the turn cannot go on (a dilemma without options, a post nobody can fill).
    bool AnswerDilemmas(int turn);
    bool FillVacantPosts();
    void PrintHeader();
    void PrintTurn(int turn, int previousSurvived);
    // The error log's lines; PrintErrorLog copies them to stderr.
    std::vector<std::string> ReadErrorLog();
    void PrintErrorLog(const std::vector<std::string>& lines);
    // Prints and closes the achievement pop-ups that opened, as the player would.
    void CloseAchievementPopups();
    // Counts a due election; true when the game ends with it.
    bool CountElection();
    void Fail(const std::string& message);

    APP_RunnerOptions Options;
    APP_RunnerPlan Plan;
    FILE* Out;
    APP_RunnerNotices Screens;               // the screens' part, headless
    SIM_Notices* PPreviousNotices = nullptr; // the table before the run, put back after it
    std::string TempFolder;                  // made by the runner, removed at the end
    std::string Outcome = "turns played";
    int Errors = 0;               // bad plan answers found while playing
    bool BElectionOnLoad = false; // the saved game was loaded with its election due
};
