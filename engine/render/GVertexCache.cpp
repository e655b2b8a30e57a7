// A fixed array of vertices kept between frames and drawn again each frame through the shared batch.
#include "GVertexCache.h"

#include "GVertexBuffer.h"

#include <algorithm>

GVertexCache::GVertexCache(int capacity) : Capacity(std::max(capacity, 0)), Vertices(Capacity) {}

void GVertexCache::Add(_D3DTLVERTEX* v, int n)
{
    const int take = std::min(n, Capacity - Count);
    if (take <= 0 || !v) return;
    std::copy(v, v + take, Vertices.begin() + Count);
    Count += take;
}

void GVertexCache::Draw()
{
    if (Count == 0) return;
    GVertexBuffer::GlobalVB.CopyIn(Vertices.data(), Count);
    GVertexBuffer::GlobalVB.DrawCopiedIn();
}
