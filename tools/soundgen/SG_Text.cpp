// Reading the plain-text recipes and scores.
#include "SG_Text.h"

#include "SG_Dsp.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Splits a text file into numbered word lists and converts single words to numbers, notes or
// frequencies. SG_ReadLines drops comments and blank lines but still counts them, so the number
// kept with a line fits the file and can be passed on for error messages. SG_Frequency tries a
// word as a note first, then as a number, and throws when it is neither.
std::vector<SG_Line> SG_ReadLines(std::string const& path)
{
    std::ifstream in(path);
    if (!in) throw SG_Error(path, 0, "cannot be read");
    std::vector<SG_Line> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text))
    {
        ++number;
        // A comment is a word "#" and what follows ("C#3" is a note, "#4" a raised degree).
        auto space = [&](size_t i)
        { return i >= text.size() || std::isspace(static_cast<unsigned char>(text[i])) != 0; };
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '#' && (i == 0 || space(i - 1)) && space(i + 1))
            {
                text.erase(i);
                break;
            }
        SG_Line line{number, !text.empty() && std::isspace(static_cast<unsigned char>(text[0])) != 0, {}};
        std::istringstream words(text);
        for (std::string w; words >> w;)
            line.words.push_back(w);
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

double SG_Number(std::string const& word, std::string const& file, int line)
{
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    // strtod stops at the first character it can't use, so "2.5s" leaves end short of the word's
    // end and is rejected.
    if (word.empty() || end != word.c_str() + word.size())
        throw SG_Error(file, line, "\"" + word + "\" is not a number");
    return value;
}

int SG_NoteNumber(std::string const& word)
{
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') return -1;
    int note = kSemitone[word[0] - 'A'];
    size_t i = 1;
    if (word[i] == '#')
        ++note, ++i;
    else if (word[i] == 'b')
        --note, ++i;
    // Exactly one digit must remain: "C10" and "C#" both give -1.
    if (i + 1 != word.size() || !std::isdigit(static_cast<unsigned char>(word[i]))) return -1;
    // C#5 gives 1 + 12 * 6 = 73; the lowest result, Cb0, is 11, so no note collides with -1.
    return note + 12 * (word[i] - '0' + 1);
}

double SG_Frequency(std::string const& word, std::string const& file, int line)
{
    int note = SG_NoteNumber(word);
    if (note >= 0) return SG_NoteFreq(note);
    return SG_Number(word, file, line);
}
