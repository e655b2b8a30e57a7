// Vertex batching: quads of pre-transformed vertices collected and drawn in as few calls as possible.
#include "GVertexBuffer.h"

#include "CLoadedTexture.h"

#include <algorithm>
#include <cstring>

// AllVBs is defined first so that it outlives GlobalVB, whose destructor takes itself off it.
std::vector<GVertexBuffer*> GVertexBuffer::AllVBs;
// Starts with no GPU buffers and an empty staging array, so CopyIn drops whatever it is given
// until Initialise has run.
GVertexBuffer GVertexBuffer::GlobalVB;

namespace
{
constexpr int kVerticesPerQuad = 4;
constexpr int kIndicesPerQuad = 6;
constexpr unsigned int kIndexBytesPerQuad = kIndicesPerQuad * sizeof(uint16_t);
} // namespace

GVertexBuffer::~GVertexBuffer()
{
    Release();
}

// Registers the buffer in AllVBs once, however often it is called, and does so even when Rebuild
// failed, so that RebuildAll can try again. The clamp to kMaxVertices keeps the quad indices
// inside IndexStaging.
void GVertexBuffer::Initialise(int capacity, bool dynamic)
{
    Capacity = std::clamp(capacity, 0, kMaxVertices);
    BDynamic = dynamic;
    Rebuild();
    if (std::find(AllVBs.begin(), AllVBs.end(), this) == AllVBs.end()) AllVBs.push_back(this);
}

// Creates both GPU buffers and uploads the index pattern. The staging array is sized last, so a
// first build that fails leaves it empty and CopyIn then takes nothing.
void GVertexBuffer::Rebuild()
{
    GEngine* engine = GEngine::GetEngine();
    if (engine->CreateVertexBuffer(Capacity * sizeof(_D3DTLVERTEX), kUsageDynamicWriteOnly, 0,
                                   &PVertexBuffer) < 0)
    {
        PVertexBuffer = nullptr;
        engine->Error(0, "Vertex Buffer creation failure");
        return;
    }
    const int quads = Capacity / kVerticesPerQuad;
    if (engine->CreateIndexBuffer(quads * kIndexBytesPerQuad, kUsageWriteOnly, GEngine::INDEX_16,
                                  &PIndexBuffer) < 0)
    {
        PIndexBuffer = nullptr;
        engine->Error(0, "Index buffer creation failure");
        return;
    }
    PLocked = nullptr;
    BLocked = false;
    std::memset(IndexStaging, 0, sizeof IndexStaging);
    if (BDynamic)
        for (int q = 0; q < quads; ++q)
        {
            // Two triangles share the middle edge of a strip-ordered quad: quad 1 starts at vertex
            // 4 and gets 4, 5, 6 and 6, 5, 7. The highest index, 7999 for quad 1999, fits 16 bits.
            uint16_t* i = IndexStaging + q * kIndicesPerQuad;
            const uint16_t first = static_cast<uint16_t>(q * kVerticesPerQuad);
            i[0] = first;
            i[1] = first + 1;
            i[2] = first + 2;
            i[3] = first + 2;
            i[4] = first + 1;
            i[5] = first + 3;
        }

    void* data = nullptr;
    if (PIndexBuffer->Lock(0, quads * kIndexBytesPerQuad, &data, 0) < 0)
    {
        engine->Error(0, "Locking IndexBuffer");
        PIndexBuffer->Release();
        PIndexBuffer = nullptr;
        return;
    }
    std::memcpy(data, IndexStaging, quads * kIndexBytesPerQuad);
    if (PIndexBuffer->Unlock() < 0)
    {
        engine->Error(0, "Unlocking IndexBuffer");
        PIndexBuffer->Release();
        PIndexBuffer = nullptr;
        return;
    }
    Staging.assign(Capacity, _D3DTLVERTEX{});
    Used = 0;
}

void GVertexBuffer::RebuildAll()
{
    for (GVertexBuffer* vb : AllVBs)
        vb->Rebuild();
}

// Also takes the buffer off AllVBs, so RebuildAll skips it until Initialise is called again.
// Because it changes that list, it must not be called from a loop over it.
void GVertexBuffer::Release()
{
    if (PVertexBuffer) PVertexBuffer->Release();
    if (PIndexBuffer) PIndexBuffer->Release();
    PVertexBuffer = nullptr;
    PIndexBuffer = nullptr;
    auto it = std::find(AllVBs.begin(), AllVBs.end(), this);
    if (it != AllVBs.end()) AllVBs.erase(it);
    Staging.clear();
    Staging.shrink_to_fit();
    Copied = PendingCount = 0;
    PDeferred = nullptr;
    DeferredCount = 0;
    PendingTexture = SmartTexture();
}

void GVertexBuffer::ForgetTexture(const CLoadedTexture* record)
{
    if (!record) return;
    for (GVertexBuffer* buffer : AllVBs)
    {
        // The handle outlives a draw, so it can match here even when no quads are waiting.
        if (buffer->PendingTexture.PRecord != record) continue;
        buffer->DrawCopiedInLazy(); // nothing when nothing is pending
        buffer->PendingTexture = SmartTexture();
    }
}

void GVertexBuffer::ForgetAllTextures()
{
    for (GVertexBuffer* buffer : AllVBs)
    {
        buffer->PostDraw();
        buffer->PendingTexture = SmartTexture();
    }
}

// Copies the vertices, so the caller's memory is free again on return. Whatever is pending is
// drawn first if the run does not fit behind it.
void GVertexBuffer::CopyIn(_D3DTLVERTEX* v, int n)
{
    if (n <= 0 || !v) return;
    if (Copied + n > static_cast<int>(Staging.size())) DrawCopiedInLazy();
    // A run longer than the whole staging array is drawn in slices of whole quads.
    while (n > 0)
    {
        int room = static_cast<int>(Staging.size()) - Copied;
        // Rounding the room down to a multiple of four keeps a quad from being split between two
        // draws: with 10 free places and 14 vertices, 8 go first and 6 follow after the draw.
        int take = std::min(n, room - room % kVerticesPerQuad);
        if (take <= 0) return; // the buffer was never built: nothing can be drawn
        std::memcpy(Staging.data() + Copied, v, take * sizeof(_D3DTLVERTEX));
        Copied += take;
        PendingCount += take;
        v += take;
        n -= take;
        if (n > 0) DrawCopiedInLazy();
    }
}

// Must be called before the quads that use the texture are copied in. The underlying textures are
// compared, not the handles, so two handles to the same texture stay in one batch.
void GVertexBuffer::SetLazyTexture(SmartTexture* texture)
{
    if (Copied > 0)
    {
        GEngine::ITexture* now = PendingTexture.GetTexture();
        GEngine::ITexture* next = texture ? texture->GetTexture() : nullptr;
        if (now != next) DrawCopiedInLazy();
    }
    PendingTexture = texture ? *texture : SmartTexture();
}

// A lazy draw sets the pending mode back to kNoRenderMode, so the same mode asked for after a draw
// is stored and applied again.
void GVertexBuffer::SetLazyRenderMode(GEngine::RENDERMODE mode)
{
    if (mode == PendingRenderMode) return;
    if (Copied > 0) DrawCopiedInLazy();
    PendingRenderMode = mode;
}

void GVertexBuffer::DrawCopiedInLazy()
{
    if (Copied <= 0 && !PDeferred) return;
    GEngine* engine = GEngine::GetEngine();
    // The GPU buffer can be locked only once at a time, and PrepareToDraw is about to lock it.
    if (BLocked) Unlock();
    if (PendingTexture.PRecord) PendingTexture.Set();
    if (PendingRenderMode != kNoRenderMode)
    {
        engine->SetRenderMode(static_cast<GEngine::RENDERMODE>(PendingRenderMode));
        PendingRenderMode = kNoRenderMode;
    }
    PrepareToDraw();
    // Four vertices make two triangles, so the triangle count is half the vertex count: 12
    // vertices give 6.
    Draw(PendingCount / 2);
    PostDraw();
}

// Unlike DrawCopiedInLazy, binds neither the pending texture nor the pending mode: the quads are
// drawn with the state the caller has set on the device.
void GVertexBuffer::DrawCopiedIn()
{
    if (Copied <= 0 && !PDeferred) return;
    PrepareToDraw();
    Draw(PendingCount / 2);
    PostDraw();
}

// Keeps only the pointer, so the vertices must stay alive and unchanged until the next draw.
// Earlier work is drawn first because a draw reads either the deferred memory or the staging
// array.
void GVertexBuffer::DeferCopyIn(_D3DTLVERTEX* v, int n)
{
    if (n <= 0) return;
    if (Copied > 0 || PDeferred) DrawCopiedInLazy();
    PDeferred = v;
    DeferredCount = n;
    PendingCount = n;
}

// Lets a caller write vertices straight into the staging array, then count them with
// IncrementVertexPointer. Making room may draw the batch, which moves the write position back to
// the start, so a pointer from an earlier call should not be kept.
_D3DTLVERTEX* GVertexBuffer::GetCurrentVertexPointer(int n)
{
    if (Capacity - Used < n || Copied + n > static_cast<int>(Staging.size())) DrawCopiedInLazy();
    if (Staging.empty()) return nullptr;
    return Staging.data() + Copied;
}

void GVertexBuffer::IncrementVertexPointer(int n)
{
    PendingCount += n;
    Copied += n;
}

_D3DTLVERTEX* GVertexBuffer::LockDiscard(int n)
{
    if (!PVertexBuffer) return nullptr;
    void* data = nullptr;
    if (PVertexBuffer->Lock(0, n * sizeof(_D3DTLVERTEX), &data, GEngine::LOCK_DISCARD) < 0)
    {
        GEngine::GetEngine()->Error(0, "Error locking VB");
        return nullptr;
    }
    PLocked = static_cast<_D3DTLVERTEX*>(data);
    BLocked = true;
    LockStart = 0;
    Used = n;
    return PLocked;
}

// Appends behind the vertices already written. It does not check for room itself; PrepareToDraw
// chooses LockDiscard when the end is reached.
_D3DTLVERTEX* GVertexBuffer::LockNoOverwrite(int n)
{
    if (!PVertexBuffer) return nullptr;
    void* data = nullptr;
    if (PVertexBuffer->Lock(Used * sizeof(_D3DTLVERTEX), n * sizeof(_D3DTLVERTEX), &data,
                            GEngine::LOCK_NOOVERWRITE) < 0)
    {
        GEngine::GetEngine()->Error(0, "Error locking VB");
        return nullptr;
    }
    PLocked = static_cast<_D3DTLVERTEX*>(data);
    BLocked = true;
    LockStart = Used;
    Used += n;
    return PLocked;
}

void GVertexBuffer::Unlock()
{
    if (!PVertexBuffer || !BLocked) return;
    if (PVertexBuffer->Unlock() < 0) GEngine::GetEngine()->Error(0, "Unlock VB");
    BLocked = false;
    PLocked = nullptr;
}

void GVertexBuffer::Reset()
{
    Used = 0;
    std::fill(IndexStaging, IndexStaging + std::min(Capacity, kMaxQuads * 6), uint16_t(0));
}

void GVertexBuffer::SetTransform(float x, float y, float scale)
{
    // Quads already waiting belong to the old transform, and it is applied only at draw time, so
    // they have to go out first.
    DrawCopiedInLazy();
    BTransform = true;
    TransformX = x;
    TransformY = y;
    TransformScale = scale;
}

// Changes the staged vertices in place, so it may run only once per batch. With TransformX 20 and
// scale 2, an sx of 100 becomes (100 - 20) * 2 = 160.
void GVertexBuffer::Transform()
{
    for (int i = 0; i < Copied; ++i)
    {
        Staging[i].sx = (Staging[i].sx - TransformX) * TransformScale;
        Staging[i].sy = (Staging[i].sy - TransformY) * TransformScale;
    }
}

void GVertexBuffer::PostDraw()
{
    PendingCount = 0;
    Copied = 0;
    PDeferred = nullptr;
    DeferredCount = 0;
}

void GVertexBuffer::PrepareToDraw()
{
    const int n = PendingCount;
    // An exact fit also discards: with capacity 5000, 4996 used and 4 new vertices, writing
    // restarts at 0.
    _D3DTLVERTEX* dest = (Used + n >= Capacity) ? LockDiscard(n) : LockNoOverwrite(n);
    if (!dest) return;
    // Deferred vertices are the caller's memory and are drawn untransformed.
    if (BTransform && !PDeferred) Transform();
    std::memcpy(dest, PDeferred ? PDeferred : Staging.data(), n * sizeof(_D3DTLVERTEX));
    Unlock();
}

void GVertexBuffer::Draw(int triangles)
{
    if (triangles <= 0 || !PVertexBuffer || !PIndexBuffer) return;
    GEngine* engine = GEngine::GetEngine();
    if (engine->SetStreamSource(0, PVertexBuffer, 0, sizeof(_D3DTLVERTEX)) < 0)
        engine->Error(0, "SetStreamSource()");
    if (engine->SetIndices(PIndexBuffer) < 0) engine->Error(0, "SetIndices()");
    // LockStart is added to every index, so the one pattern starting at 0 serves a batch anywhere
    // in the buffer: 8 vertices locked at 40 are drawn as 4 triangles from vertices 40 to 47.
    if (engine->DrawIndexedPrimitive(GEngine::PT_TRIANGLELIST, LockStart, 0, 2 * triangles, 0, triangles) < 0)
        engine->Error(0, "DrawIndexedPrimitive()");
    ++DrawCalls;
}
