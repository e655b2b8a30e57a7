// How one kind of particle burst looks and moves: read from "data/particles/*.txt" and named by the
// fireworks.
#include "GUI_ParticleConfig.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GFile.h"
#include "IniLoader.h"

#include <algorithm>
#include <cstdio>

// Loads the particle descriptions into one shared list and looks them up by name. Constructors add
// to the list and the destructor removes, so the list owns whatever Open created and Close empties
// it by deleting. BOpened guards the loading, which GetConfig starts itself when needed. Textures
// are bound at load if the drawing device exists, otherwise by GetTexture later.
std::list<GUI_ParticleConfig*> GUI_ParticleConfig::All;
bool GUI_ParticleConfig::BOpened = false;
std::set<std::string> GUI_ParticleConfig::ReportedMissing;

GUI_ParticleConfig::GUI_ParticleConfig()
{
    All.push_back(this);
}

// The delegated constructor puts the config in the list before the file is read.
GUI_ParticleConfig::GUI_ParticleConfig(const std::string& path) : GUI_ParticleConfig()
{
    IniLoader ini;
    ini.LoadSection("config", path);
    Name = ini.GetValue("Name");
    TextureName = ini.GetValue("TextureName");
    if (GEngine::GetEngine()->PState) Texture.SetTexture(TextureName);
    MinXVelocity = ini.GetValueF("MinXVelocity", 0);
    MaxXVelocity = ini.GetValueF("MaxXVelocity", 0);
    MinYVelocity = ini.GetValueF("MinYVelocity", 0);
    MaxYVelocity = ini.GetValueF("MaxYVelocity", 0);
    MinSize = ini.GetValueF("MinSize", 0);
    MaxSize = ini.GetValueF("MaxSize", 0);
    AlphaFalloff = ini.GetValueF("AlphaFalloff", 0);
    SizeFalloff = ini.GetValueF("SizeFalloff", 0);
    SpeedFalloff = ini.GetValueF("SpeedFalloff", 0);
    XScatter = ini.GetValueF("XScatter", 0);
    YScatter = ini.GetValueF("YScatter", 0);
    ParticlesPerSecond = ini.GetValueF("ParticlesPerSecond", 0);
    InitialParticles = static_cast<int>(ini.GetValueF("InitialParticles", 0)); // "500.7" counts 500
    Lifetime = ini.GetValueF("Lifetime", 0);
}

GUI_ParticleConfig::~GUI_ParticleConfig()
{
    // The loops in Open and Close delete the front element until the list is empty, and they end
    // only because of this removal.
    All.remove(this);
}

void GUI_ParticleConfig::Open()
{
    if (BOpened) return;
    // Configs constructed by hand before the first Open are deleted too, leaving only those read
    // from files.
    while (!All.empty())
        delete All.front();
    GFileList files;
    files.AddFiles("data/particles/*.txt");
    for (const std::string& name : files.Files)
        new GUI_ParticleConfig("data/particles/" + name);
    // Set even when the folder held no files, so GetConfig does not scan it again at each lookup.
    BOpened = true;
}

GUI_ParticleConfig* GUI_ParticleConfig::GetConfig(const char* name)
{
    if (!BOpened) Open();
    // A std::string cannot be built from a null pointer, so null is looked up as an empty name.
    const std::string wanted = name ? name : "";
    auto found =
        std::find_if(All.begin(), All.end(), [&](GUI_ParticleConfig* c) { return c->Name == wanted; });
    // The search runs from the front, so of two configs with the same name the one loaded earlier
    // wins.
    if (found != All.end()) return *found;
    // Once per name: a show launches a burst every few hundred milliseconds.
    if (ReportedMissing.insert(wanted).second)
        GetDebug()->Error("Particle config not found: %s", wanted.c_str());
    return nullptr;
}

void GUI_ParticleConfig::Close()
{
    while (!All.empty())
        delete All.front();
    // The next GetConfig reads the files again. ReportedMissing is kept, so a name already
    // reported stays quiet. Emitters hold plain pointers to configs and must not be drawn with
    // them after this.
    BOpened = false;
}

SmartTexture* GUI_ParticleConfig::GetTexture()
{
    // A null PRecord marks a texture not yet resolved; without a device the unresolved texture is
    // returned and the next call tries again.
    if (!Texture.PRecord && GEngine::GetEngine()->PState) Texture.SetTexture(TextureName);
    return &Texture;
}

void GUI_ParticleConfig::Save(const char* path)
{
    // A null path is treated like a file that cannot be opened: reported, and nothing is written.
    FILE* file = path ? std::fopen(path, "wt") : nullptr;
    GAssert(file != nullptr, __FILE__, __LINE__, "file");
    if (!file) return;
    std::fprintf(file, "[config]\n");
    std::fprintf(file, "Name = %s\n", Name.c_str());
    std::fprintf(file, "TextureName = %s\n", TextureName.c_str());
    // Numbers keep three decimals, so a config read back is rounded: 0.0126 returns as 0.013.
    std::fprintf(file, "MinXVelocity = %.3f\n", MinXVelocity);
    std::fprintf(file, "MaxXVelocity = %.3f\n", MaxXVelocity);
    std::fprintf(file, "MinYVelocity = %.3f\n", MinYVelocity);
    std::fprintf(file, "MaxYVelocity = %.3f\n", MaxYVelocity);
    std::fprintf(file, "AlphaFalloff = %.3f\n", AlphaFalloff);
    std::fprintf(file, "SizeFalloff = %.3f\n", SizeFalloff);
    std::fprintf(file, "SpeedFalloff = %.3f\n", SpeedFalloff);
    std::fprintf(file, "XScatter = %.3f\n", XScatter);
    std::fprintf(file, "YScatter = %.3f\n", YScatter);
    std::fprintf(file, "MinSize = %.3f\n", MinSize);
    std::fprintf(file, "MaxSize = %.3f\n", MaxSize);
    std::fprintf(file, "ParticlesPerSecond = %.3f\n", ParticlesPerSecond);
    std::fprintf(file, "InitialParticles = %d\n", InitialParticles);
    std::fprintf(file, "Lifetime = %.3f\n", Lifetime);
    std::fclose(file);
}
