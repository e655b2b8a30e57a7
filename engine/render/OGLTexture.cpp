// A texture of the drawing device on OpenGL, loaded from an image file or made empty to draw into.
#include "OGLTexture.h"

#include "GDDSReader.h"
#include "GDebugEngine.h"
#include "GFile.h"

#include <stb_image.h>
#include <turbojpeg.h>

#include <cstring>
#include <strings.h>
#include <vector>

namespace
{
constexpr int kCheckerSide = 32;
constexpr int kCheckerSquare = 16;

// Built once, kept for the run: red and blue squares, row 0 first (shown at the top).
const unsigned char* CheckerboardPixels()
{
    static std::vector<unsigned char> pixels;
    if (pixels.empty())
    {
        pixels.resize(kCheckerSide * kCheckerSide * 4);
        for (int y = 0; y < kCheckerSide; ++y)
            for (int x = 0; x < kCheckerSide; ++x)
            {
                const bool red = (y < kCheckerSquare) == (x < kCheckerSquare);
                unsigned char* p = &pixels[(y * kCheckerSide + x) * 4];
                p[0] = red ? 255 : 0;
                p[1] = 0;
                p[2] = red ? 0 : 255;
                p[3] = 255;
            }
    }
    return pixels.data();
}

// A whole file, also from inside an archive; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, GBufferedFile& file)
{
    return file.Load(path.c_str()) && file.PData;
}

void SetSingleLevel()
{
    // Without mipmaps of its own, the texture is complete under mipmapping filters only when
    // level 0 is declared the last.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

std::string Extension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}
} // namespace

void LoadDummyTexture(const std::string& path, const char* message, unsigned int& width, unsigned int& height)
{
    const std::string line =
        std::string("Failed to load texture (") + (message ? message : "") + ") : " + path;
    GetDebug()->ErrorOut(line.c_str());
    const unsigned char* pixels = CheckerboardPixels();
    width = kCheckerSide;
    height = kCheckerSide;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kCheckerSide, kCheckerSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    SetSingleLevel();
}

void OGLTexture::CreateAndBind()
{
    glGenTextures(1, &TextureName);
    glBindTexture(GL_TEXTURE_2D, TextureName);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

OGLTexture::OGLTexture(const std::string& name, const std::string& path)
{
    Name = name;
    CreateAndBind();
    const std::string extension = Extension(path);
    if (strcasecmp(extension.c_str(), "dds") == 0)
        LoadDDS(path);
    else if (strcasecmp(extension.c_str(), "jpg") == 0)
        LoadJPEG(path);
    else if (strcasecmp(extension.c_str(), "bmp") == 0)
        LoadBMP(path);
    else
        LoadImage(path);
    glBindTexture(GL_TEXTURE_2D, 0);
}

OGLTexture::OGLTexture(const std::string& name, unsigned int width, unsigned int height, bool alpha)
{
    Name = name;
    Width = width;
    Height = height;
    CreateAndBind();
    SetSingleLevel();
    const GLenum format = alpha ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}

OGLTexture::~OGLTexture()
{
    // The render target's framebuffer refers to this texture: let it go first.
    if (PRenderTarget)
    {
        PRenderTarget->Release();
        PRenderTarget = nullptr;
    }
    if (TextureName) glDeleteTextures(1, &TextureName);
}

void OGLTexture::LoadDDS(const std::string& path)
{
    GBufferedFile file;
    if (!ReadWholeFile(path, file))
    {
        LoadDummyTexture(path, "File not found", Width, Height);
        return;
    }
    const void* pixels = nullptr;
    unsigned long size = 0;
    unsigned int format = 0, width = 0, height = 0, levels = 0;
    if (!MOJODDS_getTexture(file.PData, static_cast<unsigned long>(file.Size), &pixels, &size, &format,
                            &width, &height, &levels))
    {
        LoadDummyTexture(path, "Bad DDS File", Width, Height);
        return;
    }
    Width = width;
    Height = height;
    if (format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT ||
        format == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT)
    {
        if (!GLEW_EXT_texture_compression_s3tc)
        {
            LoadDummyTexture(path, "No S3TC supported", Width, Height);
            return;
        }
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, static_cast<GLsizei>(size),
                               pixels);
        for (unsigned int level = 1; level < levels; ++level)
        {
            const void* data = nullptr;
            unsigned long levelSize = 0;
            unsigned int w = 0, h = 0;
            MOJODDS_getMipMapTexture(level, format, pixels, width, height, &data, &levelSize, &w, &h);
            glCompressedTexImage2D(GL_TEXTURE_2D, level, format, w, h, 0, static_cast<GLsizei>(levelSize),
                                   data);
        }
    }
    else if (format == GL_BGRA || format == GL_BGR)
    {
        const GLint internal = format == GL_BGRA ? GL_RGBA : GL_RGB;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (unsigned int level = 0; level < levels; ++level)
        {
            const void* data = nullptr;
            unsigned long levelSize = 0;
            unsigned int w = 0, h = 0;
            MOJODDS_getMipMapTexture(level, format, pixels, width, height, &data, &levelSize, &w, &h);
            glTexImage2D(GL_TEXTURE_2D, level, internal, w, h, 0, format, GL_UNSIGNED_BYTE, data);
        }
    }
    else
    {
        LoadDummyTexture(path, "Unknown format", Width, Height);
        return;
    }
    // The file's own mipmaps serve minification.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels) - 1);
}

void OGLTexture::LoadJPEG(const std::string& path)
{
    GBufferedFile file;
    if (!ReadWholeFile(path, file))
    {
        LoadDummyTexture(path, "File not found", Width, Height);
        return;
    }
    tjhandle decoder = tjInitDecompress();
    auto* data = reinterpret_cast<unsigned char*>(file.PData);
    const unsigned long length = static_cast<unsigned long>(file.Size);
    int width = 0, height = 0, subsampling = 0;
    if (tjDecompressHeader2(decoder, data, length, &width, &height, &subsampling) == -1)
    {
        LoadDummyTexture(path, tjGetErrorStr(), Width, Height);
        tjDestroy(decoder);
        return;
    }
    // A header may claim sides no texture can have; decoding it would only exhaust memory.
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (width > maxSide || height > maxSide)
    {
        LoadDummyTexture(path, "Image too large", Width, Height);
        tjDestroy(decoder);
        return;
    }
    Width = width;
    Height = height;
    std::vector<unsigned char> pixels(size_t(width) * 3 * size_t(height));
    if (tjDecompress2(decoder, data, length, pixels.data(), width, width * 3, height, TJPF_RGB, 0) == -1)
        LoadDummyTexture(path, tjGetErrorStr(), Width, Height);
    else
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // rows of width x 3 bytes, unpadded
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        SetSingleLevel();
    }
    tjDestroy(decoder);
}

void OGLTexture::LoadBMP(const std::string& path)
{
    // Read through the archive-aware opener so that a bitmap inside a zip loads like any other image.
    GBufferedFile file;
    if (!ReadWholeFile(path, file))
    {
        LoadDummyTexture(path, "File not found", Width, Height);
        return;
    }
    SDL_Surface* read = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.PData, file.Size), 1);
    SDL_Surface* rgb = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (read) SDL_FreeSurface(read);
    if (!rgb)
    {
        LoadDummyTexture(path, SDL_GetError(), Width, Height);
        return;
    }
    SDL_LockSurface(rgb);
    Width = rgb->w;
    Height = rgb->h;
    // SDL pads rows to four bytes; any other pitch is repacked so that OpenGL reads whole rows.
    const int rowBytes = rgb->w * 3;
    if (rgb->pitch == ((rowBytes + 3) & ~3))
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, rgb->w, rgb->h, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb->pixels);
    }
    else
    {
        std::vector<unsigned char> packed(size_t(rowBytes) * rgb->h);
        for (int y = 0; y < rgb->h; ++y)
            memcpy(&packed[size_t(y) * rowBytes],
                   static_cast<unsigned char*>(rgb->pixels) + size_t(y) * rgb->pitch, rowBytes);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, rgb->w, rgb->h, 0, GL_RGB, GL_UNSIGNED_BYTE, packed.data());
    }
    SetSingleLevel();
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
}

void OGLTexture::LoadImage(const std::string& path)
{
    GBufferedFile file;
    if (!ReadWholeFile(path, file))
    {
        LoadDummyTexture(path, "File not found", Width, Height);
        return;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.PData), file.Size, &width,
                                            &height, &channels, 0);
    if (!pixels)
    {
        LoadDummyTexture(path, stbi_failure_reason(), Width, Height);
        return;
    }
    Width = width;
    Height = height;
    // Grey images become RGB and grey-with-alpha RGBA: OpenGL is only ever handed 3 or 4 channels.
    std::vector<unsigned char> expanded;
    const unsigned char* upload = pixels;
    GLenum format = channels == 3 ? GL_RGB : GL_RGBA;
    if (channels == 1 || channels == 2)
    {
        const int outChannels = channels == 1 ? 3 : 4;
        const size_t count = size_t(width) * size_t(height);
        expanded.resize(count * outChannels);
        for (size_t i = 0; i < count; ++i)
        {
            const unsigned char grey = pixels[i * channels];
            unsigned char* out = &expanded[i * outChannels];
            out[0] = out[1] = out[2] = grey;
            if (outChannels == 4) out[3] = pixels[i * channels + 1];
        }
        upload = expanded.data();
        format = outChannels == 3 ? GL_RGB : GL_RGBA;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, upload);
    SetSingleLevel();
    stbi_image_free(pixels);
}

GEngine::IRenderTarget* OGLTexture::GetRenderTarget()
{
    if (!PRenderTarget) PRenderTarget = new OGLRenderTarget(*this);
    PRenderTarget->AddRef();
    return PRenderTarget;
}

void OGLTexture::syncTexParams(const OGLTexParams& wanted)
{
    if (wanted.WrapS != Params.WrapS)
    {
        Params.WrapS = wanted.WrapS;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wanted.WrapS);
    }
    if (wanted.WrapT != Params.WrapT)
    {
        Params.WrapT = wanted.WrapT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wanted.WrapT);
    }
    if (wanted.MagFilter != Params.MagFilter)
    {
        Params.MagFilter = wanted.MagFilter;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, wanted.MagFilter);
    }
    if (wanted.MinFilter != Params.MinFilter)
    {
        Params.MinFilter = wanted.MinFilter;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, wanted.MinFilter);
    }
    if (wanted.LodBias != Params.LodBias)
    {
        Params.LodBias = wanted.LodBias;
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, wanted.LodBias);
    }
}

OGLRenderTarget::OGLRenderTarget() : Name("Backbuffer") {}

OGLRenderTarget::OGLRenderTarget(const OGLTexture& texture)
    : Name(texture.Name), Width(texture.Width), Height(texture.Height)
{
    glGenFramebuffers(1, &Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.TextureName, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OGLRenderTarget::~OGLRenderTarget()
{
    if (Framebuffer) glDeleteFramebuffers(1, &Framebuffer);
}
