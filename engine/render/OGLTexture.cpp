// A texture of the drawing device on OpenGL, loaded from an image file or made empty to draw into.
#include "OGLTexture.h"

#include "GDDSReader.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "GImageDecoder.h"

#include <algorithm>
#include <set>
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

// Our bounds, or the device's when it takes less.
std::string DeviceRefusal(unsigned int width, unsigned int height)
{
    GLint deviceSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &deviceSide);
    return ImageSizeRefusal(width, height,
                            std::min<uint64_t>(kMaxImageSide, uint64_t(std::max(deviceSide, 1))));
}
} // namespace

void LoadDummyTexture(const std::string& path, const char* message, unsigned int& width, unsigned int& height)
{
    // A picture is loaded again on every New Game and whenever its name is released and asked
    // for: a broken one is reported the first time in the run only. Only the holder of the
    // renderer lock loads textures, so the set needs no lock of its own.
    static std::set<std::string> reported;
    if (reported.insert(path).second)
    {
        const std::string line =
            std::string("Failed to load texture (") + (message ? message : "") + ") : " + path;
        GetDebug()->ErrorOut(line.c_str());
    }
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
    if (strcasecmp(Extension(path).c_str(), "dds") == 0)
        LoadDDS(path);
    else
        LoadDecoded(path);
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
    // The reader has checked that every level lies in the file; a picture that large is still
    // refused, as any other file is, before OpenGL makes room for it.
    const std::string refusal = DeviceRefusal(width, height);
    if (!refusal.empty())
    {
        LoadDummyTexture(path, refusal.c_str(), Width, Height);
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

void OGLTexture::LoadDecoded(const std::string& path)
{
    GDecodedImage image;
    {
        // The file's bytes go as soon as the picture is decoded, before OpenGL takes its copy.
        GBufferedFile file;
        if (!ReadWholeFile(path, file))
        {
            LoadDummyTexture(path, "File not found", Width, Height);
            return;
        }
        image = GDecodeImage(Extension(path), file.PData, size_t(file.Size));
    }
    if (!image.Pixels)
    {
        LoadDummyTexture(path, image.Error.c_str(), Width, Height);
        return;
    }
    const std::string refusal = DeviceRefusal(image.Width, image.Height);
    if (!refusal.empty())
    {
        LoadDummyTexture(path, refusal.c_str(), Width, Height);
        return;
    }
    Width = image.Width;
    Height = image.Height;
    glPixelStorei(GL_UNPACK_ALIGNMENT, image.Alignment);
    glTexImage2D(GL_TEXTURE_2D, 0, image.InternalFormat, GLsizei(image.Width), GLsizei(image.Height), 0,
                 image.Format, GL_UNSIGNED_BYTE, image.Pixels);
    SetSingleLevel();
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
