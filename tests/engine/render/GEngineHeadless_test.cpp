// The parts of the drawing device that work without a window: display-mode values, the
// start-up check's texts, the renderer lock between threads, texture folders and its logs.
#include "GEngine.h"

#include "Mutex.h"
#include "QVLogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <regex>
#include <set>
#include <thread>

namespace
{
class GEngineHeadlessTest : public qvtest::LoggedTest
{
protected:
    void TearDown() override
    {
        // The draw log follows the user folder of the next case run in this process.
        if (Engine->PDrawLog) fclose(Engine->PDrawLog);
        Engine->PDrawLog = nullptr;
        Engine->TextureFolders.clear();
    }
    GEngine* Engine = GEngine::GetEngine();
};
} // namespace

TEST(GEngineStartup, MissingOpenGLSupportNamesEachReason)
{
    const std::string header = "Required OpenGL Extensions are not supported by your hardware.\n";
    struct Case
    {
        bool Gl20, ArbFbo, ExtFbo, ExtBlit;
        std::string Text;
    } cases[] = {
        {true, true, false, false, ""}, // the ARB extension covers objects and blitting
        {true, false, true, true, ""},
        {false, true, true, true, header + "OpenGL 2.0 or greater is required\n"},
        {true, false, true, false, header + "EXT_framebuffer_blit extension is required\n"},
        {true, false, false, true,
         header + "Either ARB_framebuffer_object or EXT_framebuffer_object exteions is required\n"},
        {false, false, false, false,
         header + "OpenGL 2.0 or greater is required\n"
                  "Either ARB_framebuffer_object or EXT_framebuffer_object exteions is required\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GEngine::MissingOpenGLSupport(c.Gl20, c.ArbFbo, c.ExtFbo, c.ExtBlit), c.Text)
            << c.Gl20 << c.ArbFbo << c.ExtFbo << c.ExtBlit;
}

TEST(GEngineVideoMode, NamesAndOrder)
{
    EXPECT_EQ(GEngine::VideoMode(800, 600, 0, "").Name, "800 x 600");
    EXPECT_EQ(GEngine::VideoMode().Name, "UNDEFINED");

    // Display first, then the wider, then the taller; a second mode of the same size on the
    // same display is a duplicate whatever its name.
    std::set<GEngine::VideoMode> modes = {
        {1024, 768, 1, ""},  {1280, 720, 0, ""},
        {1280, 1024, 0, ""}, {1920, 1080, 1, "Full Desktop Display (1)"},
        {800, 600, 0, ""},   {1280, 720, 0, "again"},
    };
    std::vector<std::string> order;
    for (const GEngine::VideoMode& m : modes)
        order.push_back(m.Name);
    EXPECT_EQ(order, (std::vector<std::string>{"1280 x 1024", "1280 x 720", "800 x 600",
                                               "Full Desktop Display (1)", "1024 x 768"}));
    EXPECT_TRUE(GEngine::VideoMode(640, 480, 0, "a") == GEngine::VideoMode(640, 480, 0, "b"));
    EXPECT_FALSE(GEngine::VideoMode(640, 480, 0, "a") == GEngine::VideoMode(640, 480, 1, "a"));
}

TEST_F(GEngineHeadlessTest, RendererLockMakesASecondThreadWaitWithoutAWindow)
{
    Engine->LockRenderer(__FILE__, __LINE__);
    Engine->LockRenderer(__FILE__, __LINE__); // again on the same thread: no wait, no line
    EXPECT_EQ(Engine->PRendererLock->Depth(), 2);

    std::atomic<bool> entered{false};
    std::thread job(
        [&]
        {
            Engine->LockRenderer("SIM_Job.cpp", 12);
            entered = true;
            Engine->UnlockRenderer();
        });
    const std::string waiting = "Waiting for render thread [SIM_Job.cpp,12]]";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (DebugLog().find(waiting) == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Engine->UnlockRenderer();
    EXPECT_FALSE(entered); // still held once
    Engine->UnlockRenderer();
    job.join();

    EXPECT_TRUE(entered);
    EXPECT_EQ(Engine->PRendererLock->Depth(), 0);
    const std::string log = DebugLog();
    EXPECT_NE(log.find(waiting), std::string::npos);
    EXPECT_EQ(log.find("Waiting for render thread [" __FILE__), std::string::npos);
}

TEST_F(GEngineHeadlessTest, BitmapFoldersAreAddedDepthFirstAndOnce)
{
    for (const char* file : {"root/a.png", "root/one/b.png", "root/one/deep/c.png", "root/two/d.png"})
        ASSERT_TRUE(qvtest::WriteFile(Work / file, "x"));
    const std::string root = Work / "root";
    Engine->AddBitmapDirectories(root);
    Engine->AddBitmapDirectories(root); // already there: nothing added
    const std::vector<std::string>& folders = Engine->TextureFolders;
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_EQ(folders[0], root);
    // Siblings come in the system's listing order; a folder's own subfolders follow it at once.
    auto at = [&](const std::string& f)
    { return std::find(folders.begin(), folders.end(), f) - folders.begin(); };
    EXPECT_EQ(at(root + "/one/deep"), at(root + "/one") + 1);
    EXPECT_LT(at(root + "/two"), 4);

    // The comparison is exact: the same folder with a trailing "/" is another entry.
    Engine->AddBitmapDirectories(root + "/");
    EXPECT_EQ(Engine->TextureFolders.size(), 8u);
}

TEST_F(GEngineHeadlessTest, BitmapFoldersInsideAnArchive)
{
    const std::string bitmaps = qvtest::FixturePath("device/textures.zip/data/bitmaps");
    Engine->AddBitmapDirectories(bitmaps);
    EXPECT_EQ(Engine->TextureFolders, (std::vector<std::string>{bitmaps, bitmaps + "/inner"}));
}

TEST_F(GEngineHeadlessTest, LogsGoToTheirFiles)
{
    Engine->Error(-1, "Unlock VB");
    const std::vector<std::string> errors = qvtest::SplitLines(ErrorLog());
    ASSERT_EQ(errors.size(), 2u);
    const std::regex dated(R"(\d{4}-\d{2}-\d{2} - \d{2}::\d{2} - (.*))");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(errors[0], match, dated)) << errors[0];
    EXPECT_EQ(match[1], "Untranslated error");
    ASSERT_TRUE(std::regex_match(errors[1], match, dated)) << errors[1];
    EXPECT_EQ(match[1], "Unlock VB");

    Engine->Debug("Creating shader from file:[%s]", "glow.fx");
    Engine->DebugOut("second");
    EXPECT_EQ(qvtest::ReadFile(User / "debug/drawdebug.txt"),
              "Creating shader from file:[glow.fx]\nsecond\n");
}
