// The fireworks over the election results and the achievement pop-up: random bursts with panned bangs.
#include "GUI_Fireworks.h"

#include "GEngine.h"
#include "GRandom.h"
#include "GUI_ParticleManager.h"
#include "GUI_Sounds.h"

namespace
{
// Indexed by the interface table's choice of 3.
const char* const kConfigs[3] = {"slowsparks", "redsparks", "smallpyro"};
constexpr float kMaxPan = 10.0f; // any pan within the sound's near distance plays at full gain
} // namespace

void GUI_Fireworks::Start(float durationMs)
{
    Duration = durationMs;
    BActive = true;
    ShowTimer.StartTimer();
    AddFirework();
}

void GUI_Fireworks::Process()
{
    if (!BActive) return;
    if (GUI_ParticleManager::Now() - LastLaunch > Delay) AddFirework();
    ShowTimer.Update();
    if (ShowTimer.Total >= Duration) BActive = false;
}

void GUI_Fireworks::Draw()
{
    Process();
    GUI_ParticleManager::Draw();
}

void GUI_Fireworks::StopDisplay()
{
    BActive = false;
}

void GUI_Fireworks::ForceEnd()
{
    BActive = false;
    GUI_ParticleManager::KillActiveEmmiters();
}

void GUI_Fireworks::AddFirework()
{
    const GEngine::VideoMode& screen = GEngine::GetEngine()->CurrentMode;
    const V2 at = {GRandom::UIRandReal(0.0f, float(screen.Width)),
                   GRandom::UIRandReal(0.0f, float(screen.Height))};
    // A missing config makes no emitter; the show goes on without that burst.
    GUI_ParticleManager::CreateEmmiter(kConfigs[GRandom::UIRandomChoice(3)], at);
    Delay = GRandom::UIRandReal(kMinDelayMs, kMaxDelayMs);
    LastLaunch = GUI_ParticleManager::Now();
    PlaySound();
}

void GUI_Fireworks::PlaySound()
{
    const float volume = GRandom::UIRandReal(0.25f, 1.0f);
    const float pan = GRandom::UIRandReal(-kMaxPan, kMaxPan);
    const float r = GRandom::UIRandUnitFloat();
    const char* name = r < 0.33f   ? "qv_firework_1.ogg"
                       : r < 0.66f ? "qv_firework_3bangs.ogg"
                       : r < 0.92f ? "qv_firework_loudbang.ogg"
                                   : "qv_firework_firecracker.ogg";
    GUI_GetSounds()->PlayPannedSound(name, volume, pan);
}

GUI_Fireworks* GUI_GetFireworks()
{
    static GUI_Fireworks instance;
    return &instance;
}
