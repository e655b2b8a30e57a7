// The player's options and the "config.txt" file that keeps them.
#include "app_options.h"

#include "GDebugEngine.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "APP_Environment.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Every option the game reads, with the value a first start gives it. Table order is the
// order in which missing ones are appended, so a fresh file lists them like this.
struct OptionDefault
{
    const char* Name;
    float Value;
};
constexpr OptionDefault kDefaults[] = {
    {"OPTIONS_SFX", 0.5f}, // the one volume that starts below full
    {"OPTIONS_MUSIC", 1.0f},
    {"OPTIONS_MASTERVOLUME", 1.0f},
    {"OPTIONS_TRANSITIONS", 1.0f},
    {"OPTIONS_DILEMMAS", 1.0f},
    {"OPTIONS_POLITICAL_CAPITAL", 1.0f},
    {"OPTIONS_MANIFESTOS", 1.0f},
    {"OPTIONS_HONEYMOON", 1.0f},
    {"OPTIONS_AUTOSAVE", 1.0f},
    {"OPTIONS_LEADERBOARDS", 1.0f},
    {"OPTIONS_ASSASSINATIONS", 1.0f},
    {"OPTIONS_RANDOMSTART", 0.0f}, // games replay the same random sequence unless asked
};

constexpr int kKeyBufferSize = 2048;
// A value is read into 31 bytes, so at most 30 characters reach atof: no option needs more.
constexpr int kValueBufferSize = 31;
constexpr int kWarningBufferSize = 512;

void WarnMissing(const std::string& name)
{
    char text[kWarningBufferSize];
    snprintf(text, sizeof(text), "Missing Global variable [%s]", name.c_str());
    GWarning(text, __FILE__, __LINE__);
}
} // namespace

APP_Options::APP_Options() : FilePath(APP_GetEnvironment()->UserFolder + "/config.txt")
{
    Load();
}

APP_Options::SIM_GVAR* APP_Options::Find(const std::string& name)
{
    for (SIM_GVAR& option : Options)
        if (option.name == name) return &option;
    return nullptr;
}

void APP_Options::LoadIfEmpty()
{
    if (Options.empty() && !BLoading) Load();
}

float APP_Options::Get(std::string name)
{
    LoadIfEmpty();
    if (const SIM_GVAR* option = Find(name)) return option->value;
    WarnMissing(name);
    return 0.0f;
}

bool APP_Options::GetBool(std::string name)
{
    LoadIfEmpty();
    const SIM_GVAR* option = Find(name);
    return option && option->value > 0.0f;
}

bool APP_Options::Has(std::string name)
{
    LoadIfEmpty();
    return Find(name) != nullptr;
}

APP_Options::SIM_GVAR* APP_Options::GetGVAR(std::string name)
{
    LoadIfEmpty();
    return Find(name);
}

void APP_Options::Set(std::string name, float value)
{
    LoadIfEmpty();
    if (SIM_GVAR* option = Find(name))
    {
        option->value = value;
        return;
    }
    GWarning("Missing Global variable", __FILE__, __LINE__);
    Add(std::move(name), value);
}

void APP_Options::Add(std::string name, float value)
{
    Options.push_back(SIM_GVAR{std::move(name), value});
}

void APP_Options::EnsureDefault(const char* name, float value)
{
    if (!Has(name)) Add(name, value);
}

void APP_Options::EnsureDefaults()
{
    for (const OptionDefault& option : kDefaults)
        EnsureDefault(option.Name, option.Value);
}

void APP_Options::Save()
{
    FILE* file = PlatformUtils::OpenFile(FilePath, "wt");
    if (!file)
    {
        GWarning("Failed to save variables", __FILE__, __LINE__);
        return;
    }
    fputs("[config]\n", file);
    for (const SIM_GVAR& option : Options)
        fprintf(file, "%s = %.2f\n", option.name.c_str(), option.value);
    fclose(file);
}

void APP_Options::Load()
{
    BLoading = true;
    Options.clear();

    IniLoader ini;
    if (ini.LoadSection("config", FilePath.c_str()))
    {
        char key[kKeyBufferSize];
        char value[kValueBufferSize];
        while (ini.GetNextLine(key, sizeof(key), value, sizeof(value)))
        {
            Add(key, static_cast<float>(atof(value)));
        }
    }
    EnsureDefaults();
    Save();
    BLoading = false;
}

APP_Options* APP_GetOptions()
{
    static APP_Options options;
    return &options;
}
