// One shader effect by name: loads it from its file and runs it for the quads drawn between Begin and End.
#pragma once

#include "GEngine.h"

#include <string>

class GShaderEffect
{
public:
    GShaderEffect() = default;
    virtual ~GShaderEffect() = default;
    GShaderEffect(const GShaderEffect&) = delete;
    GShaderEffect& operator=(const GShaderEffect&) = delete;

    // The name becomes the file's name without its folder; "Load Shader Effect failed" on error.
    void Load(std::string const& path);
    void Begin();
    void End();
    void SetVariable(std::string const& name, float value);
    void CommitChanges();
    void Release();
    bool IsLoaded() const { return PEffect != nullptr; }
    // Loads the stored file again after the device was rebuilt.
    void Restore();

    GEngine::IEffect* PEffect = nullptr; // one reference; null when not loaded
    std::string Name;
    std::string Path; // what Restore loads again
};
