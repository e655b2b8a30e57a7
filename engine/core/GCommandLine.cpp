// The record of the program's command-line arguments.
#include "GCommandLine.h"

#include "GUtils.h"

void GCommandLine::Initialise(int argc, const char** argv)
{
    // Clearing first lets a repeated call replace the earlier arguments; a null argv then leaves
    // the list empty.
    Arguments.clear();
    if (!argv) return;
    for (int i = 1; i < argc; ++i)
    {
        if (argv[i]) Arguments.push_back(StripSpaces(argv[i]));
    }
}

bool GCommandLine::HasLine(const char* text) const
{
    // The text is compared unstripped, so "-a b" misses an argument stored as "-ab".
    if (!text) return false;
    for (const std::string& arg : Arguments)
    {
        if (arg == text) return true;
    }
    return false;
}

GCommandLine* GGetCommandLine()
{
    static GCommandLine commandLine;
    return &commandLine;
}
