// One burst of sprite particles: a fixed store of 256 particles and their quads, drawn in one batch.
#include "GUI_ParticleEmmiter.h"

#include "GDebugEngine.h"
#include "GRandom.h"
#include "GUI_ParticleConfig.h"
#include "GUI_ParticleManager.h"
#include "GVertexBuffer.h"

#include <algorithm>
#include <cmath>

namespace
{
// Runs a burst from a fixed store of particles, each slot owning four vertices of the emitter's
// array. Reset revives the emitter and fills the first slots; each Draw then moves, fades and
// queues the live particles, sends them as one batch, and emits new ones into dead slots. Movement
// happens inside Draw, so its pace follows the frame rate, while emission and lifetime follow the
// manager's clock. The emitter is over once a frame shows no particle.
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr uint32_t kWhite = 0x00FFFFFFu; // alpha goes in the high byte

// Colours start with zero alpha, so a quad is invisible until its particle writes a colour.
void ResetQuad(_D3DTLVERTEX* v)
{
    static const float kU[4] = {0, 1, 0, 1}, kV[4] = {0, 0, 1, 1}; // strip order
    for (int i = 0; i < 4; ++i)
        v[i] = {0, 0, 0, 1, kWhite, kU[i], kV[i]};
}
} // namespace

bool GUI_BaseParticle::Draw()
{
    if (!BAlive) return false;
    const GUI_ParticleConfig& c = *PEmitter->PConfig;
    // The loss is a share of what is left, so alpha never quite reaches 0 by itself and the
    // cut-off below ends the particle. With a falloff of 0.1 and a lasting size, that is frame 53.
    Alpha *= 1.0f - c.AlphaFalloff;
    Size *= 1.0f - c.SizeFalloff;
    X += VelocityX;
    Y += VelocityY;
    // Applied after the move, so slowing shows from the next frame on.
    if (c.SpeedFalloff != 0.0f)
    {
        VelocityX *= 1.0f - c.SpeedFalloff;
        VelocityY *= 1.0f - c.SpeedFalloff;
    }
    // Added to the position and not to the velocity, so the drift neither builds up nor is slowed.
    Y += GUI_ParticleEmmiter::kDriftPerFrame;
    const int alphaByte = static_cast<int>(Alpha * 255.0f);
    if (alphaByte < 1 || Size < 0.5f)
    {
        BAlive = false;
        return false;
    }
    // The cap keeps alpha within its byte; 128 gives 0x80FFFFFF.
    const uint32_t colour = kWhite | (uint32_t(std::min(alphaByte, 255)) << 24);
    // The corners of a square turned by the particle's angle, with Size as half its side: at angle
    // 0, b is 0 and a Size of 8 gives a square 16 wide. They follow the strip order of ResetQuad,
    // which keeps the texture coordinates matched.
    const float a = Cosine * Size, b = Sine * Size;
    const float corners[4][2] = {
        {X + b - a, Y - a - b}, {X + a + b, Y + b - a}, {X - a - b, Y + a - b}, {X + a - b, Y + a + b}};
    for (int i = 0; i < 4; ++i)
    {
        PVerts[i].sx = corners[i][0];
        PVerts[i].sy = corners[i][1];
        PVerts[i].color = colour;
    }
    GVertexBuffer::GlobalVB.CopyIn(PVerts, 4);
    return true;
}

void GUI_BaseParticle::Init(V2 position, float size, float alpha, _D3DTLVERTEX* quad,
                            GUI_ParticleEmmiter* emitter)
{
    PEmitter = emitter;
    X = StartX = position.x;
    Y = StartY = position.y;
    Size = StartSize = size;
    Alpha = StartAlpha = alpha;
    // Points into the emitter's own vertex array, so the quad lives exactly as long as the
    // emitter.
    PVerts = quad;
    ResetQuad(quad);
    BAlive = true;
}

GUI_ParticleEmmiter::GUI_ParticleEmmiter(const char* configName, V2 position)
{
    PConfig = GUI_ParticleConfig::GetConfig(configName);
    GAssert(PConfig != nullptr, __FILE__, __LINE__, "PConfig");
    for (int i = 0; i < kMaxParticles; ++i)
        ResetQuad(&Verts[i * 4]);
    // Registered even without a config; the destructor takes it out of the manager's lists again.
    GUI_ParticleManager::AddEmmiter(this);
    if (PConfig)
        Reset(position);
    else
        BAlive = false; // nothing to burst with: finished at the first draw
}

GUI_ParticleEmmiter::~GUI_ParticleEmmiter()
{
    // The emitter may be in either list, and removing an absent entry does nothing.
    GUI_ParticleManager::Emmiters.remove(this);
    GUI_ParticleManager::CachedEmmiters.remove(this);
}

void GUI_ParticleEmmiter::Reset(V2 position)
{
    StartTime = GUI_ParticleManager::Now();
    BAlive = PConfig != nullptr;
    X = position.x;
    Y = position.y;
    DrawnCount = 0;
    // Clears what an earlier burst left, and the slots beyond the initial count stay free for
    // later emission.
    for (GUI_BaseParticle& p : Particles)
        p.BAlive = false;
    CreateInitialParticles();
    LastEmission = StartTime;
    BurnBlend = 1;
}

void GUI_ParticleEmmiter::InitParticle(int slot)
{
    const GUI_ParticleConfig& c = *PConfig;
    GUI_BaseParticle& p = Particles[slot];
    // A scatter of 10 places the particle anywhere from 10 left to 10 right of the emitter.
    const V2 at = {X + GRandom::UIRandReal(-c.XScatter, c.XScatter),
                   Y + GRandom::UIRandReal(-c.YScatter, c.YScatter)};
    // Slot 3 owns vertices 12 to 15.
    p.Init(at, GRandom::UIRandReal(c.MinSize, c.MaxSize), 1.0f, &Verts[slot * 4], this);
    p.Angle = GRandom::UIRandReal(0.0f, 360.0f);
    p.Sine = std::sin(p.Angle * kDegreesToRadians);
    p.Cosine = std::cos(p.Angle * kDegreesToRadians);
    const float speed = GRandom::UIRandReal(c.MinXVelocity, c.MaxXVelocity);
    // One speed serves both axes, so the direction comes from the angle alone: 0 degrees goes up
    // the screen, as y grows downwards, and 90 goes right. The sprite is turned by the same angle.
    p.VelocityX = p.StartVelocityX = p.Sine * speed;
    p.VelocityY = p.StartVelocityY = -p.Cosine * speed;
}

void GUI_ParticleEmmiter::CreateInitialParticles()
{
    if (!PConfig) return;
    const int count = std::clamp(PConfig->InitialParticles, 0, kMaxParticles);
    for (int i = 0; i < count; ++i)
        InitParticle(i);
}

void GUI_ParticleEmmiter::InitDeadParticle()
{
    for (int i = 0; i < kMaxParticles; ++i)
        if (!Particles[i].BAlive)
        {
            InitParticle(i);
            return;
        }
}

void GUI_ParticleEmmiter::CreateNewParticles()
{
    const double now = GUI_ParticleManager::Now();
    // At 50 a second, 16 ms gives 0.8, which truncates to 0. LastEmission then stays put so the
    // time adds up, and at 32 ms 1.6 yields one particle.
    const int n = static_cast<int>((now - LastEmission) / 1000.0 * PConfig->ParticlesPerSecond);
    if (n < 1) return;
    LastEmission = now;
    for (int i = 0; i < n; ++i)
        InitDeadParticle(); // all 256 alive: this one is skipped
}

void GUI_ParticleEmmiter::Draw()
{
    if (!BAlive || !PConfig) return;
    GEngine* engine = GEngine::GetEngine();
    // Without a device the particles still move and die, but no batch is sent, so a burst ends
    // there as well.
    const bool device = engine->PState != nullptr;
    GVertexBuffer& batch = GVertexBuffer::GlobalVB;
    if (device)
    {
        // Quads queued by others go out first, under their own texture and blending.
        batch.DrawCopiedInLazy();
        batch.SetLazyTexture(PConfig->GetTexture());
        batch.SetLazyRenderMode(BurnBlend == 1 ? GEngine::RENDERMODE_BURN : GEngine::RENDERMODE_NORMAL);
    }
    DrawnCount = 0;
    for (GUI_BaseParticle& p : Particles)
        if (p.Draw()) ++DrawnCount;
    if (device)
    {
        if (batch.HasCopiedIn())
        {
            // Must come before the texture and blending are put back, or the quads would be drawn
            // without their own.
            batch.DrawCopiedInLazy(); // every live particle in one draw
            ++Batches;
        }
        // Puts the shared batch and the blend mode back, so quads queued after this burst do not
        // inherit its look.
        batch.PendingRenderMode = GVertexBuffer::kNoRenderMode;
        batch.SetLazyTexture(nullptr);
        engine->SetNormalBlendMode();
    }
    // Even with lifetime left, a burst that shows nothing is over; this frame still emits.
    if (DrawnCount == 0) BAlive = false;

    const GUI_ParticleConfig& c = *PConfig;
    // Past its lifetime the burst only stops emitting; the particles still alive go on in later
    // frames until they fade.
    if (c.Lifetime > 0.0f && GUI_ParticleManager::Now() - StartTime >= c.Lifetime) return;
    // Comes after the drawing, so a new particle is first moved and shown by the next Draw.
    CreateNewParticles();
}
