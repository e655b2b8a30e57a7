// The drawing device's texture registry: textures found by name in the texture folders, loaded once and
// shared.
#include "GEngine.h"

#include "CLoadedTexture.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "GTextureScalar.h"
#include "OGLBuffer.h"
#include "OGLEffect.h"
#include "OGLTexture.h"
#include "GEngineInternalState.h"

#include <SDL.h>

namespace
{
constexpr int kLocateMessageSize = 128;
constexpr int kCreateMessageSize = 2048;
constexpr int kTargetMessageSize = 512;
constexpr int kDuplicateMessageSize = 256;
} // namespace

// Looks only at what is already registered and never loads, so a texture whose file exists but was
// not yet asked for gives false.
bool GEngine::HasTexture(const std::string& name)
{
    return Textures.count(name) != 0;
}

// Loads the texture on first use. The caller gets a reference of its own and must release it; the
// registry keeps its own besides. Null means that no texture folder holds the name.
GEngine::ITexture* GEngine::GetTexture(const std::string& name)
{
    auto it = Textures.find(name);
    if (it == Textures.end())
    {
        if (!CreateTextureOnDemand(name)) return nullptr;
        it = Textures.find(name);
        if (it == Textures.end()) return nullptr;
    }
    it->second->AddRef();
    return it->second;
}

// Unlike GetTexture this adds no reference, so the texture has to stay registered until the draws
// that use it are done. An unknown name leaves the earlier texture selected.
void GEngine::SetTextureByName(const std::string& name)
{
    auto it = Textures.find(name);
    if (it == Textures.end() && CreateTextureOnDemand(name)) it = Textures.find(name);
    if (it == Textures.end())
    {
        char message[kLocateMessageSize];
        // The fixed text takes 26 characters and the terminator one, so names beyond 101
        // characters are cut short, not written past the buffer.
        snprintf(message, sizeof(message), "Failed to locate texture: %s", name.c_str());
        DebugOut(message);
        return;
    }
    SetTexture(0, it->second);
}

bool GEngine::CreateTextureOnDemand(const std::string& name)
{
    char message[kCreateMessageSize];
    if (name.empty())
    {
        DebugOut("Attempt to create blank texture");
        return false;
    }
    // Folders are tried in their listed order and the first one holding the file wins, so an
    // earlier folder overrides a later one.
    for (const std::string& folder : TextureFolders)
    {
        if (GFile::FileExists(folder + "/" + name))
        {
            CreateTexture(name, folder);
            return true;
        }
    }
    snprintf(message, sizeof(message), "Failed to create texture: %s ", name.c_str());
    DebugOut(message);
    return false;
}

void GEngine::CreateTexture(const std::string& name, const std::string& folder)
{
    std::string file = name;
    // Scale data may swap the file that is read, but the texture is still registered under the
    // asked-for name, so lookups do not change.
    if (const GTextureScaleData* scale = GetTextureScalar()->GetTextureScaleData(name))
        file = scale->FileName;
    // The upload needs the context current on this thread. A holder of the renderer lock has
    // it (and start-up before the first hold); a texture first asked for between frames, by a
    // window built outside the loop's hold, would otherwise be an empty name that draws white.
    const bool borrow = PState && PState->Context && SDL_GL_GetCurrentContext() != PState->Context;
    if (borrow) LockRenderer(__FILE__, __LINE__);
    AddTexturePointer(new OGLTexture(name, folder + "/" + file));
    if (borrow) UnlockRenderer();
}

void GEngine::AddTexturePointer(ITexture* texture)
{
    if (!texture) return;
    // A name already present keeps its texture; the newcomer stays with its caller.
    Textures.emplace(texture->Name, texture);
}

void GEngine::DeleteTexture(const std::string& name)
{
    auto it = Textures.find(name);
    if (it == Textures.end()) return;
    // Copied out first, because erase invalidates the iterator. The release drops only the
    // registry's reference; other holders keep theirs.
    ITexture* texture = it->second;
    Textures.erase(it);
    texture->Release();
}

void GEngine::ReleaseTexture(const std::string& name)
{
    CLoadedTexture::RemoveByName(name);
    DeleteTexture(name);
}

void GEngine::CreateRenderTarget(int width, int height, const std::string& name, bool alpha)
{
    char message[kTargetMessageSize];
    snprintf(message, sizeof(message), "Initialising Render target of %d X %d %s", width, height,
             name.c_str());
    DebugOut(message);
    // Checked before anything is built, since AddTexturePointer would keep the old entry and
    // nothing here would still point to the new one.
    if (HasTexture(name))
    {
        char duplicate[kDuplicateMessageSize];
        snprintf(duplicate, sizeof(duplicate), "Error!, render target duplicate name [%s]", name.c_str());
        GetDebug()->ErrorOut(duplicate);
        return;
    }
    AddTexturePointer(new OGLTexture(name, unsigned(width), unsigned(height), alpha));
    DebugOut(name.c_str());
}

int GEngine::CreateVertexBuffer(unsigned int length, int, int, IVertexBuffer** buffer)
{
    *buffer = new OGLVertexBuffer(length, GL_STREAM_DRAW);
    return 0;
}

// The size of 2 or 4 bytes kept here later decides the index type and the start offset in
// DrawIndexedPrimitive.
int GEngine::CreateIndexBuffer(unsigned int length, int, int format, IIndexBuffer** buffer)
{
    *buffer = new OGLIndexBuffer(length, GL_STREAM_DRAW, format == INDEX_16 ? 2 : 4);
    return 0;
}

// On failure the half-built effect is released, the result is -1 and the caller's pointer is left
// unwritten.
int GEngine::LoadEffect(const std::string& file, IEffect** effect)
{
    auto* built = new OGLEffect(file);
    if (!built->Program)
    {
        built->Release();
        return -1;
    }
    *effect = built;
    return 0;
}
