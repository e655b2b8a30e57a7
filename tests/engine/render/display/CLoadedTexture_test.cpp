// Named textures on the device: one shared record per name, a fresh record after the device
// releases a name, every record's texture let go by the device's release, binding through
// handles, the texture scalar's file swap, and unknown shaders.
#include "CLoadedTexture.h"

#include "GTextureScalar.h"
#include "GUI_ShaderManager.h"
#include "QV2DFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0xFFFF0000, kWhite = 0xFFFFFFFF;

class NamedTextureTest : public qvtest::Display2DTest
{
protected:
    void SetUp() override
    {
        Display2DTest::SetUp();
        MakeTexture("twod_red.png", 8, 8, [](int, int) { return kRed; });
        MakeTexture("twod_blue.png", 8, 8, [](int, int) { return kBlue; });
    }
};

TEST_F(NamedTextureTest, SharesOneRecordPerName)
{
    const size_t before = CLoadedTexture::All.size();
    SmartTexture a, b, c;
    a.SetTexture("twod_red.png");
    b.SetTexture("twod_red.png");
    c.SetTexture("twod_blue.png");
    EXPECT_EQ(a.PRecord, b.PRecord);
    ASSERT_NE(a.GetTexture(), nullptr);
    EXPECT_EQ(a.GetTexture(), b.GetTexture());
    EXPECT_NE(a.PRecord, c.PRecord);
    EXPECT_EQ(CLoadedTexture::All.size(), before + 2);
    EXPECT_EQ(c.GetTextureName(), "twod_blue.png");

    // After the device releases a name, the next request makes a new record; old handles keep theirs.
    CLoadedTexture* old = a.PRecord;
    GEngine::GetEngine()->ReleaseTexture("twod_red.png");
    SmartTexture d;
    d.SetTexture("twod_red.png");
    EXPECT_NE(d.PRecord, old);
    EXPECT_EQ(a.PRecord, old);
    EXPECT_EQ(CLoadedTexture::GetTexture("twod_red.png"), d.PRecord);
}

// At shut-down the device's release frees every texture a record holds, also one whose name
// was released before while an older handle kept drawing it; fonts and long-lived widgets
// hold such handles for the whole run.
TEST_F(NamedTextureTest, DeviceReleaseLetsGoOfEveryRecordsTexture)
{
    SmartTexture kept, renamed;
    kept.SetTexture("twod_blue.png");
    renamed.SetTexture("twod_red.png");
    GEngine* engine = GEngine::GetEngine();
    engine->ReleaseTexture("twod_red.png"); // the handle keeps its record and texture
    GEngine::ITexture* blue = kept.GetTexture();
    GEngine::ITexture* red = renamed.GetTexture();
    ASSERT_NE(blue, nullptr);
    ASSERT_NE(red, nullptr);
    // A reference of the case's own keeps both alive to be looked at.
    blue->AddRef();
    red->AddRef();

    engine->LockRenderer(__FILE__, __LINE__);
    engine->Release();
    engine->UnlockRenderer();
    EXPECT_EQ(blue->RefCount, 1);
    EXPECT_EQ(red->RefCount, 1);
    EXPECT_EQ(kept.GetTexture(), nullptr);
    EXPECT_EQ(renamed.GetTexture(), nullptr);
    // The records are out of the list: a later device loads the name afresh.
    EXPECT_EQ(std::find(CLoadedTexture::All.begin(), CLoadedTexture::All.end(), kept.PRecord),
              CLoadedTexture::All.end());
    blue->Release();
    red->Release();
}

TEST_F(NamedTextureTest, BindsThroughHandles)
{
    SmartTexture red, empty, missing;
    red.SetTexture("twod_red.png");
    missing.SetTexture("twod_no_such_texture.png");
    EXPECT_EQ(missing.GetTexture(), nullptr);
    EXPECT_EQ(empty.GetTextureName(), "");

    red.Set();
    EXPECT_TRUE(qvtest::IsColour(DrawQuad(100), kRed));
    empty.Set(); // an empty handle leaves the bound texture alone
    EXPECT_TRUE(qvtest::IsColour(DrawQuad(140), kRed));
    missing.Set(); // a record without a texture unbinds: the vertex colour shows
    EXPECT_TRUE(qvtest::IsColour(DrawQuad(180), kWhite));
}

TEST_F(NamedTextureTest, ScalarSwapsTheFileTheDeviceLoads)
{
    // The device finds the texture's own file, then loads the replacement from that folder.
    MakeTexture("twod_small.png", 8, 8, [](int, int) { return kRed; });
    const std::string ini = Work / "scale.ini";
    ASSERT_TRUE(qvtest::WriteFile(ini, "[textures]\ntwod_small.png,twod_blue.png\n"));
    GetTextureScalar()->Initialise(ini);

    SmartTexture swapped;
    swapped.SetTexture("twod_small.png");
    ASSERT_NE(swapped.GetTexture(), nullptr);
    swapped.Set();
    EXPECT_TRUE(qvtest::IsColour(DrawQuad(100), kBlue));
}

TEST_F(NamedTextureTest, UnknownShaderIsLoggedEveryTime)
{
    GUI_ShaderManager shaders;
    EXPECT_EQ(shaders.GetShader("no_such.fx"), nullptr);
    shaders.StartShader("no_such.fx");
    shaders.EndShader("no_such.fx");
    const std::string log = ErrorLog();
    size_t count = 0;
    for (size_t at = log.find("Shader not found: no_such.fx"); at != std::string::npos;
         at = log.find("Shader not found: no_such.fx", at + 1))
        ++count;
    EXPECT_EQ(count, 3u);
}
} // namespace
