// The name lists of the running mission, from which ministers and voters take their names.
#include "SIM_Names.h"

#include "GUtils.h"
#include "IniLoader.h"
#include "SIM_MissionManager.h"

#include <cstdlib>

namespace
{
// Placeholders for a mission whose names file or section is missing.
const char* const kDefaultNames[] = {"None", "Missing", "Lost", "Default"};

int RandomIndex(const std::vector<std::string>& list)
{
    if (list.empty()) return 0;
    return std::rand() % static_cast<int>(list.size());
}

std::string Entry(const std::vector<std::string>& list, int i)
{
    if (list.empty()) return std::string();
    // Compared unsigned, so a negative index counts as too large.
    if (static_cast<unsigned>(i) < list.size()) return list[static_cast<unsigned>(i)];
    return list.front();
}

std::string RandomEntry(const std::vector<std::string>& list)
{
    if (list.empty()) return std::string();
    return list[static_cast<unsigned>(RandomIndex(list))];
}
} // namespace

void SIM_Names::Initialise()
{
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    LoadNames(mission ? mission->names_file : std::string());
}

void SIM_Names::LoadNames(std::string const& file)
{
    LoadNameList(file, "maleforenames", &MaleNames);
    LoadNameList(file, "femaleforenames", &FemaleNames);
    LoadNameList(file, "surnames", &Surnames);
}

void SIM_Names::LoadNameList(std::string const& file, char const* section, std::vector<std::string>* list)
{
    list->clear();
    IniLoader loader;
    if (!file.empty() && loader.LoadSection(section, file.c_str()))
    {
        std::string key;
        while (loader.GetNextKey(key))
        {
            // The cursor hands out one entry per call, so every call yields the next key.
            list->push_back(TrimEnd(key.c_str()));
        }
    }
    if (list->empty())
        for (const char* name : kDefaultNames)
            list->push_back(name);
}

std::string SIM_Names::GetRandomFullName(bool female)
{
    const std::string surname = RandomEntry(Surnames);
    const std::string forename = RandomEntry(female ? FemaleNames : MaleNames);
    return forename + " " + surname;
}

int SIM_Names::GetMaleNameIndex()
{
    return RandomIndex(MaleNames);
}

int SIM_Names::GetFemaleNameIndex()
{
    return RandomIndex(FemaleNames);
}

int SIM_Names::GetSurnameIndex()
{
    return RandomIndex(Surnames);
}

std::string SIM_Names::GetMaleName(int i)
{
    return Entry(MaleNames, i);
}

std::string SIM_Names::GetFemaleName(int i)
{
    return Entry(FemaleNames, i);
}

std::string SIM_Names::GetSurname(int i)
{
    return Entry(Surnames, i);
}

std::string SIM_Names::GetRandomMaleName()
{
    return RandomEntry(MaleNames);
}

std::string SIM_Names::GetRandomFemaleName()
{
    return RandomEntry(FemaleNames);
}

SIM_Names* SIM_GetNames()
{
    static SIM_Names instance;
    return &instance;
}
