// How one kind of particle burst looks and moves: read from "data/particles/*.txt" and named by the
// fireworks.
#pragma once

/*
 * Each file holds one "config" section (keys below); every number defaults to 0. Configs are
 * read from the installed data only (mods are not searched), all at once by Open, which the
 * particle manager runs at start-up and GetConfig on first use. Velocities and sizes are in
 * pixels per frame; falloffs are the fraction lost per frame. GUI_ParticleConfig::All holds
 * every config in file-list order; each adds itself on construction and leaves on destruction.
 *
 * Threading: main thread only. The texture is resolved only when the drawing device exists,
 * else at the first draw, so the headless runner touches no OpenGL.
 */

#include "CLoadedTexture.h"

#include <list>
#include <set>
#include <string>

class GUI_ParticleConfig
{
public:
    static constexpr int kMaxParticles = 256; // per emitter

    GUI_ParticleConfig();
    // Reads one file; a missing file or section leaves every value at 0.
    explicit GUI_ParticleConfig(const std::string& path);
    virtual ~GUI_ParticleConfig();
    GUI_ParticleConfig(const GUI_ParticleConfig&) = delete;
    GUI_ParticleConfig& operator=(const GUI_ParticleConfig&) = delete;

    static void Open();
    // The first config of that name, reading the files first when needed. A missing name is
    // reported once ("Particle config not found") and gives null.
    static GUI_ParticleConfig* GetConfig(const char* name);
    static void Close();
    // Writes the config as a text file in the same layout it is read from.
    void Save(const char* path);
    // Binds the texture, resolving it on first use once the drawing device exists.
    SmartTexture* GetTexture();

    SmartTexture Texture;
    std::string Name;
    std::string TextureName;
    float MinXVelocity = 0, MaxXVelocity = 0; // speed range of a new particle, in any direction
    float MinYVelocity = 0, MaxYVelocity = 0; // read and written back; no particle uses them
    float MinSize = 0, MaxSize = 0;           // half-size range
    float AlphaFalloff = 0;
    float SizeFalloff = 0;
    float SpeedFalloff = 0; // 0: no slowing
    float XScatter = 0, YScatter = 0;
    float ParticlesPerSecond = 0;
    int InitialParticles = 0; // at most kMaxParticles are made
    float Lifetime = 0;       // ms of emission; 0 or less: as long as the emitter lives

    static std::list<GUI_ParticleConfig*> All;
    static bool BOpened;
    static std::set<std::string> ReportedMissing; // names reported once already
};
