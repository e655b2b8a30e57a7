// The headless runner: plays a game through the game's own start-up, turn driver and worker, without a
// window.
#include "APP_Runner.h"

#include "APP_Environment.h"
#include "APP_RunnerMission.h"
#include "GDebugEngine.h"
#include "GRandom.h"
#include "PlatformUtils.h"
#include "SIM_Achievements.h"
#include "SIM_Attack.h"
#include "SIM_AttackManager.h"
#include "SIM_Dilemma.h"
#include "SIM_DilemmaChoice.h"
#include "SIM_DilemmaManager.h"
#include "SIM_ElectionManager.h"
#include "SIM_ElectionResults.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Hiring.h"
#include "SIM_IssueManager.h"
#include "SIM_LoadGame.h"
#include "SIM_Minister.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Party.h"
#include "SIM_PartyManager.h"
#include "SIM_MissionSetup.h"
#include "SIM_PolicyChange.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyManager.h"
#include "SIM_PollsManager.h"
#include "SIM_RecordAnswers.h"
#include "SIM_SaveGame.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_Statistics.h"
#include "SIM_ThreadManager.h"
#include "SIM_Voter.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"
#include "app_modsupport.h"
#include "app_options.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <thread>
#include <utility>
#include <vector>

namespace
{
// Turns a term given in years into the turns the game counts in: a 5-year term becomes 20 turns.
constexpr int kTurnsPerYear = 4;
constexpr int kMaxAnswersPerTurn = 16; // a dilemma that will not leave the notices stops the run
constexpr int kMaxHiresPerTurn = 64;   // more posts than any cabinet has
// The pause between two looks at the worker's finished flag. It bounds how late assertion boxes
// appear while a job runs.
constexpr auto kJobPoll = std::chrono::milliseconds(1);
constexpr const char* kDismiss = "Dismiss";
// The shell's start-up fills random tables of this size from seed 1, or from the clock when
// "OPTIONS_RANDOMSTART" is on.
constexpr int kRandomTableSize = 40000;
constexpr int kStartSeed = 1;
constexpr int kClockSeed = -1;

// Error boxes from the main thread and the worker alike.
std::atomic<int> ErrorReports{0};

// Installed as the message box hook, so a box is answered at once and no run waits for a player.
// The result is the index of the button: 0 for the first, 1 for the second.
int AnswerBox(const PlatformUtils::MessageBoxRequest& box)
{
    // Relaxed order is enough, because the counter guards no other data. Run reads the total and
    // SaveAtEnd compares two readings.
    ErrorReports.fetch_add(1, std::memory_order_relaxed);
    std::fprintf(stderr, "error report [%s]: %s\n", box.Title.c_str(), box.Text.c_str());
    // Dismiss whatever asks: a bug-report box offers it second.
    const int answer = box.Button2 == kDismiss ? 1 : 0;
    return answer;
}

// Expects a fraction, not a percentage: 0.125 gives "12.5%".
std::string Percent(float share)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f%%", static_cast<double>(share) * 100.0);
    return text;
}

// The current mission formats the amount its own way. Without one the plain number with two
// decimals stands in.
std::string Money(float amount)
{
    if (SIM_Mission* mission = SIM_GetMissions()->PCurrent) return mission->GetGUIAmount(amount);
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(amount));
    return text;
}

// A name the simulation does not know gives "-", so the turn line keeps all its fields.
std::string StatValue(const char* name)
{
    SIM_SimValue* value = SIM_GetSimValueManager()->GetSimValue(name);
    return value ? Percent(value->Value) : std::string("-");
}

// The names of this turn's notices of one kind, comma-separated; "-" for none.
std::string Notices(ISSUETYPE type)
{
    std::string names;
    for (const SIM_Issue* issue : SIM_GetIssueManager()->Issues)
    {
        // An issue without an object has no name to print. The cast below is unchecked, so pass
        // only issue kinds whose object is a SIM_Neuron.
        if (issue->Type != type || !issue->PObject) continue;
        if (!names.empty()) names += ",";
        names += static_cast<const SIM_Neuron*>(issue->PObject)->Name;
    }
    return names.empty() ? "-" : names;
}

// Any type other than the two named cases is printed as "action".
const char* AttackType(int type)
{
    switch (type)
    {
    case SIM_Attack::PLOT:
        return "plot";
    case SIM_Attack::ASSASSINATION:
        return "assassination";
    default:
        return "action";
    }
}

void RemoveFolder(const std::string& folder)
{
    // With an error code, remove_all does not throw a filesystem error, which matters because the
    // destructor calls this. A folder that cannot be removed is left behind without a message.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
} // namespace

// Takes over the message boxes at once, but only remembers the notices table. The runner's own
// table goes in later, in StartUp.
APP_Runner::APP_Runner(APP_RunnerOptions options, FILE* out) : Options(std::move(options)), Out(out)
{
    PlatformUtils::SetMessageBoxHook(AnswerBox);
    PPreviousNotices = SIM_GetNotices();
}

// Undoes what the constructor and StartUp installed. A remembered notices table goes back while
// Screens still exists, since members are destroyed only after this body. Only a folder the runner
// made itself is deleted; one given in the options stays.
APP_Runner::~APP_Runner()
{
    PlatformUtils::SetMessageBoxHook(nullptr);
    if (PPreviousNotices) SIM_SetNotices(PPreviousNotices);
    if (!TempFolder.empty()) RemoveFolder(TempFolder);
}

// Only prints. It changes neither Errors nor Outcome, so each caller must also return failure or
// count the problem itself.
void APP_Runner::Fail(const std::string& message)
{
    std::fprintf(stderr, "qv_runner: %s\n", message.c_str());
}

// Order matters here: the user folder is set before its subfolders are made and the logs opened in
// it, and the options are set before the random tables ask for OPTIONS_RANDOMSTART. Returns false,
// after a message, when there is no user folder or no game data.
bool APP_Runner::StartUp()
{
    std::string folder = Options.UserFolder;
    if (folder.empty())
    {
        std::error_code failed;
        // mkdtemp overwrites the six X's in place and creates the folder, so it needs this
        // writable string and not a constant.
        std::string pattern = (std::filesystem::temp_directory_path(failed) / "qv_runner_XXXXXX").string();
        if (failed || !mkdtemp(pattern.data()))
        {
            Fail("cannot make a temporary user folder");
            return false;
        }
        // TempFolder is set only once the folder exists, so the destructor never removes a path
        // that the runner did not create.
        folder = TempFolder = pattern;
    }
    else
    {
        std::error_code ignored;
        // Made absolute now, because SetWorkingDir below changes what a relative path means.
        // Started in /work, "saves" has to stay /work/saves.
        folder = std::filesystem::absolute(folder, ignored).string();
    }

    // The headless part of the shell's start-up, in its order.
    SIM_SetNotices(&Screens);
    SIM_InstallRecordAnswers();
    APP_Environment* game = APP_GetEnvironment();
    game->SetUserFolder(folder);
    game->CreateDirectories();
    const std::string resources = PlatformUtils::GetResourceDirectory();
    if (PlatformUtils::SetWorkingDir(resources) != 0 || !std::filesystem::is_directory(resources + "/data"))
    {
        Fail("no game data in " + resources + " (set QV_RESOURCE_DIR to the folder holding data/)");
        return false;
    }
    // Has to follow SetUserFolder. ReadErrorLog later looks for debug/errors.txt under this same
    // user folder.
    GetDebug()->Initialise(game->UserFolder);
    APP_Options* options = APP_GetOptions();
    // Chosen options live in memory only: the player's "config.txt" stays as it was.
    for (const auto& [name, value] : Options.GameOptions)
        options->Set(name, value);
    // The random tables, as the shell fills them once its options are read: the loading
    // screen draws from them before a new game reseeds, and a loaded game draws from them alone.
    GRandom::Init(kRandomTableSize, options->GetBool("OPTIONS_RANDOMSTART") ? kClockSeed : kStartSeed);
    SIM_GetStatistics()->Load();
    APP_GetModSupport();
    SIM_GetMissions()->LoadMissions();
    return true;
}

// An empty mission name picks the browser's first mission; any other name must be found, or the
// known missions are listed in the message. The new game is not started here, only prepared for
// RunJob.
bool APP_Runner::SetUpMission()
{
    const std::vector<SIM_Mission*>& missions = SIM_GetMissions()->Missions;
    SIM_Mission* mission = Options.Mission.empty() ? SIM_MissionSetup::FirstInBrowser()
                                                   : APP_FindMission(missions, Options.Mission);
    if (!mission)
    {
        const std::string known = APP_ListMissions(missions);
        Fail(
            (Options.Mission.empty() ? std::string("no mission") : "no mission \"" + Options.Mission + "\"") +
            " in " + PlatformUtils::GetResourceDirectory() + "/data/missions or the enabled mods" +
            (known.empty() ? std::string() : " (missions: " + known + ")"));
        return false;
    }

    // The customise screen: its defaults, then what was chosen.
    SIM_MissionSetup::SetMission(mission);
    SIM_MissionOptions* settings = SIM_GetMissionOptions();
    // Each option has a value that means "keep the mission's default": an empty name, a term of 0
    // years or less, a term limit of 0, a negative share. So a difficulty of 0.0 is a real choice,
    // and a limit of -1 passes through as no limit. These lines must stay below SetMission, which
    // supplies the defaults they replace.
    if (!Options.PlayerParty.empty()) settings->PlayerPartyName = Options.PlayerParty;
    if (!Options.OppositionParty.empty()) settings->OppositionPartyName = Options.OppositionParty;
    if (Options.TermYears > 0) settings->termlength = Options.TermYears * kTurnsPerYear;
    if (Options.TermLimit != 0) settings->termlimit = Options.TermLimit;
    if (Options.Difficulty >= 0.0f) settings->difficulty = Options.Difficulty;
    if (Options.Apathy >= 0.0f) settings->apathy = Options.Apathy;
    if (Options.Socialism >= 0.0f) settings->socialism = Options.Socialism;
    if (Options.Liberalism >= 0.0f) settings->liberalism = Options.Liberalism;
    for (const std::string& option : Options.MissionOptions)
        settings->AddOption(option);
    if (settings->termlength <= 0)
    {
        // A term of no turns would call an election every turn.
        Fail("mission \"" + mission->name + "\" has no term length; give --term-years");
        return false;
    }
    return true;
}

// Needs a started or loaded game, since it looks names up among that game's dilemmas and policies.
// It goes on after a bad name, so one run reports every unknown name with its line in the plan.
bool APP_Runner::CheckPlanNames()
{
    bool ok = true;
    for (const APP_PlanStep& step : Plan.Steps)
    {
        bool known = false;
        if (step.Kind == APP_PlanStep::DILEMMA)
        {
            for (const SIM_Dilemma* dilemma : SIM_GetDilemmaManager()->Dilemmas)
                known = known || dilemma->Name == step.Name;
        }
        else
            known = SIM_GetPolicyManager()->GetPolicy(step.Name) != nullptr;
        if (!known)
        {
            Fail(Plan.File + ":" + std::to_string(step.Line) + ": no " +
                 (step.Kind == APP_PlanStep::DILEMMA ? "dilemma" : "policy") + " \"" + step.Name +
                 "\" in this game");
            ok = false;
        }
    }
    return ok;
}

// Blocks the main thread until the worker sets BFinished. The acquire load lets this thread see
// what the worker wrote before a release store of that flag, so game data may be read once this
// has returned true.
bool APP_Runner::WaitForJob()
{
    // No worker means there is nothing to wait for or to collect, and callers must then leave out
    // HandOver.
    if (!SIM_GetThreadManager()->IsThreadRunning()) return false;
    // The loading screen's frames: nothing else touches the game while the worker runs.
    while (!Screens.BFinished.load(std::memory_order_acquire))
    {
        GShowPendingAssertions(); // the worker's assertions show their boxes on this thread
        std::this_thread::sleep_for(kJobPoll);
    }
    // An assertion can arrive between the last pass of the loop and the end of the job. Without
    // this second call its box would wait for the next job.
    GShowPendingAssertions();
    return true;
}

// Call this only after WaitForJob has returned true, and once per job. The screen must be built
// before it can be clicked away.
void APP_Runner::HandOver()
{
    Screens.HandOver(); // collects the job and builds the turn's screen
    Screens.Continue(); // the player's click back into the game
}

// Makes a job look like a plain call: start, wait, hand over. It reports no failure, so Run checks
// BInitialised after a new game.
void APP_Runner::RunJob(bool newGame)
{
    if (newGame)
        SIM_GetGameplay()->NewGame();
    else
        SIM_GetGameplay()->NextTurn();
    if (WaitForJob()) HandOver();
}

// A bare name is taken as a save in the save folder. A name with a slash or ending in .xml is a
// path, and that file is copied into the save folder first.
bool APP_Runner::LoadSavedGame()
{
    std::string name = Options.LoadName;
    const std::filesystem::path given(name);
    if (given.extension() == ".xml" || name.find('/') != std::string::npos)
    {
        // A file from elsewhere is loaded as the load screen would: from the save folder.
        std::error_code failed;
        // The stem drops the folder and the last extension: "/tmp/spring.v2.xml" is loaded as
        // "spring.v2". A save of that name already in the folder is overwritten by the copy.
        name = given.stem().string();
        std::filesystem::copy_file(given, APP_GetEnvironment()->SaveGameFolder + "/" + name + ".xml",
                                   std::filesystem::copy_options::overwrite_existing, failed);
        if (failed)
        {
            Fail(Options.LoadName + ": cannot be read (" + failed.message() + ")");
            return false;
        }
    }
    SIM_LoadGame* reader = SIM_GetLoadGame();
    // Catches a load that did not start. Whether the file could really be read is known only when
    // the job is done, from BLoaded below.
    if (!reader->LoadGame(name) || !WaitForJob())
    {
        Fail(Options.LoadName + ": the saved game cannot be read");
        return false;
    }
    // A save whose election is due opens the count as soon as it is loaded.
    BElectionOnLoad = reader->BLoaded && SIM_GetElections()->TurnsUntilElection <= 0;
    // Done even when the read failed, so that the finished job is collected before this returns.
    HandOver();
    if (!reader->BLoaded)
    {
        Fail(Options.LoadName + ": the saved game cannot be read");
        return false;
    }
    return true;
}

// Saves through the worker like the other jobs, and tells success from the effects, as the job
// hands back no result here.
bool APP_Runner::SaveAtEnd()
{
    const std::string path = APP_GetEnvironment()->SaveGameFolder + "/" + Options.SaveName + ".xml";
    // Taken before the job starts, so that error boxes from earlier turns do not count against the
    // save.
    const int before = ErrorReports.load();
    if (!SIM_GetSaveGame()->MultithreadSaveGame(Options.SaveName) || !WaitForJob())
    {
        Fail(path + ": the game could not be saved");
        return false;
    }
    HandOver();
    // Both tests are needed: an older file of the same name would pass the second even if this
    // save failed. With 2 reports before and 3 after, the game counts as not saved although the
    // file exists.
    const bool saved = ErrorReports.load() == before && std::filesystem::exists(path);
    std::fprintf(Out, saved ? "saved %s\n" : "not saved: %s\n", path.c_str());
    return saved;
}

// Carries out the policy steps of one turn in the plan's order, before the job that leads to that
// turn. A refused step is printed with its result and the run goes on.
void APP_Runner::ApplyPlan(int turn)
{
    for (APP_PlanStep& step : Plan.Steps)
    {
        // Dilemma steps are left for AnswerDilemmas, which finds them by name when the dilemma
        // comes up.
        if (step.Turn != turn || step.Kind == APP_PlanStep::DILEMMA) continue;
        // Means that the step's turn came, not that the game accepted the change. NeverApplied
        // lists the steps without this mark.
        step.BApplied = true;
        SIM_Policy* policy = SIM_GetPolicyManager()->GetPolicy(step.Name);
        SIM_PolicyChange::RESULT result = SIM_PolicyChange::RESULT_NOT_ALLOWED;
        const char* verb = "cancel";
        if (policy)
        {
            switch (step.Kind)
            {
            case APP_PlanStep::INTRODUCE:
                verb = "introduce";
                result = SIM_PolicyChange::Introduce(policy, step.Slider);
                break;
            case APP_PlanStep::SET:
                verb = "set";
                result = SIM_PolicyChange::Adjust(policy, step.Slider);
                break;
            default:
                result = SIM_PolicyChange::Cancel(policy);
                break;
            }
        }
        std::fprintf(Out, "  turn %d: %s %s", turn, verb, step.Name.c_str());
        // Prints the value read back from the policy, not the plan's slider, so the line shows
        // what the game now holds.
        if (step.Kind != APP_PlanStep::CANCEL && policy && policy->PPlayerInputNeuron)
            std::fprintf(Out, " %.2f", static_cast<double>(policy->PPlayerInputNeuron->Value));
        std::fprintf(Out, ": %s\n", SIM_PolicyChange::Describe(result));
        CloseAchievementPopups(); // the flip-flop achievement
    }
}

// Takes the first pending dilemma again and again until none is left, so Choose has to take the
// answered one off the pending list. Sixteen answers are allowed; if a dilemma is still pending on
// the seventeenth pass, the run stops.
bool APP_Runner::AnswerDilemmas(int turn)
{
    SIM_IssueManager* issues = SIM_GetIssueManager();
    for (int answered = 0; issues->DilemmasPending(); ++answered)
    {
        SIM_Dilemma* dilemma = issues->GetFirstDilemma();
        if (answered >= kMaxAnswersPerTurn || !dilemma || dilemma->Options.empty())
        {
            Fail("dilemma \"" + std::string(dilemma ? dilemma->Name : "?") +
                 "\" cannot be answered; the turn cannot end");
            return false;
        }
        // Options count from 1 in the plan and from 0 in the list. With four options, a planned 3
        // picks index 2, while a planned 5 is reported, raises Errors and falls back to the first.
        // A dilemma with no plan step also gets the first.
        int option = 1;
        if (APP_PlanStep* step = Plan.FindAnswer(dilemma->Name, turn))
        {
            step->BApplied = true;
            if (step->Option <= static_cast<int>(dilemma->Options.size()))
                option = step->Option;
            else
            {
                Fail(Plan.File + ":" + std::to_string(step->Line) + ": dilemma \"" + dilemma->Name +
                     "\" has " + std::to_string(dilemma->Options.size()) +
                     " options; answering with the first");
                ++Errors;
            }
        }
        // The list is not empty, as that was ruled out above, so the fallback index 0 is valid.
        // The code relies on the plan's option being at least 1.
        SIM_DilemmaOption* chosen = dilemma->Options[static_cast<std::size_t>(option - 1)];
        std::fprintf(Out, "  turn %d: dilemma %s answered %d \"%s\"\n", turn, dilemma->Name.c_str(), option,
                     chosen->Name.c_str());
        SIM_DilemmaChoice::Choose(chosen);
    }
    return true;
}

// The loop asks for the first vacant post anew on each pass and ends when there is none. It moves
// on only because Hire fills the post, and the hire limit ends it should that not happen.
bool APP_Runner::FillVacantPosts()
{
    for (int hired = 0; SIM_PolicyGroup* post = SIM_Hiring::FirstVacantPost(); ++hired)
    {
        SIM_Minister* minister = SIM_Hiring::MostSuitable(post);
        if (!minister || hired >= kMaxHiresPerTurn)
        {
            Fail("nobody is free for the vacant post " + post->Name + "; the turn cannot end");
            return false;
        }
        std::fprintf(Out, "  hired %s for %s\n", minister->FullName.c_str(), post->Name.c_str());
        SIM_Hiring::Hire(post, minister);
    }
    return true;
}

void APP_Runner::PrintHeader()
{
    SIM_Mission* mission = SIM_GetMissions()->PCurrent;
    SIM_MissionOptions* settings = SIM_GetMissionOptions();
    // A loaded game goes on with the random tables of its load, not of a seed.
    const std::string start = Options.LoadName.empty()
                                  ? "seed " + std::to_string(SIM_GetSimulation()->NewGameSeed)
                                  : "loaded " + Options.LoadName;
    std::string options;
    for (const std::string& option : settings->options)
        options += (options.empty() ? "" : ",") + option;
    // The parties carry their names through a saved game; the mission options only at a new game.
    const SIM_PartyManager* parties = SIM_GetPartyManager();
    // The party's own name comes first; the mission options serve only when the game has no such
    // party.
    const std::string player =
        parties->PPlayerParty ? parties->PPlayerParty->GUIName : settings->PlayerPartyName;
    const std::string opposition =
        parties->POppositionParty ? parties->POppositionParty->GUIName : settings->OppositionPartyName;
    std::fprintf(Out,
                 "mission %s; %s; %s against %s; term %d turns, limit %d; difficulty %.2f, apathy %.2f; "
                 "options %s; autosave %s\n",
                 mission ? mission->name.c_str() : "?", start.c_str(), player.c_str(), opposition.c_str(),
                 settings->termlength, settings->termlimit, static_cast<double>(settings->difficulty),
                 static_cast<double>(settings->apathy), options.empty() ? "-" : options.c_str(),
                 APP_GetOptions()->GetBool("OPTIONS_AUTOSAVE") ? "on" : "off");
    // Shows the header before the first turn is played, even when the output is a buffered pipe or
    // file.
    std::fflush(Out);
}

// Call after the turn's job, with previousSurvived read before it. The turn's values go on one
// line, with "-" where there is nothing to show, so the line keeps the same fields every turn.
void APP_Runner::PrintTurn(int turn, int previousSurvived)
{
    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    const SIM_VoterType* happiest = nullptr;
    const SIM_VoterType* unhappiest = nullptr;
    for (const SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
    {
        // Strict comparisons keep the first of several equal groups. With no groups both pointers
        // stay null and print as "-".
        if (!happiest || group->Value > happiest->Value) happiest = group;
        if (!unhappiest || group->Value < unhappiest->Value) unhappiest = group;
    }
    auto groupText = [](const SIM_VoterType* group)
    {
        if (!group) return std::string("-");
        // Only the number goes through the fixed buffer; the name is joined as a string, so a long
        // one is not cut.
        char text[32];
        std::snprintf(text, sizeof(text), " %.2f", static_cast<double>(group->Value));
        return group->Name + text;
    };

    // An attack's last attempt is the turn counter of the job that tried it; no attack can be
    // tried in the first turns, when every counter still reads 0.
    const int played = turn - 1;
    std::string attacks;
    const int survived = static_cast<int>(SIM_GetStatistics()->GetStatistic("ASSASSINATIONS_SURVIVED"));
    for (const SIM_Attack* attack : SIM_GetAttackManager()->Attacks)
    {
        // The counter has moved on since the attempt: on turn 5 the job ran with the counter at 4,
        // so attacks whose LastTurn is 4 are listed. On turn 1 nothing is.
        if (played <= 0 || attack->LastTurn != played) continue;
        const char* outcome = "attempted";
        if (attack->Type == SIM_Attack::PLOT)
            outcome = "success";
        else if (attack->Type == SIM_Attack::ASSASSINATION)
            outcome = survived > previousSurvived ? "failure" : "success";
        attacks += (attacks.empty() ? "" : ",") + attack->Name + " (" + AttackType(attack->Type) + ", " +
                   outcome + ")";
    }

    std::fprintf(Out,
                 "turn %d | vote %s | GDP %s | unemployment %s | debt %s | balance %s | happiest %s | "
                 "unhappiest %s | started %s | ended %s | events %s | dilemmas %s | attacks %s | rating %s\n",
                 turn, Percent(SIM_GetPollsManager()->VoteRate).c_str(), StatValue("GDP").c_str(),
                 StatValue("Unemployment").c_str(), Money(finance->Debt).c_str(),
                 Money(finance->Balance).c_str(), groupText(happiest).c_str(), groupText(unhappiest).c_str(),
                 Notices(ISSUE_SITSTART).c_str(), Notices(ISSUE_SITEND).c_str(), Notices(ISSUE_EVENT).c_str(),
                 Notices(ISSUE_DILEMMA).c_str(), attacks.empty() ? "-" : attacks.c_str(),
                 finance->GetCreditRatingName().c_str());
    if (!Options.BGroups) return;
    std::string moods;
    for (const SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
        moods += (moods.empty() ? "" : ", ") + groupText(group);
    std::fprintf(Out, "  groups %s\n", moods.c_str());
    // The spread of the voters' happiness, and how many a party holds whatever they feel.
    std::vector<float> happiness;
    // These count party members among the voters, not votes cast.
    int player = 0;
    int opposition = 0;
    const SIM_PartyManager* parties = SIM_GetPartyManager();
    for (const SIM_Voter* voter : SIM_GetVoterManager()->Voters)
    {
        happiness.push_back(voter->Value);
        // The first test matters when a party pointer is null: a voter without a party would
        // otherwise equal it and be counted. Each true adds 1.
        player += voter->PParty && voter->PParty == parties->PPlayerParty;
        opposition += voter->PParty && voter->PParty == parties->POppositionParty;
    }
    // Besides having nothing to show, an empty list would make size() - 1 below wrap round to a
    // huge index.
    if (happiness.empty()) return;
    std::sort(happiness.begin(), happiness.end());
    // Picks a voter from the sorted list without interpolating, rounding the index down. With 2000
    // voters the median is at 0.5 * 1999 = 999.5, so index 999.
    auto at = [&](double share)
    {
        return static_cast<double>(
            happiness[static_cast<std::size_t>(share * static_cast<double>(happiness.size() - 1))]);
    };
    std::fprintf(
        Out, "  voters happiness %+.2f %+.2f %+.2f %+.2f %+.2f (10/25/50/75/90%%); party members %d and %d\n",
        at(0.1), at(0.25), at(0.5), at(0.75), at(0.9), player, opposition);
}

// A log that does not exist gives an empty list, which Run counts as no logged errors.
std::vector<std::string> APP_Runner::ReadErrorLog()
{
    std::vector<std::string> lines;
    std::ifstream log(APP_GetEnvironment()->UserFolder + "/debug/errors.txt");
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

void APP_Runner::PrintErrorLog(const std::vector<std::string>& lines)
{
    // An assertion box says only that something went wrong; the log says what and where,
    // and a temporary user folder goes with the run.
    for (const std::string& line : lines)
        std::fprintf(stderr, "error log: %s\n", line.c_str());
}

// Prints what is open and then empties the list, so each achievement is printed once and a call
// with none open prints nothing. Run and its steps call it wherever pop-ups may have opened.
void APP_Runner::CloseAchievementPopups()
{
    // The player reads each pop-up and closes it; a copy, since Close edits the list.
    for (const SIM_Achievement* achievement : Screens.Achievements)
        std::fprintf(Out, "  achievement: %s\n", achievement ? achievement->Name.c_str() : "?");
    Screens.Achievements.clear();
}

// Returns true when the game is over, with Outcome set to say why; a win with terms left returns
// false and play goes on.
bool APP_Runner::CountElection()
{
    // The results screen: the tally reset, then counted to the last voter.
    SIM_ElectionResults* results = SIM_GetElectionResults();
    results->Reset();
    results->CountToProgress(1.0f);
    SIM_ElectionManager* elections = SIM_GetElections();
    // Any outcome other than re-election counts as lost.
    const bool won = results->Outcome == SIM_ElectionResults::OUTCOME_REELECTED;
    std::fprintf(
        Out, "  election: %s, %d votes to %d, turnout %s and %s, term %d of %d\n", won ? "won" : "lost",
        results->PlayerVotes, results->OppositionVotes, Percent(results->GetPlayerTurnout()).c_str(),
        Percent(results->GetOppositionTurnout()).c_str(), elections->CurrentTerm, elections->TermLimit);
    if (!won)
    {
        Outcome = "election lost";
        return true;
    }
    // Reached only after a win, and before the term limit is tested, so the last term's
    // achievements are printed too.
    results->CheckElectionAchievements();
    CloseAchievementPopups();
    // A limit of -1 means there is none. With a limit of 2, winning in term 1 plays on and winning
    // in term 2 ends the game.
    if (elections->TermLimit != -1 && elections->CurrentTerm >= elections->TermLimit)
    {
        Outcome = "last term won";
        return true;
    }
    return false;
}

// Reads the plan before anything is started, so a bad plan file fails early. Then come start-up, a
// new or loaded game, the turns, the optional save and the summary.
int APP_Runner::Run()
{
    if (!Options.PlanFile.empty())
    {
        std::string error;
        if (!Plan.Load(Options.PlanFile, error))
        {
            Fail(error);
            return EXIT_BAD_INPUT;
        }
    }
    if (!StartUp()) return EXIT_BAD_INPUT;
    if (Options.LoadName.empty())
    {
        if (!SetUpMission()) return EXIT_BAD_INPUT;
        // Must be set before the job starts. PrintHeader prints the same field, so a run can be
        // repeated.
        SIM_GetSimulation()->NewGameSeed = Options.Seed;
        RunJob(true);
        if (!SIM_GetSimulation()->BInitialised)
        {
            Fail("the new game could not be started");
            return EXIT_BAD_INPUT;
        }
    }
    else
    {
        if (!LoadSavedGame()) return EXIT_BAD_INPUT;
    }
    // Clears pop-ups from the start or the load, so they are not printed under the first turn.
    CloseAchievementPopups();
    if (!CheckPlanNames())
    {
        // A game exists from here on, so leaving early has to release it.
        SIM_GetGameplay()->Release();
        return EXIT_BAD_INPUT;
    }
    PrintHeader();

    // A game loaded at turn 12 plays its first job into turn 13; with 4 turns asked for, the loop
    // runs from 13 to 16.
    const int first = SIM_GetGameplay()->CurrentTurn + 1;
    bool playing = true;
    // An election due on load is counted before the opening turn's dilemmas and posts. If it is
    // won, play goes on with those.
    if (BElectionOnLoad && CountElection()) playing = false;
    // The game may open with dilemmas or vacant posts, which must be dealt with before the first
    // job. Plan answers for them are looked up under the current turn, first - 1.
    playing = playing && AnswerDilemmas(first - 1) && FillVacantPosts();
    for (int turn = first; playing && turn < first + Options.Turns; ++turn)
    {
        ApplyPlan(turn);
        // Read before the job, because PrintTurn tells a failed assassination from a successful
        // one by whether this count rose.
        const int survived = static_cast<int>(SIM_GetStatistics()->GetStatistic("ASSASSINATIONS_SURVIVED"));
        RunJob(false);
        PrintTurn(turn, survived);
        CloseAchievementPopups();
        // A fallen government ends the run before any election is counted. A won election makes
        // CountElection return false, so control reaches the last branch and the turn's dilemmas
        // and posts are still handled.
        if (Screens.BGameOver)
        {
            const std::string& attack = Screens.GameOverAttack;
            std::fprintf(Out, "  game over: %s\n", attack.empty() ? "the government fell" : attack.c_str());
            Outcome = "game over";
            playing = false;
        }
        else if (SIM_GetGameplay()->BElectionDue && CountElection())
            playing = false;
        else
            playing = AnswerDilemmas(turn) && FillVacantPosts();
        std::fflush(Out);
    }
    // Every regular early end sets Outcome. If it still has its starting text, AnswerDilemmas or
    // FillVacantPosts gave up, so this text must match the initial value in the header.
    const bool stuck = !playing && Outcome == "turns played";
    if (stuck) Outcome = "stopped";
    // Evaluated left to right: with no save name, or when stuck, no save is tried and the value is
    // true. The stuck case still fails through its own test at the end.
    const bool saved = Options.SaveName.empty() || stuck || SaveAtEnd();
    // Read while the game still exists, as Release follows.
    const int turns = SIM_GetGameplay()->CurrentTurn;
    SIM_GetGameplay()->Release();
    // Every box writes its line to the error log, and many faults write only the line: the
    // count is the larger of the two, so a line without a box is never lost.
    const std::vector<std::string> logged = ReadErrorLog();
    // With 3 boxes and 5 log lines the count is 5. Adding the two would count a box and its own
    // log line twice.
    const int reports =
        std::max(ErrorReports.load(std::memory_order_relaxed), static_cast<int>(logged.size()));
    // A step whose turn never came, or whose dilemma did not come up then, changed nothing:
    // said here, as the steps' outcomes are, and no error.
    for (const std::string& step : Plan.NeverApplied())
        std::fprintf(Out, "plan step never applied: %s\n", step.c_str());
    std::fprintf(Out, "result: %s after %d turns; %d error reports\n", Outcome.c_str(), turns, reports);
    std::fflush(Out);
    if (!logged.empty()) PrintErrorLog(logged);
    // A stuck run or a failed save outranks error reports. A lost election is no failure: without
    // reports or bad plan answers it still ends with EXIT_PLAYED.
    if (stuck || !saved) return EXIT_BAD_INPUT;
    return reports > 0 || Errors > 0 ? EXIT_ERROR_BOXES : EXIT_PLAYED;
}
