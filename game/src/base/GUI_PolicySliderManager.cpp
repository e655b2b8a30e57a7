// The slider configurations of every policy, read from the slider table and the mods' copies.
#include "GUI_PolicySliderManager.h"

#include "APP_DataFiles.h"
#include "GDebugEngine.h"
#include "GFile.h"

#include <cstring>

namespace
{
constexpr const char* kSliderTable = "data/simulation/sliders.csv";
constexpr int kLineSize = 2048;     // a line holds at most 2047 characters
constexpr size_t kMinRowLength = 9; // shorter lines are headers or remarks, never rows
} // namespace

GUI_PolicySliderConfig* GUI_PolicySliderManager::GetConfig(std::string name)
{
    if (Configs.empty()) LoadSliderConfigs();
    for (const std::unique_ptr<GUI_PolicySliderConfig>& config : Configs)
        if (config->Name == name) return config.get();
    return nullptr;
}

void GUI_PolicySliderManager::LoadSliderConfigs()
{
    for (const std::string& path : APP_GetDataFiles(kSliderTable))
        LoadSliders(path);
}

void GUI_PolicySliderManager::LoadSliders(std::string path)
{
    GBufferedFile file;
    const bool ret = file.Load(path.c_str());
    GAssert(ret, __FILE__, __LINE__, "ret");
    char line[kLineSize];
    while (!file.BEOF)
    {
        line[0] = '\0'; // FGets ends each line it hands out with a zero byte
        file.FGets(line, sizeof(line));
        if (std::strlen(line) >= kMinRowLength && line[0] == '#')
            Configs.push_back(std::make_unique<GUI_PolicySliderConfig>(line));
    }
}

GUI_PolicySliderManager* GUI_GetPolicySliders()
{
    static GUI_PolicySliderManager manager;
    return &manager;
}
