// Set-up shared by the fuzz targets: a scratch working folder, silent logs and boxes that answer at once.
#include "FuzzSupport.h"

#include "GDebugEngine.h"
#include "PlatformUtils.h"
#include "SIM_NeuralEffect.h"
#include "SIM_Neuron.h"
#include "SIM_Simulation.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qvfuzz
{
namespace
{
std::string ScratchFolder;

void RemoveScratch()
{
    std::error_code ignored;
    if (!ScratchFolder.empty()) std::filesystem::remove_all(ScratchFolder, ignored);
}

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
    std::string base = "/tmp";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp)
        base = tmp;
    else if (std::filesystem::is_directory("/dev/shm", error))
        base = "/dev/shm";
    std::string pattern = base + "/qvfuzz.XXXXXX";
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
    for (const char* log : {"debug.txt", "errors.txt"})
    {
        const std::string path = ScratchFolder + "/user/debug/" + log;
        std::filesystem::create_symlink("/dev/null", path, error);
        check(error, path);
    }

    PlatformUtils::SetMessageBoxHook([](const PlatformUtils::MessageBoxRequest& box)
                                     { return box.Button2.empty() ? 0 : 1; });
    PlatformUtils::SetLaunchHook([](const std::vector<std::string>&) {});
    GetDebug()->Initialise(ScratchFolder + "/user");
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
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) Fail("cannot write " + path);
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) Fail("cannot write " + path);
    return path;
}

std::string WriteInput(const std::string& relative, const std::string& bytes)
{
    return WriteInput(relative, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void Check(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}
Network::Network(std::initializer_list<const char*> listed, std::initializer_list<const char*> unlisted)
{
    const auto add = [this](const char* name)
    {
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
    const size_t before = SIM_Neuron::All.size();
    const size_t owned = Neurons.size();
    Neurons.clear();
    SIM_GetSimulation()->ClearRandomNeurons();
    Check(SIM_Neuron::All.size() + owned <= before, "a neuron outlives its game");
}

void Network::Calculate(int turns)
{
    for (int turn = 0; turn < turns; ++turn)
        for (auto& neuron : Neurons)
        {
            neuron->CalculateValue();
            neuron->UpdateHistory();
            for (SIM_NeuralEffect* effect : neuron->Inputs)
                effect->NextTurn();
        }
}
} // namespace qvfuzz
