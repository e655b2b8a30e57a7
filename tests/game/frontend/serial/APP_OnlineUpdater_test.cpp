// The update check against a server of the test's own on 127.0.0.1, started by the main
// menu: when it sends nothing, the request it sends, a patch fetched and checked, the replies
// (bad digests, sizes, names, redirects, endless and stalled answers and patches) that offer
// nothing, and Escape and shut-down during a patch that never ends.
#include "APP_OnlineUpdater.h"

#include "GUI_ButtonText.h"
#include "GUI_ConfirmDialog.h"
#include "GUI_PleaseWait.h"
#include "PlatformUtils.h"
#include "QVAppLoop.h"
#include "QVHttpServer.h"
#include "QVResourceMirror.h"
#include "SIM_Server.h"
#include "SIM_ThreadManager.h"
#include "Thread.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Reply = qvtest::HttpServer::Reply;

constexpr const char* kCheckTarget =
    "/quorvane3/server/check_update.php?&current_version=1.140000&platform=linux&lang=english";
constexpr const char* kPatchBytes = "abc";
// SHA-256 of "abc" and of "abd".
constexpr const char* kDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
constexpr const char* kOtherDigest = "a52d159f262b2c6ddb724a61840befc36eb30c88877a4030b65cbe86298449c9";

std::string Get(const std::string& target)
{
    return "GET " + target + " HTTP/1.1";
}
std::string PatchTarget(const std::string& name)
{
    return "/quorvane3/server/patches/" + name;
}

class UpdaterTest : public qvtest::AppLoopTest
{
protected:
    UpdaterTest() { BStartInSetUp = false; }

    void SetUp() override
    {
        AppLoopTest::SetUp();
        // Requests must reach the local server, not a proxy of the machine's.
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "https_proxy", "HTTPS_PROXY"})
            unsetenv(name);
        setenv("no_proxy", "127.0.0.1", 1);
        qvtest::MirrorResources(Res.Path(), {"links.ini"});
        WriteLinks(BWithHost ? Server.Host() : "");
        setenv("QV_RESOURCE_DIR", Res.Path().c_str(), 1);
        ASSERT_EQ(StartApp(), 0);
    }

    void WriteLinks(const std::string& host)
    {
        ASSERT_TRUE(
            qvtest::WriteFile(Res / "data/links.ini", "[links]\nmods_page=\nupdate_host=" + host + "\n"));
    }
    std::string CheckFile() const { return UserFolder() + "/lst_chk.ini"; }
    void WriteCheckDate(int day, int month, int year)
    {
        ASSERT_TRUE(qvtest::WriteFile(CheckFile(), "[config]\nday = " + std::to_string(day) +
                                                       "\nmonth = " + std::to_string(month) +
                                                       "\nyear = " + std::to_string(year) + "\n"));
    }
    void WriteToday()
    {
        const TimeParts now = PlatformUtils::GetTimePartsForNow(false);
        WriteCheckDate(now.Day, now.Month, now.Year);
    }

    // The first activation of the menu in this run.
    void EnterMenu()
    {
        GetGame()->SetGameMode(APP_Game::GAMEMODE_MAINMENU);
        Frame();
    }
    // Another check in the same run, as on another day's start.
    void CheckAgain()
    {
        APP_GetOnlineUpdater()->BStartTried = false;
        fs::remove(CheckFile());
        Server.ClearRequests();
        APP_GetOnlineUpdater()->StartupCheck();
    }
    // Frames until the menu has collected the check (real time passes for the worker).
    void WaitForCheck()
    {
        for (int i = 0; i < 3000 && APP_GetOnlineUpdater()->IsChecking(); ++i)
        {
            usleep(5000);
            Frame();
        }
        ASSERT_FALSE(APP_GetOnlineUpdater()->IsChecking()) << "the check never ended";
        Frame();
    }
    // Frames until the server has been asked for the patch (the check is then in its download).
    bool WaitForPatchRequest(const std::string& name)
    {
        return FramesUntil(
            [&]
            {
                const std::vector<std::string> requests = Server.Requests();
                return std::find(requests.begin(), requests.end(), Get(PatchTarget(name))) != requests.end();
            },
            30);
    }
    std::vector<std::string> Patches() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(GetGame()->PatchFolder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    bool BWithHost = true;
    qvtest::HttpServer Server;
    qvtest::TempDir Res;
};

class NoHostTest : public UpdaterTest
{
protected:
    NoHostTest() { BWithHost = false; }
};

TEST_F(NoHostTest, NothingIsSentWithoutAHostOrOnADayAlreadyChecked)
{
    EnterMenu();
    EXPECT_FALSE(APP_GetOnlineUpdater()->IsChecking());
    EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
    EXPECT_FALSE(fs::exists(CheckFile()));

    WriteLinks(Server.Host());
    Server.SetRoute(kCheckTarget, Reply{200, "nothing new\n", "", Reply::NORMAL});
    APP_GetOnlineUpdater()->BStartTried = false;
    WriteToday();
    APP_GetOnlineUpdater()->StartupCheck();
    EXPECT_FALSE(APP_GetOnlineUpdater()->IsChecking());
    Frames(3);
    EXPECT_TRUE(Server.Requests().empty());

    // Another day's date in the file: the check runs (and only once in the run); a reply
    // without a message line is logged all the same.
    APP_GetOnlineUpdater()->BStartTried = false;
    WriteCheckDate(1, 1, 2001);
    APP_GetOnlineUpdater()->StartupCheck();
    EXPECT_TRUE(APP_GetOnlineUpdater()->IsChecking());
    WaitForCheck();
    EXPECT_EQ(Server.Requests(), std::vector<std::string>{Get(kCheckTarget)});
    EXPECT_NE(DebugLog().find("nothing new"), std::string::npos);
    APP_GetOnlineUpdater()->StartupCheck();
    EXPECT_FALSE(APP_GetOnlineUpdater()->IsChecking());
}

TEST_F(UpdaterTest, AGoodPatchIsFetchedCheckedAndItsFolderOffered)
{
    const std::string reply =
        std::string("<html>\nheader line\nmessage,qv-1.15.tar.gz,3,") + kDigest + "\n</html>\n";
    Server.SetRoute(kCheckTarget, Reply{200, reply, "", Reply::NORMAL});
    Server.SetRoute(PatchTarget("qv-1.15.tar.gz"), Reply{200, kPatchBytes, "", Reply::NORMAL});
    EnterMenu();
    WaitForCheck();

    EXPECT_EQ(Server.Requests(),
              (std::vector<std::string>{Get(kCheckTarget), Get(PatchTarget("qv-1.15.tar.gz"))}));
    EXPECT_EQ(qvtest::ReadFile(GetGame()->PatchFolder + "/qv-1.15.tar.gz"), kPatchBytes);
    EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
    EXPECT_TRUE(fs::is_empty(GetGame()->WebDebugFolder)) << "the reply page is deleted";
    const std::string log = DebugLog();
    for (const char* line : {"<html>", "header line", "message,qv-1.15.tar.gz,3,", "</html>"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    const TimeParts now = PlatformUtils::GetTimePartsForNow(false);
    EXPECT_NE(qvtest::ReadFile(CheckFile()).find("year = " + std::to_string(now.Year)), std::string::npos);

    // The prompt opens the folder, never the file, and the program goes on.
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    GUI_ButtonText* ok = GUI_ConfirmDialog::PTheWindow->POKButton;
    Click((ok->Rect.left + ok->Rect.right) / 2, (ok->Rect.top + ok->Rect.bottom) / 2);
    Frames(2);
    ASSERT_EQ(Launches.Launches.size(), 1u);
    EXPECT_EQ(Launches.Launches[0].back(), GetGame()->PatchFolder);
    EXPECT_FALSE(GetGame()->BReleased);
    EXPECT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
}

TEST_F(UpdaterTest, RepliesThatOfferNothingLeaveNoPatchAndClose)
{
    EnterMenu(); // no route yet: the first check finds nothing
    WaitForCheck();

    const std::string patch = "qv-2.0.tar.gz";
    const std::string line = "message," + patch;
    struct Case
    {
        const char* Label;
        Reply Check;
        size_t Requests;      // 1: only the check, 2: the patch was fetched too
        const char* Why = ""; // what the transfer's failure says in the debug log
        long Seconds = 20;    // the reply's time limit
        Reply Patch{200, kPatchBytes, "", Reply::NORMAL};
        long PatchSeconds = SIM_Server::kPatchSeconds;
        long PatchStallSeconds = SIM_Server::kPatchStallSeconds;
    };
    constexpr const char* kCapped = "Failed writing received data"; // the write stopped at the cap
    constexpr const char* kTimedOut = "Timeout was reached";
    const std::vector<Case> cases{
        {"a wrong digest", {200, line + ",3," + kOtherDigest + "\n", "", Reply::NORMAL}, 2},
        // A declared length past the size is refused before the body comes.
        {"a size too small",
         {200, line + ",2," + kDigest + "\n", "", Reply::NORMAL},
         2,
         "Maximum file size exceeded"},
        {"a size too large", {200, line + ",4," + kDigest + "\n", "", Reply::NORMAL}, 2},
        {"no size or digest", {200, line + "\n", "", Reply::NORMAL}, 1},
        {"a bad digest field", {200, line + ",3,xyz\n", "", Reply::NORMAL}, 1},
        {"a parent part",
         {200, std::string("message,../qv.tar.gz,3,") + kDigest + "\n", "", Reply::NORMAL},
         1},
        {"a folder", {200, std::string("message,sub/qv.tar.gz,3,") + kDigest + "\n", "", Reply::NORMAL}, 1},
        {"a disk image", {200, std::string("message,qv.dmg,3,") + kDigest + "\n", "", Reply::NORMAL}, 1},
        {"an option", {200, std::string("message,-x.tar.gz,3,") + kDigest + "\n", "", Reply::NORMAL}, 1},
        {"a later message replaces",
         {200, line + ",3," + kDigest + "\nmessage,up to date\n", "", Reply::NORMAL},
         1},
        {"an error status", {500, line + ",3," + kDigest + "\n", "", Reply::NORMAL}, 1},
        {"a redirect",
         {302, "", "Location: http://" + Server.Host() + PatchTarget("moved") + "\r\n", Reply::NORMAL},
         1},
        {"an endless reply", {200, line + ",3," + kDigest + "\n", "", Reply::ENDLESS}, 1, kCapped},
        {"a stalled reply", {200, "message", "", Reply::STALL}, 1, kTimedOut, 1},
        // The patch itself: its declared size is the only cap, so none and too much are
        // refused unasked; a body past it, and one that stalls, are given up.
        {"a patch size of 0",
         {200, line + ",0," + kDigest + "\n", "", Reply::NORMAL},
         1,
         "its size 0 is not"},
        {"a patch size above the maximum",
         {200, line + "," + std::to_string(SIM_Server::kPatchBytesMax + 1) + "," + kDigest + "\n", "",
          Reply::NORMAL},
         1,
         "is not from 1 to"},
        {"an endless patch",
         {200, line + ",3," + kDigest + "\n", "", Reply::NORMAL},
         2,
         kCapped,
         20,
         {200, kPatchBytes, "", Reply::ENDLESS}},
        {"a patch that stalls",
         {200, line + ",3," + kDigest + "\n", "", Reply::NORMAL},
         2,
         kTimedOut,
         20,
         {200, "a", "", Reply::STALL},
         SIM_Server::kPatchSeconds,
         1},
        {"a patch past its time limit",
         {200, line + ",3," + kDigest + "\n", "", Reply::NORMAL},
         2,
         kTimedOut,
         20,
         {200, "a", "", Reply::STALL},
         1},
    };
    for (const Case& c : cases)
    {
        Server.ClearRoutes();
        Server.SetRoute(kCheckTarget, c.Check);
        Server.SetRoute(PatchTarget(patch), c.Patch);
        Server.SetRoute(PatchTarget("moved"), Reply{200, line + ",3," + kDigest + "\n", "", Reply::NORMAL});
        SIM_GetServer()->ReplySecondsLimit = c.Seconds;
        SIM_GetServer()->PatchSecondsLimit = c.PatchSeconds;
        SIM_GetServer()->PatchStallSecondsLimit = c.PatchStallSeconds;
        const size_t logBefore = DebugLog().size();
        CheckAgain();
        ASSERT_TRUE(APP_GetOnlineUpdater()->IsChecking()) << c.Label;
        WaitForCheck();
        EXPECT_NE(DebugLog().find(c.Why, logBefore), std::string::npos) << c.Label;
        const std::vector<std::string> requests = Server.Requests();
        EXPECT_EQ(requests.size(), c.Requests) << c.Label;
        ASSERT_FALSE(requests.empty()) << c.Label;
        EXPECT_EQ(requests[0], Get(kCheckTarget)) << c.Label;
        EXPECT_TRUE(Patches().empty()) << c.Label;
        EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr) << c.Label;
        EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr) << c.Label;
        EXPECT_TRUE(fs::is_empty(GetGame()->WebDebugFolder)) << c.Label;
    }
}

// A patch that sends a byte and then nothing, under the real limits (half a minute without
// data, half an hour in all): neither Escape nor closing the window waits for them.
class StalledPatchTest : public UpdaterTest
{
protected:
    void SetUp() override
    {
        UpdaterTest::SetUp();
        Server.SetRoute(kCheckTarget, Reply{200, std::string("message,qv-3.0.tar.gz,3,") + kDigest + "\n", "",
                                            Reply::NORMAL});
        Server.SetRoute(PatchTarget("qv-3.0.tar.gz"), Reply{200, "a", "", Reply::STALL});
        EnterMenu();
        ASSERT_TRUE(APP_GetOnlineUpdater()->IsChecking());
        ASSERT_TRUE(WaitForPatchRequest("qv-3.0.tar.gz"));
        Frames(2);
        ASSERT_TRUE(APP_GetOnlineUpdater()->IsChecking()) << "the download waits on the server";
    }
    // Far below the stall limit: a wait that long would mean the transfer was not stopped.
    static constexpr int kPromptSeconds = 10;
    static_assert(kPromptSeconds < SIM_Server::kPatchStallSeconds);
};

TEST_F(StalledPatchTest, EscapeCancelsTheDownloadAndLeavesNothing)
{
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(GetGame()->BReleased) << "the first Escape cancels, it does not quit";
    EXPECT_TRUE(FramesUntil([] { return !APP_GetOnlineUpdater()->IsChecking(); }, kPromptSeconds));
    Frame();
    EXPECT_EQ(GUI_PleaseWait::PTheWindow, nullptr);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_TRUE(Patches().empty());
    EXPECT_TRUE(fs::is_empty(GetGame()->PatchFolder)) << "no partial download is left";
    EXPECT_NE(DebugLog().find("Update check cancelled"), std::string::npos);
    // Once the check is collected the menu's Escape quits again.
    Key(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_TRUE(GetGame()->BReleased);
}

TEST_F(StalledPatchTest, ClosingTheWindowStopsTheDownloadBeforeItWaitsForTheWorker)
{
    const auto start = std::chrono::steady_clock::now();
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(RunUntilQuit());
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(GetGame()->BReleased);
    EXPECT_LT(waited, std::chrono::seconds(kPromptSeconds));
    EXPECT_FALSE(SIM_GetThreadManager()->PThread && SIM_GetThreadManager()->PThread->PHandle &&
                 SIM_GetThreadManager()->PThread->PHandle->BJoinable)
        << "the worker was waited for";
    EXPECT_TRUE(fs::is_empty(GetGame()->PatchFolder));
}
} // namespace
