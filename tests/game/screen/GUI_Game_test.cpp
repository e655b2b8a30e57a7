// The game mode's routing: which window a neuron opens, the Escape chain, the key "j" and the
// right click on the map.
#include "../gui/GUI_TestWindows.h"

#include "GEngine.h"
#include "GRandom.h"
#include "GUI_ElectionResults.h"
#include "GUI_Finance.h"
#include "GUI_Game.h"
#include "GUI_GameOver.h"
#include "GUI_IconBase.h"
#include "GUI_InGameOptions.h"
#include "GUI_NewPolicies.h"
#include "GUI_PolicyDetails.h"
#include "GUI_PolicyGroup.h"
#include "GUI_PolicyGroupManager.h"
#include "GUI_SimValueDetails.h"
#include "GUI_SituationDetails.h"
#include "GUI_TopStrip.h"
#include "GUI_VoterDetails.h"
#include "GUI_VoterTypeCluster.h"
#include "app_game.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_Situation.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <SDL.h>

#include <memory>

namespace
{
using guitest::Log;
using guitest::LogWindow;

// The fixture fills the global managers with a few neurons, lets a test drive the game mode, and
// takes everything out again. The managers outlive each test and hold plain pointers, partly to
// members of this fixture, so whatever SetUp registers TearDown has to remove. `Opened` is the
// probe for routing: it calls `ShowDetails` and works out from counters and the finance window's
// pointer which window appeared.
class GameModeTest : public guitest::ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        GetGame()->SetUserFolder(User.Path()); // the options the in-game dialog saves go there
        // The tests place full-screen windows at 1024 x 768 and aim map clicks around the centre
        // (512, 384), so both depend on this mode.
        GEngine::GetEngine()->CurrentMode.Width = 1024;
        GEngine::GetEngine()->CurrentMode.Height = 768;
        GRandom::Init(4096, 3);
        // The ends of the socialism and liberalism scales are looked up by these names. The
        // manager's list holds the only pointers to the groups, and TearDown deletes them through
        // it.
        for (const char* name : {"Socialist", "Capitalist", "Liberal", "Conservatives"})
        {
            SIM_VoterType* group = new SIM_VoterType;
            group->Name = name;
            group->Type = NEURON_VOTERTYPE;
            SIM_GetVoterManager()->VoterTypes.push_back(group);
        }
        Stat.Name = "GDP";
        Stat.Type = NEURON_SIMVALUE;
        // Being in this list is what tells a statistic from a global: both have NEURON_SIMVALUE as
        // their type, but a neuron outside the list must not open the statistics window.
        SIM_GetSimValueManager()->Values.push_back(&Stat);
        for (int slot : {SIM_Simulation::GLOBAL_SOCIALISM, SIM_Simulation::GLOBAL_LIBERALISM,
                         SIM_Simulation::GLOBAL_ECONOMY})
        {
            Globals[slot].Type = NEURON_SIMVALUE; // the globals are plain neurons of this type
            SIM_GetSimulation()->PGlobals[slot] = &Globals[slot];
        }
        // The year gets the type but is left out of `PGlobals` and of the statistics' list. That
        // makes it the case of a neuron whose type alone would mislead the routing.
        Globals[SIM_Simulation::GLOBAL_YEAR].Type = NEURON_SIMVALUE;
        Game = GUI_GetGame();
        // The game object is shared between tests, so a handler left from an earlier one would
        // swallow the keys of this one.
        Game->PKeyboardHandler = nullptr;
    }

    void TearDown() override
    {
        // The map goes first because its icons are bound to statistics, and the neurons must
        // outlast them.
        GUI_PolicyGroupManager::Close();
        // Tests that never make the cluster come through here too; deleting a null pointer does
        // nothing.
        delete GUI_VoterTypeCluster::PTheWindow;
        // `Stat` is a member of the fixture, so its pointer is only dropped here, while the voter
        // groups below came from `new` and are deleted before their list is emptied.
        SIM_GetSimValueManager()->Values.clear();
        for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
            delete group;
        SIM_GetVoterManager()->VoterTypes.clear();
        // The loop variable is a reference to the pointer, so the array itself is cleared. Its
        // entries point into `Globals`, which dies with the fixture.
        for (SIM_Neuron*& global : SIM_GetSimulation()->PGlobals)
            global = nullptr;
        GRandom::Close();
        Game->PKeyboardHandler = nullptr;
        ToolkitTest::TearDown();
    }

    SIM_VoterType* VoterGroup(const char* name) { return SIM_GetVoterManager()->GetVoterTypeByName(name); }

    // What the neuron opened: the window's name and what it shows.
    std::pair<std::string, const void*> Opened(SIM_Neuron* neuron, float value)
    {
        // Counts are compared instead of subjects because a subject stays set after its window was
        // opened: two cases in a row on the same voter group would look alike, but the count still
        // rises by one.
        const int voters = GUI_VoterDetails::Opened, stats = GUI_SimValueDetails::Opened,
                  situations = GUI_SituationDetails::Opened, policies = GUI_PolicyDetails::Opened;
        // Finance has no counter here and is recognised by its window existing. It must therefore
        // be closed before the call, or an older one would be taken for the result.
        GUI_Finance::Close(0);
        GUI_Game::ShowDetails(neuron, value);
        if (GUI_VoterDetails::Opened != voters) return {"voter group", GUI_VoterDetails::PSubject};
        if (GUI_SimValueDetails::Opened != stats) return {"statistic", GUI_SimValueDetails::PSubject};
        if (GUI_SituationDetails::Opened != situations) return {"situation", GUI_SituationDetails::PSubject};
        if (GUI_PolicyDetails::Opened != policies) return {"policy", GUI_PolicyDetails::PSubject};
        if (GUI_Finance* finance = GUI_Finance::PTheWindow)
        {
            const std::string tab = "finance tab " + std::to_string(finance->CurrentTab);
            // The tab is read into the string first, since closing may end the window that
            // `finance` points to.
            GUI_Finance::Close(0);
            return {tab, nullptr};
        }
        return {"nothing", nullptr};
    }

    SIM_Neuron Globals[SIM_Simulation::NUM_GLOBALS];
    SIM_SimValue Stat;
    GUI_Game* Game = nullptr;
};

TEST_F(GameModeTest, ANeuronOpensTheWindowThatBelongsToIt)
{
    SIM_Situation situation;
    situation.Type = NEURON_SITUATION;
    SIM_Policy policy;
    policy.Type = NEURON_POLICY;
    SIM_Neuron plain;
    SIM_Simulation* sim = SIM_GetSimulation();
    struct Case
    {
        const char* What;
        SIM_Neuron* Neuron;
        float Value;
        std::string Window;
        const void* Subject;
    };
    // For the two political globals the value picks the group. Socialism at 0.2 gives Socialist
    // and at exactly 0 gives Capitalist, so zero belongs to the lower side. The other rows pass 0
    // because their window does not depend on the value.
    const Case cases[] = {
        {"socialism above 0", sim->PGlobals[SIM_Simulation::GLOBAL_SOCIALISM], 0.2f, "voter group",
         VoterGroup("Socialist")},
        {"socialism at 0", sim->PGlobals[SIM_Simulation::GLOBAL_SOCIALISM], 0.0f, "voter group",
         VoterGroup("Capitalist")},
        {"liberalism above 0", sim->PGlobals[SIM_Simulation::GLOBAL_LIBERALISM], 0.5f, "voter group",
         VoterGroup("Liberal")},
        {"liberalism below 0", sim->PGlobals[SIM_Simulation::GLOBAL_LIBERALISM], -0.5f, "voter group",
         VoterGroup("Conservatives")},
        {"the economy", sim->PGlobals[SIM_Simulation::GLOBAL_ECONOMY], 0.0f, "finance tab 2", nullptr},
        {"a statistic", &Stat, 0.0f, "statistic", &Stat},
        {"another global of the statistics' type", &Globals[SIM_Simulation::GLOBAL_YEAR], 0.0f, "nothing",
         nullptr},
        {"a situation", &situation, 0.0f, "situation", &situation},
        {"a voter group", VoterGroup("Liberal"), 0.0f, "voter group", VoterGroup("Liberal")},
        {"a policy", &policy, 0.0f, "policy", &policy},
        {"a plain neuron", &plain, 0.0f, "nothing", nullptr},
        {"no neuron", nullptr, 0.0f, "nothing", nullptr},
    };
    for (const Case& c : cases)
    {
        const auto [window, subject] = Opened(c.Neuron, c.Value);
        EXPECT_EQ(window, c.Window) << c.What;
        EXPECT_EQ(subject, c.Subject) << c.What;
    }
    // A missing voter group opens nothing.
    SIM_VoterType* capitalist = VoterGroup("Capitalist");
    // The group leaves the list before it is deleted, so that neither the lookup by name nor
    // TearDown reaches a freed object. The value -1 then asks for Capitalist, which no longer
    // exists.
    std::erase(SIM_GetVoterManager()->VoterTypes, capitalist);
    delete capitalist;
    EXPECT_EQ(Opened(sim->PGlobals[SIM_Simulation::GLOBAL_SOCIALISM], -1.0f).first, "nothing");
}
// Each press may undo one layer only. The first closes "confirm" and leaves the full-screen
// window, the second closes "details", the third finds nothing to close and opens the options, and
// the fourth closes those.
TEST_F(GameModeTest, EscapeClosesTheTopDialogThenTheFullScreenWindowThenOpensTheOptions)
{
    new LogWindow("details", {0, 0, 1024, 768}, true);
    new LogWindow("confirm", {300, 300, 500, 400}, false, true);
    GUI_WindowManager* windows = GUI_GetWindowManager();
    struct Step
    {
        bool Dialog, FullScreen, Options;
    };
    // The options are a dialog themselves: the next Escape closes them again.
    const Step steps[] = {
        {false, true, false}, {false, false, false}, {true, false, true}, {false, false, false}};
    for (const Step& step : steps)
    {
        Game->HandleKey(SDL_SCANCODE_ESCAPE);
        windows->ProcessInput(); // closed windows die at the end of the frame's input
        EXPECT_EQ(windows->DialogActive(), step.Dialog);
        EXPECT_EQ(windows->HasFullscreen(), step.FullScreen);
        EXPECT_EQ(GUI_InGameOptions::PTheWindow != nullptr, step.Options);
    }
}

// A modal window that is neither a dialog nor full-screen (the voting intentions, opened from
// the report) holds every click: Escape closes it before what lies under it, and a modal
// dialog over it (a tutorial message) before it.
TEST_F(GameModeTest, EscapeClosesAModalPlainWindowBeforeTheFullScreenWindowUnderIt)
{
    new LogWindow("report", {0, 0, 1024, 768}, true);
    (new LogWindow("intentions", {187, 129, 837, 639}))->SetModal(true);
    (new LogWindow("message", {20, 90, 480, 300}, false, true))->SetModal(true);
    GUI_WindowManager* windows = GUI_GetWindowManager();
    // Windows must go in the reverse of the order they were made in: the modal dialog, then the
    // modal plain window, then the full-screen one.
    const char* const closed[] = {"message", "intentions", "report", ""};
    for (const char* expected : closed)
    {
        // The log is emptied before each press, so the deletions found below belong to that press
        // alone.
        Log.clear();
        Game->HandleKey(SDL_SCANCODE_ESCAPE);
        windows->ProcessInput();
        // The names of all windows deleted by one press are joined. Two windows closing at once
        // would give "messageintentions", which matches no expected name.
        std::string deleted;
        for (const std::string& line : Log)
            if (line.rfind("delete ", 0) == 0) deleted += line.substr(7);
        EXPECT_EQ(deleted, expected);
        EXPECT_EQ(GUI_InGameOptions::PTheWindow != nullptr, *expected == '\0')
            << "the options open only last";
    }
}

TEST_F(GameModeTest, EscapeDoesNothingOverTheElectionResultsOrTheGameOverWindow)
{
    // This dialog is what Escape would normally close. That it is still active after each pass
    // shows the key was ignored, not merely that no options opened.
    new LogWindow("confirm", {300, 300, 500, 400}, false, true);
    for (auto* blocker : {reinterpret_cast<void**>(&GUI_ElectionResults::PTheWindow),
                          reinterpret_cast<void**>(&GUI_GameOver::PTheWindow)})
    {
        int stand = 0;
        *blocker = &stand;
        Game->HandleKey(SDL_SCANCODE_ESCAPE);
        *blocker = nullptr;
        // A close takes effect only while input is processed, so without this call the check below
        // would pass even if Escape had closed the dialog.
        GUI_GetWindowManager()->ProcessInput();
        EXPECT_TRUE(GUI_GetWindowManager()->DialogActive());
    }
    EXPECT_EQ(GUI_InGameOptions::PTheWindow, nullptr);
}

// A window that takes the keyboard, as a text field does, and keeps what it is typed.
class TypingWindow : public LogWindow
{
public:
    TypingWindow() : LogWindow("typing", {0, 0, 100, 30}) {}
    void HandleCharacter(char c) override { Typed += c; }
    std::string Typed;
};

// The icon's x of 5 serves as a marker. While the field holds the keyboard, "j" must reach `Typed`
// and leave the marker alone; once it lets go, the same key must move the icon and leave `Typed`
// at one letter.
TEST_F(GameModeTest, TheKeyJLaysOutTheMapAgainUnlessATextFieldHasTheKeyboard)
{
    GUI_TopStrip::SetScale(1024);
    new GUI_VoterTypeCluster(23);
    SIM_PolicyGroup group;
    group.StartAngle = 36;
    group.EndAngle = 72;
    SIM_SimValue a, b;
    group.SimValues = {&a, &b};
    SIM_GetPolicyGroupManager()->Groups.push_back(&group);
    GUI_PolicyGroupManager::Open();
    // The map has built its own sectors by now, and the list would otherwise keep a pointer to a
    // local group after the test ends.
    SIM_GetPolicyGroupManager()->Groups.clear();
    // The first drawing lays the sector out, so the move seen later comes from the key and not
    // from a first layout still to be done.
    GUI_PolicyGroupManager::PTheWindow->Draw();
    GUI_IconBase* icon = GUI_PolicyGroupManager::PTheWindow->Groups.front()->Icons.front();

    auto* field = new TypingWindow;
    Game->SetKeyboardHandler(field);
    icon->PlaceAt({5, 5}, 60); // an invalid point that the layout would leave
    Game->HandleCharacter('j');
    EXPECT_EQ(field->Typed, "j");
    EXPECT_FLOAT_EQ(icon->Centre().x, 5.0f);

    Game->FreeKeyboardHandler(field);
    Game->HandleCharacter('j');
    EXPECT_NE(icon->Centre().x, 5.0f);
    EXPECT_EQ(field->Typed, "j");
    GUI_PolicyGroupManager::Close(); // before the statistics its icons are bound to
}

// Angles run clockwise from the top around (512, 384). The point (900, 384) is at 90 degrees and
// falls in 60 to 120, (512, 700) is at 180 and falls in 150 to 210, and (512, 100) is at 0, which
// neither sector holds.
TEST_F(GameModeTest, ARightClickOnTheMapOpensNewPoliciesOnTheSectorUnderTheMouse)
{
    new GUI_VoterTypeCluster(23);
    SIM_PolicyGroup east, south;
    east.StartAngle = 60, east.EndAngle = 120;
    south.StartAngle = 150, south.EndAngle = 210;
    SIM_GetPolicyGroupManager()->Groups = {&east, &south};
    GUI_PolicyGroupManager::Open();
    SIM_GetPolicyGroupManager()->Groups.clear();
    struct Case
    {
        const char* What;
        float X, Y;
        SIM_PolicyGroup* Group;
    };
    const Case cases[] = {
        {"right of the centre", 900, 384, &east},
        {"below it", 512, 700, &south},
        {"above it, where no sector lies", 512, 100, nullptr},
    };
    for (const Case& c : cases)
    {
        const int opened = GUI_NewPolicies::Opened;
        // Cleared so that the group of the previous case cannot pass for the result of this one.
        // Where no sector lies the window still opens, with no group chosen, which only the
        // counter can show.
        GUI_NewPolicies::PCurrentGroup = nullptr;
        MoveMouse(c.X, c.Y);
        Game->CheckRightClick();
        EXPECT_EQ(GUI_NewPolicies::Opened, opened + 1) << c.What;
        EXPECT_EQ(GUI_NewPolicies::PCurrentGroup, c.Group) << c.What;
        GUI_NewPolicies::Close(0); // modal: the map takes no right click while it is open
    }
    // Over a dialog the click goes to the windows instead.
    new LogWindow("confirm", {300, 300, 500, 400}, false, true);
    const int opened = GUI_NewPolicies::Opened;
    Game->CheckRightClick();
    EXPECT_EQ(GUI_NewPolicies::Opened, opened);
}
} // namespace
