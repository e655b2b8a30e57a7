// The live particle emitters, drawn each frame, and the finished ones kept for reuse.
#include "GUI_ParticleManager.h"

#include "GTimer.h"
#include "GUI_ParticleConfig.h"
#include "GUI_ParticleEmmiter.h"
#include "LibTextEngine.h"

#include <algorithm>
#include <cstdio>

// Each live emitter sits in one of these two lists and is moved between them by splicing, which
// relinks the node and allocates nothing. An emitter's constructor puts it on the active list and
// its destructor takes it off, so code here deletes emitters without erasing them.
std::list<GUI_ParticleEmmiter*> GUI_ParticleManager::Emmiters;
std::list<GUI_ParticleEmmiter*> GUI_ParticleManager::CachedEmmiters;

// The clock starts on the first call, so times count from then. Each call updates it before
// reading the total.
double GUI_ParticleManager::Now()
{
    static GTimer clock = []
    {
        GTimer t;
        t.StartTimer();
        return t;
    }();
    clock.Update();
    return clock.Total;
}

void GUI_ParticleManager::Open()
{
    // Closing first makes a second Open start from nothing. Close deletes emitters before configs,
    // because emitters point at their config.
    Close();
    GUI_ParticleConfig::Open();
}

void GUI_ParticleManager::Close()
{
    ClearEmmiters();
    GUI_ParticleConfig::Close();
}

GUI_ParticleEmmiter* GUI_ParticleManager::CreateEmmiter(const char* configName, V2 position)
{
    // Looking the config up first means an unknown name returns null before any emitter is made.
    GUI_ParticleConfig* config = GUI_ParticleConfig::GetConfig(configName);
    if (!config) return nullptr;
    auto cached = std::find_if(CachedEmmiters.begin(), CachedEmmiters.end(),
                               [config](GUI_ParticleEmmiter* e) { return e->PConfig == config; });
    // A new emitter is not pushed here, since its constructor joins the active list.
    if (cached == CachedEmmiters.end()) return new GUI_ParticleEmmiter(configName, position);
    GUI_ParticleEmmiter* emitter = *cached;
    // Moved between the lists without allocating.
    Emmiters.splice(Emmiters.end(), CachedEmmiters, cached);
    emitter->Reset(position);
    return emitter;
}

void GUI_ParticleManager::Draw()
{
    for (GUI_ParticleEmmiter* emitter : Emmiters)
        emitter->Draw();
    for (auto it = Emmiters.begin(); it != Emmiters.end();)
    {
        // The successor is taken before the splice, because afterwards the iterator belongs to the
        // cached list and stepping it would walk that list instead.
        auto next = std::next(it);
        if (!(*it)->BAlive) CachedEmmiters.splice(CachedEmmiters.end(), Emmiters, it);
        it = next;
    }
}

void GUI_ParticleManager::KillActiveEmmiters()
{
    while (!Emmiters.empty())
        delete Emmiters.front(); // the destructor leaves the list
}

void GUI_ParticleManager::ClearEmmiters()
{
    KillActiveEmmiters();
    while (!CachedEmmiters.empty())
        delete CachedEmmiters.front();
}

void GUI_ParticleManager::CacheEmmiter(const char* configName)
{
    // Construction makes the emitter active, so it has to be found and moved to the cache. The
    // position is a placeholder that Reset replaces on reuse.
    GUI_ParticleEmmiter* emitter = new GUI_ParticleEmmiter(configName, V2{0, 0});
    auto it = std::find(Emmiters.begin(), Emmiters.end(), emitter);
    if (it != Emmiters.end()) CachedEmmiters.splice(CachedEmmiters.end(), Emmiters, it);
}

bool GUI_ParticleManager::PruneEmmiter()
{
    auto it =
        std::find_if(Emmiters.begin(), Emmiters.end(), [](GUI_ParticleEmmiter* e) { return !e->BAlive; });
    if (it == Emmiters.end()) return false;
    // At most one finished emitter moves per call; true means one was moved.
    CachedEmmiters.splice(CachedEmmiters.end(), Emmiters, it);
    return true;
}

void GUI_ParticleManager::AddEmmiter(GUI_ParticleEmmiter* emitter)
{
    Emmiters.push_back(emitter);
}

void GUI_ParticleManager::debug_DrawStats()
{
    float y = 10.0f;
    for (GUI_ParticleEmmiter* emitter : Emmiters)
    {
        char line[256];
        std::snprintf(line, sizeof line, "%s Parts: %d",
                      emitter->PConfig ? emitter->PConfig->Name.c_str() : "", emitter->DrawnCount);
        GetTextEngine()->AddQueueString(line, 10.0f, y, 0xFFFFFFFFu, 400.0f, LibTextEngine::LEFT);
        y += 16.0f;
    }
}
