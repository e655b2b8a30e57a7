// Reading the plain-text recipes and scores: lines split into words, numbers and note names,
// and errors that name the file and line.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A fault in a recipe or score; what() reads "file:line: message".
class SG_Error : public std::runtime_error
{
public:
    SG_Error(std::string const& file, int line, std::string const& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message)
    {
    }
};

struct SG_Line
{
    int number;     // 1-based line in the file
    bool continued; // started with white space: belongs to the line before
    std::vector<std::string> words;
};

// The file's non-empty lines without comments (from a word "#" on). Throws SG_Error when it cannot be read.
std::vector<SG_Line> SG_ReadLines(std::string const& path);

// Parses a number; throws SG_Error(file, line) naming the word when it is not one.
double SG_Number(std::string const& word, std::string const& file, int line);

// A note name ("A4", "C#5", "Bb3") as a MIDI number; -1 when the word is not one.
int SG_NoteNumber(std::string const& word);

// A frequency: Hz as a number, or a note name.
double SG_Frequency(std::string const& word, std::string const& file, int line);
