// Textures of the drawing device: every file kind decodes to its texels, also from inside a zip
// and from nested texture folders; broken files become the checkerboard; the registry shares
// and releases names.
#include "OGLTexture.h"

#include "../ImageFiles.h"
#include "CLoadedTexture.h"
#include "GImageDecoder.h"
#include "GTextureScalar.h"
#include "QVDeviceTest.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>

using qvtest::Rgba;

namespace
{
struct FileCase
{
    const char* Name;
    unsigned int Width, Height;
    Rgba Texel;    // every texel of level 0
    int Tolerance; // JPEG is lossy; everything else decodes exactly
};

bool Near(const Rgba& a, const Rgba& b, int tolerance)
{
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

class OGLTextureTest : public qvtest::DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        Engine->AddBitmapDirectories(Bitmaps);
    }

    GLint Parameter(GEngine::ITexture* texture, GLenum name)
    {
        glBindTexture(GL_TEXTURE_2D, static_cast<OGLTexture*>(texture)->TextureName);
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        glBindTexture(GL_TEXTURE_2D, 0);
        return value;
    }

    void ExpectLoads(const FileCase& c)
    {
        SCOPED_TRACE(c.Name);
        GEngine::ITexture* texture = Engine->GetTexture(c.Name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Name, c.Name);
        EXPECT_EQ(texture->Width, c.Width);
        EXPECT_EQ(texture->Height, c.Height);
        const std::vector<Rgba> all = Texels(texture);
        ASSERT_EQ(all.size(), size_t(c.Width) * c.Height);
        for (const Rgba& t : all)
            ASSERT_TRUE(Near(t, c.Texel, c.Tolerance))
                << int(t[0]) << "," << int(t[1]) << "," << int(t[2]) << "," << int(t[3]);
        texture->Release();
    }

    // The checkerboard a file that does not load becomes.
    void ExpectCheckerboard(GEngine::ITexture* texture)
    {
        EXPECT_EQ(texture->Width, 32u);
        EXPECT_EQ(texture->Height, 32u);
        const std::vector<Rgba> texels = Texels(texture);
        ASSERT_EQ(texels.size(), 32u * 32u);
        const Rgba red = {255, 0, 0, 255}, blue = {0, 0, 255, 255};
        EXPECT_EQ(texels[0], red);
        EXPECT_EQ(texels[15], red);
        EXPECT_EQ(texels[16], blue);
        EXPECT_EQ(texels[16 * 32], blue);
        EXPECT_EQ(texels[16 * 32 + 16], red);
    }

    const std::string Bitmaps = qvtest::FixturePath("device/bitmaps");
};

long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
} // namespace

TEST_F(OGLTextureTest, EveryFileKindLoads)
{
    const FileCase cases[] = {
        {"rgba.png", 3, 2, {10, 20, 30, 40}, 0},
        {"rgb.png", 5, 3, {200, 100, 50, 255}, 0},
        {"grey.png", 3, 3, {128, 128, 128, 255}, 0},      // one channel, widened to RGB
        {"greyalpha.png", 2, 2, {200, 200, 200, 100}, 0}, // two channels, widened to RGBA
        {"photo.jpg", 8, 8, {0, 255, 0, 255}, 8},
        {"odd.jpg", 3, 3, {255, 0, 0, 255}, 8},     // rows of 9 bytes
        {"shout.JPG", 4, 4, {0, 0, 255, 255}, 8},   // the extension's case does not matter
        {"picture.bmp", 3, 2, {0, 0, 255, 255}, 0}, // SDL pads its rows to 12 bytes
        {"bgr.dds", 2, 2, {255, 255, 0, 255}, 0},
        {"mips.dds", 4, 4, {255, 0, 0, 255}, 0},
        {"dxt1.dds", 4, 4, {255, 0, 0, 255}, 0},
        {"dxt3.dds", 4, 4, {255, 0, 0, 255}, 0},
        {"dxt5.dds", 8, 8, {255, 0, 0, 255}, 0},
    };
    for (const FileCase& c : cases)
        ExpectLoads(c);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(OGLTextureTest, DdsBringsItsOwnMipLevels)
{
    const Rgba levelColours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    struct Case
    {
        const char* Name;
        int Levels;
    } cases[] = {{"mips.dds", 3}, {"dxt5.dds", 4}};
    for (const Case& c : cases)
    {
        GEngine::ITexture* texture = Engine->GetTexture(c.Name);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(Parameter(texture, GL_TEXTURE_MAX_LEVEL), c.Levels - 1) << c.Name;
        for (int level = 0; level < c.Levels; ++level)
        {
            const std::vector<Rgba> texels = Texels(texture, level);
            ASSERT_FALSE(texels.empty());
            EXPECT_EQ(texels.back(), levelColours[level]) << c.Name << " level " << level;
        }
        texture->Release();
    }
    // Single-level files stop at level 0, so mipmapping filters find them complete.
    GEngine::ITexture* png = Engine->GetTexture("rgb.png");
    EXPECT_EQ(Parameter(png, GL_TEXTURE_MAX_LEVEL), 0);
    png->Release();
}

TEST_F(OGLTextureTest, BrokenFilesBecomeTheCheckerboardWithOneErrorLine)
{
    struct Case
    {
        const char* Name;
        const char* Reason;
    } cases[] = {
        {"corrupt.png", nullptr},
        {"truncated.dds", "Bad DDS File"},
        {"huge.jpg", "Image too large: 60000 x 60000 pixels"}, // refused from its header
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        GEngine::ITexture* texture = Engine->GetTexture(c.Name);
        ASSERT_NE(texture, nullptr); // registered all the same
        ExpectCheckerboard(texture);
        texture->Release();

        // Asked again, the name is found in the registry: the failure is reported once.
        Engine->SetTextureByName(c.Name);
        EXPECT_EQ(ErrorLines(std::string("Failed to load texture (")), 1 + int(&c - cases));
        EXPECT_EQ(ErrorLines(Bitmaps + "/" + c.Name), 1);
        if (c.Reason)
        {
            EXPECT_EQ(ErrorLines(std::string("Failed to load texture (") + c.Reason + ") : "), 1);
        }
    }
}

TEST_F(OGLTextureTest, PicturesLargerThanOursOrTheirDataAreRefusedOnceARunWithNothingKept)
{
    using namespace qvtest;
    const std::string folder = Work / "mod";
    const std::string huge = "Image too large: 60000 x 60000 pixels";
    DdsBuilder wideDds; // whole and valid, but wider than any picture of ours
    wideDds.Width = 8192;
    wideDds.Height = 8;
    wideDds.DataBytes = 8192 * 8 * 4;
    DdsBuilder hugeDds; // sides that its bytes are far too few for
    hugeDds.Width = hugeDds.Height = 60000;
    struct Case
    {
        const char* Name;
        std::string File;
        std::string Reason;
    } cases[] = {
        {"mod_rgb.png", PngFile(60000, 60000, kPngRgb), huge},
        {"mod_grey.png", PngFile(60000, 60000, kPngGrey), huge},
        {"mod_greyalpha.png", PngFile(60000, 60000, kPngGreyAlpha), huge},
        // A valid 70 kB file of 8192 x 8192 grey pixels: once taken whole, then widened.
        {"mod_black.png", BlackPng(8192, 8192, kPngGrey), "Image too large: 8192 x 8192 pixels"},
        {"mod_photo.jpg", JpegDeclaring(60000, 60000), huge},
        {"mod_picture.bmp", BmpFile(60000, 60000), huge},
        {"mod_wide.dds", wideDds.Bytes(), "Image too large: 8192 x 8 pixels"},
        {"mod_huge.dds", hugeDds.Bytes(), "Bad DDS File"},
        // Small pictures whose data would cost far more: 2 MB inflating to 2 GB, 10,010 scans.
        {"mod_inflating.png", PngFromCompressed(64, 64, kPngGrey, ZlibZeros(1907)),
         "Image data too long for 64 x 64 pixels"},
        {"mod_scans.jpg", WithLastScanRepeated(ProgressiveJpeg(64, 64), 10000),
         "JPEG with more than " + std::to_string(kMaxJpegScans) + " scans"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(WriteFile(folder + "/" + c.Name, c.File));
    // A normal picture beside them still loads.
    ASSERT_TRUE(WriteFile(folder + "/mod_fine.png", PngFile(2, 1, kPngGrey, std::string("\0\x50\x50", 3))));
    Engine->AddBitmapDirectories(folder);

    const long before = PeakResidentKb();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const std::string path = folder + "/" + c.Name;
        // Every New Game asks for the mission's pictures afresh: one report in the run.
        for (int newGame = 0; newGame < 3; ++newGame)
        {
            GEngine::ITexture* texture = Engine->GetTexture(c.Name);
            ASSERT_NE(texture, nullptr);
            ExpectCheckerboard(texture);
            texture->Release();
            Engine->ReleaseTexture(c.Name);
        }
        EXPECT_EQ(ErrorLines(path), 1);
        EXPECT_EQ(ErrorLines("Failed to load texture (" + c.Reason + ") : " + path), 1);
    }
    // Nothing was decoded: far below the hundreds of megabytes one of them would take.
    EXPECT_LT(PeakResidentKb() - before, 48 * 1024);
    EXPECT_EQ(ErrorLines("Failed to load texture ("), int(std::size(cases)));
    ExpectLoads({"mod_fine.png", 2, 1, {0x50, 0x50, 0x50, 255}, 0});
}

TEST_F(OGLTextureTest, TexturesLoadFromInsideAZip)
{
    Engine->AddBitmapDirectories(qvtest::FixturePath("device/textures.zip/data/bitmaps"));
    const FileCase cases[] = {
        {"zipped.png", 2, 2, {1, 2, 3, 255}, 0},     {"zipped.jpg", 4, 4, {255, 255, 0, 255}, 8},
        {"zipped.bmp", 2, 2, {0, 255, 255, 255}, 0}, {"zipped.dds", 2, 2, {255, 0, 255, 255}, 0},
        {"innerfile.png", 1, 1, {9, 9, 9, 255}, 0}, // from a folder inside the archive
    };
    for (const FileCase& c : cases)
        ExpectLoads(c);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(OGLTextureTest, NestedFoldersAreSearchedParentFirst)
{
    const FileCase cases[] = {
        {"shared.png", 1, 1, {255, 0, 0, 255}, 0},     // the parent's copy, not sub/shared.png
        {"sub/shared.png", 1, 1, {0, 255, 0, 255}, 0}, // named with its folder, it is found too
        {"onlysub.png", 2, 1, {0, 0, 255, 255}, 0},    // a bare name found in a subfolder
        {"deep.png", 1, 2, {255, 255, 255, 255}, 0},
    };
    for (const FileCase& c : cases)
        ExpectLoads(c);
}

TEST_F(OGLTextureTest, RegistrySharesAndReleasesNames)
{
    GEngine::ITexture* first = Engine->GetTexture("rgb.png");
    GEngine::ITexture* second = Engine->GetTexture("rgb.png");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->RefCount, 3); // the registry's and ours
    Engine->DeleteTexture("rgb.png");
    EXPECT_FALSE(Engine->HasTexture("rgb.png"));
    EXPECT_EQ(first->RefCount, 2); // still alive for its other holders
    first->Release();
    second->Release();

    // Releasing a name also forgets its named-texture record, so the next request makes a new one.
    CLoadedTexture* record = CLoadedTexture::GetTexture("rgba.png");
    ASSERT_NE(record->PTexture, nullptr);
    Engine->ReleaseTexture("rgba.png");
    EXPECT_FALSE(Engine->HasTexture("rgba.png"));
    EXPECT_EQ(std::find(CLoadedTexture::All.begin(), CLoadedTexture::All.end(), record),
              CLoadedTexture::All.end());
    EXPECT_NE(CLoadedTexture::GetTexture("rgba.png"), record);
}

TEST_F(OGLTextureTest, MissingNamesAreLoggedAndLoadNothing)
{
    EXPECT_EQ(Engine->GetTexture("nowhere.png"), nullptr);
    EXPECT_FALSE(Engine->HasTexture("nowhere.png"));
    EXPECT_EQ(Engine->GetTexture(""), nullptr);

    GEngine::ITexture* kept = Engine->GetTexture("rgb.png");
    Engine->SetTexture(0, kept);
    Engine->SetTextureByName("nowhere.png");
    EXPECT_EQ(Engine->PState->Units[0].PWanted, kept); // unit 0 left as it was
    kept->Release();

    const std::string log = DrawLog();
    EXPECT_NE(log.find("Failed to create texture: nowhere.png \n"), std::string::npos);
    EXPECT_NE(log.find("Failed to locate texture: nowhere.png\n"), std::string::npos);
    EXPECT_NE(log.find("Attempt to create blank texture\n"), std::string::npos);
}

TEST_F(OGLTextureTest, TheScalarSwapsTheFileLoadedForAName)
{
    GetTextureScalar()->Records.push_back({"picture.bmp", "rgb.png"});
    GEngine::ITexture* texture = Engine->GetTexture("picture.bmp");
    GetTextureScalar()->Records.clear();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name, "picture.bmp");
    EXPECT_EQ(texture->Width, 5u); // rgb.png's size
    texture->Release();
}

TEST_F(OGLTextureTest, RenderTargetTexturesKeepTheirFirstSize)
{
    Engine->CreateRenderTarget(64, 32, "rt_twice", true);
    Engine->CreateRenderTarget(128, 128, "rt_twice", false);
    GEngine::ITexture* texture = Engine->GetTexture("rt_twice");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width, 64u);
    EXPECT_EQ(texture->Height, 32u);
    EXPECT_EQ(ErrorLines("Error!, render target duplicate name [rt_twice]"), 1);
    EXPECT_NE(DrawLog().find("Initialising Render target of 64 X 32 rt_twice\nrt_twice\n"),
              std::string::npos);

    // The framebuffer object is made on first request and kept by the texture.
    GEngine::IRenderTarget* target = texture->GetRenderTarget();
    EXPECT_EQ(texture->GetRenderTarget(), target);
    auto* fbo = static_cast<OGLRenderTarget*>(target);
    EXPECT_NE(fbo->Framebuffer, 0u);
    EXPECT_EQ(fbo->Width, 64u);
    EXPECT_EQ(target->RefCount, 3);
    target->Release();
    target->Release();
    texture->Release();
}
