// The drawing device's window and OpenGL context: opening them, checking the driver, and OpenGL's starting
// state.
#include "GEngine.h"

#include "GDebugEngine.h"
#include "GEngineInternalState.h"
#include "OGLTexture.h"
#include "PlatformUtils.h"

#include <string>

namespace
{
constexpr int kColourBits = 8;

void LogGLString(const char* label, GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    GetDebug()->DebugOut((std::string(label) + (text ? text : "")).c_str());
}

// With only the EXT framebuffer extensions, their entry points stand in for the core names
// the device calls.
void UseFramebufferEXT()
{
    __glewCheckFramebufferStatus = __glewCheckFramebufferStatusEXT;
    __glewGenFramebuffers = __glewGenFramebuffersEXT;
    __glewDeleteFramebuffers = __glewDeleteFramebuffersEXT;
    __glewBindFramebuffer = __glewBindFramebufferEXT;
    __glewFramebufferTexture2D = __glewFramebufferTexture2DEXT;
    __glewBlitFramebuffer = __glewBlitFramebufferEXT;
}
} // namespace

std::string GEngine::MissingOpenGLSupport(bool version20, bool arbFramebufferObject,
                                          bool extFramebufferObject, bool extFramebufferBlit)
{
    std::string reasons;
    if (!version20) reasons += "OpenGL 2.0 or greater is required\n";
    // The ARB extension brings objects and blitting at once; the EXT objects need the EXT blit too.
    if (!arbFramebufferObject)
    {
        if (!extFramebufferObject)
            reasons += "Either ARB_framebuffer_object or EXT_framebuffer_object exteions is required\n";
        else if (!extFramebufferBlit)
            reasons += "EXT_framebuffer_blit extension is required\n";
    }
    return reasons.empty() ? reasons
                           : "Required OpenGL Extensions are not supported by your hardware.\n" + reasons;
}

bool GEngine::Initialise(const char* title, const VideoMode& mode, bool windowed, void*)
{
    if (!PState) PState = new TInternalState();

    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, kColourBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, kColourBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, kColourBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = windowed ? SDL_WINDOW_OPENGL : SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN;
    const int displays = SDL_GetNumVideoDisplays();
    const int display = int(mode.Display) < displays ? int(mode.Display) : 0;

    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(display, &desktop);
    SDL_DisplayMode wanted{};
    wanted.w = mode.Width;
    wanted.h = mode.Height;
    SDL_DisplayMode closest{};
    int width = desktop.w;
    int height = desktop.h;
    // No mode at least as large, or one larger than the desktop: the desktop size.
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest) && closest.w <= desktop.w &&
        closest.h <= desktop.h)
    {
        width = closest.w;
        height = closest.h;
    }

    const char* kind = windowed ? "windowed" : "fullscreen";
    if (width == desktop.w && height == desktop.h)
    {
        flags = SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN_DESKTOP;
        kind = "desktop";
        // A full-desktop window on one of several displays must stay up when another gets the focus.
        if (displays >= 2) SDL_SetHint("SDL_VIDEO_MINIMIZE_ON_FOCUS_LOSS", "0");
    }
    GetDebug()->Debug("Setting Resolution: %dx%d@%d [%s]", width, height, display, kind);

    PState->PWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                       SDL_WINDOWPOS_CENTERED_DISPLAY(display), width, height, flags);
    if (!PState->PWindow) return false;

    CurrentMode = mode;
    BWindowed = windowed;
    SDL_GetWindowSize(PState->PWindow, &CurrentMode.Width, &CurrentMode.Height);
    return true;
}

bool GEngine::Init3D()
{
    if (!PState || !PState->PWindow) return false;
    PState->Context = SDL_GL_CreateContext(PState->PWindow);
    if (!PState->Context) return false;

    // Only the version and extension checks below decide; a failing glewInit shows up there.
    glewInit();
    LogGLString("OpenGL Vendor  : ", GL_VENDOR);
    LogGLString("OpenGL Renderer: ", GL_RENDERER);
    LogGLString("OpenGL Version : ", GL_VERSION);

    SDL_GL_SetSwapInterval(1);
    BShaderSupport = true;

    if (!GLEW_ARB_framebuffer_object && GLEW_EXT_framebuffer_object) UseFramebufferEXT();
    const std::string missing = MissingOpenGLSupport(GLEW_VERSION_2_0, GLEW_ARB_framebuffer_object,
                                                     GLEW_EXT_framebuffer_object, GLEW_EXT_framebuffer_blit);
    if (!missing.empty())
    {
        PlatformUtils::MessageBox(PlatformUtils::ICON_ERROR, "Missing OpenGL Extensions", missing, "OK", "");
        return false;
    }

    DeviceRestore();
    PState->PBackBuffer = new OGLRenderTarget();
    SetCurrentRenderTarget(0, PState->PBackBuffer);
    SetGlobalDeviceState();
    return true;
}

int GEngine::DeviceRestore()
{
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);

    glViewport(0, 0, CurrentMode.Width, CurrentMode.Height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // x right and y down in pixels from the top-left corner.
    ApplyOrtho(0, CurrentMode.Width, CurrentMode.Height, 0);
    glShadeModel(GL_SMOOTH);
    glLoadIdentity();
    // Half a pixel right and down puts Direct3D-style pixel coordinates on OpenGL pixel centres.
    glTranslatef(0.5f, 0.5f, 0.0f);

    PState->BlendSrc = GL_SRC_ALPHA;
    PState->BlendDst = GL_ONE_MINUS_SRC_ALPHA;
    glBlendFunc(PState->BlendSrc, PState->BlendDst);
    PState->AlphaFunc = GL_ALWAYS;
    PState->AlphaRef = 0.0f;

    for (int unit = 0; unit < TInternalState::kUnits; ++unit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        glEnable(GL_TEXTURE_2D);
        PState->Units[unit].Applied.syncTexParams(PState->Units[unit].Wanted, true);
    }
    return 0;
}
