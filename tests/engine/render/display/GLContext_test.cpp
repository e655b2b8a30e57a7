// The display path: an SDL window with an OpenGL context opens and offers what drawing needs
// (OpenGL 2.0, framebuffer objects and framebuffer blit).
#include <GL/glew.h>
#include <SDL.h>

#include <gtest/gtest.h>

namespace
{
// A hidden window with a current OpenGL context, torn down in reverse.
class GLContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Window = SDL_CreateWindow("GLContextTest", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kSize,
                                  kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(Window, nullptr) << SDL_GetError();
        Context = SDL_GL_CreateContext(Window);
        ASSERT_NE(Context, nullptr) << SDL_GetError();
        ASSERT_EQ(SDL_GL_MakeCurrent(Window, Context), 0) << SDL_GetError();
        glewExperimental = GL_TRUE;
        ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
    }

    void TearDown() override
    {
        if (Context) SDL_GL_DeleteContext(Context);
        if (Window) SDL_DestroyWindow(Window);
        SDL_Quit();
    }

    static constexpr int kSize = 64;
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
};
} // namespace

TEST_F(GLContextTest, ReportsVersionAndFramebufferExtensions)
{
    EXPECT_TRUE(GLEW_VERSION_2_0) << glGetString(GL_VERSION);
    EXPECT_TRUE(GLEW_EXT_framebuffer_object || GLEW_ARB_framebuffer_object);
    EXPECT_TRUE(GLEW_EXT_framebuffer_blit || GLEW_ARB_framebuffer_object);
}

TEST_F(GLContextTest, FramebufferClearsAndBlitsToAnother)
{
    // Draw into one off-screen render target, copy it into a second and read that back: the
    // path render targets and screen transitions take. (A hidden window's own pixels are
    // undefined, so the copy goes to a target of our own.)
    GLuint textures[2] = {}, framebuffers[2] = {};
    glGenTextures(2, textures);
    glGenFramebuffersEXT(2, framebuffers);
    for (int i = 0; i < 2; ++i)
    {
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffers[i]);
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, textures[i],
                                  0);
        ASSERT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT),
                  static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_EXT));
        glClearColor(i == 0 ? 1.0f : 0.0f, 0.0f, i == 0 ? 1.0f : 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, framebuffers[0]);
    glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, framebuffers[1]);
    glBlitFramebufferEXT(0, 0, kSize, kSize, 0, 0, kSize, kSize, GL_COLOR_BUFFER_BIT, GL_NEAREST);

    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffers[1]);
    unsigned char pixel[4] = {};
    glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 255);

    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glDeleteFramebuffersEXT(2, framebuffers);
    glDeleteTextures(2, textures);
}
