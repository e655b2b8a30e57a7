// The mod packer over small folders: the pack's order and bytes, replacing, refusing to pack
// what cannot be read, and unpacking damaged or hostile packs without writing outside.
#include "APP_WorkshopPacker.h"

#include "PlatformUtils.h"
#include "QVInFolder.h"
#include "QVLogCapture.h"
#include "QVTestSupport.h"
#include "app_game.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using Entries = std::vector<std::pair<std::string, std::string>>; // name, contents

// Gives the four bytes of a number, lowest first, whatever the machine's own byte order: 100
// becomes 64 00 00 00 in hex, and -5 becomes fb ff ff ff. Negative values are allowed on purpose,
// since the damaged packs need counts and sizes that no honest pack holds.
std::string Int32(int32_t value)
{
    // Conversion to unsigned wraps modulo 2^32, so the shifts below work on plain bits and never
    // on a negative number.
    const uint32_t v = static_cast<uint32_t>(value);
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}

// A pack as the format lays it out: count, every name, every contents.
std::string MakePack(const Entries& entries)
{
    std::string bytes = Int32(static_cast<int32_t>(entries.size()));
    // Lengths come from size(), with no terminator written, so a name with a null byte inside goes
    // into the pack whole.
    for (const auto& [name, contents] : entries)
        bytes += Int32(static_cast<int32_t>(name.size())) + name;
    // A second pass is needed because the contents form their own block after the last name; the
    // nth contents belong to the nth name by order alone.
    for (const auto& [name, contents] : entries)
        bytes += Int32(static_cast<int32_t>(contents.size())) + contents;
    return bytes;
}

// Reads a well-formed pack back; an empty list for anything else.
Entries ReadPack(const std::string& bytes)
{
    // The read position is shared by the lambda and both loops, so the reads must stay in the
    // order of the format.
    size_t at = 0;
    auto next = [&]() -> int32_t
    {
        // With fewer than four bytes left the result is -1 and the position stays. An empty input
        // thus has a count of -1, which becomes zero entries below.
        if (at + 4 > bytes.size()) return -1;
        // Plain char may be signed: without the step through unsigned char, a byte ff would widen
        // to ffffffff and overwrite the higher bytes when they are joined.
        const auto b = [&](size_t i)
        { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
        const int32_t v = static_cast<int32_t>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
        at += 4;
        return v;
    };
    // All entries are made up front, so the first loop can fill in the names and the second the
    // contents of the same entries.
    Entries entries(static_cast<size_t>(std::max(next(), 0)));
    for (auto& entry : entries)
    {
        const int32_t length = next();
        entry.first = bytes.substr(at, static_cast<size_t>(length));
        at += static_cast<size_t>(length);
    }
    for (auto& entry : entries)
    {
        const int32_t size = next();
        entry.second = bytes.substr(at, static_cast<size_t>(size));
        at += static_cast<size_t>(size);
    }
    // Bytes left over after the last contents turn the result into an empty list, so a pack with a
    // tail can't compare equal to the expected entries.
    return at == bytes.size() ? entries : Entries{};
}

// Every file and folder below the root, with the contents of files (symlinks not followed).
std::map<std::string, std::string> Tree(const std::string& root)
{
    // A sorted map makes the comparison independent of the order in which the file system lists a
    // folder.
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        // The path is shortened as text only; resolving it would replace a link by its target and
        // hide where the entry really sits.
        const std::string relative = entry.path().lexically_relative(root).string();
        // Links have to be tested first, because is_directory follows them: a link to a folder
        // would otherwise be listed as a plain "/".
        tree[relative] = entry.is_symlink()     ? "-> " + fs::read_symlink(entry.path()).string()
                         : entry.is_directory() ? "/"
                                                : qvtest::ReadFile(entry.path().string());
    }
    return tree;
}

// The working folder is a fresh installation with a "data/mods" folder; the user folder
// another. Boxes are recorded, never shown.
class PackerTest : public qvtest::LoggedTest
{
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        fs::create_directories(Install / "data/mods");
        // A fatal failure in SetUp keeps the test body from running, so no case packs or unpacks
        // relative to the wrong folder.
        ASSERT_TRUE(Here.Ok);
        GetGame()->SetUserFolder(User.Path());
        PlatformUtils::SetMessageBoxHook(
            [this](const PlatformUtils::MessageBoxRequest& box)
            {
                Boxes.push_back(box);
                return 1;
            });
    }
    // The hook holds a pointer to this fixture, which is destroyed after its test, so it must be
    // gone before then.
    void TearDown() override { PlatformUtils::SetMessageBoxHook(nullptr); }

    std::string PackPath(const std::string& name) const { return User / ("_temp/" + name + ".pak"); }
    // The same file is written each time, so a crafted pack has to be used before the next one is
    // made.
    std::string WritePack(const std::string& bytes)
    {
        const std::string path = Work / "crafted.pak";
        EXPECT_TRUE(qvtest::WriteFile(path, bytes));
        return path;
    }

    // Must be declared before Here, which takes its path on construction and is destroyed first.
    qvtest::TempDir Install;
    qvtest::InFolder Here{Install.Path()};
    std::vector<PlatformUtils::MessageBoxRequest> Boxes;
};

TEST_F(PackerTest, PackHoldsOwnFilesThenSubfoldersThenTheDescriptionAndUnpacksToTheSameBytes)
{
    // The explicit length matters: the literal begins with a null byte and would otherwise give an
    // empty string. The high byte and the line ends would show any text conversion on the way.
    const std::string binary("\x00\x01\xff\n\r", 5);
    ASSERT_TRUE(qvtest::WriteFile(Install / "mymod/readme.txt", "hello"));
    ASSERT_TRUE(qvtest::WriteFile(Install / "mymod/data/icon.bin", binary));

    APP_WorkshopPacker packer;
    const std::string pack = packer.PackFolder("mymod", "My Mod", "Adds a thing.", "Ana");
    ASSERT_EQ(pack, PackPath("mymod"));
    // PackFolder leaves this description in the installation as well as in the pack, which is why
    // it can be read back here and expected as the last entry.
    const std::string description = qvtest::ReadFile(Install / "data/mods/mymod.txt");
    EXPECT_EQ(description, "[config]\nname = My Mod\npath = mymod\nguiname = My Mod\nauthor = Ana\n"
                           "description = Adds a thing.\n\n");

    // The folder's own file precedes the one in "data", although sorting by name would put "data"
    // first. Names are relative to the installation, not to the packed folder.
    const Entries expected{
        {"mymod/readme.txt", "hello"}, {"mymod/data/icon.bin", binary}, {"data/mods/mymod.txt", description}};
    EXPECT_EQ(ReadPack(qvtest::ReadFile(pack)), expected);

    qvtest::TempDir destination;
    ASSERT_TRUE(packer.UnPackFile(pack, destination.Path()));
    const std::map<std::string, std::string> tree{{"mymod", "/"},
                                                  {"mymod/readme.txt", "hello"},
                                                  {"mymod/data", "/"},
                                                  {"mymod/data/icon.bin", binary},
                                                  {"data", "/"},
                                                  {"data/mods", "/"},
                                                  {"data/mods/mymod.txt", description}};
    EXPECT_EQ(Tree(destination.Path()), tree);
    // Neither call may leave a file list or an open file behind, so one packer can serve several
    // calls.
    EXPECT_TRUE(packer.Files.empty());
    EXPECT_EQ(packer.PFile, nullptr);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(PackerTest, EmptyFolderPacksTheDescriptionAloneAndPackingAgainReplacesBoth)
{
    // The description will be written beside this folder, not in it, so the folder is still empty
    // when it is packed again.
    fs::create_directories(Install / "data/mods/empty");
    APP_WorkshopPacker packer;
    // A path with "/" names the pack and the description after its last part.
    const std::string pack = packer.PackFolder("data/mods/empty", "First", "one", "Ana");
    ASSERT_EQ(pack, PackPath("empty"));
    Entries entries = ReadPack(qvtest::ReadFile(pack));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "data/mods/empty.txt");

    ASSERT_EQ(packer.PackFolder("data/mods/empty", "Second", "two", "Bo"), pack);
    entries = ReadPack(qvtest::ReadFile(pack));
    ASSERT_EQ(entries.size(), 1u);
    // Equality with the file on disk shows that pack and description changed together; the next
    // check rules out that both still hold the first text.
    EXPECT_EQ(entries[0].second, qvtest::ReadFile(Install / "data/mods/empty.txt"));
    EXPECT_NE(entries[0].second.find("name = Second"), std::string::npos);
    EXPECT_NE(entries[0].second.find("path = data/mods/empty"), std::string::npos);
    EXPECT_EQ(Tree(User / "_temp").size(), 1u) << "no temporary pack is left beside it";
}

TEST_F(PackerTest, PackingFailsLeavingNoPackWhenAFileCannotBePackedOrThePathLeadsOut)
{
    struct Case
    {
        const char* Label;
        std::string Path;
        // Gets the installation's root. A plain function pointer is enough, as none of the lambdas
        // captures anything.
        void (*Prepare)(const std::string& install);
    };
    const std::vector<Case> cases{
        {"a listed file is missing", "dangling",
         [](const std::string& i)
         {
             fs::create_directories(i + "/dangling");
             fs::create_symlink(i + "/nowhere", i + "/dangling/gone.txt");
         }},
        {"a link to a file outside", "linked",
         [](const std::string& i)
         {
             qvtest::WriteFile(i + "/secret.txt", "private");
             fs::create_directories(i + "/linked");
             fs::create_symlink(i + "/secret.txt", i + "/linked/innocent.txt");
         }},
        {"a file over 2^31-1 bytes", "huge",
         [](const std::string& i)
         {
             qvtest::WriteFile(i + "/huge/big.bin", "");
             // 2^31 is one more than the largest size the pack's signed four bytes can express;
             // converted, it would read as -2147483648.
             fs::resize_file(i + "/huge/big.bin", (uint64_t{1} << 31)); // sparse
         }},
        {"a parent part", "../outside", [](const std::string&) {}},
        {"an absolute path", "/tmp", [](const std::string&) {}},
        {"an empty path", "", [](const std::string&) {}},
        {"no such folder", "absent", [](const std::string&) {}},
    };
    for (const Case& c : cases)
    {
        // The installation is shared by the whole loop and keeps the earlier cases' files, so each
        // case works under a path of its own.
        c.Prepare(Install.Path());
        Boxes.clear();
        APP_WorkshopPacker packer;
        EXPECT_EQ(packer.PackFolder(c.Path, "n", "d", "a"), "") << c.Label;
        // The folder may be absent or exist empty, but a half-written pack under any name fails
        // the case.
        EXPECT_FALSE(fs::exists(User / "_temp") && !fs::is_empty(User / "_temp")) << c.Label;
        // Only the last part of the path counts: "../outside" must leave no
        // "data/mods/outside.txt", and the empty path no "data/mods/.txt".
        EXPECT_FALSE(fs::exists(Install / ("data/mods/" + fs::path(c.Path).filename().string() + ".txt")))
            << c.Label;
        EXPECT_FALSE(Boxes.empty()) << c.Label << ": the failure is reported";
    }
}

TEST_F(PackerTest, DamagedPacksWriteNothingAndFail)
{
    // The last two uses of this pack damage only its end. Its first file stays intact, yet must
    // not appear, so a pack has to be checked to its end before anything is written.
    const std::string good =
        MakePack({{"mod/a.txt", "abc"}, {"data/mods/mod.txt", "[config]\npath = mod\n"}});
    const std::vector<std::pair<const char*, std::string>> cases{
        {"a 5000-byte name", MakePack({{std::string(5000, 'n'), "x"}})},
        {"an empty name", MakePack({{"", "x"}})},
        {"a negative size", Int32(1) + Int32(1) + "a" + Int32(-5) + "xxxxx"},
        {"a size past the end", Int32(1) + Int32(1) + "a" + Int32(100) + "short"},
        {"a huge count", Int32(0x7fffffff) + Int32(1) + "a" + Int32(0)},
        {"a negative count", Int32(-1)},
        {"cut short", good.substr(0, good.size() - 3)},
        {"bytes after the last file", good + "tail"},
        {"empty file", ""},
    };
    for (const auto& [label, bytes] : cases)
    {
        qvtest::TempDir destination;
        APP_WorkshopPacker packer;
        EXPECT_FALSE(packer.UnPackFile(WritePack(bytes), destination.Path())) << label;
        EXPECT_TRUE(Tree(destination.Path()).empty()) << label;
        EXPECT_TRUE(packer.Files.empty()) << label;
        EXPECT_EQ(packer.PFile, nullptr) << label;
    }
    APP_WorkshopPacker packer;
    EXPECT_FALSE(packer.UnPackFile(Work / "no-such.pak", ""));
}

TEST_F(PackerTest, EntriesThatCouldLeadOutOfTheDestinationAreDroppedAndTheRestWritten)
{
    qvtest::TempDir outer;
    const std::string destination = outer / "dest";
    fs::create_directories(destination);
    fs::create_directories(outer / "elsewhere");
    // The link lies inside the destination but leads to its sibling, so "link/through.txt" would
    // land outside without any ".." in its name.
    fs::create_symlink(outer / "elsewhere", destination + "/link");
    const Entries entries{
        {"../escaped.txt", "1"},       {"/tmp/absolute.txt", "2"},  {"a\\..\\..\\back.txt", "3"},
        {"dot/./x.txt", "4"},          {"double//x.txt", "5"},      {std::string("nul\0x.txt", 9), "6"},
        {"link/through.txt", "7"},     {"C:/drive.txt", "8"},       {"trailing/", "9"},
        {"kept/inner\\file.txt", "k"}, {"data/mods/m.txt", "desc"},
    };
    APP_WorkshopPacker packer;
    // Dropped entries don't make the call fail. Backslashes count as separators:
    // "kept/inner\file.txt" is written as a file in "kept/inner", and for the same reason
    // "a\..\..\back.txt" is a way out.
    EXPECT_TRUE(packer.UnPackFile(WritePack(MakePack(entries)), destination));
    const std::map<std::string, std::string> tree{
        {"dest", "/"},
        {"dest/link", "-> " + (outer / "elsewhere")},
        {"dest/kept", "/"},
        {"dest/kept/inner", "/"},
        {"dest/kept/inner/file.txt", "k"},
        {"dest/data", "/"},
        {"dest/data/mods", "/"},
        {"dest/data/mods/m.txt", "desc"},
        {"elsewhere", "/"},
    };
    // Compares from the parent folder, so a file that escaped into it or through the link would
    // show up too.
    EXPECT_EQ(Tree(outer.Path()), tree);
}

TEST_F(PackerTest, IntoTheInstallationOnlyTheModsOwnFolderAndItsDescriptionAreWritten)
{
    // The last entry's "path" decides what may be written: the first entry lies below
    // "data/mods/mine" and passes, while the second and third do not.
    const Entries entries{
        {"data/mods/mine/data/events/e.txt", "event"},
        {"data/strings.ini", "overwritten"},
        {"data/mods/other/x.txt", "other"},
        {"data/mods/mine.txt", "[config]\nname = Mine\npath = data/mods/mine\n"},
    };
    ASSERT_TRUE(qvtest::WriteFile(Install / "data/strings.ini", "ours"));
    APP_WorkshopPacker packer;
    // An empty destination stands for the installation, where this stricter rule applies; other
    // destinations take any entry that stays inside them.
    EXPECT_TRUE(packer.UnPackFile(WritePack(MakePack(entries)), ""));
    EXPECT_EQ(qvtest::ReadFile(Install / "data/mods/mine/data/events/e.txt"), "event");
    EXPECT_EQ(qvtest::ReadFile(Install / "data/mods/mine.txt"), entries.back().second);
    EXPECT_EQ(qvtest::ReadFile(Install / "data/strings.ini"), "ours");
    EXPECT_FALSE(fs::exists(Install / "data/mods/other"));

    // A description outside "data/mods", or one whose "path" is not inside it, opens nothing.
    const std::vector<Entries> stray{
        {{"data/x/a.txt", "a"}, {"data/x.txt", "[config]\npath = data/x\n"}},
        {{"data/a.txt", "a"}, {"data/mods/wide.txt", "[config]\npath = data\n"}},
        {{"data/mods/a.txt", "a"}, {"data/mods/all.txt", "[config]\npath = data/mods\n"}},
    };
    for (const Entries& pack : stray)
    {
        // Earlier packs have already changed the installation, so each round compares with the
        // state just before it. A path of "data/mods" itself is refused as well, since it would
        // open every mod's folder.
        const auto before = Tree(Install.Path());
        EXPECT_TRUE(packer.UnPackFile(WritePack(MakePack(pack)), ""));
        EXPECT_EQ(Tree(Install.Path()), before) << pack.back().second;
    }
}
} // namespace
