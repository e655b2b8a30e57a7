// The shader effects of the game by name: loaded once at start-up, handed to transitions, pop-ups and
// portraits.
#include "GUI_ShaderManager.h"

#include "GDebugEngine.h"
#include "GFile.h"

#include <cstdio>

GUI_ShaderManager::~GUI_ShaderManager()
{
    // The device may be gone at exit; only the objects are freed here.
    for (auto& [name, effect] : Shaders)
        delete effect;
}

void GUI_ShaderManager::LoadShaders(std::string const& pattern)
{
    GFileList files;
    files.BFullPath = true;
    files.AddFiles(pattern);
    for (const std::string& path : files.Files)
    {
        GShaderEffect* effect = new GShaderEffect();
        effect->Load(path);
        size_t slash = path.find_last_of("\\/");
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (!Shaders.emplace(name, effect).second)
        {
            effect->Release();
            delete effect; // the first effect of a name stays
        }
    }
}

GShaderEffect* GUI_ShaderManager::GetShader(std::string const& name)
{
    auto it = Shaders.find(name);
    if (it != Shaders.end()) return it->second;
    char line[512];
    std::snprintf(line, sizeof line, "Shader not found: %s", name.c_str());
    GetDebug()->ErrorOut(line);
    return nullptr;
}

void GUI_ShaderManager::StartShader(std::string const& name)
{
    if (GShaderEffect* effect = GetShader(name)) effect->Begin();
}

void GUI_ShaderManager::EndShader(std::string const& name)
{
    if (GShaderEffect* effect = GetShader(name)) effect->End();
}

void GUI_ShaderManager::Release()
{
    for (auto& [name, effect] : Shaders)
    {
        effect->Release();
        delete effect;
    }
    Shaders.clear();
}

void GUI_ShaderManager::Restore()
{
    for (auto& [name, effect] : Shaders)
        effect->Restore();
}

GUI_ShaderManager* GUI_GetShaderManager()
{
    static GUI_ShaderManager manager;
    return &manager;
}
