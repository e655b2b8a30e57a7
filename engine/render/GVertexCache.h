// A fixed array of vertices kept between frames and drawn again each frame through the shared batch.
#pragma once

#include "GEngine.h"

#include <vector>

class GVertexCache
{
public:
    explicit GVertexCache(int capacity);
    virtual ~GVertexCache() = default;

    // Appends as many of the vertices as still fit; the rest are dropped.
    void Add(_D3DTLVERTEX* v, int n);
    void Clear() { Count = 0; }
    bool IsEmpty() const { return Count == 0; }
    // Copies the vertices into GVertexBuffer::GlobalVB and draws them at once with the
    // texture the caller bound.
    void Draw();

    int Capacity = 0;
    int Count = 0;
    std::vector<_D3DTLVERTEX> Vertices; // Capacity entries
};
