// The drawing device's state cache: what OpenGL was last told, and what the next draw must send.
#pragma once

/*
 * GEngine::TInternalState keeps the Direct3D-style settings the device was given and the
 * values last sent to OpenGL, so that sampler parameters and texture-combiner settings go
 * out only where they changed. Render states are applied at once; textures, sampler
 * parameters and combiner settings wait here until the next draw call (SyncSamplers).
 *
 * Created by GEngine::Initialise, freed by GEngine::DeviceRelease; it also holds the SDL
 * window and the OpenGL context. Used only by the holder of the renderer lock.
 */

#include "GEngine.h"

#include <GL/glew.h>
#include <SDL.h>

// The sampler parameters of one texture object (or those a texture unit wants).
struct OGLTexParams
{
    GLint WrapS = GL_REPEAT;
    GLint WrapT = GL_REPEAT;
    GLint MagFilter = GL_LINEAR;
    GLint MinFilter = GL_LINEAR;
    float LodBias = 0.0f;
};

struct GEngine::TInternalState
{
    // The texture-combiner settings of one texture unit.
    struct TexEnvState
    {
        GLint ColorArg1 = GL_TEXTURE;
        GLint ColorArg2 = GL_PREVIOUS;
        GLint AlphaArg1 = GL_TEXTURE;
        GLint AlphaArg2 = GL_PREVIOUS;
        int ColorOp = TOP_MODULATE; // Direct3D operation codes
        int AlphaOp = TOP_MODULATE;

        // Called on the applied state of the active unit: sends what differs from `wanted`
        // (everything when forced) and records it.
        void syncTexParams(const TexEnvState& wanted, bool force);
    };

    struct TextureUnit
    {
        OGLTexParams Params;         // wanted sampler parameters
        int MinFilter = TEXF_NONE;   // Direct3D minification filter last set
        int MipFilter = TEXF_LINEAR; // Direct3D mip filter last set
        ITexture* PBound = nullptr;  // last bound to OpenGL; no reference
        ITexture* PWanted = nullptr; // to be bound by the next draw; no reference
        TexEnvState Applied;
        TexEnvState Wanted;
        bool BTexCoordArray = false; // this unit's texture-coordinate client array is on
    };

    static constexpr int kUnits = 2;
    // Client-array bits.
    static constexpr unsigned int kVertexArray = 1;
    static constexpr unsigned int kColorArray = 2;

    SDL_Window* PWindow = nullptr;
    SDL_GLContext Context = nullptr;
    int VertexFormat = 0;
    int PositionSize = 0; // floats per position: 3, or 4 with the reciprocal w
    int Stride = 0;
    int ColorOffset = 0;
    int TexCoordOffset0 = 0;
    int TexCoordOffset1 = 0;
    int TexCoordCount = 0;                  // pairs in the format: 0, 1 or 2
    IVertexBuffer* PVertexBuffer = nullptr; // one reference held
    IIndexBuffer* PIndexBuffer = nullptr;   // one reference held
    unsigned int StreamOffset = 0;          // bytes into the vertex buffer
    IRenderTarget* PBackBuffer = nullptr;   // owned; made by Init3D
    GLenum BlendSrc = GL_SRC_ALPHA;
    GLenum BlendDst = GL_ONE_MINUS_SRC_ALPHA;
    GLenum AlphaFunc = GL_ALWAYS;
    float AlphaRef = 0.0f; // 0 to 1
    TextureUnit Units[kUnits];
    unsigned int ClientArrays = 0;

    // Binds each unit's wanted texture and sends its changed parameters and combiner settings.
    void SyncSamplers();
    void SetClientState(unsigned int bits);
    void SetClientTextureState(unsigned int unit, bool on);
};
