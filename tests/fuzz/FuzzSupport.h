// Set-up shared by the fuzz targets: a scratch working folder, silent logs and boxes that answer at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class SIM_Neuron;

namespace qvfuzz
{
// Called once from LLVMFuzzerInitialize. Makes a scratch folder (removed at exit) with a
// "data/" folder and a user folder whose logs go to /dev/null, so millions of runs neither
// fill the disk nor slow down on log writes; makes it the working folder, where the readers
// look for "data/..."; and makes every message box answer at once (its last button, so an
// assertion box is dismissed) and every launch do nothing.
void Initialise();

// The scratch folder, without a trailing "/".
const std::string& Folder();

// Writes the bytes to Folder() + "/" + relative (making its folders) and returns that path.
// A target that cannot write its input tests nothing, so a failure aborts the run.
std::string WriteInput(const std::string& relative, const uint8_t* data, size_t size);
std::string WriteInput(const std::string& relative, const std::string& bytes);

// The names of the file's first sections, at most `most`, as IniLoader lists them; reading
// more of one input only repeats the work.
std::vector<std::string> FirstSections(const std::string& file, size_t most);

// Aborts with the message when a reader breaks a promise its callers rely on; libFuzzer
// keeps the input as a crash.
void Check(bool condition, const char* what);

// A few active neurons for data cells and equations to name, as our data names statistics and
// voter groups. Listed ones are in the simulation's list (which name look-ups search); the
// others only in the list of every neuron. Deleting the network unlinks and frees every
// effect into or out of it, and the noise sources the cells made.
class Network
{
public:
    Network(std::initializer_list<const char*> listed, std::initializer_list<const char*> unlisted = {});
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    SIM_Neuron& operator[](size_t i) { return *Neurons[i]; }
    // Recalculates every neuron and moves every effect on, as turns do.
    void Calculate(int turns);

    std::vector<std::unique_ptr<SIM_Neuron>> Neurons; // listed ones first

private:
    size_t ListedBefore = 0;  // the simulation's neurons before the network was made
    size_t EffectsBefore = 0; // and its effects
};
} // namespace qvfuzz
