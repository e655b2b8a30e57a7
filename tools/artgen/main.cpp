// The art generator: paints one family of the game's textures into the resource folder at build
// time, with its contact sheets, from our data tables, the mapping files of data/art/, Font
// Awesome and Open Sans.
//
// Usage: artgen <family> <data folder> <resource data folder> <sheet folder> <font awesome ttf>
//               <font awesome name list> <open sans folder> <expected list> <stamp>
//
// The expected list holds the files the build configured for the family (relative to the
// resource data folder); the run fails when it made any other set. The stamp lists what was made.
#include "ArtContext.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>

namespace
{
const std::map<std::string, FamilyPainter> kFamilies = {
    {"interface", PaintInterface},       {"icons", PaintIcons},     {"sectors", PaintSectors},
    {"achievements", PaintAchievements}, {"events", PaintEvents},   {"pictures", PaintPictures},
    {"missions", PaintMissions},         {"figures", PaintFigures}, {"portraits", PaintPortraits},
    {"backdrops", PaintBackdrops},
};

std::set<std::string> ReadList(const std::string& file)
{
    std::set<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.insert(line);
    return lines;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 10)
    {
        std::fprintf(
            stderr, "usage: %s family data res-data sheets fa.ttf fa-names open-sans-folder expected stamp\n",
            argv[0]);
        return 2;
    }
    const std::string family = argv[1];
    auto painter = kFamilies.find(family);
    if (painter == kFamilies.end())
    {
        std::fprintf(stderr, "artgen: unknown family %s\n", family.c_str());
        return 2;
    }
    try
    {
        ArtContext art(argv[2], argv[3], argv[4], argv[5], argv[6], argv[7]);
        painter->second(art);

        const std::set<std::string> expected = ReadList(argv[8]);
        const std::set<std::string> made(art.Written().begin(), art.Written().end());
        std::string stale;
        for (const std::string& file : made)
            if (!expected.count(file)) stale += "\n  made but not listed: " + file;
        for (const std::string& file : expected)
            if (!made.count(file)) stale += "\n  listed but not made: " + file;
        if (!stale.empty())
            throw ArtError("the build's list of " + family +
                           " textures differs from the data (re-run cmake)" + stale);

        std::ofstream stamp(argv[9], std::ios::trunc);
        for (const std::string& file : art.Written())
            stamp << file << "\n";
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "artgen %s: %s\n", family.c_str(), e.what());
        return 1;
    }
    return 0;
}
