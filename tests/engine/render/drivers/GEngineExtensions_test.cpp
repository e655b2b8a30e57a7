// Start-up on drivers with less than the usual OpenGL: each case hides part of it through
// Mesa's override variables, which Mesa reads once per process, so CTest starts this program
// once per case with QV_DRIVER naming the case (tests.cmake).
#include "GEngine.h"

#include "OGLTexture.h"
#include "QVDeviceTest.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
const char* const kHeader = "Required OpenGL Extensions are not supported by your hardware.\n";

class GEngineExtensionsTest : public qvtest::LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        const char* driver = getenv("QV_DRIVER");
        if (!driver) GTEST_SKIP() << "run by CTest with QV_DRIVER and Mesa's override variables";
        Driver = driver;
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(Engine->Initialise("Quorvane 3", GEngine::VideoMode(1024, 768, 0, ""), true, nullptr));
    }
    void TearDown() override
    {
        Engine->Release();
        SDL_Quit();
    }

    std::string Driver;
    GEngine* Engine = GEngine::GetEngine();
    qvtest::BoxRecorder Boxes{0};
};
} // namespace

TEST_F(GEngineExtensionsTest, MissingSupportShowsItsReasonThroughTheBoxAndFails)
{
    // Mesa cannot hide the EXT framebuffer blit alone (it goes with the EXT framebuffer
    // objects), so the blit text is pinned by the engine test of MissingOpenGLSupport.
    struct Case
    {
        const char* Driver;
        const char* Reason;
    } cases[] = {
        {"gl15", "OpenGL 2.0 or greater is required\n"},
        {"nofbo", "Either ARB_framebuffer_object or EXT_framebuffer_object exteions is required\n"},
    };
    const Case* expected = nullptr;
    for (const Case& c : cases)
        if (Driver == c.Driver) expected = &c;
    if (!expected) GTEST_SKIP() << "a driver that starts";

    EXPECT_FALSE(Engine->Init3D());
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    const PlatformUtils::MessageBoxRequest& box = Boxes.Boxes[0];
    EXPECT_EQ(box.Title, "Missing OpenGL Extensions");
    EXPECT_EQ(box.Icon, PlatformUtils::ICON_ERROR);
    EXPECT_EQ(box.Text, std::string(kHeader) + expected->Reason);
    EXPECT_EQ(Engine->PCurrentRenderTarget, nullptr); // nothing of the drawing state was set up
}

TEST_F(GEngineExtensionsTest, EXTFramebuffersStandInForTheARBOnes)
{
    if (Driver != "extfbo") GTEST_SKIP() << "a driver with the ARB framebuffer objects";
    ASSERT_FALSE(GLEW_ARB_framebuffer_object);
    ASSERT_TRUE(Engine->Init3D());
    EXPECT_TRUE(Boxes.Boxes.empty());

    // Draw into one texture target and copy it into another through the EXT entry points.
    Engine->CreateRenderTarget(16, 16, "from", true);
    Engine->CreateRenderTarget(16, 16, "to", true);
    GEngine::ITexture* from = Engine->GetTexture("from");
    GEngine::ITexture* to = Engine->GetTexture("to");
    GEngine::IRenderTarget* fromTarget = from->GetRenderTarget();
    GEngine::IRenderTarget* toTarget = to->GetRenderTarget();
    GEngine::IRenderTarget* back = Engine->GetCurrentRenderTarget(0);
    Engine->SetCurrentRenderTarget(0, fromTarget);
    Engine->ClearScreen(0xff00ff00);
    Engine->SetCurrentRenderTarget(0, back);
    Engine->StretchRect(fromTarget, nullptr, toTarget, nullptr, GEngine::TEXF_POINT);

    // The copy, read from the texture itself.
    std::vector<unsigned char> texels(16 * 16 * 4);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<OGLTexture*>(to)->TextureName);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(texels[0], 0);
    EXPECT_EQ(texels[1], 255);
    EXPECT_EQ(texels[16 * 16 * 4 - 3], 255);

    for (GEngine::IManaged* held :
         std::initializer_list<GEngine::IManaged*>{fromTarget, toTarget, back, from, to})
        held->Release();
}
