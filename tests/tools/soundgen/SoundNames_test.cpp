// Every sound name that the code and the data ask for lies in the resource folder's
// data/sounds/ (or data/sounds/music/ for the tunes the code streams). The names come from
// string literals of engine/ and game/src/ ending in ".ogg" or ".wav" (comments skipped),
// the events' and attacks' GUISound, and the scripts' PlaySound arguments, so screens that
// land later are checked without touching this test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

// One sound name that something asks for. CollectCode and CollectData fill lists of these, and
// Missing turns each entry that finds no file into a message. The name is kept as written, prefix
// included, so that a message quotes exactly what the asker says.
struct Request
{
    std::string name;
    std::string who;   // "path:line", relative to the tree's root
    bool code = false; // code may stream a tune from data/sounds/music/ by its bare name
};

// The length is tested first because s.size() - end.size() would wrap around on a shorter s. Case
// counts: "A.OGG" does not end with ".ogg".
bool EndsWith(std::string const& s, std::string const& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Binary mode keeps carriage returns, which CollectData strips itself. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The string literals of a C++ source with their lines, comments skipped.
std::vector<std::pair<std::string, int>> Literals(std::string const& src)
{
    std::vector<std::pair<std::string, int>> out;
    int line = 1;
    // The cast is needed because std::isalnum is undefined for negative char values, which the
    // bytes of UTF-8 text can be.
    auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // A single pass in which each branch leaves i on the last character it used up, so that the
    // loop's own ++i moves to the next one. The block-comment and raw-string branches jump over
    // line breaks and therefore add them to the line count themselves.
    for (size_t i = 0; i < src.size(); ++i)
    {
        char c = src[i];
        if (c == '\n')
            ++line;
        else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/')
        {
            while (i < src.size() && src[i] != '\n')
                ++i;
            // Steps back so that the loop's ++i lands on the line break and the first branch
            // counts it.
            --i;
        }
        else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*')
        {
            size_t end = src.find("*/", i + 2);
            // After this, end is the closing slash, or the end of the source when the comment is
            // never closed, which also ends the loop.
            end = end == std::string::npos ? src.size() : end + 1;
            line += static_cast<int>(std::count(src.begin() + i, src.begin() + end, '\n'));
            i = end;
        }
        else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(src[i - 1]))))
        {
            // A character literal ('"' must not open a string); after a digit it is a separator.
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
        }
        else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' &&
                 (i == 0 || !ident(src[i - 1]) || src[i - 1] == '8' || src[i - 1] == 'L' ||
                  src[i - 1] == 'u' || src[i - 1] == 'U'))
        {
            // A raw string ends only at a parenthesis, its own delimiter and a quote. For
            // R"x(qv_raw.ogg)x" the delimiter is x, the closing text is )x" and the stored literal
            // is qv_raw.ogg.
            size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            size_t end = src.find(close, open);
            if (end == std::string::npos) break;
            // Stored before the breaks inside the literal are counted, so a literal of several
            // lines is reported at the line where it starts.
            out.emplace_back(src.substr(open + 1, end - open - 1), line);
            line += static_cast<int>(std::count(src.begin() + i, src.begin() + end, '\n'));
            i = end + close.size() - 1;
        }
        else if (c == '"')
        {
            std::string text;
            for (++i; i < src.size() && src[i] != '"' && src[i] != '\n'; ++i)
            {
                // An escape adds the character after the backslash as it stands: \" does not end
                // the string, and \n adds the letter n.
                if (src[i] == '\\' && i + 1 < src.size()) ++i;
                text += src[i];
            }
            out.emplace_back(text, line);
        }
    }
    return out;
}

// Keeps the literals that end in a sound extension. Files come in the order the directory iterator
// gives, which the standard leaves open, so a caller that compares the result has to sort it.
std::vector<Request> CollectCode(fs::path const& root)
{
    std::vector<Request> out;
    for (char const* folder : {"engine", "game/src"})
    {
        // A tree may lack one of the folders; without this test the iterator would throw on it.
        if (!fs::is_directory(root / folder)) continue;
        for (auto const& entry : fs::recursive_directory_iterator(root / folder))
        {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc"))
                continue;
            // A bare extension (".ogg", as a file-kind test compares) names no sound.
            for (auto const& [text, line] : Literals(ReadFile(entry.path())))
                if ((EndsWith(text, ".ogg") || EndsWith(text, ".wav")) && text.size() > 4)
                    out.push_back(
                        {text, fs::relative(entry.path(), root).generic_string() + ":" + std::to_string(line),
                         true});
        }
    }
    return out;
}

// Events' and attacks' GUISound, and PlaySound in any data text (scripts, events' and
// attacks' commands).
std::vector<Request> CollectData(fs::path const& root)
{
    std::vector<Request> out;
    // The whole line has to match and \S demands a value, so "GUISound = " with nothing after it
    // asks for no sound.
    std::regex guiSound(R"re(^\s*GUISound\s*=\s*(\S.*?)\s*$)re");
    // The quotes are optional and the argument may hold no comma or parenthesis.
    // "Highlight(x);PlaySound(qv_script.ogg);" gives qv_script.ogg; empty parentheses give an
    // empty name, which Missing then reports.
    std::regex playSound(R"re(PlaySound\s*\(\s*"?([^",()]*?)"?\s*\))re");
    fs::path data = root / "data";
    if (!fs::is_directory(data)) return out;
    for (auto const& entry : fs::recursive_directory_iterator(data))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        std::string rel = fs::relative(entry.path(), root).generic_string();
        // Only the directly enclosing folder counts: GUISound is read from a file lying in events/
        // itself, not from one in a subfolder of it.
        std::string folder = entry.path().parent_path().filename().string();
        std::istringstream in(ReadFile(entry.path()));
        int line = 0;
        for (std::string text; std::getline(in, text);)
        {
            ++line;
            if (!text.empty() && text.back() == '\r') text.pop_back();
            std::smatch m;
            if ((folder == "events" || folder == "attacks") && std::regex_match(text, m, guiSound))
                out.push_back({m[1], rel + ":" + std::to_string(line)});
            // One line may hold several calls, so every match is taken and not just the first.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), playSound);
                 it != std::sregex_iterator(); ++it)
                out.push_back({(*it)[1], rel + ":" + std::to_string(line)});
        }
    }
    return out;
}

// One message per request that finds no file.
std::vector<std::string> Missing(std::vector<Request> const& requests, fs::path const& sounds)
{
    std::vector<std::string> out;
    for (Request const& r : requests)
    {
        // The search works on a copy: "data/sounds/qv_here.ogg" is looked up as qv_here.ogg, while
        // the message still shows the full name.
        std::string name = r.name;
        for (std::string prefix : {"data/sounds/"})
            if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
        // "music/qv_tune.ogg" passes the first test for any asker. The bare "qv_tune.ogg" is also
        // tried under music/, but only for a request from code.
        bool found =
            fs::is_regular_file(sounds / name) || (r.code && fs::is_regular_file(sounds / "music" / name));
        if (!found)
            out.push_back(r.who + " asks for \"" + r.name +
                          "\", which is in neither data/sounds/ nor data/sounds/music/");
    }
    return out;
}

std::string Join(std::vector<std::string> const& lines)
{
    std::string s;
    for (auto const& l : lines)
        s += "  " + l + "\n";
    return s;
}

// Gives each test an empty tree to fill with Write. The process id keeps simultaneous runs apart,
// and the tree is cleared before the test as well, in case an earlier run ended before TearDown.
class SoundNamesFixture : public testing::Test
{
protected:
    fs::path root = fs::temp_directory_path() / ("soundnames_" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
    void Write(std::string const& rel, std::string const& text)
    {
        // The parent folders come first because an ofstream does not create them. Binary mode
        // writes \r\n as given, and the temporary stream closes at the end of its statement, so
        // the file is complete before a collector reads it.
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << text;
    }
};
} // namespace

TEST_F(SoundNamesFixture, FindsTheNamesTheCodeAsksForAndSkipsComments)
{
    // The position of each line in this text is the line number expected below, so a line added
    // here shifts all that follow. The ninth line holds bare extensions and must give nothing.
    Write("engine/core/A.cpp",
          "void f() {\n"
          "  Play(\"qv_a.ogg\"); // Play(\"qv_line_comment.ogg\")\n"
          "  /* Play(\"qv_block.ogg\");\n"
          "     still a comment */ Play(\"qv_after_block.wav\");\n"
          "  char q = '\"'; Play(\"qv_after_quote.ogg\");\n"
          "  int n = 1'000; auto raw = R\"x(qv_raw.ogg)x\";\n"
          "  Stream(\"qv_tune.ogg\"); Play(\"music/qv_win.ogg\"); Load(\"picture.dds\");\n"
          "  Play(\"data/sounds/qv_prefixed.ogg\");\n"
          "  if (is(\".ogg\") || is(\".wav\")) return;\n"
          "}\n");
    Write("game/src/gui/B.h", "// \"qv_commented_header.ogg\"\nconstexpr char kName[] = \"qv_b.ogg\";\n");
    Write("tools/C.cpp", "Play(\"qv_tool.ogg\");\n"); // outside engine/ and game/src/
    std::vector<std::pair<std::string, std::string>> got;
    for (Request const& r : CollectCode(root))
        got.emplace_back(r.name, r.who);
    std::sort(got.begin(), got.end());
    std::vector<std::pair<std::string, std::string>> want = {
        {"data/sounds/qv_prefixed.ogg", "engine/core/A.cpp:8"},
        {"music/qv_win.ogg", "engine/core/A.cpp:7"},
        {"qv_a.ogg", "engine/core/A.cpp:2"},
        {"qv_after_block.wav", "engine/core/A.cpp:4"},
        {"qv_after_quote.ogg", "engine/core/A.cpp:5"},
        {"qv_b.ogg", "game/src/gui/B.h:2"},
        {"qv_raw.ogg", "engine/core/A.cpp:6"},
        {"qv_tune.ogg", "engine/core/A.cpp:7"},
    };
    EXPECT_EQ(got, want);
}

TEST_F(SoundNamesFixture, FindsTheNamesTheDataAsksFor)
{
    // The lines end in \r\n, so a carriage return left on the value would make qv_sting.ogg differ
    // from the expected name.
    Write("data/simulation/events/e.txt", "[config]\r\nName = E\r\nGUISound = qv_sting.ogg\r\n"
                                          "OnImplement = Highlight(x);PlaySound(qv_script.ogg);\r\n");
    Write("data/simulation/attacks/a.txt", "[config]\nGUISound = \n");
    Write("data/simulation/scripts/s.txt", "PlaySound(\"qv_quoted.ogg\")\n");
    // The same key outside events/ and attacks/ must be ignored.
    Write("data/simulation/other/o.txt", "GUISound = qv_not_an_event.ogg\n");
    std::vector<std::pair<std::string, std::string>> got;
    for (Request const& r : CollectData(root))
        got.emplace_back(r.name, r.who);
    std::sort(got.begin(), got.end());
    std::vector<std::pair<std::string, std::string>> want = {
        {"qv_quoted.ogg", "data/simulation/scripts/s.txt:1"},
        {"qv_script.ogg", "data/simulation/events/e.txt:4"},
        {"qv_sting.ogg", "data/simulation/events/e.txt:3"},
    };
    EXPECT_EQ(got, want);
}

TEST_F(SoundNamesFixture, AMissingSoundNamesItsAsker)
{
    // Empty files are enough, since Missing only asks whether a regular file exists.
    Write("res/sounds/qv_here.ogg", "");
    Write("res/sounds/music/qv_tune.ogg", "");
    std::vector<Request> requests = {
        {"qv_here.ogg", "engine/A.cpp:1", true},
        {"data/sounds/qv_here.ogg", "engine/A.cpp:2", true},
        {"qv_tune.ogg", "game/src/B.cpp:3", true}, // the code streams tunes by bare name
        {"music/qv_tune.ogg", "game/src/B.cpp:4", true},
        {"music/qv_tune.ogg", "data/simulation/events/e.txt:3"},
        {"qv_tune.ogg", "data/simulation/events/e.txt:4"}, // effects are played from data/sounds/ only
        {"qv_gone.ogg", "game/src/C.cpp:5", true},
    };
    // Missing keeps the order of its requests, so this list follows that order and needs no sort.
    std::vector<std::string> want = {
        "data/simulation/events/e.txt:4 asks for \"qv_tune.ogg\", which is in neither data/sounds/ nor "
        "data/sounds/music/",
        "game/src/C.cpp:5 asks for \"qv_gone.ogg\", which is in neither data/sounds/ nor data/sounds/music/",
    };
    EXPECT_EQ(Missing(requests, root / "res/sounds"), want);
}

// Runs both collectors on the real tree. They skip a folder they do not find without a word, so a
// wrong QV_SOURCE_DIR would show only in the check for a known name below.
TEST(SoundNames, EverySoundTheGameAsksForIsInTheResourceFolder)
{
    fs::path root = QV_SOURCE_DIR;
    std::vector<Request> requests = CollectCode(root);
    std::vector<Request> data = CollectData(root);
    requests.insert(requests.end(), data.begin(), data.end());
    // Our events name their stings, so the collection is never empty.
    EXPECT_TRUE(
        std::any_of(requests.begin(), requests.end(), [](auto& r) { return r.name == "qv_event_good.ogg"; }));
    std::vector<std::string> missing = Missing(requests, fs::path(QV_RES_DATA) / "sounds");
    // Each message begins with the asker's path and line, so sorting groups them by file.
    std::sort(missing.begin(), missing.end());
    EXPECT_TRUE(missing.empty()) << "sounds asked for but not made:\n" << Join(missing);
}
