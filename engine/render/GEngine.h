// The drawing device: one window with an OpenGL 2 context behind a Direct3D-style interface.
#pragma once

/*
 * GEngine is the single object every picture goes through. It offers the rest of the game a
 * Direct3D-9-style device (numbered render, sampler and texture-stage states, flexible vertex
 * formats, reference-counted textures, render targets, buffers and effects) and implements it on
 * an SDL2 window with an OpenGL 2 context loaded through GLEW.
 *
 * Use: the shell calls GetDesktopSize, Initialise and Init3D at start-up, then per frame
 * BeginRender, drawing, EndRender and Flip, and Release at shut-down. Sprites, the text engine,
 * the vertex batcher and the screens draw through it; the texture registry shares each texture
 * name once for the whole run.
 *
 * Threading: the renderer lock (LockRenderer/UnlockRenderer) is a recursive mutex whose
 * outermost holder has the OpenGL context current on its own thread. Any OpenGL work, texture
 * loading and registry access happens only under that lock (or during start-up). The lock and
 * the texture-folder list work without a window, so the turn driver and the mod scan may use
 * them before (or without) Init3D.
 *
 * Ownership: GetEngine() creates the device once on the heap; it is never destroyed. The
 * registry holds one reference per texture; resources follow IManaged's AddRef/Release.
 */

#include "GUtils.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class Mutex;

// The vertex the whole program draws with (format 0x144, 28 bytes): a screen position in
// pixels with z and the reciprocal w (handed to OpenGL as the fourth coordinate), the
// colour (bytes red, green, blue, alpha in memory) and one texture-coordinate pair.
struct _D3DTLVERTEX
{
    float sx;
    float sy;
    float sz;  // 0 in practice
    float rhw; // 1 in practice
    uint32_t color;
    float tu;
    float tv;
};
static_assert(sizeof(_D3DTLVERTEX) == 28);

class GEngine
{
public:
    // Direct3D render-state numbers the device understands.
    enum RENDERSTATE : int
    {
        RS_ZENABLE = 7,
        RS_FILLMODE = 8,
        RS_ALPHATESTENABLE = 15,
        RS_SRCBLEND = 19,
        RS_DESTBLEND = 20,
        RS_ALPHAREF = 24,
        RS_ALPHAFUNC = 25,
        RS_ALPHABLENDENABLE = 27,
        RS_LIGHTING = 137,
    };
    // Values for RS_SRCBLEND / RS_DESTBLEND, RS_ALPHAFUNC and RS_FILLMODE.
    enum BLENDFACTOR : int
    {
        BLEND_ONE = 2,
        BLEND_SRCALPHA = 5,
        BLEND_INVSRCALPHA = 6,
        BLEND_DESTCOLOR = 9,
    };
    enum : int
    {
        CMP_GREATER = 5,
        FILL_WIREFRAME = 2,
        FILL_SOLID = 3,
    };
    enum SAMPLERSTATE : int
    {
        SAMP_ADDRESSU = 1,
        SAMP_ADDRESSV = 2,
        SAMP_MAGFILTER = 5,
        SAMP_MINFILTER = 6,
        SAMP_MIPFILTER = 7,
    };
    enum : int
    {
        ADDRESS_WRAP = 1,
        ADDRESS_CLAMP = 3,
    };
    enum TEXTUREFILTER : int
    {
        TEXF_NONE = 0,
        TEXF_POINT = 1,
        TEXF_LINEAR = 2,
    };
    enum TEXTURESTAGESTATE : int
    {
        TSS_COLOROP = 1,
        TSS_COLORARG1 = 2,
        TSS_COLORARG2 = 3,
        TSS_ALPHAOP = 4,
        TSS_ALPHAARG1 = 5,
        TSS_ALPHAARG2 = 6,
    };
    // Texture-stage arguments and operations.
    enum : int
    {
        TA_DIFFUSE = 0,
        TA_CURRENT = 1,
        TA_TEXTURE = 2,
        TA_TFACTOR = 3,
        TOP_DISABLE = 1,
        TOP_SELECTARG1 = 2,
        TOP_SELECTARG2 = 3,
        TOP_MODULATE = 4,
        TOP_BLENDTEXTUREALPHA = 13,
    };
    enum RENDERMODE : int
    {
        RENDERMODE_NORMAL = 0,
        RENDERMODE_BURN = 1, // additive
    };
    enum PRIMITIVETYPE : int
    {
        PT_POINTLIST = 1,
        PT_LINELIST = 2,
        PT_LINESTRIP = 3,
        PT_TRIANGLELIST = 4,
        PT_TRIANGLESTRIP = 5,
        PT_TRIANGLEFAN = 6,
    };
    enum IMAGEFORMAT : int
    {
        IMAGE_JPEG = 1,
    };
    // Buffer lock flags and index formats.
    enum : int
    {
        LOCK_READONLY = 0x10,
        LOCK_NOOVERWRITE = 0x1000,
        LOCK_DISCARD = 0x2000,
        INDEX_16 = 101,
        INDEX_32 = 102,
    };
    // Flexible-vertex-format bits.
    enum : int
    {
        FVF_XYZ = 0x002,
        FVF_XYZRHW = 0x004,
        FVF_NORMAL = 0x010,
        FVF_DIFFUSE = 0x040,
        FVF_SPECULAR = 0x080,
        FVF_TEX1 = 0x100,
        FVF_TEX2 = 0x200,
        FVF_TLVERTEX = 0x144, // _D3DTLVERTEX: everything is drawn with it
    };

    struct VideoMode
    {
        VideoMode() : VideoMode(0, 0, 0, "UNDEFINED") {}
        VideoMode(int width, int height, unsigned int display, const std::string& name);
        // Sorted by display, then widest first, then tallest first; names do not count.
        bool operator<(const VideoMode& other) const;
        bool operator==(const VideoMode& other) const;

        int Width;
        int Height;
        unsigned int Display; // SDL display index
        std::string Name;
    };

    // Base of every device resource: reference counted, deleted when the count reaches 0.
    class IManaged
    {
    public:
        IManaged() { ++Live; }
        IManaged(const IManaged&) = delete;
        IManaged& operator=(const IManaged&) = delete;
        virtual ~IManaged() { --Live; }
        void AddRef() { ++RefCount; }
        void Release()
        {
            if (--RefCount == 0) delete this;
        }
        int RefCount = 1;
        // Device resources alive in the process: none is left once the device is released.
        static inline std::atomic<int> Live{0};
    };

    class IRenderTarget : public IManaged
    {
    };

    class ITexture : public IManaged
    {
    public:
        ~ITexture() override;
        // The target that draws into this texture, made on first call; a reference is added for the caller.
        virtual IRenderTarget* GetRenderTarget() = 0;

        std::string Name;
        unsigned int Width = 0;
        unsigned int Height = 0;
        IRenderTarget* PRenderTarget = nullptr; // owned
    };

    class IVertexBuffer : public IManaged
    {
    public:
        virtual int Lock(unsigned int offset, unsigned int size, void** data, int flags) = 0;
        virtual int Unlock() = 0;
    };

    class IIndexBuffer : public IManaged
    {
    public:
        virtual int Lock(unsigned int offset, unsigned int size, void** data, int flags) = 0;
        virtual int Unlock() = 0;
    };

    class IEffect : public IManaged
    {
    public:
        virtual int FindNextValidTechnique(void* technique, void** next) = 0;
        virtual int SetTechnique(void* technique) = 0;
        virtual int Begin(unsigned int* passes, unsigned int flags) = 0;
        virtual int BeginPass(unsigned int pass) = 0;
        virtual int CommitChanges() = 0;
        virtual int EndPass() = 0;
        virtual int End() = 0;
        virtual int SetFloatValue(const std::string& name, float value) = 0;
    };

    struct TInternalState; // the state cache, GEngineInternalState.h

    static GEngine* GetEngine();

    GEngine();
    ~GEngine();
    GEngine(const GEngine&) = delete;
    GEngine& operator=(const GEngine&) = delete;

    // Window, context, lifetime.
    bool Initialise(const char* title, const VideoMode& mode, bool windowed, void* unused);
    bool Init3D();
    // The text of the "Missing OpenGL Extensions" box for a driver with these capabilities;
    // empty when drawing can start.
    static std::string MissingOpenGLSupport(bool version20, bool arbFramebufferObject,
                                            bool extFramebufferObject, bool extFramebufferBlit);
    int DeviceRestore();
    void DeviceRelease();
    void Release();
    const std::vector<VideoMode>& GetDisplayModes();
    void GetDesktopSize(int& width, int& height);

    // The renderer lock; file and line appear only in the waiting message.
    void LockRenderer(const char* file, int line);
    void UnlockRenderer();
    void DeviceHandleLock(bool take);

    // The draw log "debug/drawdebug.txt" and the error log.
    void DebugOut(const char* text);
    void Debug(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Error(int code, const char* text);

    // Device states.
    int SetRenderState(RENDERSTATE state, int value);
    int SetSamplerState(unsigned int unit, SAMPLERSTATE state, unsigned int value);
    int SetTextureStageState(unsigned int stage, TEXTURESTAGESTATE state, unsigned int value);
    int SetTexture(unsigned int unit, ITexture* texture);
    int SetTexture(ITexture* texture);
    void SetMipMapBias(float bias);
    void SetLinearFilter();
    void SetPointFilter();
    void SetNormalBlendMode();
    void SetBurnBlendMode();
    void SetRenderMode(RENDERMODE mode);
    void SetGlobalDeviceState();

    // Textures and the registry.
    void AddBitmapDirectories(const std::string& folder);
    bool HasTexture(const std::string& name);
    ITexture* GetTexture(const std::string& name);
    void SetTextureByName(const std::string& name);
    bool CreateTextureOnDemand(const std::string& name);
    void CreateTexture(const std::string& name, const std::string& folder);
    void AddTexturePointer(ITexture* texture);
    void DeleteTexture(const std::string& name);
    void ReleaseTexture(const std::string& name);
    void CreateRenderTarget(int width, int height, const std::string& name, bool alpha);

    // Buffers and effects.
    int CreateVertexBuffer(unsigned int length, int usage, int format, IVertexBuffer** buffer);
    int CreateIndexBuffer(unsigned int length, int usage, int format, IIndexBuffer** buffer);
    int LoadEffect(const std::string& file, IEffect** effect);

    // Frames and drawing.
    void BeginRender();
    void EndRender();
    void Flip();
    void ClearScreen(unsigned int colour);
    int SetVertexFormat(int code);
    int DrawPrimitiveUP(PRIMITIVETYPE type, unsigned int count, const void* vertices, unsigned int stride);
    int SetStreamSource(unsigned int stream, IVertexBuffer* buffer, unsigned int offset, unsigned int stride);
    int SetIndices(IIndexBuffer* buffer);
    int DrawIndexedPrimitive(PRIMITIVETYPE type, unsigned int baseVertex, unsigned int minIndex,
                             unsigned int vertexCount, unsigned int startIndex, unsigned int count);
    void FillRect(RECT* rect, unsigned int colour);
    void FrameRect(RECT* rect, unsigned int colour);
    void RenderLine(float x1, float y1, float x2, float y2, unsigned int colour);
    void ClipViewport(RECT rect);
    void RestoreViewport();
    void SetCurrentRenderTarget(int index, IRenderTarget* target);
    IRenderTarget* GetCurrentRenderTarget(unsigned int index);
    int StretchRect(IRenderTarget* source, const RECT* sourceRect, IRenderTarget* dest, const RECT* destRect,
                    TEXTUREFILTER filter);
    void SaveScreenshot(const char* path, IMAGEFORMAT format);
    void WriteScreenshot(const std::string& path, IMAGEFORMAT format, const RECT* rect);

    TInternalState* PState = nullptr;              // owned; null until Initialise
    std::vector<VideoMode> DisplayModes;           // filled by the first GetDisplayModes
    std::vector<std::string> TextureFolders;       // searched in order; earlier folders win
    std::map<std::string, ITexture*> Textures;     // one reference held per texture
    bool BInFrame = false;                         // between BeginRender and EndRender
    bool BWindowed = false;                        // as asked of Initialise
    std::string CurrentShader;                     // name of the effect in use; written by the shader effects
    FILE* PDrawLog = nullptr;                      // "debug/drawdebug.txt", opened on first use
    IRenderTarget* PCurrentRenderTarget = nullptr; // one reference held
    RENDERMODE BlendMode = RENDERMODE_NORMAL;      // must match the blend factors OpenGL uses
    bool BShaderSupport = false;                   // set once Init3D made the context
    IMAGEFORMAT ScreenshotFormat = IMAGE_JPEG;
    bool BScreenshotPending = false; // carried out by the next Flip
    std::string ScreenshotPath;
    VideoMode CurrentMode; // width and height are the window's client size
    // Where drawing lands: the last ClipViewport's rectangle, the whole window after RestoreViewport.
    RECT Viewport{-(1 << 20), -(1 << 20), 1 << 20, 1 << 20};
    Mutex* PRendererLock = nullptr; // owned; recursive, counts its depth

private:
    void ApplyOrtho(int left, int right, int bottom, int top);
    void GetTargetSize(IRenderTarget* target, int& width, int& height) const;
};
