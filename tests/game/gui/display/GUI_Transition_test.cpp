// Screen transitions drawn for real: the capture, the circle opening over the new screen at 0, 275 and
// 550 ms (saved as screenshots), the option that turns them off, suppression and restarts, and missing parts.
#include "GUI_Transition.h"

#include "GTimer.h"
#include "GUI_ShaderManager.h"
#include "GUI_Sounds.h"
#include "QVDeviceTest.h"
#include "app_game.h"
#include "app_options.h"
#include "QVTestClock.h"

#include <GL/glew.h>
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
uint64_t& gNowMs = qvtest::StartClockAt(10000);
using qvtest::kTestClock;

using Screen = std::vector<qvtest::Rgba>; // rows top first

// The side the shell gives the render target: the screen's side rounded up.
int TargetSide(int side)
{
    for (int s : {512, 1024, 2048, 4096})
        if (s >= side) return s;
    return 4096;
}

// A mask as the art is made: alpha 0 inside the inscribed circle, 1 outside, a soft rim.
std::string MaskDds(int side)
{
    auto put32 = [](std::string& s, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            s += char((v >> (8 * i)) & 0xff);
    };
    std::string dds = "DDS ";
    for (uint32_t v : {124u, 0x100Fu, uint32_t(side), uint32_t(side), 0u, 0u, 1u})
        put32(dds, v);
    dds += std::string(44, '\0');
    for (uint32_t v : {32u, 0x41u, 0u, 32u, 0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u, 0x1000u, 0u, 0u, 0u, 0u})
        put32(dds, v);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const float d =
                std::hypot(x + 0.5f - side / 2.0f, y + 0.5f - side / 2.0f) / side; // 0.5 at the edge
            const float a = std::clamp((d - 0.46f) / 0.04f, 0.0f, 1.0f);
            dds += std::string("\xff\xff\xff", 3) + char(std::lround(a * 255));
        }
    return dds;
}

class GUI_TransitionTest : public qvtest::DeviceTest
{
protected:
    void SetUp() override
    {
        GTimer::SetClock(&kTestClock);
        if (const char* width = getenv("QV_EXPECT_WIDTH")) RequestWidth = atoi(width);
        DeviceTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(Width(), RequestWidth);
        GetGame()->SetUserFolder(User.Path());
        APP_GetOptions()->Set("OPTIONS_TRANSITIONS", 1.0f);
        ASSERT_TRUE(qvtest::WriteFile(Textures / "circular_wipe.dds", MaskDds(256)));
        Engine->AddBitmapDirectories(Textures.Path());
        Engine->CreateRenderTarget(TargetSide(Width()), TargetSide(Height()), "rt_transition", false);
        GUI_GetShaderManager()->LoadShaders(QV_SOURCE_DIR "/data/shaders/*.fx");
        ASSERT_NE(GUI_GetShaderManager()->GetShader("circleblend.fx"), nullptr);
        ASSERT_TRUE(GUI_GetShaderManager()->GetShader("circleblend.fx")->IsLoaded());
        GUI_Sounds::SetPlayHook(
            [this](std::string const& name, float volume)
            {
                if (name == "qv_transition.ogg" && volume == 0.25f) ++Sounds;
            });
        Transition.DrawCurrentMode = [this]
        {
            ++ModeDraws;
            Paint(Current);
        };
    }
    void TearDown() override
    {
        GUI_Sounds::SetPlayHook(nullptr);
        GUI_GetShaderManager()->Release();
        DeviceTest::TearDown();
        GTimer::SetClock(nullptr);
    }

    // Three screens told apart by their blue, each with detail in every pixel so that a flip
    // or a shift of the capture shows.
    static qvtest::Rgba Old(int x, int y) { return {uint8_t(x), uint8_t(y), 40, 255}; }
    static qvtest::Rgba New(int x, int y) { return {uint8_t(x * 3), uint8_t(x + y), 220, 255}; }
    static qvtest::Rgba Other(int x, int y) { return {uint8_t(y * 5), uint8_t(255 - x), 130, 255}; }
    using Pattern = qvtest::Rgba (*)(int, int);

    // Writes a pattern straight into the back buffer.
    void Paint(Pattern pattern)
    {
        std::vector<qvtest::Rgba> bottomUp(size_t(Width()) * Height());
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                bottomUp[size_t(Height() - 1 - y) * Width() + x] = pattern(x, y);
        // Behind the device's back: no program, texture or blending may touch these pixels.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glUseProgram(0);
        for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0})
        {
            glActiveTexture(unit);
            glDisable(GL_TEXTURE_2D);
        }
        glDisable(GL_BLEND);
        glWindowPos2i(0, 0);
        glDrawPixels(Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        glPopAttrib();
    }
    // One frame `ms` after the last: the new screen, then the transition over it.
    Screen Frame(int ms)
    {
        gNowMs += uint64_t(ms);
        Engine->BeginRender();
        Paint(New);
        Transition.Draw();
        Screen screen = Read();
        Engine->EndRender();
        return screen;
    }
    Screen Read()
    {
        Screen rows(size_t(Width()) * Height());
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::vector<qvtest::Rgba> bottomUp(rows.size());
        glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        for (int y = 0; y < Height(); ++y)
            std::copy_n(bottomUp.data() + size_t(Height() - 1 - y) * Width(), Width(),
                        rows.data() + size_t(y) * Width());
        return rows;
    }
    qvtest::Rgba At(const Screen& s, int x, int y) const { return s[size_t(y) * Width() + x]; }
    // Pixels differing from the pattern by more than one step in any channel.
    int Mismatches(const Screen& s, Pattern pattern) const
    {
        int bad = 0;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
            {
                const qvtest::Rgba a = At(s, x, y), b = pattern(x, y);
                for (int c = 0; c < 3; ++c)
                    if (std::abs(int(a[c]) - int(b[c])) > 1)
                    {
                        ++bad;
                        break;
                    }
            }
        return bad;
    }
    void Save(const Screen& s, const std::string& when)
    {
        const std::string path = std::string(QV_BINARY_DIR) + "/transition_" + std::to_string(Width()) + "x" +
                                 std::to_string(Height()) + "_" + when + ".png";
        stbi_write_png(path.c_str(), Width(), Height(), 4, s.data(), Width() * 4);
    }

    GUI_Transition Transition; // made before the window, as the singleton may be
    qvtest::TempDir Textures;
    Pattern Current = Old;
    int ModeDraws = 0;
    int Sounds = 0;
};
} // namespace

TEST_F(GUI_TransitionTest, TheOldScreenOpensFromTheCentreUntilOnlyTheNewShows)
{
    Transition.InitiateTransition();
    EXPECT_EQ(ModeDraws, 1);
    ASSERT_TRUE(Transition.BRunning);
    EXPECT_FLOAT_EQ(Transition.TexScaleX, float(Width()) / TargetSide(Width()));
    gNowMs += 5000; // however long the capture took, time counts from the first frame

    const Screen first = Frame(0);
    Save(first, "000ms");
    EXPECT_EQ(Mismatches(first, Old), 0);
    EXPECT_EQ(Sounds, 1);

    const Screen half = Frame(275);
    Save(half, "275ms");
    const int cx = Width() / 2, cy = Height() / 2;
    const float r = 0.5f * std::hypot(float(cx), float(cy));
    struct Case
    {
        const char* Where;
        int X, Y;
        Pattern Shows;
    } cases[] = {
        {"centre", cx, cy, New},
        {"inside the circle, left", cx - int(0.85f * r), cy, New},
        {"inside the circle, below", cx, cy + int(0.85f * r), New},
        {"past the rim, right", cx + int(1.05f * r), cy, Old},
        {"the hole's corner, outside the circle", cx - int(0.95f * r), cy - int(0.95f * r), Old},
        {"top-left corner", 0, 0, Old},
        {"top-right corner", Width() - 1, 0, Old},
        {"bottom-left corner", 0, Height() - 1, Old},
        {"bottom-right corner", Width() - 1, Height() - 1, Old},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Where);
        const qvtest::Rgba got = At(half, c.X, c.Y), want = c.Shows(c.X, c.Y);
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(got[ch], want[ch], 1) << "channel " << ch;
    }

    const Screen late = Frame(274);
    EXPECT_TRUE(Transition.BRunning);
    EXPECT_GT(Mismatches(late, Old), Width() * Height() / 2);
    const Screen done = Frame(1);
    Save(done, "550ms");
    EXPECT_FALSE(Transition.BRunning);
    EXPECT_EQ(Mismatches(done, New), 0);
    EXPECT_EQ(Sounds, 1);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(GUI_TransitionTest, SwitchedOffItRedrawsTheModeOnceAndNothingElse)
{
    APP_GetOptions()->Set("OPTIONS_TRANSITIONS", 0.0f);
    Transition.InitiateTransition();
    EXPECT_EQ(ModeDraws, 1);
    EXPECT_FALSE(Transition.BRunning);
    EXPECT_EQ(Mismatches(Frame(0), New), 0);
    EXPECT_EQ(Sounds, 0);
}

TEST_F(GUI_TransitionTest, SuppressionKeepsTheRunningOneAndANewStartRecaptures)
{
    Transition.InitiateTransition();
    Frame(0);
    Frame(100);
    Current = Other;
    Transition.BSuppressNew = true;
    Transition.InitiateTransition();
    EXPECT_EQ(ModeDraws, 1);
    // Still the first capture, still on its own clock: 100 + 175 ms is half way.
    const Screen half = Frame(175);
    EXPECT_NEAR(At(half, 0, 0)[2], 40, 1);
    EXPECT_NEAR(At(half, Width() / 2, Height() / 2)[2], 220, 1);

    Transition.BSuppressNew = false;
    Transition.InitiateTransition();
    EXPECT_EQ(ModeDraws, 2);
    const Screen restarted = Frame(0);
    EXPECT_EQ(Mismatches(restarted, Other), 0);
    EXPECT_EQ(Sounds, 2);
    EXPECT_TRUE(Transition.BRunning);
    Frame(549);
    EXPECT_TRUE(Transition.BRunning);
}

TEST_F(GUI_TransitionTest, AMissingPartEndsTheTransitionAtOnce)
{
    struct Case
    {
        const char* What;
        std::function<void()> Remove;
    } cases[] = {
        {"mask", [&] { std::remove((Textures / "circular_wipe.dds").c_str()); }},
        {"effect", [&] { GUI_GetShaderManager()->Release(); }},
        {"render target", [&] { Engine->ReleaseTexture("rt_transition"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.What);
        c.Remove();
        Transition.InitiateTransition();
        const Screen screen = Frame(0);
        EXPECT_FALSE(Transition.BRunning);
        EXPECT_EQ(Mismatches(screen, New), 0);
    }
    // Every later transition meets the same missing parts: each kind ("peffect", "ptex") was
    // reported once, not once a transition.
    ASSERT_EQ(Boxes.Boxes.size(), 2u);
    for (int i = 0; i < 3; ++i)
    {
        Transition.InitiateTransition();
        Frame(0);
    }
    EXPECT_EQ(Boxes.Boxes.size(), 2u);
}
