// One shader effect by name: loads it from its file and runs it for the quads drawn between Begin and End.
#include "GShaderEffect.h"

namespace
{
// Effects need the OpenGL context that Init3D made; before it every call but the few that
// only touch the effect object does nothing.
bool ShadersAvailable()
{
    return GEngine::GetEngine()->BShaderSupport;
}
} // namespace

void GShaderEffect::Load(std::string const& path)
{
    if (!ShadersAvailable()) return;
    size_t slash = path.find_last_of("\\/");
    Name = slash == std::string::npos ? path : path.substr(slash + 1);
    Path = path;
    GEngine* engine = GEngine::GetEngine();
    engine->Debug("Creating shader from file:[%s]", path.c_str());
    GEngine::IEffect* effect = nullptr;
    if (engine->LoadEffect(path, &effect) < 0 || !effect)
    {
        engine->Error(0, "Load Shader Effect failed");
        return;
    }
    if (PEffect) PEffect->Release();
    PEffect = effect;
}

void GShaderEffect::Begin()
{
    if (!ShadersAvailable() || !PEffect) return;
    GEngine* engine = GEngine::GetEngine();
    void* technique = nullptr;
    if (PEffect->FindNextValidTechnique(nullptr, &technique) < 0 || !technique)
    {
        engine->Error(0, "Shader Effect failed to find technique");
        return;
    }
    if (PEffect->SetTechnique(technique) < 0) engine->Error(0, "failed");
    unsigned int passes = 1;
    if (PEffect->Begin(&passes, 0) < 0) engine->Error(0, "failed");
    PEffect->BeginPass(0);
    engine->CurrentShader = Name;
}

void GShaderEffect::End()
{
    if (!ShadersAvailable() || !PEffect) return;
    PEffect->EndPass();
    PEffect->End();
    GEngine::GetEngine()->CurrentShader.clear();
}

void GShaderEffect::SetVariable(std::string const& name, float value)
{
    if (!ShadersAvailable() || !PEffect) return;
    if (PEffect->SetFloatValue(name, value) < 0)
        GEngine::GetEngine()->Error(0, "GShaderEffect::SetVariable failed");
}

void GShaderEffect::CommitChanges()
{
    if (!PEffect) return;
    if (PEffect->CommitChanges() < 0) GEngine::GetEngine()->Error(0, "GShaderEffect::CommitChanges failed");
}

void GShaderEffect::Release()
{
    if (PEffect) PEffect->Release();
    PEffect = nullptr;
}

void GShaderEffect::Restore()
{
    if (!Path.empty()) Load(Path);
}
