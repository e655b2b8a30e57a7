// Vertex batching: quads of pre-transformed vertices collected and drawn in as few calls as possible.
#pragma once

/*
 * A GVertexBuffer collects quads (four _D3DTLVERTEX in strip order each) in a staging array
 * and draws them through one dynamic GPU vertex buffer and a fixed index buffer that turns
 * every four vertices into two triangles. The pending batch is drawn when the next quads would
 * overflow the staging array, when their texture or blend mode differs (SetLazyTexture,
 * SetLazyRenderMode), or when the owner asks (DrawCopiedInLazy / DrawCopiedIn). The GPU
 * buffer is filled front to back with no-overwrite locks and discarded when it is full, so
 * the driver never waits for vertices still in use.
 *
 * GlobalVB (5000 vertices) serves sprites, sprite lists, vertex caches and particles; the
 * text engine owns one more of 4000. The shell initialises GlobalVB after the device starts.
 * Used only by the holder of the renderer lock; the statics have no lock of their own.
 */

#include "CLoadedTexture.h"
#include "GEngine.h"

#include <vector>

class GVertexBuffer
{
public:
    static constexpr int kMaxQuads = 2000;             // the index staging's room
    static constexpr int kMaxVertices = kMaxQuads * 4; // so no buffer holds more
    static constexpr int kNoRenderMode = 2;            // no blend mode pending
    static constexpr int kUsageDynamicWriteOnly = 520; // Direct3D usage values
    static constexpr int kUsageWriteOnly = 8;

    GVertexBuffer() = default;
    virtual ~GVertexBuffer();
    GVertexBuffer(const GVertexBuffer&) = delete;
    GVertexBuffer& operator=(const GVertexBuffer&) = delete;

    void Initialise(int capacity, bool dynamic);
    void Rebuild();
    static void RebuildAll();
    // Frees the GPU buffers and the staging array and forgets what was pending, its texture
    // handle too.
    void Release();
    // A texture record that is released (the device's ReleaseTexture of its name): every
    // buffer whose pending quads would bind it draws them now, while the texture is still
    // there, and forgets the handle. ForgetAllTextures, for the device's release of every
    // texture, drops what is pending undrawn.
    static void ForgetTexture(const CLoadedTexture* record);
    static void ForgetAllTextures();

    void CopyIn(_D3DTLVERTEX* v, int n);
    void SetLazyTexture(SmartTexture* texture);
    void SetLazyRenderMode(GEngine::RENDERMODE mode);
    void DrawCopiedInLazy();
    void DrawCopiedIn();
    void ClearCopiedIn() { Copied = 0; }
    bool HasCopiedIn() const { return Copied > 0; }
    void DeferCopyIn(_D3DTLVERTEX* v, int n);
    _D3DTLVERTEX* GetCurrentVertexPointer(int n);
    void IncrementVertexPointer(int n);

    _D3DTLVERTEX* LockDiscard(int n);
    _D3DTLVERTEX* LockNoOverwrite(int n);
    void Unlock();
    void Reset();

    void SetTransform(float x, float y, float scale);
    void ClearTransform() { BTransform = false; }
    void Transform();
    void PostDraw();

    // The draw calls this buffer issued since it was built; lets tests and the frame
    // statistics see how well quads were batched.
    int DrawCalls = 0;

    _D3DTLVERTEX* PLocked = nullptr; // mapped GPU memory while locked
    int Used = 0;                    // vertices written into the GPU buffer since its last discard
    GEngine::IVertexBuffer* PVertexBuffer = nullptr; // one reference
    GEngine::IIndexBuffer* PIndexBuffer = nullptr;   // one reference
    uint16_t IndexStaging[kMaxQuads * 6] = {};       // the quad index pattern before upload
    std::vector<_D3DTLVERTEX> Staging;               // capacity vertices, allocated by Rebuild
    int Copied = 0;                                  // vertices copied in since the last draw
    int Capacity = 0;
    bool BDynamic = false;
    bool BLocked = false;
    // Bound before the next lazy draw: a copy of the handle, not a pointer to it, so a sprite or
    // window deleted with vertices still queued leaves no dangling handle (records live for the
    // run); forgotten when its record's texture is released.
    SmartTexture PendingTexture;
    int PendingRenderMode = kNoRenderMode;
    int PendingCount = 0; // vertices the next draw draws
    int LockStart = 0;    // first vertex of the last lock: the draw's base vertex
    float VertexSize = sizeof(_D3DTLVERTEX);
    bool BTransform = false;
    float TransformX = 0, TransformY = 0, TransformScale = 1;
    _D3DTLVERTEX* PDeferred = nullptr; // caller memory drawn instead of the staging array
    int DeferredCount = 0;

    static GVertexBuffer GlobalVB;
    static std::vector<GVertexBuffer*> AllVBs;

private:
    void PrepareToDraw();
    void Draw(int triangles);
};
