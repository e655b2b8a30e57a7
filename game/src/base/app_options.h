// The player's options: named floats kept in the user folder's "config.txt".
#pragma once

/*
 * APP_Options holds every option as a named float, in file order followed by the defaults
 * that the file lacked. Screens, sound, transitions and the simulation read options by name
 * (Get, GetBool); the options screens and the polls screen change them with Set and keep the
 * change with Save. Keys that no part of the game knows (the polls screen's "POLLTOGGLE_"
 * keys, or anything a player typed) stay in the list and are written back.
 *
 * The file is one "[config]" section with a "%s = %.2f" line per option. Load rewrites it at
 * once, so a first start creates it with the defaults and every start normalises the numbers
 * to two decimals.
 *
 * Threading: no lock. The main thread changes options; the worker reads them during a turn
 * while the main thread shows only the loading screen and changes none.
 * Ownership: the list owns its entries; GetGVAR hands out pointers that stay valid until the
 * next Load.
 */

#include <list>
#include <string>

class APP_Options
{
public:
    // One option: a case-sensitive name and its value.
    struct SIM_GVAR
    {
        std::string name;
        float value = 0.0f;
    };

    // Points at the user folder's "config.txt" (GetGame()->UserFolder) and loads it.
    APP_Options();

    // The value of the option; a missing option logs "Missing Global variable [name]" and reads 0.
    float Get(std::string name);
    // True when the option exists with a value above 0; a missing option is false, silently.
    bool GetBool(std::string name);
    bool Has(std::string name);
    // The option itself, or null.
    SIM_GVAR* GetGVAR(std::string name);
    // Changes memory only; an unknown name is warned about and appended.
    void Set(std::string name, float value);
    // Appends without looking for an existing option of that name.
    void Add(std::string name, float value);
    // Writes the whole file; a file that cannot be opened logs "Failed to save variables".
    void Save();
    // Rereads the file, appends the missing defaults and writes the file back.
    void Load();
    void EnsureDefaults();
    void EnsureDefault(const char* name, float value);

    std::list<SIM_GVAR> Options; // file order, then the defaults that were missing
    std::string FilePath;        // UserFolder + "/config.txt"
    bool BLoading = false;       // set while Load runs, so look-ups made then do not load again

private:
    // Loads the file when the list is empty and no load is under way.
    void LoadIfEmpty();
    SIM_GVAR* Find(const std::string& name);
};

// The process-wide options, built and loaded on first use.
APP_Options* APP_GetOptions();
