// The texture names the game asks for, collected through its own loaders from the installed data
// and from the string literals of its code, each found exactly once in the build's texture
// folders as the engine searches them; and the checker itself on small folders of its own.
#include "ArtNameCheck.h"

#include "GEngine.h"
#include "IniLoader.h"
#include "QVInFolder.h"
#include "QVSimFixture.h"
#include "QVTestSupport.h"
#include "SIM_Achievements.h"
#include "SIM_Attack.h"
#include "SIM_AttackManager.h"
#include "SIM_Event.h"
#include "SIM_EventManager.h"
#include "SIM_Gameplay.h"
#include "SIM_MissionManager.h"
#include "SIM_MissionSetup.h"
#include "SIM_Policy.h"
#include "SIM_PolicyGroup.h"
#include "SIM_PolicyGroupManager.h"
#include "SIM_PolicyManager.h"
#include "SIM_PortraitManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Situation.h"
#include "SIM_SituationManager.h"
#include "SIM_VoterManager.h"
#include "SIM_VoterType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace
{
namespace fs = std::filesystem;
using artcheck::Request;

// Source root from the build definitions. The code scan appends "/engine" and "/game/src" to it
// and prints source paths relative to it.
const std::string kSource = QV_SOURCE_DIR;
// The two literals join at compile time, so QV_BINARY_DIR has to expand to a string literal.
const std::string kResources = QV_BINARY_DIR "/res";

// The texture folders the game searches: data/bitmaps and every folder below it, depth first.
std::vector<std::string> GameTextureFolders()
{
    // The engine's own walk fills its list here, so the checks see the folders in the order the
    // engine would. The path is relative, so the working folder must already be the resource
    // folder.
    GEngine* engine = GEngine::GetEngine();
    const std::vector<std::string> before = engine->TextureFolders;
    // Emptied first so the result holds just what this call adds. A folder left from earlier would
    // make a texture look present twice.
    engine->TextureFolders.clear();
    engine->AddBitmapDirectories("data/bitmaps");
    std::vector<std::string> folders = engine->TextureFolders;
    // The engine is shared by the whole test program, so its former list goes back before the next
    // case.
    engine->TextureFolders = before;
    return folders;
}

// The installed data through the game's loaders: a new game of the first mission, the mission
// list, the achievement catalogue and the portrait catalogue.
class ArtNamesTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        // The base comes first because it builds the mission list anew; missions loaded before it
        // would be lost.
        SimTest::SetUp();
        ASSERT_TRUE(Folder.Ok) << "the resource folder is assembled by the build";
        // An installed mod could add data rows or textures of its own. The base's TearDown puts
        // the mod list back.
        ClearMods();
        SIM_GetMissions()->LoadMissions();
        // The cases take Missions.front(), which is undefined on an empty list. A fatal failure in
        // SetUp keeps the case's body from running.
        ASSERT_FALSE(SIM_GetMissions()->Missions.empty());
    }
    void TearDown() override
    {
        SimTest::TearDown();
        // Dropped after the base has released the game, so the mission stays current during the
        // release and the pointer does not carry over to the next case.
        SIM_GetMissions()->PCurrent = nullptr;
    }

    // Starts a real game and gathers one request per texture name, each labelled with the table or
    // entity it came from so that a report points at the row to correct.
    std::vector<Request> DataRequests()
    {
        // The mission has to be current before the new game starts, since the game is set up from
        // it. The manager lists read below are taken from that running game.
        SIM_MissionSetup::SetMission(SIM_GetMissions()->Missions.front());
        SIM_GetGameplay()->MultithreadNewGame();
        std::vector<Request> r;
        for (const SIM_Policy* p : SIM_GetPolicyManager()->Policies)
            r.push_back({p->IconTexture, "policies.csv: policy " + p->Name});
        // A simulation value may go without an icon, and an event below without a picture, so
        // empty names are skipped for these two. The other kinds are pushed even when empty, and
        // the test then reports them by owner.
        for (const SIM_SimValue* v : SIM_GetSimValueManager()->Values)
            if (!v->IconTexture.empty()) r.push_back({v->IconTexture, "simulation.csv: " + v->Name});
        for (const SIM_Situation* s : SIM_GetSituationsManager()->Situations)
            r.push_back({s->IconTexture, "situations.csv: situation " + s->Name});
        for (const SIM_VoterType* t : SIM_GetVoterManager()->VoterTypes)
            r.push_back({t->Picture, "votertypes.csv: voter group " + t->Name});
        for (const SIM_Event* e : SIM_GetEventManager()->Events)
            if (!e->Texture.empty()) r.push_back({e->Texture, "event " + e->Name});
        for (const SIM_Attack* a : SIM_GetAttackManager()->Attacks)
            r.push_back({a->ProtagonistTexture, "attack " + a->Name});
        for (const SIM_PolicyGroup* g : SIM_GetPolicyGroupManager()->Groups)
            r.push_back({g->Texture, "policygroups.csv: sector of " + g->Name});
        // Covers the whole mission list, not just the mission being played. The third name is
        // formed from the mission's name: a mission "abc" asks for "compass_abc.dds", and its case
        // must match the file.
        for (const SIM_Mission* m : SIM_GetMissions()->Missions)
        {
            r.push_back({m->details_image, "mission " + m->name + " (details_image)"});
            r.push_back({m->flag, "mission " + m->name + " (flag)"});
            r.push_back({"compass_" + m->name + ".dds", "the compass markers of mission " + m->name});
        }
        // SetUp built the achievements afresh, so the catalogue has to be read before its icons
        // can be listed.
        SIM_GetAchievements()->Initialise();
        for (const auto& a : SIM_GetAchievements()->Achievements)
            r.push_back({a->Icon, "achievements.csv: " + a->Name});
        // Particle configurations name their textures (section "config", TextureName).
        std::error_code error;
        // With the error code passed, a folder that cannot be opened gives an empty walk instead
        // of an exception, and no particle requests are added.
        for (const fs::directory_entry& e : fs::directory_iterator("data/particles", error))
            if (e.path().extension() == ".txt")
            {
                // A new loader for each file, so no value read from one configuration can be taken
                // for the next one's.
                IniLoader ini;
                ini.LoadSection("config", e.path().string());
                r.push_back({ini.GetValue("TextureName"), "particles/" + e.path().filename().string()});
            }
        return r;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the relative
    // "data/..." paths hold for the whole case.
    qvtest::InFolder Folder{kResources};
};

TEST_F(ArtNamesTest, EveryTextureTheDataNamesIsMadeOnce)
{
    // Empty names are checked on their own because Faults simply looks up folder + "/" + name and
    // has no test for an empty one.
    const std::vector<Request> requests = DataRequests();
    for (const Request& r : requests)
        EXPECT_FALSE(r.Name.empty()) << r.Who << " names no texture";
    // Comparing the whole report with "" prints every faulty name in one failure.
    EXPECT_EQ(artcheck::Faults(requests, GameTextureFolders()), "");
}

TEST_F(ArtNamesTest, EveryTextureTheCodeSpellsIsMadeOnce)
{
    // Every source of the engine and the game, including screens added later.
    std::vector<Request> requests;
    // Names spelt with their folder are opened by path, not searched for, so they are kept apart
    // from the requests and checked directly.
    std::vector<std::string> paths;
    for (const char* root : {"/engine", "/game/src"})
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(kSource + root))
        {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string who = fs::relative(e.path(), kSource).string();
            for (const std::string& name : artcheck::LiteralTextureNames(qvtest::ReadFile(e.path().string())))
            {
                // rfind with position 0 tests for a prefix. "data/bitmaps/a.png" goes to the paths
                // and "a.png" to the requests; a name with some other folder in front goes to
                // neither.
                if (name.rfind("data/", 0) == 0)
                    paths.push_back(name + " (asked by " + who + ")");
                else if (name.find('/') == std::string::npos)
                    requests.push_back({name, who});
            }
        }
    // With nothing scanned, Faults would return "" and the case would pass without checking
    // anything.
    ASSERT_FALSE(requests.empty()) << "the scan found no texture name in the code";
    EXPECT_EQ(artcheck::Faults(requests, GameTextureFolders()), "");
    // Cuts the asker off again: "data/a.png (asked by engine/b.cpp)" is looked up as "data/a.png",
    // relative to the resource folder.
    for (const std::string& path : paths)
        EXPECT_TRUE(fs::exists(path.substr(0, path.find(" (asked")))) << "missing " << path;
}

TEST_F(ArtNamesTest, ThePortraitCatalogueFindsEveryLayerTheVarietiesCount)
{
    SIM_PortraitManager* portraits = SIM_GetPortraitManager();
    // Fills both sides of the comparison: the variety counts and the set of layer files found.
    portraits->Load();
    using V = SIM_PortraitManager;
    // Ties a layer's file prefix to the count that governs it. Several layers share one count:
    // each male suit needs a jacket, skin, shirt and tie of the same number.
    struct Kind
    {
        const char* Prefix;
        V::VARIETIES Count;
    };
    const Kind kinds[] = {
        {"m_face", V::MALE_FACES},        {"m_whites", V::MALE_FACES},       {"m_eyes", V::MALE_FACES},
        {"m_jacket", V::MALE_SUITS},      {"m_skin", V::MALE_SUITS},         {"m_shirt", V::MALE_SUITS},
        {"m_tie", V::MALE_SUITS},         {"m_hair", V::MALE_HAIR},          {"m_glasses", V::MALE_GLASSES},
        {"f_face", V::FEMALE_FACES},      {"f_whites", V::FEMALE_FACES},     {"f_eyes", V::FEMALE_FACES},
        {"f_jacket", V::FEMALE_SUITS},    {"f_skin", V::FEMALE_SUITS},       {"f_shirt", V::FEMALE_SUITS},
        {"f_tie", V::FEMALE_SUITS},       {"f_hair", V::FEMALE_HAIR},        {"f_hairback", V::FEMALE_HAIR},
        {"f_glasses", V::FEMALE_GLASSES}, {"f_earrings", V::FEMALE_EARRINGS}};
    std::set<std::string> expected;
    for (const Kind& k : kinds)
    {
        // A count of zero would add no expected name for this layer, and its absence would go
        // unnoticed.
        ASSERT_GE(portraits->Varieties[k.Count], 1) << k.Prefix;
        // Variants are numbered from 1 up to and including the count: with 3 suits, "m_tie"
        // expects m_tie_1.dds, m_tie_2.dds and m_tie_3.dds.
        for (int i = 1; i <= portraits->Varieties[k.Count]; ++i)
            expected.insert(std::string(k.Prefix) + "_" + std::to_string(i) + ".dds");
    }
    // A layer outside the catalogue's folders would be dropped from every portrait, silently.
    const std::set<std::string> found(portraits->ValidResources.begin(), portraits->ValidResources.end());
    // The sets are compared both ways, since a count too high shows up as missing files and one
    // too low as extra files.
    std::string missing, extra;
    for (const std::string& name : expected)
        if (!found.count(name)) missing += " " + name;
    for (const std::string& name : found)
        if (!expected.count(name)) extra += " " + name;
    EXPECT_EQ(missing, "") << "layers the catalogue does not find in its folders";
    EXPECT_EQ(extra, "") << "layers no variant count reaches";
}

TEST_F(ArtNamesTest, SectorTilesHaveTheSizeTheirRowGives)
{
    SIM_MissionSetup::SetMission(SIM_GetMissions()->Missions.front());
    SIM_GetGameplay()->MultithreadNewGame();
    const std::vector<std::string> folders = GameTextureFolders();
    for (const SIM_PolicyGroup* g : SIM_GetPolicyGroupManager()->Groups)
    {
        const std::vector<std::string> at = artcheck::FoldersHolding(g->Texture, folders);
        // Exactly one match is needed before at[0] is read; with two, the size checked might not
        // be that of the file meant.
        ASSERT_EQ(at.size(), 1u) << g->Texture;
        // The map reads one texel per screen pixel, so the file must be exactly that size.
        const std::string header = qvtest::ReadFile(at[0] + "/" + g->Texture).substr(0, 20);
        // The last field read starts at byte 16, so 20 bytes cover it. A shorter file stops here
        // instead of being read past its end.
        ASSERT_EQ(header.size(), 20u);
        // Reads the low three bytes of a little-endian number, enough for sizes below 16777216:
        // bytes 0, 2, 0 give 2 << 8 = 512. The uint8_t casts stop a char of 128 or more from
        // turning negative.
        auto word = [&](int at) {
            return int(uint8_t(header[at])) | int(uint8_t(header[at + 1])) << 8 |
                   int(uint8_t(header[at + 2])) << 16;
        };
        // A DDS header stores the height at byte 12, before the width at byte 16.
        EXPECT_EQ(word(16), g->TextureWidth) << g->Texture;
        EXPECT_EQ(word(12), g->TextureHeight) << g->Texture;
    }
}

TEST_F(ArtNamesTest, NoFileTakesTheNameOfAPortraitComposite)
{
    // Composites register under six digits and ".dds"; a file of such a name would shadow one.
    const std::regex composite("[0-9]{6}\\.dds");
    // regex_match must cover the whole file name: "012345.dds" is caught, while "0123456.dds" and
    // "a012345.dds" pass.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator("data/bitmaps"))
        EXPECT_FALSE(std::regex_match(e.path().filename().string(), composite)) << e.path();
}

// The checker on folders of its own: what it must report, and what it must not.
TEST(ArtNameCheck, ReportsAMissingOrDoubledNameWithWhoAskedForIt)
{
    qvtest::TempDir root;
    fs::create_directories(root / "bitmaps/icons");
    fs::create_directories(root / "bitmaps/more");
    // The search goes by presence alone, so one byte of content will do.
    ASSERT_TRUE(qvtest::WriteFile(root / "bitmaps/icons/icons_incometax.dds", "x"));
    ASSERT_TRUE(qvtest::WriteFile(root / "bitmaps/icons/twice.dds", "x"));
    ASSERT_TRUE(qvtest::WriteFile(root / "bitmaps/more/twice.dds", "x"));
    GEngine* engine = GEngine::GetEngine();
    // The engine's list is swapped and restored as in GameTextureFolders, but for the scratch
    // folders.
    const std::vector<std::string> before = engine->TextureFolders;
    engine->TextureFolders.clear();
    engine->AddBitmapDirectories(root / "bitmaps");
    const std::vector<std::string> folders = engine->TextureFolders;
    engine->TextureFolders = before;

    struct Case
    {
        Request Asked;
        std::string Expected; // a part of the report; empty for none
    };
    // The first two rows differ just in letter case, which pins down that the lookup is
    // case-sensitive: icons_IncomeTax.dds must not be met by icons_incometax.dds.
    const Case cases[] = {
        {{"icons_incometax.dds", "policy IncomeTax"}, ""},
        {{"icons_IncomeTax.dds", "policy IncomeTax"},
         "missing texture icons_IncomeTax.dds (asked by policy IncomeTax)"},
        {{"sit_recession.dds", "situation Recession"},
         "missing texture sit_recession.dds (asked by situation Recession)"},
        {{"twice.dds", "event Twice"}, "texture twice.dds (asked by event Twice) is present twice"},
    };
    for (const Case& c : cases)
    {
        const std::string report = artcheck::Faults({c.Asked}, folders);
        // Needs its own branch: find("") succeeds at position 0 in any report, so an unexpected
        // fault would slip through.
        if (c.Expected.empty())
            EXPECT_EQ(report, "") << c.Asked.Name;
        else
            EXPECT_NE(report.find(c.Expected), std::string::npos) << report;
    }
}

TEST(ArtNameCheck, TakesWholeLiteralsOutsideComments)
{
    struct Case
    {
        const char* Source;
        std::vector<std::string> Names;
    };
    // Each row is source text as the scanner sees it, after the compiler has removed one level of
    // escapes. ".dds" has no name before its dot and is refused; the quote inside '"' must not
    // open a string; "//" inside a literal must not start a comment; and an escaped quote comes
    // out as a plain one, giving q"uote.bmp.
    const Case cases[] = {
        {"SetTexture(\"ui_atlas1.dds\");", {"ui_atlas1.dds"}},
        {"// SetTexture(\"commented.dds\");\nx = \"kept.png\";", {"kept.png"}},
        {"/* \"block.dds\" */ y = \"after.jpg\";", {"after.jpg"}},
        {"snprintf(n, 9, \"%s_%d.dds\", a, b); GetTexture(\"*.dds\");", {}},
        {"f(\"Open Sans Bold_24.dds\"); g(\".dds\");", {"Open Sans Bold_24.dds"}},
        {"c = '\"'; d = \"q\\\"uote.bmp\";", {"q\"uote.bmp"}},
        {"s = \"// not a comment.dds\";", {"// not a comment.dds"}},
        {"s = R\"(raw.dds)\"; t = \"data/bitmaps/quorvane3_icon.png\";",
         {"raw.dds", "data/bitmaps/quorvane3_icon.png"}},
        {"const char* u = \"url http://x\"; // \"late.dds\"", {}},
    };
    // The vectors are compared whole, so order counts as well: names come in the order they stand
    // in the source.
    for (const Case& c : cases)
        EXPECT_EQ(artcheck::LiteralTextureNames(c.Source), c.Names) << c.Source;
}
} // namespace
