// Fuzzes the saved-game reader on files a player may have edited: the forward scan of tags and
// values, the date the screens show, and a load that must be refused without touching the game.
#include "FuzzSupport.h"
#include "SIM_LoadGame.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"
#include "app_game.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr size_t kTagsRead = 16; // tags of one file read back as keys; more only repeat the work
constexpr const char* kSaveName = "fuzz";

// Every tag of the file in order, as the section readers peek at them.
std::vector<std::string> Tags(SIM_LoadGame& load)
{
    std::vector<std::string> tags;
    load.File.Position = 0;
    while (load.LoadNextTag())
    {
        qvfuzz::Check(static_cast<int>(tags.size()) < load.File.Length(), "the tag scan does not move on");
        tags.push_back(load.Value);
    }
    return tags;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    // Installed missions are looked for below the resource folder: the scratch folder, which has none.
    setenv("QV_RESOURCE_DIR", qvfuzz::Folder().c_str(), 1);
    GetGame()->SetUserFolder(qvfuzz::Folder() + "/user");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::WriteInput("user/savegames/" + std::string(kSaveName) + ".xml", data, size);
    qvfuzz::Network game({"GDP", "Poor"});
    SIM_LoadGame load;

    // No mission of the file is installed, so the load is refused and the game stays as it was.
    load.Name = kSaveName;
    qvfuzz::Check(!load.ProcessGameLoad(), "a game naming no installed mission is loaded");
    for (size_t i = 0; i < game.Neurons.size(); ++i)
    {
        const auto& listed = SIM_GetSimulation()->AllNeurons;
        qvfuzz::Check(std::find(listed.begin(), listed.end(), &game[i]) != listed.end(),
                      "a refused load releases the running game");
    }
    load.LoadDateFromFile(kSaveName);

    // The scan primitives over the file's own tags, as the section readers use them.
    if (!load.OpenSavedFile(kSaveName)) return 0;
    const std::vector<std::string> tags = Tags(load);
    load.File.Position = 0;
    for (size_t i = 0; i < tags.size() && i < kTagsRead; ++i)
    {
        const char* tag = tags[i].c_str();
        load.Checkpoint();
        const bool next = load.CheckNextTag(tag);
        int number = 0;
        float real = 0.0f;
        std::string text;
        load.LoadInt(&number, tag);
        load.Revert();
        load.LoadFloat(&real, tag);
        load.Revert();
        load.LoadString(&text, tag);
        load.Revert();
        load.LoadHistory(&game[0], tag);
        load.Revert();
        load.LoadActiveHistory(&game[1], tag);
        load.Revert();
        load.Seek(tag, true);
        if (next) load.LoadNextTag();
        qvfuzz::Check(load.File.Position <= load.File.Length(), "the read position leaves the file");
    }
    return 0;
}
