// Set-up shared by the fuzz targets: a scratch working folder, silent logs and boxes that answer at once.
#include "FuzzSupport.h"

#include "GDebugEngine.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_RecordAnswers.h"
#include "SIM_Simulation.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qvfuzz
{
namespace
{
// Empty until Initialise has made the folder, and that emptiness is what tells a second Initialise
// call that there is work to do. Folder and WriteInput use it unchecked, so Initialise must come
// first.
std::string ScratchFolder;
constexpr char kScratchPrefix[] = "qvfuzz."; // then the owner's process id, "." and a unique part

void RemoveScratch()
{
    // The error_code overload keeps a failed removal from throwing out of an exit handler, which
    // would end the process.
    std::error_code ignored;
    if (!ScratchFolder.empty()) std::filesystem::remove_all(ScratchFolder, ignored);
}

// A run that crashes never reaches its exit handler; the next run removes the scratch folders
// of processes that are gone.
void RemoveStaleScratch(const std::string& base)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(base, error))
    {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kScratchPrefix, 0) != 0) continue;
        // sizeof counts the closing zero, so the offset is 8 - 1 = 7, the first character after
        // the prefix; strtol stops at the next dot, so "qvfuzz.123.abc" gives 123.
        const long pid = std::strtol(name.c_str() + sizeof kScratchPrefix - 1, nullptr, 10);
        // Signal 0 delivers nothing and only tests for the process. Only ESRCH proves it gone:
        // EPERM means it lives under another user, so its folder stays. Zero and negative ids are
        // excluded because kill takes those as process groups.
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

// abort skips the atexit handlers, so a scratch folder already made stays behind until a later run
// finds its process gone.
void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz set-up: %s\n", what.c_str());
    std::abort();
}
} // namespace

void Initialise()
{
    if (!ScratchFolder.empty()) return;
    // Every run writes its input to a file: memory-backed /dev/shm keeps that fast.
    std::error_code error;
    // A non-empty TMPDIR wins, then /dev/shm where it exists, then /tmp.
    std::string base = "/tmp";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp)
        base = tmp;
    else if (std::filesystem::is_directory("/dev/shm", error))
        base = "/dev/shm";
    RemoveStaleScratch(base);
    std::string pattern = base + "/" + kScratchPrefix + std::to_string(getpid()) + ".XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) Fail("cannot make a scratch folder " + pattern);
    ScratchFolder = pattern;
    std::atexit(RemoveScratch);

    const auto check = [](const std::error_code& e, const std::string& what)
    {
        if (e) Fail("cannot make " + what + ": " + e.message());
    };
    for (const char* folder : {"/data", "/user/debug"})
    {
        std::filesystem::create_directories(ScratchFolder + folder, error);
        check(error, ScratchFolder + folder);
    }
    // The links must stand before GetDebug()->Initialise is given the user folder, so that logs
    // opened there already lead to /dev/null.
    for (const char* log : {"debug.txt", "errors.txt"})
    {
        const std::string path = ScratchFolder + "/user/debug/" + log;
        std::filesystem::create_symlink("/dev/null", path, error);
        check(error, path);
    }

    // The answer is a button index: 0 when there is no second button, otherwise 1.
    PlatformUtils::SetMessageBoxHook([](const PlatformUtils::MessageBoxRequest& box)
                                     { return box.Button2.empty() ? 0 : 1; });
    PlatformUtils::SetLaunchHook([](const std::vector<std::string>&) {});
    GetDebug()->Initialise(ScratchFolder + "/user");
    SIM_InstallRecordAnswers(); // the game's turn road does it at start-up
    if (chdir(ScratchFolder.c_str()) != 0) Fail("cannot enter " + ScratchFolder);
}

const std::string& Folder()
{
    return ScratchFolder;
}

std::string WriteInput(const std::string& relative, const uint8_t* data, size_t size)
{
    const std::string path = ScratchFolder + "/" + relative;
    std::error_code ignored;
    // An error here can be ignored because the fopen below then fails and reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) Fail("cannot write " + path);
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // Buffered bytes may reach the file only at fclose, so its result counts as much as fwrite's.
    if (std::fclose(file) != 0 || !written) Fail("cannot write " + path);
    return path;
}

std::string WriteInput(const std::string& relative, const std::string& bytes)
{
    return WriteInput(relative, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::vector<std::string> FirstSections(const std::string& file, size_t most)
{
    IniLoader names;
    names.LoadAllSectionNames(file.c_str());
    // Caps the range at what exists: 3 names with a limit of 8 give 3, and a file without sections
    // gives an empty vector.
    const size_t count = std::min(names.SectionNames.size(), most);
    return std::vector<std::string>(names.SectionNames.begin(),
                                    names.SectionNames.begin() + static_cast<long>(count));
}

void Check(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

Network::Network(std::initializer_list<const char*> listed, std::initializer_list<const char*> unlisted)
{
    // Both counts are taken before any neuron is added, as the destructor compares against them.
    ListedBefore = SIM_GetSimulation()->AllNeurons.size();
    EffectsBefore = SIM_GetSimulation()->AllEffects.size();
    const auto add = [this](const char* name)
    {
        // Each neuron has its own heap object, so pointers handed to the simulation stay valid
        // when the vector grows.
        Neurons.push_back(std::make_unique<SIM_Neuron>());
        Neurons.back()->Name = name;
        Neurons.back()->BActive = true;
        return Neurons.back().get();
    };
    for (const char* name : listed)
        SIM_GetSimulation()->AddNeuron(add(name));
    for (const char* name : unlisted)
        add(name);
}

Network::~Network()
{
    SIM_Simulation* simulation = SIM_GetSimulation();
    const size_t before = SIM_Neuron::All.size();
    const size_t owned = Neurons.size();
    Neurons.clear();
    simulation->ClearRandomNeurons();
    // Adding owned to the left side avoids an unsigned wrap below zero. With 5 neurons before and
    // 3 owned, at most 2 may remain; fewer is fine, since ClearRandomNeurons may remove others.
    Check(SIM_Neuron::All.size() + owned <= before, "a neuron outlives its game");
    Check(simulation->AllNeurons.size() <= ListedBefore, "a deleted neuron stays in the simulation");
    Check(simulation->AllEffects.size() <= EffectsBefore, "an effect outlives both its neurons");
}

void Network::Calculate(int turns)
{
    for (int turn = 0; turn < turns; ++turn)
        for (auto& neuron : Neurons)
        {
            // A neuron's value and history are settled before its own input effects move on, and
            // the next neuron is calculated only after that.
            neuron->CalculateValue();
            neuron->UpdateHistory();
            for (SIM_NeuralEffect* effect : neuron->Inputs)
                effect->NextTurn();
        }
}
} // namespace qvfuzz
