// The headless runner's entry point: plays a game without a window and prints one line per turn.
#include "APP_Runner.h"
#include "APP_RunnerOptions.h"
#include "APP_Utf8Output.h"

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
    // The data's texts are Windows-1252; terminals read UTF-8.
    FILE* out = APP_OpenUtf8Output(stdout);
    APP_Runner runner(options, out ? out : stdout);
    const int status = runner.Run();
    if (out) std::fclose(out);
    return status;
}
