// The shader effects of the game by name: loaded once at start-up, handed to transitions, pop-ups and
// portraits.
#pragma once

// LoadShaders makes one GShaderEffect per effect file matching a pattern (start-up passes
// "data/shaders/*.fx") and keeps it under the file's name; the screen transitions, the
// achievement pop-up and the portrait compositor start and end them by name. Only one effect
// runs at a time. One instance through GUI_GetShaderManager(); used only by the holder of the
// renderer lock. The manager owns its effects.

#include "GShaderEffect.h"

#include <map>
#include <string>

class GUI_ShaderManager
{
public:
    GUI_ShaderManager() = default;
    virtual ~GUI_ShaderManager();
    GUI_ShaderManager(const GUI_ShaderManager&) = delete;
    GUI_ShaderManager& operator=(const GUI_ShaderManager&) = delete;

    void LoadShaders(std::string const& pattern);
    // Null after "Shader not found: %s" in the error log when no effect has that name.
    GShaderEffect* GetShader(std::string const& name);
    void StartShader(std::string const& name);
    void EndShader(std::string const& name);
    // Releases every device effect and forgets them all.
    void Release();
    void Restore();

    std::map<std::string, GShaderEffect*> Shaders; // owned
};

GUI_ShaderManager* GUI_GetShaderManager();
