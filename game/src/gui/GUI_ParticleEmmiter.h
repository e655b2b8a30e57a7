// One burst of sprite particles: a fixed store of 256 particles and their quads, drawn in one batch.
#pragma once

/*
 * An emitter starts with its config's initial burst, then emits ParticlesPerSecond (carrying
 * fractions over) while its lifetime lasts. It is alive while at least one particle was drawn
 * in the last frame. Particles fly in a random direction, shrink, fade and drift down
 * 0.16 px a frame; every random draw comes from the interface table, so a show never moves
 * the simulation's sequence. All storage is fixed: drawing allocates nothing.
 *
 * Owned by whichever list of GUI_ParticleManager holds it; its destructor leaves both.
 * Main thread only.
 */

#include "GEngine.h"
#include "GUtils.h"

class GUI_ParticleConfig;
class GUI_ParticleEmmiter;

class GUI_BaseParticle
{
public:
    // One frame: fades, shrinks and moves the particle and queues its quad in the global
    // batch; false (and dead) once it is too faint or too small to see.
    bool Draw();
    void Init(V2 position, float size, float alpha, _D3DTLVERTEX* quad, GUI_ParticleEmmiter* emitter);

    GUI_ParticleEmmiter* PEmitter = nullptr;
    bool BAlive = false;
    float VelocityX = 0, VelocityY = 0;
    float StartSize = 0, StartAlpha = 0;
    float StartVelocityX = 0, StartVelocityY = 0;
    float StartX = 0, StartY = 0;
    float Size = 0;
    float Alpha = 0; // 0..1
    float X = 0, Y = 0;
    _D3DTLVERTEX* PVerts = nullptr; // the slot's quad in the emitter
    float Angle = 0;                // degrees; 0 flies straight up
    float Sine = 0, Cosine = 0;
};

class GUI_ParticleEmmiter
{
public:
    static constexpr int kMaxParticles = 256;
    static constexpr float kDriftPerFrame = 0.16f; // px a frame downwards, a touch of gravity

    // Finds the config (reported once when missing: the emitter is then dead and empty),
    // makes the initial burst and joins the active list.
    GUI_ParticleEmmiter(const char* configName, V2 position);
    virtual ~GUI_ParticleEmmiter();
    GUI_ParticleEmmiter(const GUI_ParticleEmmiter&) = delete;
    GUI_ParticleEmmiter& operator=(const GUI_ParticleEmmiter&) = delete;

    void InitParticle(int slot);
    // Starts again at a new place, as a new emitter would.
    void Reset(V2 position);
    // One frame: draws the live particles in one batch, then emits.
    void Draw();
    void CreateInitialParticles();
    void CreateNewParticles();
    void InitDeadParticle();

    GUI_ParticleConfig* PConfig = nullptr;
    float X = 0, Y = 0;
    double StartTime = 0; // ms of the particle clock
    bool BAlive = false;
    GUI_BaseParticle Particles[kMaxParticles];
    _D3DTLVERTEX Verts[kMaxParticles * 4];
    double LastEmission = 0; // ms; moves only when a particle starts, so fractions carry over
    int DrawnCount = 0;      // particles drawn in the last frame
    int BurnBlend = 1;       // 1: drawn additively
    int Batches = 0;         // batched draws issued since made (one a frame at most)
};
