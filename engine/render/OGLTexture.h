// A texture of the drawing device on OpenGL, loaded from an image file or made empty to draw into.
#pragma once

/*
 * OGLTexture is what the device's texture registry holds for every name: a file found in the
 * texture folders (DDS, JPEG, BMP, or anything stb_image decodes) or an empty texture that a
 * render target draws into. A file that cannot be read or decoded, or whose header declares a
 * picture larger than GImageDecoder's bounds (or the device's), becomes the red and blue
 * checkerboard, with one line in the error log per file and run, so a broken picture shows
 * instead of a crash and nothing of it stays in memory.
 * OGLRenderTarget is the framebuffer object that draws into a texture, or the window's back
 * buffer (framebuffer 0).
 *
 * Both are made and used only by the holder of the renderer lock (they create OpenGL objects).
 * Ownership: reference counted (GEngine::IManaged); a texture owns its render target.
 */

#include "GEngine.h"
#include "GEngineInternalState.h"

#include <string>

class OGLTexture : public GEngine::ITexture
{
public:
    // Loads the file at `path` (which may lead into an archive) and registers nothing.
    OGLTexture(const std::string& name, const std::string& path);
    // An empty texture for drawing into: RGBA with alpha, else RGB.
    OGLTexture(const std::string& name, unsigned int width, unsigned int height, bool alpha);
    ~OGLTexture() override;

    GEngine::IRenderTarget* GetRenderTarget() override;
    // On this texture bound to the active unit: sends the parameters that differ from those last sent.
    void syncTexParams(const OGLTexParams& wanted);

    OGLTexParams Params;    // last sent to this texture object
    GLuint TextureName = 0; // owned

private:
    void CreateAndBind();
    void LoadDDS(const std::string& path);
    // Every file but DDS: decoded by GDecodeImage, then handed to OpenGL.
    void LoadDecoded(const std::string& path);
};

class OGLRenderTarget : public GEngine::IRenderTarget
{
public:
    // The window's back buffer: "Backbuffer", framebuffer 0, size 0 x 0 (the window's size is used).
    OGLRenderTarget();
    // A framebuffer object drawing into level 0 of the texture.
    explicit OGLRenderTarget(const OGLTexture& texture);
    ~OGLRenderTarget() override;

    std::string Name;
    GLuint Framebuffer = 0; // owned when not 0
    unsigned int Width = 0;
    unsigned int Height = 0;
};

// Reports the failure in the error log, the first time in the run for that path, and fills the
// bound texture with the 32 x 32 checkerboard.
void LoadDummyTexture(const std::string& path, const char* message, unsigned int& width,
                      unsigned int& height);
