// The headless runner's command line.
#include "APP_RunnerOptions.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Turns argv into option fields in one pass from left to right. Parse splits each argument into a
// name and a value, then a chain of comparisons picks the field, with ToInt, ToFloat and ToShare
// checking the numbers. The first unknown name or bad value ends the pass with a message, and
// fields filled before it keep what they got. Options not given keep their defaults.
bool ToInt(const std::string& text, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so `*end` catches trailing text: "12"
    // passes, "12x" does not. The bounds keep the value inside an int, and the limit strtol
    // returns for a huge number falls outside them too.
    if (text.empty() || *end != '\0' || value < -1000000 || value > 1000000) return false;
    out = static_cast<int>(value);
    return true;
}

bool ToFloat(const std::string& text, float& out)
{
    char* end = nullptr;
    // `out` is written before the text is judged, so callers must go by the result and not by the
    // value.
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0';
}

bool ToShare(const std::string& text, float& out)
{
    // Both ends of the range are allowed. "nan", which strtof reads as a number, fails the
    // comparisons and is refused.
    return ToFloat(text, out) && out >= 0.0f && out <= 1.0f;
}
} // namespace

const char* APP_RunnerOptions::Usage()
{
    return "Usage: qv_runner [options]\n"
           "Plays a game headless and prints one line per turn.\n"
           "  --turns N               turns to play (16)\n"
           "  --mission NAME|FOLDER   the mission by its name or folder, Calvera or calvera\n"
           "                          (the first of the mission browser)\n"
           "  --seed N                the random tables' seed of the new game (1, as the game)\n"
           "  --plan FILE             policy changes and dilemma answers to make\n"
           "  --user-folder DIR       the user folder (a fresh temporary one, removed after)\n"
           "  --load NAME|FILE.xml    start from a saved game of the user folder, or from a file\n"
           "  --save NAME             save the game at the end into the user folder's savegames\n"
           "  --player-party NAME     the party names (from data/partynames.txt)\n"
           "  --opposition-party NAME\n"
           "  --term-years N          3, 4 or 5 years a term (the mission's)\n"
           "  --term-limit N          terms allowed, -1 for no limit (the mission's)\n"
           "  --difficulty X          0..1 (0.5); also --apathy (the mission's),\n"
           "  --socialism X           --socialism and --liberalism (0.5)\n"
           "  --liberalism X\n"
           "  --mission-option NAME   adds a mission option (HURRICANES, EARTHQUAKES,\n"
           "                          COMPULSORY_VOTING, MONARCHY, ...); repeatable\n"
           "  --option NAME=VALUE     sets a game option in memory, such as\n"
           "                          OPTIONS_AUTOSAVE=0 or OPTIONS_POLITICAL_CAPITAL=0; repeatable\n"
           "  --groups                after each turn, every voter group's mood\n"
           "  --help\n"
           "Exit status: 0 a game played (whatever its outcome), 1 error reports were shown,\n"
           "2 a bad command line, plan, mission or data folder.\n";
}

// A repeated option overwrites the earlier value, so the last one wins; only --mission-option and
// --option collect theirs.
bool APP_RunnerOptions::Parse(int argc, const char* const* argv, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string name = argv[i];
        std::string value;
        bool hasValue = false;
        const std::size_t equals = name.find('=');
        // Splits at the first equals sign only: "--option=OPTIONS_AUTOSAVE=0" gives the name
        // "--option" and the value "OPTIONS_AUTOSAVE=0".
        if (name.rfind("--", 0) == 0 && equals != std::string::npos)
        {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasValue = true;
        }
        if (name == "--help" || name == "-h")
        {
            BHelp = true;
            continue;
        }
        // Takes no value. Written as "--groups=1" it goes on to the chain below, which has no
        // entry for it, and is refused as unknown.
        if (name == "--groups" && !hasValue)
        {
            BGroups = true;
            continue;
        }
        if (!hasValue)
        {
            if (i + 1 >= argc)
            {
                error = name + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, which is what lets "--term-limit
            // -1" work.
            value = argv[++i];
        }

        // The values that mean "not given" in the fields cannot be typed: 0 is refused for the two
        // term options, and a negative number for the shares.
        bool ok = true;
        if (name == "--turns")
            ok = ToInt(value, Turns) && Turns >= 0;
        else if (name == "--seed")
            ok = ToInt(value, Seed) && Seed >= 0;
        else if (name == "--mission")
            Mission = value;
        else if (name == "--plan")
            PlanFile = value;
        else if (name == "--load")
            LoadName = value;
        else if (name == "--save")
        {
            // A save name, not a path: the file lands in the save folder.
            ok = !value.empty() && value.find('/') == std::string::npos;
            SaveName = value;
        }
        else if (name == "--user-folder")
            UserFolder = value;
        else if (name == "--player-party")
            PlayerParty = value;
        else if (name == "--opposition-party")
            OppositionParty = value;
        else if (name == "--term-years")
            ok = ToInt(value, TermYears) && TermYears > 0;
        else if (name == "--term-limit")
            ok = ToInt(value, TermLimit) && (TermLimit > 0 || TermLimit == -1);
        else if (name == "--difficulty")
            ok = ToShare(value, Difficulty);
        else if (name == "--apathy")
            ok = ToShare(value, Apathy);
        else if (name == "--socialism")
            ok = ToShare(value, Socialism);
        else if (name == "--liberalism")
            ok = ToShare(value, Liberalism);
        else if (name == "--mission-option")
            MissionOptions.push_back(value);
        else if (name == "--option")
        {
            // The value holds a pair of its own: "OPTIONS_AUTOSAVE=0" is cut at 16 into that name
            // and 0. An equals sign in first place means an empty name and is refused. The name
            // itself is not checked here.
            const std::size_t cut = value.find('=');
            float number = 0.0f;
            ok = cut != std::string::npos && cut > 0 && ToFloat(value.substr(cut + 1), number);
            if (ok) GameOptions.emplace_back(value.substr(0, cut), number);
        }
        else
        {
            error = "unknown option " + name;
            return false;
        }
        if (!ok)
        {
            error = "bad value \"" + value + "\" for " + name;
            return false;
        }
    }
    return true;
}
