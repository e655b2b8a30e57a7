// The live particle emitters, drawn each frame, and the finished ones kept for reuse.
#pragma once

/*
 * Emitters is the list drawn each frame; an emitter found finished after its draw moves to
 * CachedEmmiters, and CreateEmmiter restarts the first cached one of the same config instead
 * of making a new one, so a fireworks show keeps reusing a few emitters. Both lists own their
 * emitters. Now() is the particles' clock in milliseconds (the engine's timer clock, so tests
 * drive it). Class-wide, main thread only.
 */

#include "GUtils.h"

#include <list>

class GUI_ParticleEmmiter;

class GUI_ParticleManager
{
public:
    // Deletes every emitter and config and reads the configs again (start-up).
    static void Open();
    static void Close();
    // A cached emitter of that config restarted at the position, or a new one; null when the
    // config does not exist.
    static GUI_ParticleEmmiter* CreateEmmiter(const char* configName, V2 position);
    static void Draw();
    static void KillActiveEmmiters();
    static void ClearEmmiters();
    static void CacheEmmiter(const char* configName);
    static bool PruneEmmiter();
    static void AddEmmiter(GUI_ParticleEmmiter* emitter);
    static void debug_DrawStats();

    static double Now();

    static std::list<GUI_ParticleEmmiter*> Emmiters;
    static std::list<GUI_ParticleEmmiter*> CachedEmmiters;
};
