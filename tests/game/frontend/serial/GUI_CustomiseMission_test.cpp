// The customise screen as a player meets it: what a mission opens with, the choices the player
// makes with the mouse and keyboard, what play writes, and Escape's way out.
#include "GUI_CustomiseMission.h"

#include "GUI_ButtonText.h"
#include "GUI_CheckBoxGroup.h"
#include "GUI_CheckButton.h"
#include "GUI_CustomiseDialog.h"
#include "GUI_DropDownList.h"
#include "GUI_IconButton.h"
#include "GUI_MissionBrowser.h"
#include "GUI_OptionsSlider.h"
#include "GUI_TextEditWindow.h"
#include "GUI_WindowManager.h"
#include "IniLoader.h"
#include "QVAppLoop.h"
#include "QVResourceFolder.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_MissionSetup.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Opens the customise screen for a chosen mission, works its boxes, sliders and name lists with
// simulated input, and compares what WriteOptions() stores in the global mission options with what
// is expected. Open() switches the game mode, which creates the dialog, and then hands it the
// mission; leaving the mode deletes the dialog, so results are written before that. The missions
// are the catalogue's own objects, so a case that edits one puts its values back. The last fixture
// starts the program on a resource folder of its own and rewrites the party names between
// openings.
constexpr int kYears3 = 0, kYears5 = 2; // term-length boxes
constexpr int kNoLimitBox = 4;          // the last term-limit box
constexpr int kMonarchy = 3;            // the fourth option box

// Loads the catalogue on first use and returns the first mission of that name, or nullptr if there
// is none. The mission still belongs to the catalogue, so changes to it are seen by whatever uses
// it later.
SIM_Mission* Mission(const std::string& name)
{
    SIM_MissionManager* missions = SIM_GetMissions();
    if (missions->Missions.empty()) missions->LoadMissions();
    for (SIM_Mission* mission : missions->Missions)
        if (mission->name == name) return mission;
    return nullptr;
}

// Gives the state of the whole group in box order, so one comparison also catches a second box
// left checked. All false is a valid result, for a value that no box offers.
std::vector<bool> Checked(const GUI_CheckBoxGroup* group)
{
    std::vector<bool> checked;
    for (const GUI_CheckButton* box : group->Options)
        checked.push_back(box->BChecked);
    return checked;
}

class CustomiseTest : public qvtest::AppLoopTest
{
protected:
    // Fetched anew on each call, since the window goes and comes with the game mode; a pointer
    // kept across a switch would dangle.
    GUI_CustomiseDialog* Dialog() { return GUI_CustomiseDialog::PTheWindow; }
    // Game mode 5 for the mission, as the mission details' play button opens it.
    void Open(SIM_Mission* mission, unsigned seed = 7)
    {
        ASSERT_NE(mission, nullptr);
        GetGame()->SetGameMode(APP_Game::GAMEMODE_CUSTOMISEMISSION);
        ASSERT_NE(Dialog(), nullptr);
        // Seeded directly before SetMission, so the random picks made there repeat. The same seed
        // before SIM_MissionSetup::SetMission must lead to the same party names.
        std::srand(seed);
        Dialog()->SetMission(mission);
        Frames(2);
    }
    void ClickCentre(const RECT& r) { Click((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    void ClickBox(const GUI_CheckButton* box)
    {
        // Aims at the box itself and not at the middle of the whole control.
        ClickCentre(box->BoxRect());
        Frames(2);
    }
    // Drags the slider's handle past the right end of its track.
    void DragToRightEnd(GUI_OptionsSlider* slider)
    {
        const int x = static_cast<int>(slider->Handle.GetCenterX()),
                  y = static_cast<int>(slider->Handle.GetCenterY());
        // Move, press and drag are separated by frames, so the program sees the mouse on the
        // handle before the button goes down, and the button down before the mouse moves on.
        MoveMouse(x, y);
        Frame();
        ButtonDown();
        Frame();
        // Going 200 pixels beyond the control leaves the handle at its limit, so the result is the
        // slider's maximum whatever the track's exact width.
        MoveMouse(slider->Rect.right + 200, y);
        Frames(2);
        ButtonUp();
        Frames(2);
    }
    // Clicks into the list (its column opens), empties the name and types one of our own.
    void TypeName(GUI_DropDownList* list, const std::string& name)
    {
        ClickCentre(list->Rect);
        Frames(2);
        // The length is read once, before the text starts to shrink, and gives one backspace per
        // character. An empty name sends none.
        for (std::size_t i = list->GetText().size(); i > 0; --i)
            Key(SDL_SCANCODE_BACKSPACE);
        // A space comes as a key, as the keyboard sends it; the rest as typed text.
        std::string run;
        // Sends the letters gathered so far as one piece of text, and nothing when there are none,
        // as between two spaces.
        auto flush = [&]
        {
            if (!run.empty()) Text(run.c_str());
            run.clear();
        };
        // "  Lighthouse Party " becomes space, space, "Lighthouse", space, "Party", space.
        for (char c : name)
        {
            if (c != ' ')
                run += c;
            else
            {
                flush();
                Key(SDL_SCANCODE_SPACE);
            }
        }
        // Sends the last word when no space follows it. The list's column is still open on return,
        // and callers close it with Escape.
        flush();
        Frames(2);
    }
    std::vector<std::string> PartyNames()
    {
        std::vector<std::string> names;
        IniLoader section;
        // The names are the keys of the section. They are copied into strings because the loader
        // ends with this function, and a file without the section gives an empty list.
        if (section.LoadSection("names", "data/partynames.txt"))
            for (const IniEntry* entry : section.Entries)
                names.emplace_back(entry->key);
        return names;
    }
};

TEST_F(CustomiseTest, NorvaliaOpensWithItsOwnRulesAndPlaysWhatTheRunnerSetsUp)
{
    SIM_Mission* norvalia = Mission("Norvalia");
    ASSERT_NE(norvalia, nullptr);
    std::srand(7);
    SIM_MissionSetup::SetMission(norvalia);
    // A copy, because WriteOptions later fills the same global object; a reference would compare
    // the screen's result with itself.
    const SIM_MissionOptions runner = *SIM_GetMissionOptions();
    // Clears the current mission, so that finding Norvalia there later shows that WriteOptions set
    // it.
    SIM_GetMissions()->SetCurrent(nullptr);

    Open(norvalia, 7);
    Screenshot("customise_norvalia");
    // Norvalia's 16 turns are four years of four turns, the middle box between three and five.
    EXPECT_EQ(Checked(Dialog()->PTermLength), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Checked(Dialog()->PTermLimit), (std::vector<bool>{false, false, false, false, true}));
    EXPECT_TRUE(Dialog()->POptions[kMonarchy]->BChecked);
    for (int i = 0; i < kMonarchy; ++i)
        EXPECT_FALSE(Dialog()->POptions[i]->BChecked) << i;
    const std::vector<std::string> names = PartyNames();
    for (GUI_DropDownList* list : {Dialog()->PPlayerParty, Dialog()->POppositionParty})
    {
        // The picks are random, so they are only required to come from the names file; the
        // comparison with the runner below checks the exact names.
        EXPECT_NE(std::find(names.begin(), names.end(), list->GetText()), names.end()) << list->GetText();
        EXPECT_EQ(list->PContainer->Entries.size(), names.size());
    }
    EXPECT_EQ(Dialog()->SliderCaption(GUI_CustomiseDialog::DIFFICULTY), "Difficulty (100%)");
    EXPECT_EQ(Dialog()->SliderCaption(GUI_CustomiseDialog::APATHY), "Voter apathy (25%)");
    EXPECT_TRUE(Dialog()->PPlay->BEnabled);

    Dialog()->WriteOptions(); // nothing changed: the runner's set-up, the mission made current
    const SIM_MissionOptions* screen = SIM_GetMissionOptions();
    EXPECT_EQ(SIM_GetMissions()->GetCurrent(), norvalia);
    EXPECT_EQ(screen->options, runner.options);
    EXPECT_EQ(screen->PlayerPartyName, runner.PlayerPartyName);
    EXPECT_EQ(screen->OppositionPartyName, runner.OppositionPartyName);
    EXPECT_EQ(screen->termlength, 16);
    EXPECT_EQ(screen->termlength, runner.termlength);
    EXPECT_EQ(screen->termlimit, runner.termlimit);
    EXPECT_FLOAT_EQ(screen->difficulty, runner.difficulty);
    EXPECT_FLOAT_EQ(screen->apathy, runner.apathy);
    EXPECT_FLOAT_EQ(screen->socialism, runner.socialism);
    EXPECT_FLOAT_EQ(screen->liberalism, runner.liberalism);
}

TEST_F(CustomiseTest, TermBoxesAreCheckedOnlyForTermsTheyOfferAndOtherTermsAreKept)
{
    SIM_Mission* mission = Mission("Norvalia");
    ASSERT_NE(mission, nullptr);
    // The cases below write into the catalogue's own mission, so its values are kept for the end.
    const int keptLength = mission->term_length, keptLimit = mission->max_terms;
    struct Case
    {
        // Lengths are in turns, four to a year: 12, 16 and 20 check the boxes for three, four and
        // five years. 18 turns are four and a half years and check nothing, although whole-number
        // division gives 4. Limits of 2, 3 and 5 terms check boxes 0, 1 and 3, -1 checks the
        // no-limit box, and 1 checks none.
        int TermLength, MaxTerms;
        std::vector<bool> LengthBoxes, LimitBoxes;
        int ClickYears; // -1: no click
        // Without a click the mission's own value is played even if no box shows it, so 10 stays
        // 10. A click replaces it: five years turn 18 into 20, and three years turn 10 into 12.
        int PlayedLength, PlayedLimit;
    };
    const Case cases[] = {
        {16, -1, {false, true, false}, {false, false, false, false, true}, -1, 16, -1},
        {12, 2, {true, false, false}, {true, false, false, false, false}, -1, 12, 2},
        {20, 5, {false, false, true}, {false, false, false, true, false}, -1, 20, 5},
        {10, 3, {false, false, false}, {false, true, false, false, false}, -1, 10, 3},
        {18, 1, {false, false, false}, {false, false, false, false, false}, -1, 18, 1}, // 18 / 4 is 4, not
                                                                                        // offered
        {18, -1, {false, false, false}, {false, false, false, false, true}, kYears5, 20, -1},
        {10, -1, {false, false, false}, {false, false, false, false, true}, kYears3, 12, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.TermLength << " turns, " << c.MaxTerms << " terms");
        // Set before Open, because the dialog takes its boxes from the mission when it is handed
        // over.
        mission->term_length = c.TermLength;
        mission->max_terms = c.MaxTerms;
        Open(mission);
        EXPECT_EQ(Checked(Dialog()->PTermLength), c.LengthBoxes);
        EXPECT_EQ(Checked(Dialog()->PTermLimit), c.LimitBoxes);
        if (c.ClickYears >= 0) ClickBox(Dialog()->PTermLength->Options[c.ClickYears]);
        Dialog()->WriteOptions();
        EXPECT_EQ(SIM_GetMissionOptions()->termlength, c.PlayedLength);
        EXPECT_EQ(SIM_GetMissionOptions()->termlimit, c.PlayedLimit);
        // Leaves the screen so that the next case starts with a new dialog, free of this one's
        // click.
        GetGame()->SetGameMode(APP_Game::GAMEMODE_CHOOSEMISSION);
        Frame();
    }
    // Puts the mission back as it was for the cases that run after this one.
    mission->term_length = keptLength;
    mission->max_terms = keptLimit;
}

TEST_F(CustomiseTest, ThePlayersChoicesAreWhatPlayWrites)
{
    Open(Mission("Norvalia"));
    ClickBox(Dialog()->POptions[kMonarchy]); // cleared: the mission's own option goes too
    EXPECT_FALSE(Dialog()->POptions[kMonarchy]->BChecked);
    ClickBox(Dialog()->POptions[0]); // hurricanes, which the mission leaves out
    DragToRightEnd(Dialog()->PSliders[GUI_CustomiseDialog::DIFFICULTY]);
    DragToRightEnd(Dialog()->PSliders[GUI_CustomiseDialog::APATHY]);
    // The two captions scale differently: at the right end both sliders store 1.0, shown as 200%
    // for difficulty and 100% for apathy.
    EXPECT_EQ(Dialog()->SliderCaption(GUI_CustomiseDialog::DIFFICULTY), "Difficulty (200%)");
    EXPECT_EQ(Dialog()->SliderCaption(GUI_CustomiseDialog::APATHY), "Voter apathy (100%)");

    // The blanks at both ends must be gone from the written name, while the one between the words
    // stays.
    TypeName(Dialog()->PPlayerParty, "  Lighthouse Party ");
    ASSERT_TRUE(GUI_GetWindowManager()->DialogActive()); // the column the click opened
    Key(SDL_SCANCODE_ESCAPE);                            // closes only the column
    Frames(2);
    EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_CUSTOMISEMISSION);
    ASSERT_NE(Dialog(), nullptr);
    Screenshot("customise_choices");

    // Read before writing, as the reference for a name the player never touched.
    const std::string opposition = Dialog()->POppositionParty->GetText();
    Dialog()->WriteOptions();
    const SIM_MissionOptions* options = SIM_GetMissionOptions();
    EXPECT_FALSE(std::find(options->options.begin(), options->options.end(), "MONARCHY") !=
                 options->options.end());
    EXPECT_TRUE(std::find(options->options.begin(), options->options.end(), "HURRICANES") !=
                options->options.end());
    EXPECT_EQ(options->PlayerPartyName, "Lighthouse Party");
    EXPECT_EQ(options->OppositionPartyName, opposition);
    EXPECT_FLOAT_EQ(options->difficulty, 1.0f);
    EXPECT_FLOAT_EQ(options->apathy, 1.0f);
    // Nothing on this screen was moved for socialism, so it has to come through at 0.5.
    EXPECT_FLOAT_EQ(options->socialism, 0.5f);

    Key(SDL_SCANCODE_ESCAPE); // no column open: back to the browser
    Frames(2);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_CHOOSEMISSION);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_NE(GUI_MissionBrowser::PTheWindow, nullptr);
}

TEST_F(CustomiseTest, TheCloseButtonReturnsToTheBrowserInsideItsClick)
{
    Open(Mission("Calvera"));
    // ClickCentre works out the point before it clicks, so the button's rectangle is not read
    // after the click has deleted the dialog.
    ClickCentre(Dialog()->PClose->Rect);
    Frames(2);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_CHOOSEMISSION);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(CustomiseTest, TypographicApostrophesOfTheNamesDrawAsApostrophes)
{
    std::string curly;
    // Each match overwrites the one before, so the last such name in the file is used.
    for (const std::string& name : PartyNames())
        if (name.find('\x92') != std::string::npos) curly = name;
    ASSERT_FALSE(curly.empty()) << "our names file holds a Windows-1252 apostrophe";
    std::string plain = curly;
    std::replace(plain.begin(), plain.end(), '\x92', '\'');

    Open(Mission("Norvalia"));
    // Keeps the pointer off the name box, so that both drawings are made in the same state.
    MoveMouse(5, 5);
    const RECT box = Dialog()->PPlayerParty->Rect;
    std::vector<std::array<uint8_t, 4>> drawn[2];
    for (int k = 0; k < 2; ++k)
    {
        Dialog()->PPlayerParty->SetText(k == 0 ? curly : plain);
        Frames(2);
        Screenshot(k == 0 ? "customise_curly_name" : "customise_plain_name");
        // Both passes read the same rectangle row by row, so equal positions in the two lists are
        // the same pixel.
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                drawn[k].push_back(Pixel(x, y));
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing both pixel lists.
    EXPECT_TRUE(drawn[0] == drawn[1]);
}

// The names file as the case writes it, read at each opening.
class CustomiseNamesTest : public CustomiseTest
{
protected:
    // The program must not start in the base SetUp, because the resource folder is only named
    // afterwards.
    CustomiseNamesTest() { BStartInSetUp = false; }
    void SetUp() override
    {
        AppLoopTest::SetUp();
        setenv("QV_RESOURCE_DIR", Resources.Path().c_str(), 1);
        ASSERT_EQ(StartApp(), 0);
    }
    void WriteNames(const std::string& contents)
    {
        // Opening for output empties the file first, so nothing of the previous case remains. The
        // temporary stream closes at the end of the statement, which completes the file before the
        // dialog reads it.
        std::ofstream(Resources.Path() + "/data/partynames.txt", std::ios::binary) << contents;
    }
    qvtest::ResourceFolder Resources{{{"data/partynames.txt", std::string("[names]\n")}}};
};

TEST_F(CustomiseNamesTest, PlayWaitsForTwoNamedParties)
{
    struct Case
    {
        const char* File;
        const char* Player;
        const char* Opposition;
        // Play needs a name for both parties but not two different ones: with a single name in the
        // file both get it and play is enabled. A file with only another section counts as having
        // no names.
        bool Plays;
    };
    const Case cases[] = {
        {"[names]\n", "", "", false},
        {"[other]\nHarbour Alliance\n", "", "", false},
        {"[names]\nLone Star Party\n", "Lone Star Party", "Lone Star Party", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.File);
        // Has to precede Open, since the names are read when the screen opens.
        WriteNames(c.File);
        Open(Mission("Sarento"));
        EXPECT_EQ(Dialog()->PPlayerParty->GetText(), c.Player);
        EXPECT_EQ(Dialog()->POppositionParty->GetText(), c.Opposition);
        EXPECT_EQ(Dialog()->PPlay->BEnabled, c.Plays);
        GetGame()->SetGameMode(APP_Game::GAMEMODE_CHOOSEMISSION);
        Frame();
    }

    WriteNames("[names]\n");
    Open(Mission("Sarento"));
    Screenshot("customise_no_names");
    ClickCentre(Dialog()->PPlay->Rect); // disabled: nothing starts
    Frames(2);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_CUSTOMISEMISSION);
    TypeName(Dialog()->PPlayerParty, "Lighthouse Party");
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_FALSE(Dialog()->PPlay->BEnabled); // the opposition is still unnamed
    // Blanks count as text in the list but not as a name. The next call first removes these three
    // with backspaces.
    TypeName(Dialog()->POppositionParty, "   ");
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_FALSE(Dialog()->PPlay->BEnabled); // blanks name nobody
    TypeName(Dialog()->POppositionParty, "Tide Union");
    Key(SDL_SCANCODE_ESCAPE);
    Frames(2);
    EXPECT_TRUE(Dialog()->PPlay->BEnabled);
}
} // namespace
