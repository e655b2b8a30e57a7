// The fireworks over the election results and the achievement pop-up: random bursts with panned bangs.
#pragma once

/*
 * Start(duration) launches a burst at once and then one every 100-350 ms, at a random place
 * on the screen, of a random one of "smallpyro", "redsparks" and "slowsparks", each with a
 * bang panned left or right. After the duration no more are launched; Draw goes on drawing
 * the particles in flight until they have faded. Every random draw comes from the interface
 * table. One instance through GUI_GetFireworks(); main thread only.
 */

#include "GTimer.h"

class GUI_Fireworks
{
public:
    static constexpr float kMinDelayMs = 100.0f, kMaxDelayMs = 350.0f;

    void Start(float durationMs);
    // Launches when due, then draws every emitter (also once the show is over).
    void Draw();
    // The launching and timing of Draw, without drawing.
    void Process();
    // Stops launching; the bursts in flight finish.
    void StopDisplay();
    // Stops launching and removes every burst at once.
    void ForceEnd();
    void AddFirework();
    void PlaySound();

    bool BActive = false;
    double LastLaunch = 0; // ms of the particle clock
    float Delay = 0;       // ms from the last launch to the next
    GTimer ShowTimer;
    float Duration = 0; // ms
};

GUI_Fireworks* GUI_GetFireworks();
