// The whole program with every kind of bad file a player's machine may hold in place at once: a
// damaged save, a theme that plays nothing and damaged mods. It starts, loads the save from the load-game
// screen, plays a turn through its Next Turn button with the autosave on, and quits.
#include "../../frontend/serial/QVResourceFolder.h"

#include "GUI_IconButton.h"
#include "GUI_LoadGame.h"
#include "GUI_LoadingScreen.h"
#include "GUI_MusicManager.h"
#include "GUI_NextTurn.h"
#include "GUI_Sounds.h"
#include "OAL_Funcs.h"
#include "QVAppLoop.h"
#include "QVProcess.h"
#include "QVSoundFiles.h"
#include "SIM_Gameplay.h"
#include "app_game.h"
#include "app_modsupport.h"
#include "app_options.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int kRunnerTimeoutMs = 600000;

// A zip archive of one deflated entry, as a mod's author's tools would write it.
std::string ZipOf(const std::string& name, const std::string& contents)
{
    uLongf packedSize = compressBound(uLong(contents.size()));
    std::string packed(packedSize, '\0');
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY); // raw deflate
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(contents.data()));
    z.avail_in = uInt(contents.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    const uint32_t crc =
        uint32_t(crc32(0, reinterpret_cast<const Bytef*>(contents.data()), uInt(contents.size())));

    std::string out;
    auto put = [&out](uint32_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out += char((v >> (8 * i)) & 0xff);
    };
    auto header = [&](uint32_t signature, bool central)
    {
        put(signature, 4);
        if (central) put(20, 2); // made by
        put(20, 2);              // needed
        put(0, 2);               // flags
        put(8, 2);               // deflated
        put(0, 4);               // time and date
        put(crc, 4);
        put(uint32_t(packed.size()), 4);
        put(uint32_t(contents.size()), 4);
        put(uint32_t(name.size()), 2);
        put(0, 2); // extra
        if (central)
        {
            put(0, 2); // comment
            put(0, 2); // disk
            put(0, 2); // internal attributes
            put(0, 4); // external attributes
            put(0, 4); // the local header's offset
        }
        out += name;
    };
    header(0x04034b50, false);
    out += packed;
    const uint32_t directory = uint32_t(out.size());
    header(0x02014b50, true);
    const uint32_t directorySize = uint32_t(out.size()) - directory;
    put(0x06054b50, 4);
    put(0, 2);
    put(0, 2);
    put(1, 2);
    put(1, 2);
    put(directorySize, 4);
    put(directory, 4);
    put(0, 2);
    return out;
}

class BadFilesTest : public qvtest::AppLoopTest
{
public:
    BadFilesTest() { BStartInSetUp = false; }

protected:
    void SetUp() override
    {
        // A device that plays into nothing, so the theme really goes through the sound layer.
        qvtest::UseNullAudio();
        AppLoopTest::SetUp();
    }

    std::string SavePath(const std::string& name) const
    {
        return UserFolder() + "/savegames/" + name + ".xml";
    }

    // A real save of our first mission, two turns in, made by the headless runner in the
    // program's user folder, so the program meets it as a fresh start meets a file on disk.
    void MakeSave()
    {
        const qvtest::ProcessResult run =
            qvtest::RunProcess({QV_BINARY_DIR "/tools/runner/qv_runner", "--turns", "2", "--save", "good",
                                "--user-folder", UserFolder(), "--option", "OPTIONS_AUTOSAVE=0"},
                               {{"QV_RESOURCE_DIR", QV_BINARY_DIR "/res"}}, kRunnerTimeoutMs);
        ASSERT_EQ(run.ExitStatus, 0) << run.Err;
        ASSERT_TRUE(fs::exists(SavePath("good"))) << run.Out;
    }

    // Fixture step: the save's world economy years read "nan".
    void DamageSave()
    {
        std::string text = qvtest::ReadFile(SavePath("good"));
        const std::size_t years = text.find("<years>");
        ASSERT_NE(years, std::string::npos);
        text.insert(years + 7, "nan");
        ASSERT_TRUE(qvtest::WriteFile(SavePath("damaged"), text));
        fs::remove(SavePath("good"));
    }

    // Fixture step: the resource folder, its theme with valid Ogg headers and no audio.
    std::map<std::string, std::optional<std::string>> Changes()
    {
        std::map<std::string, std::optional<std::string>> changes = {
            {"data/sounds/music/qv_theme.ogg", qvtest::OggBytes(2, 44100, 0.0)},
        };
        // A folder mod whose content holds ".keep" and a symlink leading back up its own tree.
        changes["data/mods/keepmod.txt"] = "[config]\nname = keepmod\npath = data/mods/keepmod\n"
                                           "guiname = Keep Mod\nauthor = QV tests\ndescription = kept\n";
        changes["data/mods/keepmod/.keep"] = "";
        changes["data/mods/keepmod/data/bitmaps/"] = std::nullopt;
        return changes;
    }
    void AddModFixtures(const std::string& resources)
    {
        fs::create_symlink("..", resources + "/data/mods/keepmod/data/bitmaps/up");
        // An archive in the user's mods folder whose description inflates from some 32 KB to
        // 32 MB, far past the bound of a description.
        fs::create_directories(UserFolder() + "/mods");
        const std::string description =
            "[config]\nname = bomb\npath = data/mods/bomb\ndescription = " + std::string(32u << 20, 'a') +
            "\n";
        ASSERT_TRUE(
            qvtest::WriteFile(UserFolder() + "/mods/bomb.zip", ZipOf("data/mods/bomb.txt", description)));
    }

    // The loading screen's click back to the game screen, once its job has ended.
    void PassLoadingScreen()
    {
        ContinueToTheMap();
        if (!HasFatalFailure()) WaitForTransition();
    }

    std::unique_ptr<qvtest::ResourceFolder> Resources;
};

TEST_F(BadFilesTest, AGameWithEveryBadFileInPlaceStartsPlaysATurnAndQuits)
{
    MakeSave();
    if (HasFatalFailure()) return;
    DamageSave();
    if (HasFatalFailure()) return;
    Resources = std::make_unique<qvtest::ResourceFolder>(Changes());
    AddModFixtures(Resources->Path());
    if (HasFatalFailure()) return;
    setenv("QV_RESOURCE_DIR", Resources->Path().c_str(), 1);
    ASSERT_EQ(StartApp(), 0);
    // The folder mod is in the list; the archive is refused with one report naming it.
    const std::vector<std::string>& mods = APP_GetModSupport()->ModConfigFiles;
    EXPECT_NE(std::find(mods.begin(), mods.end(), "data/mods/keepmod.txt"), mods.end());
    EXPECT_EQ(std::count_if(mods.begin(), mods.end(),
                            [](const std::string& m) { return m.find("bomb") != std::string::npos; }),
              0);
    EXPECT_EQ(std::count_if(Boxes.Boxes.begin(), Boxes.Boxes.end(),
                            [](const auto& box) { return box.Text.find("bomb.zip") != std::string::npos; }),
              1);

    // The main menu's theme plays nothing.
    Frames(2);
    Click(Width() / 2, Height() / 2); // past the splash
    Frames(40);
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_MAINMENU);
    EXPECT_EQ(GUI_GetSounds()->CurrentMusicName, "qv_theme.ogg");
    EXPECT_FALSE(OAL_Source_IsPlaying(GUI_GetSounds()->MusicSource));

    // The damaged save, from the load-game screen: one report of its damage.
    GetGame()->SetGameMode(APP_Game::GAMEMODE_LOADGAME);
    Frames(2);
    GUI_LoadGameList* list = GUI_GetLoadGame()->PList;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Strips.size(), 1u);
    const RECT load = list->Strips[0]->PLoadButton->Rect;
    const std::size_t before = Boxes.Boxes.size();
    Click((load.left + load.right) / 2, (load.top + load.bottom) / 2);
    Frame();
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN);
    PassLoadingScreen();
    if (HasFatalFailure()) return;
    ASSERT_EQ(Boxes.Boxes.size(), before + 1);
    EXPECT_NE(Boxes.Boxes.back().Text.find("The saved game [damaged] is damaged"), std::string::npos);
    const int turn = SIM_GetGameplay()->CurrentTurn;

    // One turn by the Next Turn button, saved as "autosave" and read back: no report of its own.
    APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 1.0f);
    if (GUI_NextTurn::PTheWindow) GUI_NextTurn::Close();
    Frames(2);
    WaitForTransition();
    const GUI_BaseElement* next = GUI_BaseElement::GetByName("NEXTTURNBUTTON");
    ASSERT_NE(next, nullptr);
    ClickOn(next);
    ASSERT_EQ(GetGame()->GameMode, APP_Game::GAMEMODE_LOADINGSCREEN) << "the turn did not start";
    PassLoadingScreen();
    if (HasFatalFailure()) return;
    EXPECT_EQ(SIM_GetGameplay()->CurrentTurn, turn + 1);
    EXPECT_TRUE(fs::exists(SavePath("autosave")));
    EXPECT_EQ(Boxes.Boxes.size(), before + 1) << Boxes.Boxes.back().Text;
    // The mood of the polls fades the theme out; its loop then plays, though the theme did not.
    GUI_MusicManager* music = GUI_GetMusic();
    EXPECT_TRUE(
        FramesUntil([&] { return !music->BFading && music->CurrentMode != GUI_MusicManager::MUSIC_THEME; }));
    EXPECT_TRUE(OAL_Source_IsPlaying(GUI_GetSounds()->MusicSource)) << GUI_GetSounds()->CurrentMusicName;

    // The window's close: the release, and the loop ends at its quit event as main returns 0.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(RunUntilQuit());
    EXPECT_TRUE(GetGame()->BReleased);
}
} // namespace
