// Fuzzes the saved-game reader on files a player may have edited: a country and its mission are
// installed, so a file that names the mission passes the checks and reaches every section's
// reader; a loaded one must save again, and one that is refused must leave the running game as
// it was. A refused file then goes through the forward scan of tags and values, over its own tags.
#include "FuzzSupport.h"
#include "SIM_Gameplay.h"
#include "SIM_LoadGame.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionOptions.h"
#include "SIM_Neuron.h"
#include "SIM_SaveGame.h"
#include "SIM_Simulation.h"
#include "SIM_VoterFactory.h"
#include "SIM_VoterManager.h"
#include "app_game.h"
#include "app_modsupport.h"
#include "app_options.h"

#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

namespace
{
constexpr size_t kTagsRead = 16; // tags of one file read back as keys; more only repeat the work
constexpr int kVoters = 8;       // the running game's electorate: small, so a refusal check is cheap
constexpr const char* kSaveName = "fuzz";
constexpr const char* kMission = "Savesland";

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

// What a refused load must not change: the running game's neurons and its turn.
struct GameState
{
    std::list<SIM_Neuron*> Neurons;
    int Turn = 0;
    bool operator==(const GameState&) const = default;
};
GameState Running()
{
    return {SIM_GetSimulation()->AllNeurons, SIM_GetGameplay()->CurrentTurn};
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Initialise();
    // The saved-games country with its mission, below the scratch folder the readers look in.
    std::error_code error;
    std::filesystem::copy(
        QV_FUZZ_FIXTURES "/saves/data", qvfuzz::Folder() + "/data",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
    qvfuzz::Check(!error, "the fixture country cannot be copied");
    setenv("QV_RESOURCE_DIR", qvfuzz::Folder().c_str(), 1);
    GetGame()->SetUserFolder(qvfuzz::Folder() + "/user");
    APP_GetModSupport()->ModPaths.clear();
    APP_GetOptions()->Set("OPTIONS_RANDOMSTART", 0.0f);
    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);

    // A running game, as the load screen has one behind it.
    SIM_Mission* mission = SIM_GetMissions()->GetByName(kMission);
    qvfuzz::Check(mission != nullptr, "the fixture mission is not installed");
    SIM_GetMissions()->SetCurrent(mission);
    SIM_MissionOptions* options = SIM_GetMissionOptions();
    options->Initialise(mission);
    options->termlength = mission->term_length;
    options->termlimit = mission->max_terms;
    options->PlayerPartyName = "Forward Party";
    options->OppositionPartyName = "Heritage Party";
    SIM_GetVoterManager()->NumVoters = kVoters;
    SIM_GetGameplay()->MultithreadNewGame();
    // The game in memory goes before the managers do, as at the end of a test.
    std::atexit(
        []
        {
            SIM_Neuron::BIgnoreAll = true;
            SIM_GetSimulation()->Release();
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::WriteInput("user/savegames/" + std::string(kSaveName) + ".xml", data, size);
    SIM_LoadGame* load = SIM_GetLoadGame();

    const GameState before = Running();
    load->Name = kSaveName;
    if (load->ProcessGameLoad())
    {
        qvfuzz::Check(static_cast<int>(SIM_GetVoterManager()->Voters.size()) <= kVoterPoolSize,
                      "a load holds more voters than the pool");
        qvfuzz::Check(SIM_GetMissions()->PCurrent != nullptr, "a load goes on without a mission");
        qvfuzz::Check(SIM_GetSaveGame()->SaveGame("fuzz_again"), "a loaded game cannot be saved");
        return 0;
    }
    qvfuzz::Check(Running() == before, "a refused load changes the running game");
    load->LoadDateFromFile(kSaveName);

    // A refused file: the scan primitives over its own tags, as the section readers use them.
    if (!load->OpenSavedFile(kSaveName)) return 0;
    SIM_Neuron neuron;
    const std::vector<std::string> tags = Tags(*load);
    load->File.Position = 0;
    for (size_t i = 0; i < tags.size() && i < kTagsRead; ++i)
    {
        const char* tag = tags[i].c_str();
        load->Checkpoint();
        const bool next = load->CheckNextTag(tag);
        int number = 0;
        float real = 0.0f;
        std::string text;
        load->LoadInt(&number, tag);
        load->Revert();
        load->LoadFloat(&real, tag);
        load->Revert();
        load->LoadString(&text, tag);
        load->Revert();
        load->LoadHistory(&neuron, tag);
        load->Revert();
        load->LoadActiveHistory(&neuron, tag);
        load->Revert();
        load->Seek(tag, true);
        if (next) load->LoadNextTag();
        qvfuzz::Check(load->File.Position <= load->File.Length(), "the read position leaves the file");
    }
    load->ClearProblems();
    return 0;
}
