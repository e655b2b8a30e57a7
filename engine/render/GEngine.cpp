// The drawing device: the single instance, its renderer lock, its logs, display modes and lifetime.
#include "GEngine.h"

#include "CLoadedTexture.h"
#include "GDebugEngine.h"
#include "GEngineInternalState.h"
#include "GFile.h"
#include "Mutex.h"
#include "PlatformUtils.h"
#include "Thread.h"

#include <SDL.h>

#include <cstdarg>
#include <set>

namespace
{
constexpr int kModeNameSize = 64;
constexpr int kWaitMessageSize = 256;
constexpr int kDrawLogPathSize = 2048;
constexpr int kDrawLogBufferSize = 1024;
constexpr int kDebugTextSize = 512;

// The window system's box over the program's window (PlatformUtils::MessageBox's last road).
int ShowSystemBox(const PlatformUtils::MessageBoxRequest& request)
{
    SDL_MessageBoxButtonData buttons[2] = {};
    buttons[0].flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    buttons[0].buttonid = 0;
    buttons[0].text = request.Button1.c_str();
    buttons[1].flags = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons[1].buttonid = 1;
    buttons[1].text = request.Button2.c_str();

    SDL_MessageBoxData box = {};
    box.flags = request.Icon == PlatformUtils::ICON_ERROR     ? SDL_MESSAGEBOX_ERROR
                : request.Icon == PlatformUtils::ICON_WARNING ? SDL_MESSAGEBOX_WARNING
                                                              : SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = request.Title.c_str();
    box.message = request.Text.c_str();
    box.numbuttons = request.Button2.empty() ? 1 : 2;
    box.buttons = buttons;

    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) < 0) return -1;
    return chosen == 0 || chosen == 1 ? chosen : -1;
}
} // namespace

GEngine::VideoMode::VideoMode(int width, int height, unsigned int display, const std::string& name)
    : Width(width), Height(height), Display(display), Name(name)
{
    if (Name.empty())
    {
        char buffer[kModeNameSize];
        snprintf(buffer, sizeof(buffer), "%d x %d", width, height);
        Name = buffer;
    }
}

bool GEngine::VideoMode::operator<(const VideoMode& other) const
{
    if (Display != other.Display) return Display < other.Display;
    if (Width != other.Width) return Width > other.Width;
    return Height > other.Height;
}

bool GEngine::VideoMode::operator==(const VideoMode& other) const
{
    return Display == other.Display && Width == other.Width && Height == other.Height;
}

GEngine::ITexture::~ITexture()
{
    if (PRenderTarget) PRenderTarget->Release();
}

GEngine* GEngine::GetEngine()
{
    // Deliberately never freed: worker jobs and exit handlers may still reach it.
    static GEngine* engine = new GEngine();
    return engine;
}

GEngine::GEngine() : PRendererLock(new Mutex())
{
    // From the device's first use on, boxes show over its window, and a worker that called
    // SDL (a job that composes portraits or opens a window) leaves none of SDL's per-thread
    // data behind.
    PlatformUtils::SetSystemMessageBox(ShowSystemBox);
    Thread::SetEndHook(SDL_TLSCleanup);
}

GEngine::~GEngine()
{
    Release();
    if (PDrawLog) fclose(PDrawLog);
    delete PRendererLock;
}

void GEngine::Release()
{
    GetDebug()->DebugOut("releasing GEngine");
    // The named records hold a reference to every texture they were given; theirs go first,
    // so the registry's release below deletes each texture while its context is current.
    CLoadedTexture::ReleaseAll();
    for (auto& entry : Textures)
        entry.second->Release();
    Textures.clear();
    TextureFolders.clear();
    DeviceRelease();
    GetDebug()->DebugOut("GEngine Released");
}

void GEngine::DeviceRelease()
{
    if (!PState) return;
    // The current target's reference goes too (often the back buffer itself), before the
    // context its framebuffer lives in.
    if (PCurrentRenderTarget) PCurrentRenderTarget->Release();
    PCurrentRenderTarget = nullptr;
    if (PState->PBackBuffer) PState->PBackBuffer->Release();
    if (PState->PVertexBuffer) PState->PVertexBuffer->Release();
    if (PState->PIndexBuffer) PState->PIndexBuffer->Release();
    if (PState->Context) SDL_GL_DeleteContext(PState->Context);
    if (PState->PWindow) SDL_DestroyWindow(PState->PWindow);
    delete PState;
    PState = nullptr;
    BShaderSupport = false;
}

void GEngine::GetDesktopSize(int& width, int& height)
{
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(0, &desktop);
    width = desktop.w;
    height = desktop.h;
}

const std::vector<GEngine::VideoMode>& GEngine::GetDisplayModes()
{
    if (!DisplayModes.empty()) return DisplayModes;
    std::set<VideoMode> modes;
    const int displays = SDL_GetNumVideoDisplays();
    for (int d = 0; d < displays; ++d)
    {
        SDL_DisplayMode desktop{};
        SDL_GetDesktopDisplayMode(d, &desktop);
        std::string name = "Full Desktop";
        if (displays >= 2) name += " Display (" + std::to_string(d) + ")";
        modes.insert(VideoMode(desktop.w, desktop.h, d, name));
        const int count = SDL_GetNumDisplayModes(d);
        for (int i = 0; i < count; ++i)
        {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(d, i, &mode) != 0) continue;
            // The desktop size itself is the "Full Desktop" entry; larger modes are left out.
            if (mode.w >= desktop.w && mode.h >= desktop.h) continue;
            std::string modeName = std::to_string(mode.w) + " x " + std::to_string(mode.h);
            if (displays >= 2) modeName += " Display(" + std::to_string(d) + ")";
            modes.insert(VideoMode(mode.w, mode.h, d, modeName));
        }
    }
    DisplayModes.assign(modes.begin(), modes.end());
    return DisplayModes;
}

void GEngine::LockRenderer(const char* file, int line)
{
    if (!PRendererLock->TryLock())
    {
        char message[kWaitMessageSize];
        snprintf(message, sizeof(message), "Waiting for render thread [%s,%d]]", file ? file : "", line);
        GetDebug()->DebugOut(message);
        PRendererLock->Lock();
    }
    // Only the outermost hold moves the context, so nested locks cost nothing.
    if (PRendererLock->Depth() == 1) DeviceHandleLock(true);
}

void GEngine::UnlockRenderer()
{
    if (PRendererLock->Depth() == 1) DeviceHandleLock(false);
    PRendererLock->Unlock();
}

void GEngine::DeviceHandleLock(bool take)
{
    if (!PState || !PState->PWindow || !PState->Context) return;
    SDL_GL_MakeCurrent(PState->PWindow, take ? PState->Context : nullptr);
}

void GEngine::DebugOut(const char* text)
{
    if (!PDrawLog)
    {
        char path[kDrawLogPathSize];
        snprintf(path, sizeof(path), "%s/debug/drawdebug.txt", GetDebug()->UserFolder.c_str());
        PDrawLog = PlatformUtils::OpenFile(path, "w");
        if (!PDrawLog) return;
        static char buffer[kDrawLogBufferSize];
        setvbuf(PDrawLog, buffer, _IOLBF, sizeof(buffer));
    }
    fprintf(PDrawLog, "%s\n", text);
    fflush(PDrawLog);
}

void GEngine::Debug(const char* format, ...)
{
    char buffer[kDebugTextSize];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    DebugOut(buffer);
}

void GEngine::Error(int, const char* text)
{
    GetDebug()->ErrorOut("Untranslated error");
    GetDebug()->ErrorOut(text);
}

void GEngine::AddBitmapDirectories(const std::string& folder)
{
    // Exact comparison: "a/" and "a" are two folders. Depth first, so a folder's own
    // subfolders come before its next sibling, and earlier folders win on lookup.
    for (const std::string& known : TextureFolders)
        if (known == folder) return;
    TextureFolders.push_back(folder);
    GFileList subfolders;
    subfolders.AddDirectories(folder + "/*.*");
    for (const std::string& name : subfolders.Files)
        AddBitmapDirectories(folder + "/" + name);
}
