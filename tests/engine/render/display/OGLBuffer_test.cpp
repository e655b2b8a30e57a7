// Vertex and index buffers: locked ranges map what was asked, and indexed draws read 2- and
// 4-byte indices with or without a base vertex.
#include "OGLBuffer.h"

#include "QVDeviceTest.h"

#include <gtest/gtest.h>

#include <cstring>

using qvtest::Rgba;

namespace
{
class OGLBufferTest : public qvtest::DeviceTest
{
};
} // namespace

TEST_F(OGLBufferTest, LockMapsTheRequestedRange)
{
    constexpr unsigned int kSize = 256;
    struct Case
    {
        unsigned int Offset, Size;
        int Flags;
        GLint MappedOffset, MappedLength;
        GLbitfield Access;
    } cases[] = {
        {0, 0, 0, 0, kSize, GL_MAP_WRITE_BIT}, // size 0: the whole buffer
        {64, 32, GEngine::LOCK_DISCARD, 64, 32, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT},
        {16, 16, GEngine::LOCK_NOOVERWRITE, 16, 16, GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT},
        {0, 8, GEngine::LOCK_READONLY, 0, 8, GL_MAP_READ_BIT},
    };
    GEngine::IVertexBuffer* buffer = nullptr;
    ASSERT_EQ(Engine->CreateVertexBuffer(kSize, 0, 0, &buffer), 0);
    ASSERT_NE(buffer, nullptr);
    auto* gl = static_cast<OGLVertexBuffer*>(buffer);
    for (const Case& c : cases)
    {
        void* data = nullptr;
        EXPECT_EQ(buffer->Lock(c.Offset, c.Size, &data, c.Flags), 0);
        ASSERT_NE(data, nullptr);
        // Without range mapping (a test process of its own hides it) the whole buffer is mapped
        // and the address is moved to the range.
        if (GLEW_ARB_map_buffer_range)
        {
            GLint offset = -1, length = -1, access = 0;
            glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_MAP_OFFSET, &offset);
            glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_MAP_LENGTH, &length);
            glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_ACCESS_FLAGS, &access);
            EXPECT_EQ(offset, c.MappedOffset) << c.Flags;
            EXPECT_EQ(length, c.MappedLength) << c.Flags;
            EXPECT_EQ(GLbitfield(access), c.Access) << c.Flags;
        }
        if (c.Flags == GEngine::LOCK_DISCARD) memset(data, 0x5a, c.Size);
        EXPECT_EQ(buffer->Unlock(), 0);
    }

    // What was written through the discarding lock sits at bytes 64 to 95.
    unsigned char bytes[kSize] = {};
    glBindBuffer(GL_ARRAY_BUFFER, gl->Buffer);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, kSize, bytes);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(bytes[63], 0);
    EXPECT_EQ(bytes[64], 0x5a);
    EXPECT_EQ(bytes[95], 0x5a);
    EXPECT_EQ(bytes[96], 0);

    // A range past the end maps nothing rather than an address outside the buffer.
    void* outside = reinterpret_cast<void*>(1);
    buffer->Lock(250, 16, &outside, 0);
    EXPECT_EQ(outside, nullptr);
    buffer->Unlock();
    buffer->Release();
}

TEST_F(OGLBufferTest, IndexedDrawsReadTwoAndFourByteIndices)
{
    struct Case
    {
        int Format;
        unsigned int IndexSize;
        unsigned int BaseVertex;
    } cases[] = {{GEngine::INDEX_16, 2, 0}, {GEngine::INDEX_32, 4, 0}, {GEngine::INDEX_16, 2, 10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Format);
        SCOPED_TRACE(c.BaseVertex);
        Engine->ClearScreen(0xff000000);
        // A green quad over (20, 10)-(40, 30), stored at the base vertex; everything before it is
        // a red quad over the same place that a draw ignoring the base vertex would show.
        const unsigned int first = c.BaseVertex;
        std::vector<_D3DTLVERTEX> vertices(first + 4);
        auto quad = [&](unsigned int at, unsigned int colour)
        {
            vertices[at + 0] = {19.5f, 9.5f, 0, 1, colour, 0, 0};
            vertices[at + 1] = {39.5f, 9.5f, 0, 1, colour, 1, 0};
            vertices[at + 2] = {19.5f, 29.5f, 0, 1, colour, 0, 1};
            vertices[at + 3] = {39.5f, 29.5f, 0, 1, colour, 1, 1};
        };
        for (unsigned int at = 0; at + 4 <= first; at += 4)
            quad(at, 0xff0000ff);
        quad(first, 0xff00ff00);

        GEngine::IVertexBuffer* vb = nullptr;
        GEngine::IIndexBuffer* ib = nullptr;
        const unsigned int vertexBytes = unsigned(vertices.size() * sizeof(_D3DTLVERTEX));
        Engine->CreateVertexBuffer(vertexBytes, 0, 0, &vb);
        Engine->CreateIndexBuffer(6 * c.IndexSize, 0, c.Format, &ib);
        EXPECT_EQ(static_cast<OGLIndexBuffer*>(ib)->IndexSize, c.IndexSize);

        void* data = nullptr;
        vb->Lock(0, 0, &data, GEngine::LOCK_DISCARD);
        memcpy(data, vertices.data(), vertexBytes);
        vb->Unlock();
        const uint32_t indices[6] = {0, 1, 2, 2, 1, 3};
        ib->Lock(0, 0, &data, 0);
        for (int i = 0; i < 6; ++i)
        {
            if (c.IndexSize == 2)
                static_cast<uint16_t*>(data)[i] = uint16_t(indices[i]);
            else
                static_cast<uint32_t*>(data)[i] = indices[i];
        }
        ib->Unlock();

        Engine->SetStreamSource(0, vb, 0, sizeof(_D3DTLVERTEX));
        Engine->SetIndices(ib);
        Engine->SetTexture(0, nullptr);
        EXPECT_EQ(Engine->DrawIndexedPrimitive(GEngine::PT_TRIANGLELIST, c.BaseVertex, 0, 4, 0, 2), 0);
        EXPECT_EQ(ScreenPixel(20, 10), (Rgba{0, 255, 0, 255}));
        EXPECT_EQ(ScreenPixel(39, 29), (Rgba{0, 255, 0, 255}));
        EXPECT_EQ(ScreenPixel(40, 29), (Rgba{0, 0, 0, 255}));

        // A draw from memory after the buffers is not read from the buffer left bound.
        RECT rect = {0, 0, 4, 4};
        Engine->FillRect(&rect, 0xffff0000);
        EXPECT_EQ(ScreenPixel(1, 1), (Rgba{0, 0, 255, 255}));
        vb->Release(); // the device keeps its own references
        ib->Release();
    }
}
