// A test fixture with the drawing device started: window, OpenGL context, logs in a temporary
// user folder and message boxes recorded instead of shown. For tests under Xvfb.
#include "QVDeviceTest.h"

#include "OGLTexture.h"

#include <sstream>

namespace qvtest
{
void DeviceTest::SetUp()
{
    LoggedTest::SetUp();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Engine = GEngine::GetEngine();
    ASSERT_TRUE(Engine->Initialise("Quorvane 3", GEngine::VideoMode(RequestWidth, RequestHeight, 0, ""), true,
                                   nullptr))
        << SDL_GetError();
    ASSERT_TRUE(Engine->Init3D());
}

void DeviceTest::TearDown()
{
    if (Engine)
    {
        // As at shut-down: released under the renderer lock, whose holder has the context.
        Engine->LockRenderer(__FILE__, __LINE__);
        Engine->Release();
        Engine->UnlockRenderer();
        // The draw log follows the user folder of the next case run in this process.
        if (Engine->PDrawLog) fclose(Engine->PDrawLog);
        Engine->PDrawLog = nullptr;
    }
    SDL_Quit();
}

Rgba DeviceTest::ScreenPixel(int x, int y)
{
    Rgba pixel{};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, Height() - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

std::vector<Rgba> DeviceTest::Texels(GEngine::ITexture* texture, int level)
{
    std::vector<Rgba> texels;
    if (!texture) return texels;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<OGLTexture*>(texture)->TextureName);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    texels.resize(size_t(w) * size_t(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texels;
}

std::string DeviceTest::DrawLog()
{
    if (Engine->PDrawLog) fflush(Engine->PDrawLog);
    return ReadFile(User / "debug/drawdebug.txt");
}

int DeviceTest::ErrorLines(const std::string& text)
{
    std::istringstream lines(ErrorLog());
    int count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}
} // namespace qvtest
