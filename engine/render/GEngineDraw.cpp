// The drawing half of the device: frames, vertex formats, draw calls, the device's own shapes,
// clipping, render targets, copies between them and screenshots.
#include "GEngine.h"

#include "GDebugEngine.h"
#include "GEngineInternalState.h"
#include "OGLBuffer.h"
#include "OGLTexture.h"
#include "PlatformUtils.h"

#include <turbojpeg.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int kJpegQuality = 85;
constexpr int kPairFloats = 2; // floats per texture-coordinate pair

struct PrimitiveMode
{
    GLenum Mode;
    unsigned int Vertices;
};

// Direct3D primitive type and count to an OpenGL mode and the vertices (or indices) drawn.
PrimitiveMode MapPrimitive(GEngine::PRIMITIVETYPE type, unsigned int count)
{
    switch (type)
    {
    case GEngine::PT_LINELIST:
        return {GL_LINES, 2 * count};
    case GEngine::PT_LINESTRIP:
        return {GL_LINE_STRIP, count + 1};
    case GEngine::PT_TRIANGLELIST:
        return {GL_TRIANGLES, 3 * count};
    case GEngine::PT_TRIANGLESTRIP:
        return {GL_TRIANGLE_STRIP, count + 2};
    case GEngine::PT_TRIANGLEFAN:
        return {GL_TRIANGLE_FAN, count + 2};
    default:
        return {GL_POINTS, count}; // point lists and unknown types
    }
}

const OGLRenderTarget* AsTarget(const GEngine::IRenderTarget* target)
{
    // Every render target of the device is an OGLRenderTarget.
    return static_cast<const OGLRenderTarget*>(target);
}

// Points the client arrays at vertices laid out as the current format says, starting at `base`
// (caller memory, or an offset into the bound vertex buffer).
void SetArrays(GEngine::TInternalState& state, uintptr_t base, GLsizei stride)
{
    // Buffer offsets travel as pointers; integer sums keep null-based arithmetic out of it.
    auto at = [base](int offset) { return reinterpret_cast<const void*>(base + uintptr_t(offset)); };
    // A switched-off coordinate array still points where this draw's vertices are: left at a
    // caller's memory from an earlier draw (the transitions' two-layer quad), Mesa's software
    // renderer read it again during later buffer draws and crashed.
    for (unsigned int unit = 0; unit < 2; ++unit)
    {
        const bool on = state.TexCoordCount > int(unit);
        state.SetClientTextureState(unit, on);
        glClientActiveTexture(GL_TEXTURE0 + unit);
        glTexCoordPointer(kPairFloats, GL_FLOAT, stride,
                          at(on ? (unit == 0 ? state.TexCoordOffset0 : state.TexCoordOffset1) : 0));
    }
    glClientActiveTexture(GL_TEXTURE0);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, at(state.ColorOffset));
    glVertexPointer(state.PositionSize, GL_FLOAT, stride, at(0));
    state.SetClientState(GEngine::TInternalState::kVertexArray | GEngine::TInternalState::kColorArray);
}
} // namespace

void GEngine::ApplyOrtho(int left, int right, int bottom, int top)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, 0, 1);
    glMatrixMode(GL_MODELVIEW);
}

void GEngine::GetTargetSize(IRenderTarget* target, int& width, int& height) const
{
    const OGLRenderTarget* t = AsTarget(target);
    if (t && t->Framebuffer)
    {
        width = int(t->Width);
        height = int(t->Height);
    }
    else
    {
        // The back buffer has no size of its own: it is the window.
        width = CurrentMode.Width;
        height = CurrentMode.Height;
    }
}

void GEngine::BeginRender()
{
    BInFrame = true;
    SetNormalBlendMode(); // a frame never starts in burn mode
}

void GEngine::EndRender()
{
    BInFrame = false;
}

void GEngine::Flip()
{
    if (BScreenshotPending)
    {
        BScreenshotPending = false;
        WriteScreenshot(ScreenshotPath, ScreenshotFormat, nullptr);
    }
    if (PState && PState->PWindow) SDL_GL_SwapWindow(PState->PWindow);
}

void GEngine::ClearScreen(unsigned int colour)
{
    // Red in the low byte, alpha in the high byte, as in the vertices.
    glClearColor((colour & 0xff) / 255.0f, ((colour >> 8) & 0xff) / 255.0f, ((colour >> 16) & 0xff) / 255.0f,
                 ((colour >> 24) & 0xff) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

int GEngine::SetVertexFormat(int code)
{
    if (!PState) return 0;
    TInternalState& s = *PState;
    s.VertexFormat = code;
    if (code & FVF_XYZRHW)
        s.PositionSize = 4;
    else if (code & FVF_XYZ)
        s.PositionSize = 3;
    int offset = s.PositionSize * int(sizeof(float));
    if (code & FVF_NORMAL) offset += 3 * int(sizeof(float));
    if (code & FVF_DIFFUSE)
    {
        s.ColorOffset = offset;
        offset += 4;
    }
    if (code & FVF_SPECULAR) offset += 4;
    const int pairs = (code >> 8) & 0xf;
    s.TexCoordCount = pairs >= 2 ? 2 : pairs;
    if (pairs >= 1)
    {
        s.TexCoordOffset0 = offset;
        offset += kPairFloats * int(sizeof(float));
    }
    if (pairs >= 2)
    {
        s.TexCoordOffset1 = offset;
        offset += kPairFloats * int(sizeof(float));
    }
    s.Stride = offset;
    return 0;
}

int GEngine::DrawPrimitiveUP(PRIMITIVETYPE type, unsigned int count, const void* vertices,
                             unsigned int stride)
{
    if (!PState || !vertices) return 0;
    const PrimitiveMode mode = MapPrimitive(type, count);
    // Client pointers are read as buffer offsets while a vertex buffer is bound (a buffer stays
    // bound after its unlock), so none may be.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    SetArrays(*PState, reinterpret_cast<uintptr_t>(vertices), GLsizei(stride));
    PState->SyncSamplers();
    glDrawArrays(mode.Mode, 0, GLsizei(mode.Vertices));
    return 0;
}

int GEngine::SetStreamSource(unsigned int, IVertexBuffer* buffer, unsigned int offset, unsigned int)
{
    if (!PState || !buffer) return 0;
    buffer->AddRef();
    if (PState->PVertexBuffer) PState->PVertexBuffer->Release();
    PState->PVertexBuffer = buffer;
    PState->StreamOffset = offset;
    return 0;
}

int GEngine::SetIndices(IIndexBuffer* buffer)
{
    if (!PState || !buffer) return 0;
    buffer->AddRef();
    if (PState->PIndexBuffer) PState->PIndexBuffer->Release();
    PState->PIndexBuffer = buffer;
    return 0;
}

int GEngine::DrawIndexedPrimitive(PRIMITIVETYPE type, unsigned int baseVertex, unsigned int minIndex,
                                  unsigned int vertexCount, unsigned int startIndex, unsigned int count)
{
    if (!PState || !PState->PVertexBuffer || !PState->PIndexBuffer) return 0;
    TInternalState& s = *PState;
    const PrimitiveMode mode = MapPrimitive(type, count);
    auto* vertices = static_cast<OGLVertexBuffer*>(s.PVertexBuffer);
    auto* indices = static_cast<OGLIndexBuffer*>(s.PIndexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertices->Buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->Buffer);

    // Without base-vertex draws the arrays themselves start at the base vertex.
    const bool baseVertexDraw = GLEW_ARB_draw_elements_base_vertex;
    size_t start = s.StreamOffset;
    if (baseVertex != 0 && !baseVertexDraw) start += size_t(s.Stride) * baseVertex;
    SetArrays(s, uintptr_t(start), s.Stride);
    s.SyncSamplers();

    const GLenum indexType = indices->IndexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    const auto* first = reinterpret_cast<const void*>(uintptr_t(startIndex) * indices->IndexSize);
    if (baseVertexDraw)
        glDrawRangeElementsBaseVertex(mode.Mode, minIndex, minIndex + vertexCount, GLsizei(mode.Vertices),
                                      indexType, first, GLint(baseVertex));
    else if (GLEW_EXT_draw_range_elements)
        glDrawRangeElements(mode.Mode, minIndex, minIndex + vertexCount, GLsizei(mode.Vertices), indexType,
                            first);
    else
        glDrawElements(mode.Mode, GLsizei(mode.Vertices), indexType, first);

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return 0;
}

void GEngine::FillRect(RECT* rect, unsigned int colour)
{
    if (!rect) return;
    SetTexture(0, nullptr);
    // Half a pixel back against the device's half-pixel translation: exactly the pixels from
    // left to right - 1 and top to bottom - 1.
    const float l = float(rect->left) - 0.5f, t = float(rect->top) - 0.5f;
    const float r = float(rect->right) - 0.5f, b = float(rect->bottom) - 0.5f;
    const _D3DTLVERTEX quad[4] = {
        {l, t, 0, 1, colour, 0, 0},
        {r, t, 0, 1, colour, 1, 0},
        {l, b, 0, 1, colour, 0, 1},
        {r, b, 0, 1, colour, 1, 1},
    };
    DrawPrimitiveUP(PT_TRIANGLESTRIP, 2, quad, sizeof(_D3DTLVERTEX));
}

void GEngine::FrameRect(RECT* rect, unsigned int colour)
{
    if (!rect) return;
    SetTexture(0, nullptr);
    const float l = float(rect->left), t = float(rect->top);
    const float r = float(rect->right), b = float(rect->bottom);
    const _D3DTLVERTEX strip[5] = {
        {l, t, 0, 1, colour, 0, 0}, {r, t, 0, 1, colour, 0, 0}, {r, b, 0, 1, colour, 0, 0},
        {l, b, 0, 1, colour, 0, 0}, {l, t, 0, 1, colour, 0, 0},
    };
    DrawPrimitiveUP(PT_LINESTRIP, 4, strip, sizeof(_D3DTLVERTEX));
}

void GEngine::RenderLine(float x1, float y1, float x2, float y2, unsigned int colour)
{
    SetTexture(0, nullptr);
    const _D3DTLVERTEX line[2] = {{x1, y1, 0, 1, colour, 0, 0}, {x2, y2, 0, 1, colour, 0, 0}};
    DrawPrimitiveUP(PT_LINELIST, 1, line, sizeof(_D3DTLVERTEX));
}

void GEngine::ClipViewport(RECT rect)
{
    // OpenGL counts y from the bottom of the window; the projection keeps screen coordinates
    // inside the rectangle where they would be without clipping.
    glViewport(rect.left, CurrentMode.Height - rect.bottom, rect.right - rect.left, rect.bottom - rect.top);
    ApplyOrtho(rect.left, rect.right, rect.bottom, rect.top);
    Viewport = rect;
}

void GEngine::RestoreViewport()
{
    glViewport(0, 0, CurrentMode.Width, CurrentMode.Height);
    ApplyOrtho(0, CurrentMode.Width, CurrentMode.Height, 0);
    Viewport = {0, 0, CurrentMode.Width, CurrentMode.Height};
}

void GEngine::SetCurrentRenderTarget(int, IRenderTarget* target)
{
    if (!target) return;
    target->AddRef();
    if (PCurrentRenderTarget) PCurrentRenderTarget->Release();
    PCurrentRenderTarget = target;
    const OGLRenderTarget* t = AsTarget(target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t->Framebuffer);
    if (t->Framebuffer)
    {
        const GLenum attachment = GL_COLOR_ATTACHMENT0;
        glDrawBuffers(1, &attachment);
    }
    int width = 0, height = 0;
    GetTargetSize(target, width, height);
    glViewport(0, 0, width, height);
    ApplyOrtho(0, width, height, 0);
}

GEngine::IRenderTarget* GEngine::GetCurrentRenderTarget(unsigned int)
{
    if (PCurrentRenderTarget) PCurrentRenderTarget->AddRef();
    return PCurrentRenderTarget;
}

int GEngine::StretchRect(IRenderTarget* source, const RECT* sourceRect, IRenderTarget* dest,
                         const RECT* destRect, TEXTUREFILTER filter)
{
    if (!source || !dest) return 0;
    const OGLRenderTarget* from = AsTarget(source);
    const OGLRenderTarget* to = AsTarget(dest);
    RECT src{}, dst{};
    int width = 0, height = 0;
    if (sourceRect)
        src = *sourceRect;
    else
    {
        GetTargetSize(source, width, height);
        src = {0, 0, width, height};
    }
    if (destRect)
        dst = *destRect;
    else
    {
        GetTargetSize(dest, width, height);
        dst = {0, 0, width, height};
    }

    IRenderTarget* kept = GetCurrentRenderTarget(0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->Framebuffer);
    glReadBuffer(from->Framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to->Framebuffer);
    const GLenum drawBuffer = to->Framebuffer ? GL_COLOR_ATTACHMENT0 : GL_BACK;
    glDrawBuffers(1, &drawBuffer);
    // Into a texture the copy is turned upside down, so that its row 0 is the screen's top row.
    if (to->Framebuffer) std::swap(dst.top, dst.bottom);
    glBlitFramebuffer(src.left, src.top, src.right, src.bottom, dst.left, dst.top, dst.right, dst.bottom,
                      GL_COLOR_BUFFER_BIT, filter == TEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kept ? AsTarget(kept)->Framebuffer : 0);
    if (kept) kept->Release();
    return 0;
}

void GEngine::SaveScreenshot(const char* path, IMAGEFORMAT format)
{
    // Carried out by the next Flip, once the frame is complete; a later request replaces this one.
    BScreenshotPending = true;
    ScreenshotPath = path ? path : "";
    ScreenshotFormat = format;
}

void GEngine::WriteScreenshot(const std::string& path, IMAGEFORMAT format, const RECT*)
{
    if (format != IMAGE_JPEG) return;
    const int width = CurrentMode.Width;
    const int height = CurrentMode.Height;
    if (width <= 0 || height <= 0) return;
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 3);
    // Tightly packed rows: a width such as 1366 gives rows that are not a multiple of 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());

    tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    // OpenGL delivers the bottom row first; the bottom-up flag stands the picture upright.
    const int result = tjCompress2(encoder, pixels.data(), width, width * 3, height, TJPF_RGB, &jpeg,
                                   &jpegSize, TJSAMP_444, kJpegQuality, TJFLAG_BOTTOMUP);
    if (result != 0)
        GetDebug()->Error("Error saving jpeg screenshot: %s", tjGetErrorStr());
    else if (FILE* file = PlatformUtils::OpenFile(path, "wb"))
    {
        fwrite(jpeg, 1, jpegSize, file);
        fclose(file);
    }
    // A failed compression writes no file at all rather than a broken one.
    if (jpeg) tjFree(jpeg);
    tjDestroy(encoder);
}
