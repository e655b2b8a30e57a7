// Vertex and index buffers of the drawing device: OpenGL buffer objects filled by locking a range.
#include "OGLBuffer.h"

#include <cstdint>

namespace
{
// Apple's flush extension without the range mapping: ranges are flushed by hand on unlock.
bool FlushByHand()
{
    return GLEW_APPLE_flush_buffer_range && !GLEW_ARB_map_buffer_range;
}
} // namespace

OGLBuffer::OGLBuffer(unsigned int target, unsigned int usage, unsigned int size)
    : Target(target), Usage(usage), Size(size)
{
    glGenBuffers(1, &Buffer);
    glBindBuffer(Target, Buffer);
    glBufferData(Target, Size, nullptr, Usage);
    if (FlushByHand()) glBufferParameteriAPPLE(Target, GL_BUFFER_FLUSHING_UNMAP_APPLE, GL_FALSE);
    glBindBuffer(Target, 0);
}

OGLBuffer::~OGLBuffer()
{
    if (Buffer) glDeleteBuffers(1, &Buffer);
}

int OGLBuffer::LockBuffer(unsigned int offset, unsigned int size, void** data, int flags)
{
    if (size == 0) size = Size;
    LockOffset = offset;
    LockSize = size;
    glBindBuffer(Target, Buffer);
    void* address = nullptr;
    // A range past the end maps nothing, so a caller never writes outside the buffer.
    if (uint64_t(offset) + size > Size)
        address = nullptr;
    else if (GLEW_ARB_map_buffer_range)
    {
        GLbitfield access = (flags & GEngine::LOCK_READONLY) ? GL_MAP_READ_BIT : GL_MAP_WRITE_BIT;
        if (flags & GEngine::LOCK_DISCARD) access |= GL_MAP_INVALIDATE_RANGE_BIT;
        if (flags & GEngine::LOCK_NOOVERWRITE) access |= GL_MAP_UNSYNCHRONIZED_BIT;
        address = glMapBufferRange(Target, offset, size, access);
    }
    else
    {
        void* base = glMapBuffer(Target, (flags & GEngine::LOCK_READONLY) ? GL_READ_ONLY : GL_READ_WRITE);
        address = base ? static_cast<unsigned char*>(base) + offset : nullptr;
    }
    *data = address;
    return 0;
}

int OGLBuffer::UnlockBuffer()
{
    // Bound again in case a draw from memory unbound the target while the range was mapped.
    glBindBuffer(Target, Buffer);
    if (FlushByHand() && LockSize != 0) glFlushMappedBufferRangeAPPLE(Target, LockOffset, LockSize);
    glUnmapBuffer(Target);
    return 0;
}
