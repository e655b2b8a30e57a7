// Vertex and index buffers of the drawing device: OpenGL buffer objects filled by locking a range.
#pragma once

/*
 * The vertex batcher fills these the Direct3D way: Lock a byte range, write through the
 * returned address, Unlock; the indexed draw call reads them (GEngine::DrawIndexedPrimitive).
 * Lock maps the range with glMapBufferRange where the driver has it (discard invalidates the
 * range, no-overwrite skips synchronisation), else maps the whole buffer. A buffer is locked
 * at most once at a time and stays bound to its target while locked.
 *
 * Made by GEngine::CreateVertexBuffer / CreateIndexBuffer; reference counted; used only by the
 * holder of the renderer lock.
 */

#include "GEngine.h"

#include <GL/glew.h>

class OGLBuffer
{
public:
    OGLBuffer(unsigned int target, unsigned int usage, unsigned int size);
    virtual ~OGLBuffer();
    OGLBuffer(const OGLBuffer&) = delete;
    OGLBuffer& operator=(const OGLBuffer&) = delete;

    // Stores the address of the range (null when mapping failed) through `data`; returns 0.
    int LockBuffer(unsigned int offset, unsigned int size, void** data, int flags);
    int UnlockBuffer();

    GLenum Target;
    GLenum Usage;
    unsigned int Size; // bytes
    GLuint Buffer = 0; // owned
    unsigned int LockOffset = 0;
    unsigned int LockSize = 0;
};

class OGLVertexBuffer : public GEngine::IVertexBuffer, public OGLBuffer
{
public:
    OGLVertexBuffer(unsigned int size, unsigned int usage) : OGLBuffer(GL_ARRAY_BUFFER, usage, size) {}
    int Lock(unsigned int offset, unsigned int size, void** data, int flags) override
    {
        return LockBuffer(offset, size, data, flags);
    }
    int Unlock() override { return UnlockBuffer(); }
};

class OGLIndexBuffer : public GEngine::IIndexBuffer, public OGLBuffer
{
public:
    OGLIndexBuffer(unsigned int size, unsigned int usage, unsigned int indexSize)
        : OGLBuffer(GL_ELEMENT_ARRAY_BUFFER, usage, size), IndexSize(indexSize)
    {
    }
    int Lock(unsigned int offset, unsigned int size, void** data, int flags) override
    {
        return LockBuffer(offset, size, data, flags);
    }
    int Unlock() override { return UnlockBuffer(); }

    unsigned int IndexSize; // bytes per index: 2 or 4
};
