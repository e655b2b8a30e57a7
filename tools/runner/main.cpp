// The headless runner's entry point: plays a game without a window and prints one line per turn.
#include "APP_Runner.h"
#include "APP_RunnerOptions.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    APP_RunnerOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error))
    {
        std::fprintf(stderr, "qv_runner: %s\n%s", error.c_str(), APP_RunnerOptions::Usage());
        return APP_Runner::EXIT_BAD_INPUT;
    }
    if (options.BHelp)
    {
        std::fputs(APP_RunnerOptions::Usage(), stdout);
        return APP_Runner::EXIT_PLAYED;
    }
    APP_Runner runner(options, stdout);
    return runner.Run();
}
