// The record of the program's command-line arguments; the start-up asks it for "-silent".
#pragma once

#include <string>
#include <vector>

class GCommandLine
{
public:
    GCommandLine() = default;
    virtual ~GCommandLine() = default;

    // Stores every argument after the program's name, in order, with all blanks removed.
    // Called once by the entry point before anything reads the arguments.
    void Initialise(int argc, const char** argv);
    // True when one stored argument equals the text exactly (case matters).
    bool HasLine(const char* text) const;

    std::vector<std::string> Arguments;
};

// The process-wide command line, built on first use.
GCommandLine* GGetCommandLine();
