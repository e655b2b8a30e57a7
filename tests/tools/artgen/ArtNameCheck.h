// The name check of the game's textures: who asked for which name, where the engine's texture
// search finds it, and the texture names spelt in string literals of our source code.
#pragma once

#include "GFile.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace artcheck
{
struct Request
{
    std::string Name;
    std::string Who; // the table, entity or source file that asked
};

// Every folder a name is found in, searched as the engine searches: each folder of the list,
// in order, by stat of folder + "/" + name (so case matters).
inline std::vector<std::string> FoldersHolding(const std::string& name,
                                               const std::vector<std::string>& folders)
{
    std::vector<std::string> found;
    for (const std::string& folder : folders)
        if (GFile::FileExists(folder + "/" + name)) found.push_back(folder);
    return found;
}

// One line per fault: a name no folder holds, or one that two folders hold (the engine would
// silently take the first). Empty when every request is met once.
inline std::string Faults(const std::vector<Request>& requests, const std::vector<std::string>& folders)
{
    std::string faults;
    for (const Request& r : requests)
    {
        const std::vector<std::string> found = FoldersHolding(r.Name, folders);
        if (found.empty())
            faults += "missing texture " + r.Name + " (asked by " + r.Who + ")\n";
        else if (found.size() > 1)
            faults += "texture " + r.Name + " (asked by " + r.Who + ") is present twice: in " + found[0] +
                      " and " + found[1] + "\n";
    }
    return faults;
}

// The source without its comments; string and character literals are kept whole.
inline std::string WithoutComments(const std::string& source)
{
    std::string out;
    for (size_t i = 0; i < source.size(); ++i)
    {
        const char c = source[i];
        if (c == '"' || c == '\'')
        {
            // A raw string runs to its closing delimiter.
            if (c == '"' && i > 0 && source[i - 1] == 'R')
            {
                const size_t open = source.find('(', i);
                const std::string close = ")" + source.substr(i + 1, open - i - 1) + "\"";
                const size_t end = source.find(close, open);
                const size_t stop = end == std::string::npos ? source.size() : end + close.size();
                out += source.substr(i, stop - i);
                i = stop - 1;
                continue;
            }
            size_t j = i + 1;
            while (j < source.size() && source[j] != c && source[j] != '\n')
                j += source[j] == '\\' ? 2 : 1;
            out += source.substr(i, j + 1 - i);
            i = j;
        }
        else if (c == '/' && i + 1 < source.size() && source[i + 1] == '/')
        {
            while (i < source.size() && source[i] != '\n')
                ++i;
            out += '\n';
        }
        else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*')
        {
            const size_t end = source.find("*/", i + 2);
            i = end == std::string::npos ? source.size() : end + 1;
            out += ' ';
        }
        else
            out += c;
    }
    return out;
}

inline bool IsTextureFile(const std::string& name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "dds" || ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "bmp";
}

// The texture names in the string literals of a source: whole literals naming a picture file
// (with a folder when the code loads it by path); patterns ("%", "*") are left to the data
// side, which forms those names.
inline std::vector<std::string> LiteralTextureNames(const std::string& source)
{
    std::vector<std::string> names;
    const std::string code = WithoutComments(source);
    for (size_t i = 0; i < code.size(); ++i)
    {
        if (code[i] == '\'')
        {
            size_t j = i + 1;
            while (j < code.size() && code[j] != '\'' && code[j] != '\n')
                j += code[j] == '\\' ? 2 : 1;
            i = j;
            continue;
        }
        if (code[i] != '"') continue;
        if (i > 0 && code[i - 1] == 'R')
        {
            // A raw string: R"delimiter( ... )delimiter"
            const size_t open = code.find('(', i);
            if (open == std::string::npos) break;
            const std::string close = ")" + code.substr(i + 1, open - i - 1) + "\"";
            const size_t end = code.find(close, open);
            if (end == std::string::npos) break;
            const std::string text = code.substr(open + 1, end - open - 1);
            i = end + close.size() - 1;
            if (text.find_first_of("%*") == std::string::npos && IsTextureFile(text)) names.push_back(text);
            continue;
        }
        size_t j = i + 1;
        std::string text;
        while (j < code.size() && code[j] != '"' && code[j] != '\n')
        {
            if (code[j] == '\\' && j + 1 < code.size())
                text += code[++j];
            else
                text += code[j];
            ++j;
        }
        i = j;
        if (text.find_first_of("%*") != std::string::npos || !IsTextureFile(text)) continue;
        names.push_back(text);
    }
    return names;
}
} // namespace artcheck
