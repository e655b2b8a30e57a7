// Our tutorial table read as the game reads it and held to the rules its sequences live by, and the
// tutorial window's placement on screens of several sizes.
#include "GUI_Tutorial.h"
#include "GUI_TutorialWindow.h"
#include "SIM_Script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Returns the rows in file order, each owned by its pointer. A table that cannot be opened yields
// an empty vector rather than an error, and loops over the rows would then pass without checking
// anything; the first test therefore asserts that rows exist.
std::vector<std::unique_ptr<GUI_TutorialEvent>> ReadTable()
{
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/data/tutorial.csv", std::ios::binary);
    std::vector<std::unique_ptr<GUI_TutorialEvent>> rows;
    std::string line;
    while (std::getline(in, line))
    {
        // The stream is binary, so a Windows line end leaves its carriage return here. Unstripped,
        // it would cling to the last cell, which is the message text. The empty check must come
        // first because back() on an empty string is undefined.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only lines that begin with a hash are messages; headings and blank lines are passed
        // over.
        if (!line.empty() && line[0] == '#') rows.emplace_back(GUI_TutorialEvent::FromRow(line));
    }
    return rows;
}

// Every string literal of the game's sources: the names the game gives its elements are among them.
std::set<std::string> GameLiterals()
{
    std::set<std::string> literals;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QV_SOURCE_DIR) / "game" / "src"))
    {
        // A name that occurs only in some other kind of file counts as unknown to the game.
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        // Pairs each opening quote with the next one and resumes behind it, so the text between
        // two literals is not taken: Foo("A", "B") yields A and B, but not the comma between them.
        for (size_t open = s.find('"'); open != std::string::npos;)
        {
            const size_t close = s.find('"', open + 1);
            if (close == std::string::npos) break;
            literals.insert(s.substr(open + 1, close - open - 1));
            open = s.find('"', close + 1);
        }
    }
    return literals;
}

// One call of a script with its first argument only, which is where the commands that name an
// element carry that name.
struct Instruction
{
    std::string Function, Argument;
};

// Splits at semicolons, so "Start();More()" gives two instructions. An empty script gives none,
// and a trailing semicolon adds no empty instruction.
std::vector<Instruction> Parse(const std::string& script)
{
    std::vector<Instruction> out;
    std::stringstream in(script);
    std::string one;
    SIM_Script parser;
    while (std::getline(in, one, ';'))
    {
        parser.ParseInstruction(one);
        // The one parser serves the whole script, so its result is copied out before the next
        // instruction replaces it.
        out.push_back({parser.CurrentFunction, parser.Arguments[0]});
    }
    return out;
}

// The rows at which a sequence starts. A new sequence must be added here, or its rows fail the
// check for messages that no sequence reaches.
const char* const kSequences[] = {"Welcome",  "Report", "Intel",  "Cabinet", "Parties",
                                  "Expenses", "Income", "Charts", "Polling", "Polls"};
const std::set<std::string> kTutorialCommands = {"Highlight",     "ClearHighlights",  "WaitFor",
                                                 "WaitForButton", "QuitTutorial",     "DisableFeature",
                                                 "EnableFeature", "AddAllowedButton", "ClearAllowedButtons"};
// Named, but a click on them tells the tutorial nothing: icons that open their window without
// notifying, widgets without a click, elements never registered, and the window's own Next.
const std::set<std::string> kSilentNames = {"POLICYICON",     "TOPSTRIP_POLITICAL_CAPITAL",
                                            "FINANCESUMMARY", "POLLSBAR",
                                            "TUTORIAL_NEXT",  "SITUATION_GRAPH"};
} // namespace

// A sequence is a run of consecutive ids that ends at the first gap. With rows 10, 11, 12 and 20,
// a start at 10 covers three messages, and 20 must be a start of its own.
TEST(TutorialTableTest, SequencesAreRunsOfIdsApart)
{
    const auto rows = ReadTable();
    ASSERT_FALSE(rows.empty());
    std::map<int, const GUI_TutorialEvent*> byId;
    std::set<std::string> names;
    for (const auto& row : rows)
    {
        EXPECT_TRUE(byId.emplace(row->ID, row.get()).second) << "id " << row->ID << " twice";
        EXPECT_TRUE(names.insert(row->Name).second) << row->Name << " twice";
        EXPECT_FALSE(row->Title.empty()) << row->ID;
        EXPECT_FALSE(row->Text.empty()) << row->ID;
    }
    std::map<int, std::string> sequenceOf; // every id reached from a start, with the start's name
    for (const char* name : kSequences)
    {
        auto start = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->Name == name; });
        // Fatal, because the iterator is dereferenced on the next line.
        ASSERT_NE(start, rows.end()) << name;
        // If the id just before a start were taken, the earlier sequence would not stop there but
        // run on into this one.
        EXPECT_EQ(byId.count((*start)->ID - 1), 0u) << name << " runs on from the message before it";
        // The emplace fails when an earlier sequence has already claimed the id; the map then
        // still holds that first owner for the failure text.
        for (int id = (*start)->ID; byId.count(id); ++id)
            EXPECT_TRUE(sequenceOf.emplace(id, name).second)
                << "message " << id << " belongs to " << sequenceOf[id] << " and " << name;
    }
    // Equal sizes prove that each row was reached, since the ids were checked above to be unique.
    EXPECT_EQ(sequenceOf.size(), rows.size()) << "messages no sequence reaches";
    const GUI_TutorialEvent* welcome =
        byId.at(std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r->Name == "Welcome"; })
                    ->get()
                    ->ID);
    EXPECT_FALSE(welcome->BModal) << "the start screen's button must stay usable";
}

TEST(TutorialTableTest, ScriptsAreTutorialCommandsOnNamesTheGameSets)
{
    const auto rows = ReadTable();
    const std::set<std::string> literals = GameLiterals();
    std::set<int> ids;
    for (const auto& row : rows)
        ids.insert(row->ID);
    for (const auto& row : rows)
    {
        bool waits = false;
        // Walks pointers to the two scripts rather than copies, so that the check further down can
        // tell the start script from the end script by address.
        for (const std::string* script : {&row->StartScript, &row->EndScript})
            for (const Instruction& i : Parse(*script))
            {
                EXPECT_EQ(kTutorialCommands.count(i.Function), 1u) << row->ID << ": " << i.Function;
                // Only these commands take an element's name. The arguments of the others, such as
                // DisableFeature, are not looked up.
                const bool named = i.Function == "Highlight" || i.Function == "WaitFor" ||
                                   i.Function == "WaitForButton" || i.Function == "AddAllowedButton";
                if (named)
                {
                    // Finding the name as a literal anywhere in the sources is enough here; it
                    // catches misspelt names but does not show that an element bears the name.
                    EXPECT_EQ(literals.count(i.Argument), 1u) << row->ID << ": no element " << i.Argument;
                }
                // The remaining checks concern only the two commands that hold the message until a
                // click.
                if (i.Function != "WaitFor" && i.Function != "WaitForButton") continue;
                waits = true;
                EXPECT_EQ(script, &row->StartScript) << row->ID << ": waits only once it is shown";
                EXPECT_EQ(kSilentNames.count(i.Argument), 0u)
                    << row->ID << ": " << i.Argument << " never notifies";
                if (i.Argument == "NEXTTURNBUTTON")
                {
                    // The turn closes every dialog: nothing may follow, and the lock goes with it.
                    EXPECT_EQ(ids.count(row->ID + 1), 0u) << row->ID;
                    EXPECT_NE(row->EndScript.find("ClearAllowedButtons"), std::string::npos) << row->ID;
                }
            }
        EXPECT_TRUE(row->BShowNext || waits) << row->ID << ": neither Next nor anything to wait for";
        // The top modal window takes every click, so the awaited one could never be made.
        EXPECT_FALSE(waits && row->BModal) << row->ID << ": modal while it waits for a click";
    }
}

TEST(TutorialTableTest, EveryWindowFitsTheSmallestScreen)
{
    constexpr int kWidth = 1024;
    for (const auto& row : ReadTable())
    {
        // A negative X counts from the right edge: -420 becomes 604, and with a width of 400 the
        // window ends at 1004, inside the 1024 pixels.
        const float left = row->X < 0 ? row->X + kWidth : row->X;
        EXPECT_GE(left, 0) << row->ID;
        EXPECT_LE(left + row->Width, kWidth)
            << row->ID << ": nothing moves a window back from the right edge";
        EXPECT_GT(row->Width, GUI_TutorialWindow::kTextMargin + 100) << row->ID;
        // The text is not measured here; its length stands in for its height.
        EXPECT_LT(row->Text.size(), 600u) << row->ID << ": too long for a 768-pixel screen";
    }
}

TEST(TutorialTableTest, RowCellsAreReadByColumn)
{
    // The cells run: mark, id, name, title, modal, X, Y, width, Next button, end script, start
    // script, text. The end script comes before the start script, and quotes keep the commas
    // inside a cell.
    std::unique_ptr<GUI_TutorialEvent> e(GUI_TutorialEvent::FromRow(
        "#x,7,Name,\"A, title\",1,-420,-10,400,0,End(),Start();More(),\"Text, with commas\""));
    EXPECT_EQ(e->ID, 7);
    EXPECT_EQ(e->Name, "Name");
    EXPECT_EQ(e->Title, "A, title");
    EXPECT_TRUE(e->BModal);
    EXPECT_FLOAT_EQ(e->X, -420);
    EXPECT_FLOAT_EQ(e->Y, -10);
    EXPECT_EQ(e->Width, 400);
    EXPECT_FALSE(e->BShowNext);
    EXPECT_EQ(e->EndScript, "End()");
    EXPECT_EQ(e->StartScript, "Start();More()");
    EXPECT_EQ(e->Text, "Text, with commas");
    // A row that stops early is accepted: its missing cells read as zero or empty.
    std::unique_ptr<GUI_TutorialEvent> bare(GUI_TutorialEvent::FromRow("#,3,Bare"));
    EXPECT_EQ(bare->ID, 3);
    EXPECT_EQ(bare->Width, 0);
    EXPECT_TRUE(bare->Text.empty());
}

// The height is the text's plus 94, rounded up and at least 198: 40 gives 198, 300 gives 394, and
// 104.5 gives 198.5 and so 199. A window reaching below the screen is moved up until its bottom
// edge meets the screen's: from 600 with a height of 394 to 374.
TEST(TutorialWindowTest, PlacementCountsFromTheEdgesAndMovesUpOnly)
{
    struct Case
    {
        float x, y;
        int width;
        float textHeight;
        int screenWidth, screenHeight;
        RECT expected;
    };
    const Case cases[] = {
        {-420, 100, 400, 40, 1280, 768, {860, 100, 1260, 298}}, // from the right; a short text: 198 high
        {20, -10, 400, 40, 1024, 768, {20, 570, 420, 768}},     // from the bottom, moved up to fit
        {20, 100, 400, 300, 1024, 768, {20, 100, 420, 494}},    // a long text: its height plus 94
        {20, 600, 400, 300, 1024, 768, {20, 374, 420, 768}},    // too low: moved up by its height
        {900, 100, 400, 40, 1024, 768, {900, 100, 1300, 298}},  // no correction at the right edge
        {20, 100, 400, 104.5f, 1024, 768, {20, 100, 420, 299}}, // a part line rounds up: 199 high
    };
    for (const Case& c : cases)
    {
        const RECT r =
            GUI_TutorialWindow::Placement(c.x, c.y, c.width, c.textHeight, c.screenWidth, c.screenHeight);
        // Compared as vectors so that a failure prints all four edges at once.
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << c.x << "," << c.y << " text " << c.textHeight;
    }
}
