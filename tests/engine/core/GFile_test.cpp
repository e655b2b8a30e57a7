// The file layer: the same data read from a folder and from archives, listings, the openers,
// the buffered line reader and deletion.
#include "CSV.h"
#include "GFile.h"
#include "GProfile.h"
#include "IniLoader.h"
#include "PlatformUtils.h"
#include "QVLogCapture.h"
#include "QVZipWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{
using qvtest::FixturePath;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Path of a fixture under the test data folder; a path that goes on inside an archive is built the
// same way.
std::string Data(const std::string& relative)
{
    return FixturePath("data/" + relative);
}

// Copies the entries out in the order they are stored, so a comparison also catches a wrong order,
// a repeated key or a missing one.
Entries EntriesOf(const IniLoader& ini)
{
    Entries out;
    for (const IniEntry* e : ini.Entries)
        out.emplace_back(e->key, e->value);
    return out;
}

// Names as a lower-case set, because the archives hold the same members in different letter case.
// Order and repeats are lost, so use it only where neither matters.
std::set<std::string> Folded(const std::vector<std::string>& names)
{
    std::set<std::string> out;
    for (std::string name : names)
    {
        // The cast to unsigned char is needed: tolower is undefined for negative values, which a
        // plain char above 127 can be.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        out.insert(name);
    }
    return out;
}

// Every line FGets hands out until BEOF, each call starting from a buffer holding "?".
std::vector<std::string> ReadLines(GBufferedFile& file, int bufferSize = 2048)
{
    std::vector<std::string> lines;
    // One byte more than FGets is told about, so the "?" and its zero byte fit even when
    // bufferSize is 1.
    std::vector<char> buffer(static_cast<size_t>(bufferSize) + 1);
    while (!file.BEOF)
    {
        // The mark tells two cases apart: an empty line comes back as "", while a call that wrote
        // nothing leaves "?". Because the loop tests BEOF first, a file already at its end gives
        // no lines at all.
        strcpy(buffer.data(), "?");
        file.FGets(buffer.data(), bufferSize);
        lines.emplace_back(buffer.data());
    }
    return lines;
}

// The folder tree/data and the archives made from it, all read through the same paths.
struct Source
{
    const char* name;
    std::string base; // the folder that holds mission.ini and table.csv
};

// The last source names the archive's folder with a backslash, and the tests add "/mission.ini" to
// it, so both kinds of separator meet in one path.
std::vector<Source> DataSources()
{
    return {
        {"folder", Data("tree/data")},
        {"zip", Data("zipped.zip/data")},
        {"qvmod with capital member names", Data("upper.qvmod/data")},
        {"upper-case extension", Data("SHOUT.ZIP/data")},
        {"zip without folder entries", Data("nodirs.zip/data")},
        {"backslashes", Data("zipped.zip\\data")},
    };
}
} // namespace

class GFileTest : public qvtest::LoggedTest
{
};

TEST_F(GFileTest, TheSameSectionAndTableReadFromFoldersAndArchives)
{
    // Expected in file order. An entry with an empty value is kept, a key may contain a space, and
    // the spaces around "Free State" belong to the value.
    const Entries section = {{"name", "Freedonia"},      {"guiname", "  Free State  "},
                             {"population", "52000000"}, {"colour", "10, 20, 30"},
                             {"open borders", ""},       {"later", "yes"}};
    // Lines holds whole rows with their quotes; cutting them into cells is the CSV reader's work,
    // so the comma inside the quotes is untouched here.
    const std::vector<std::string> rows = {"#Tax,5,\"Poor,0+(0.1*x)\"", "#Police,12.5,"};
    // The length in the plain folder is the measure for the archives. It must be above zero, since
    // a missing plain file gives -1 and a missing member gives 0, and two failures could otherwise
    // agree.
    const int iniLength = GFile::GetFileLength(Data("tree/data/mission.ini"));
    ASSERT_GT(iniLength, 0);

    for (const Source& source : DataSources())
    {
        SCOPED_TRACE(source.name);
        IniLoader ini;
        EXPECT_TRUE(ini.LoadSection("config", source.base + "/mission.ini"));
        EXPECT_EQ(EntriesOf(ini), section);

        std::unique_ptr<CSpreadsheet> table(CSpreadsheet::Create((source.base + "/table.csv").c_str()));
        EXPECT_EQ(table->Lines, rows);

        EXPECT_TRUE(GFile::FileExists(source.base + "/mission.ini"));
        EXPECT_EQ(GFile::GetFileLength(source.base + "/mission.ini"), iniLength);
    }
}

TEST_F(GFileTest, ListingsMatchWildcardsInFoldersAndArchives)
{
    struct Case
    {
        const char* pattern;
        bool directories;
        std::set<std::string> expected; // compared without regard to case
    };
    // A listing covers one level: "*.*" gives the three files or the two folders, never both. A
    // pattern that matches nothing, or a folder that does not exist, gives an empty list.
    const std::vector<Case> cases = {
        {"/missions/*.ini", false, {"alpha.ini", "beta.ini"}},
        {"/missions/*.*", false, {"alpha.ini", "beta.ini", "gamma.txt"}},
        {"/missions/*.*", true, {"extra", "more"}},
        {"/missions/*.csv", false, {}},
        {"/nowhere/*.*", false, {}},
    };
    for (const char* archive : {"tree", "zipped.zip", "upper.qvmod", "SHOUT.ZIP"})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(archive) + c.pattern + (c.directories ? " (folders)" : ""));
            GFileList list;
            const std::string pattern = Data(std::string(archive) + "/data" + c.pattern);
            c.directories ? list.AddDirectories(pattern) : list.AddFiles(pattern);
            EXPECT_EQ(Folded(list.Files), c.expected);
        }
    }
}

// In this archive a folder shows only as a part of its members' names. Files are found by those
// names, but AddDirectories reports only folders that have an entry of their own, so "extra" and
// "more" from the other archives are missing here.
TEST_F(GFileTest, ArchiveWithoutFolderEntriesListsFilesButNoFolders)
{
    GFileList files;
    files.AddFiles(Data("nodirs.zip/data/missions/*.*"));
    EXPECT_EQ(Folded(files.Files), (std::set<std::string>{"alpha.ini", "beta.ini", "gamma.txt"}));

    GFileList folders;
    folders.AddDirectories(Data("nodirs.zip/data/missions/*.*"));
    EXPECT_TRUE(folders.Files.empty());
}

TEST_F(GFileTest, FullPathListingsPutThePatternsFolderInFront)
{
    for (const char* archive : {"tree", "zipped.zip"})
    {
        SCOPED_TRACE(archive);
        const std::string folder = Data(std::string(archive) + "/data/missions/");
        GFileList list;
        // Set before the listing is made. Files then hold the folder in front of each name, and
        // Folder keeps its closing slash, so the two join without another separator. Names keep
        // their own letter case, as "beta.INI" shows.
        list.BFullPath = true;
        list.AddFiles(folder + "*.ini");
        EXPECT_EQ(list.Folder, folder);
        EXPECT_EQ(std::set<std::string>(list.Files.begin(), list.Files.end()),
                  (std::set<std::string>{folder + "alpha.ini", folder + "beta.INI"}));
    }
}

TEST_F(GFileTest, PlainListingsSkipDotNamesAndArchivePatternsListTheArchives)
{
    // Two names start with a dot, one file and one folder, and neither may be listed. The file
    // inside "sub" shows that a listing does not go down into folders.
    qvtest::WriteFile(Work / "m/.hidden.txt", "x");
    qvtest::WriteFile(Work / "m/seen.txt", "x");
    qvtest::WriteFile(Work / "m/.git/config", "x");
    qvtest::WriteFile(Work / "m/sub/inner.txt", "x");
    GFileList files;
    files.AddFiles(Work / "m/*.*");
    EXPECT_EQ(files.Files, std::vector<std::string>{"seen.txt"});
    GFileList folders;
    folders.AddDirectories(Work / "m/*.*");
    EXPECT_EQ(folders.Files, std::vector<std::string>{"sub"});

    // "*.zip" names the archives themselves; nothing inside them is listed.
    GFileList archives;
    // The pattern itself ends in an archive's extension, yet it must be taken as a search in the
    // plain folder. The match ignores letter case, so "SHOUT.ZIP" is found.
    archives.AddFiles(Data("*.zip"));
    EXPECT_EQ(std::set<std::string>(archives.Files.begin(), archives.Files.end()),
              (std::set<std::string>{"zipped.zip", "SHOUT.ZIP", "nodirs.zip"}));
    EXPECT_EQ(DebugLog().find("Adding for"), std::string::npos);
}

TEST(ZipSplit, FindsTheArchiveByItsFirstExtension)
{
    struct Case
    {
        const char* path;
        const char* member;
        const char* archive; // "-" when the archive argument stays untouched
    };
    // ZipSplit returns the path inside the archive and puts the archive's own path in its second
    // argument. Backslashes come back as slashes in both, and the extension is found in any letter
    // case while the name keeps its own. A path that stops at the archive gives an empty member; a
    // path without an archive comes back whole.
    const std::vector<Case> cases = {
        {"data/mods/m.zip/data/a.csv", "data/a.csv", "data/mods/m.zip"},
        {"data/mods/m.qvmod/data/a.csv", "data/a.csv", "data/mods/m.qvmod"},
        {"data\\mods\\M.ZIP\\data\\a.csv", "data/a.csv", "data/mods/M.ZIP"},
        {"mods/M.QvMod/x", "x", "mods/M.QvMod"},
        {"a/m.qvmod/inner.zip/b.txt", "b.txt", "a/m.qvmod/inner.zip"}, // ".zip" wins
        {"data/mods/m.zip", "", "data/mods/m.zip"},
        {"data/simulation/policies.csv", "data/simulation/policies.csv", "-"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Reset for each case, so a value left from the case before cannot pass for an untouched
        // argument.
        std::string archive = "-";
        EXPECT_EQ(PlatformUtils::ZipSplit(c.path, archive), c.member);
        EXPECT_EQ(archive, c.archive);
    }
}

TEST_F(GFileTest, FileTestsOnPlainPathsAndArchiveMembers)
{
    qvtest::WriteFile(Work / "folder/file.txt", "12345");
    EXPECT_TRUE(GFile::FileExists(Work / "folder\\file.txt"));
    EXPECT_EQ(GFile::GetFileLength(Work / "folder\\file.txt"), 5);
    EXPECT_TRUE(GFile::IsDirectory(Work / "folder"));
    EXPECT_FALSE(GFile::IsDirectory(Work / "folder/file.txt"));

    EXPECT_FALSE(GFile::FileExists(Work / "missing.txt"));
    // A missing plain file has length -1, but a missing member or a missing archive has 0, as
    // checked below. A caller that looks only for a negative length misses the second kind.
    EXPECT_EQ(GFile::GetFileLength(Work / "missing.txt"), -1);

    // Members are looked up without regard to letter case, unlike names on a Linux file system.
    EXPECT_TRUE(GFile::FileExists(Data("zipped.zip/DATA/MISSIONS/ALPHA.INI")));
    EXPECT_FALSE(GFile::FileExists(Data("zipped.zip/data/missing.ini")));
    EXPECT_NE(DebugLog().find("Could not find file " + Data("zipped.zip/data/missing.ini")),
              std::string::npos);
    EXPECT_EQ(GFile::GetFileLength(Data("zipped.zip/data/missing.ini")), 0);
    EXPECT_FALSE(GFile::FileExists(Data("absent.zip/data/mission.ini")));
    EXPECT_EQ(GFile::GetFileLength(Data("absent.zip/data/mission.ini")), 0);
}

TEST_F(GFileTest, OpenersReadMembersAndWriteOnlyExistingPlainFiles)
{
    ZZIP_FILE* member = PlatformUtils::OpenFileZIP(Data("SHOUT.ZIP/DATA/Missions/Gamma.TXT"), "rb");
    ASSERT_NE(member, nullptr);
    char text[16] = {};
    // Asks for up to 15 bytes and gets the 6 of "notes" and its line feed. The array was zeroed
    // and its last byte is never offered, so the text stays terminated.
    EXPECT_EQ(zzip_fread(text, 1, sizeof text - 1, member), 6u);
    EXPECT_STREQ(text, "notes\n");
    EXPECT_EQ(PlatformUtils::zzip_fwrite("x", 1, 1, member), 0); // archives are read-only
    zzip_fclose(member);

    qvtest::WriteFile(Work / "plain.txt", "old contents");
    // Opening for writing empties the file, so nothing of "old contents" is left behind the
    // shorter "new".
    ZZIP_FILE* plain = PlatformUtils::OpenFileZIP(Work / "plain.txt", "wb");
    ASSERT_NE(plain, nullptr);
    // One item of three bytes gives 3: the result counts bytes, not items as the C library's
    // fwrite does.
    EXPECT_EQ(PlatformUtils::zzip_fwrite("new", 3, 1, plain), 3);
    zzip_fclose(plain);
    EXPECT_EQ(qvtest::ReadFile(Work / "plain.txt"), "new");

    // Unlike fopen, "wb" does not create a file here. Whoever wants to write a new file has to
    // make it first.
    EXPECT_EQ(PlatformUtils::OpenFileZIP(Work / "created.txt", "wb"), nullptr);
    EXPECT_FALSE(GFile::FileExists(Work / "created.txt"));
    EXPECT_EQ(PlatformUtils::OpenFile(Work / "none/x.txt", "rb"), nullptr);
    EXPECT_NE(DebugLog().find("Failed to open file: " + (Work / "none/x.txt") + " : 2"), std::string::npos);
}

TEST_F(GFileTest, FGetsSplitsLinesAtLfAndCrLf)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines; // what each call leaves in a buffer that held "?"
    };
    // A carriage return is dropped only right before a line feed: "a\rb" and a final "c\r" keep
    // theirs. The last line feed ends a line without starting another, so "a\n" is one line. An
    // empty file loads and is not yet at its end, so one call is made; it writes nothing and the
    // buffer keeps its "?".
    const std::vector<Case> cases = {
        {"mixed endings", "a\r\nb\nc", {"a", "b", "c"}},
        {"ending at the end", "a\n", {"a"}},
        {"crlf file", "one\r\ntwo\r\n", {"one", "two"}},
        {"lone carriage returns", "a\rb\nc\r", {"a\rb", "c\r"}},
        {"empty lines", "\n\r\n\n", {"", "", ""}},
        {"empty file", "", {"?"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        qvtest::WriteFile(Work / "lines.txt", c.bytes);
        GBufferedFile file;
        ASSERT_TRUE(file.Load((Work / "lines.txt").c_str()));
        EXPECT_EQ(ReadLines(file), c.lines);
        EXPECT_TRUE(file.BEOF);
        EXPECT_EQ(file.Position, file.Size);
    }
}

TEST_F(GFileTest, AnOverlongLineIsCutAndItsRestDropped)
{
    // A buffer of 4096 holds 4095 characters and the zero byte, so the cut falls just before
    // "#tail". Were the rest handed out by the next call, a spreadsheet would take it for a row,
    // because it starts with "#".
    const std::string longLine = std::string(4095, 'a') + "#tail that must not become a row";
    qvtest::WriteFile(Work / "long.txt", longLine + "\nnext\n");
    GBufferedFile file;
    ASSERT_TRUE(file.Load((Work / "long.txt").c_str()));
    EXPECT_EQ(ReadLines(file, 4096), (std::vector<std::string>{std::string(4095, 'a'), "next"}));
    EXPECT_NE(DebugLog().find("GBufferedFile line longer than 4095 characters cut"), std::string::npos);

    // Buffers too small for any text still end with their zero byte.
    for (int size : {1, 0})
    {
        // Loading again puts the reader back at the start of the file for each size.
        ASSERT_TRUE(file.Load((Work / "long.txt").c_str()));
        char buffer[2] = {'?', '?'};
        file.FGets(buffer, size);
        // With size 1 the zero byte is all that fits; with size 0 nothing may be written. The
        // second byte lies outside both and must stay "?".
        EXPECT_EQ(buffer[0], size == 1 ? '\0' : '?');
        EXPECT_EQ(buffer[1], '?');
    }
}

TEST_F(GFileTest, FailedLoadsLeaveAnEmptyFileAtItsEnd)
{
    qvtest::WriteFile(Work / "real.txt", "line\n");
    // An earlier successful load must not survive a failed one.
    GBufferedFile file;
    ASSERT_TRUE(file.Load((Work / "real.txt").c_str()));

    ASSERT_EQ(mkdir((Work / "folder").c_str(), 0755), 0);
    // One object meets a missing file, a folder and a missing member in turn. After each failure
    // it must be empty and at its end, with no data left from "real.txt".
    for (const std::string& path : {Work / "missing.txt", Work / "folder", Data("zipped.zip/data/none.txt")})
    {
        SCOPED_TRACE(path);
        EXPECT_FALSE(file.Load(path.c_str()));
        EXPECT_TRUE(file.BEOF);
        EXPECT_EQ(file.Size, 0);
        EXPECT_EQ(file.PData, nullptr);
        EXPECT_TRUE(ReadLines(file).empty()); // a read loop ends at once
    }
    EXPECT_NE(DebugLog().find("GBufferedFile failed to open file [" + (Work / "missing.txt") + "]"),
              std::string::npos);

    // A null path is a mistake in the calling code, and it goes to the error log; the missing file
    // above is noted in the debug log.
    EXPECT_FALSE(file.Load(nullptr));
    EXPECT_TRUE(file.BEOF);
    EXPECT_NE(ErrorLog().find("GBufferedFile invalid file path"), std::string::npos);
}

TEST_F(GFileTest, AFileAboveOneGibibyteIsRefused)
{
    // A sparse file: the size is refused before anything is read.
    const std::string path = Work / "huge.bin";
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // One byte above 1 GiB (1073741824). Growing the file this way takes up almost no disk space.
    ASSERT_EQ(ftruncate(fileno(f), 1073741824LL + 1), 0);
    fclose(f);

    GBufferedFile file;
    EXPECT_FALSE(file.Load(path.c_str()));
    EXPECT_TRUE(file.BEOF);
    EXPECT_EQ(file.Size, 0);
    EXPECT_NE(ErrorLog().find("GBufferedFile File size > 1 gig"), std::string::npos);
}

// Anything but a regular file is refused by the openers without blocking: a FIFO with no writer
// would hold open() for ever. Every reader gives up at once, and the file is reported once.
TEST_F(GFileTest, WhatIsNotARegularFileIsRefusedAtOnceWithOneReport)
{
    ASSERT_TRUE(qvtest::MakeFifo(Work / "pipe.ini"));
    ASSERT_TRUE(qvtest::MakeFifo(Work / "target.csv"));
    // The path given is the link, but what would block is its target. The report names the link,
    // while the test needs the target's path to free a stuck reader.
    ASSERT_EQ(symlink((Work / "target.csv").c_str(), (Work / "link.csv").c_str()), 0);
    ASSERT_TRUE(qvtest::MakeFifo(Work / "pipe.zip"));
    ASSERT_EQ(mkdir((Work / "folder.ini").c_str(), 0755), 0);
    const struct
    {
        const char* What;
        std::string Path;     // what the readers are given
        std::string Reported; // the file the report names
        std::string Fifo;     // to set a blocked reader free
    } cases[] = {
        {"a FIFO", Work / "pipe.ini", Work / "pipe.ini", Work / "pipe.ini"},
        {"a link to a FIFO", Work / "link.csv", Work / "link.csv", Work / "target.csv"},
        {"a FIFO in place of an archive", Work / "pipe.zip/data/x.ini", Work / "pipe.zip", Work / "pipe.zip"},
        {"a folder", Work / "folder.ini", Work / "folder.ini", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.What);
        // Seven attempts on the same path, through each way of opening a file. Writing is tried
        // too, because opening a FIFO for writing also waits while no one reads from it.
        const auto readAll = [&]
        {
            GBufferedFile file;
            EXPECT_FALSE(file.Load(c.Path.c_str()));
            EXPECT_TRUE(file.BEOF);
            IniLoader ini;
            ini.LoadSection("config", c.Path);
            EXPECT_TRUE(ini.Entries.empty());
            std::unique_ptr<CSpreadsheet> table(CSpreadsheet::Create(c.Path.c_str()));
            EXPECT_TRUE(!table || table->Lines.empty());
            char section[64];
            EXPECT_EQ(GetPrivateProfileSection("config", section, sizeof section, c.Path.c_str()), 0u);
            EXPECT_EQ(PlatformUtils::OpenFile(c.Path, "rb"), nullptr);
            EXPECT_EQ(PlatformUtils::OpenFile(c.Path, "wb"), nullptr);
            EXPECT_EQ(PlatformUtils::OpenFileZIP(c.Path, "wb"), nullptr);
        };
        // The readers run under a time limit, so one that waits fails the test instead of hanging
        // it; the FIFO's path is handed over to release it. A folder cannot block in this way, so
        // its case has an empty path.
        EXPECT_TRUE(qvtest::ReturnsWithin(5000, readAll, {c.Fifo})) << "a reader waited on the file";
        const std::string report = c.Reported + " is not a regular file";
        const std::string log = ErrorLog();
        // The first search must find the report and the second, begun one character later, must
        // not. The seven attempts above therefore share a single report.
        const size_t first = log.find(report);
        EXPECT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(report, first + 1), std::string::npos) << "reported more than once";
    }
    // A regular file beside them still reads, through a link too.
    qvtest::WriteFile(Work / "real.ini", "[config]\nk = v\n");
    ASSERT_EQ(symlink((Work / "real.ini").c_str(), (Work / "real-link.ini").c_str()), 0);
    IniLoader ini;
    ini.LoadSection("config", Work / "real-link.ini");
    EXPECT_EQ(EntriesOf(ini), (Entries{{"k", "v"}}));
}

TEST_F(GFileTest, HostileFilesCrashNoReader)
{
    std::string binary;
    for (int round = 0; round < 40; ++round)
        for (int c = 0; c < 256; ++c)
            binary += static_cast<char>((c * 7 + round) & 0xFF);
    // Key, value, row and section name are 5000 characters each, longer than the 2048 and 4096
    // byte limits checked below.
    const std::string longLine = "[config]\n" + std::string(5000, 'k') + " = " + std::string(5000, '"') +
                                 "\n#" + std::string(5000, ',') + "\n[" + std::string(5000, 'x') + "]\n";
    qvtest::WriteFile(Work / "binary.dat", binary);
    qvtest::WriteFile(Work / "long.ini", longLine);

    for (const std::string& path : {Work / "binary.dat", Work / "long.ini"})
    {
        SCOPED_TRACE(path);
        IniLoader ini;
        ini.LoadSection("config", path);
        for (const IniEntry* e : ini.Entries)
            EXPECT_LT(strlen(e->key), 2048u);
        // Far smaller than the stored entries, so GetNextLine has to cut both key and value to the
        // sizes it is given. The loop also relies on each call moving on to the next entry.
        char key[16];
        char value[16];
        while (ini.GetNextLine(key, sizeof key, value, sizeof value))
        {
            EXPECT_LT(strlen(key), sizeof key);
            EXPECT_LT(strlen(value), sizeof value);
        }
        ini.LoadAllSectionNames(path.c_str());

        std::unique_ptr<CSpreadsheet> table(CSpreadsheet::Create(path.c_str()));
        for (const std::string& row : table->Lines)
        {
            EXPECT_LT(row.size(), 4096u);
            CSV csv;
            // Cells of any content are read as numbers, with no check on the values. Each read has
            // to use up its cell, or the loop would not end.
            csv.Initialise(row.c_str(), ',');
            while (!csv.Finished())
                csv.GetNextFloat();
        }

        char section[64];
        EXPECT_LE(GetPrivateProfileSection("config", section, sizeof section, path.c_str()), sizeof section);
    }
}

TEST_F(GFileTest, DeleteDirectoryRemovesATreeAndEmptyThisDirectoryKeepsFolders)
{
    qvtest::WriteFile(Work / "tree/a.txt", "a");
    qvtest::WriteFile(Work / "tree/sub/b.txt", "b");
    qvtest::WriteFile(Work / "tree/sub/deeper/c.txt", "c");
    EXPECT_TRUE(GFile::DeleteDirectory(Work / "tree"));
    EXPECT_FALSE(GFile::FileExists(Work / "tree"));

    // A folder that was never there counts as deleted: the call returns true and only the debug
    // log mentions it. True therefore means that the folder is gone, not that it existed.
    EXPECT_TRUE(GFile::DeleteDirectory(Work / "never"));
    EXPECT_NE(DebugLog().find("Error removing " + (Work / "never")), std::string::npos);

    qvtest::WriteFile(Work / "keep/x.txt", "x");
    qvtest::WriteFile(Work / "keep/sub/y.txt", "y");
    // Removes the files directly in the folder and leaves subfolders with their contents. The path
    // is given with its closing slash.
    GFile::EmptyThisDirectory(Work / "keep/");
    EXPECT_FALSE(GFile::FileExists(Work / "keep/x.txt"));
    EXPECT_TRUE(GFile::FileExists(Work / "keep/sub/y.txt"));

    qvtest::WriteFile(Work / "single.txt", "s");
    EXPECT_FALSE(GFile::Delete(Work / "single.txt")); // the result is always false
    EXPECT_FALSE(GFile::FileExists(Work / "single.txt"));
}

TEST_F(GFileTest, DeleteDirectoryStopsAtAFileItCannotUnlink)
{
    qvtest::WriteFile(Work / "locked/a.txt", "a");
    qvtest::WriteFile(Work / "locked/sub/b.txt", "b");
    // Where a file cannot be locked the refusal cannot be tested, so the test is skipped and not
    // failed.
    if (!qvtest::SetUndeletable(Work / "locked/a.txt", true)) GTEST_SKIP() << "no way to lock a file here";
    std::string blocker;
    // CanDeleteDirectory looks without deleting and names the file that stands in the way, so a
    // caller can report it before anything is touched.
    EXPECT_FALSE(GFile::CanDeleteDirectory(Work / "locked", &blocker));
    EXPECT_EQ(blocker, Work / "locked/a.txt");
    EXPECT_FALSE(GFile::DeleteDirectory(Work / "locked"));
    // Unlocked before the remaining checks, so the folder can be cleared away afterwards. Keep
    // only EXPECT checks between locking and this line: an ASSERT that failed would leave the test
    // with the file still locked.
    qvtest::SetUndeletable(Work / "locked/a.txt", false);
    EXPECT_NE(DebugLog().find("Error deleting " + (Work / "locked/a.txt")), std::string::npos);
    EXPECT_TRUE(GFile::FileExists(Work / "locked/a.txt"));
    // The file in the subfolder could have been deleted on its own, yet it is still there: a
    // refused deletion leaves the tree whole.
    EXPECT_TRUE(GFile::FileExists(Work / "locked/sub/b.txt"));
    EXPECT_TRUE(GFile::CanDeleteDirectory(Work / "locked", &blocker));
}

TEST_F(GFileTest, DeleteDirectoryTakesDotFilesAndRemovesLinksWithoutFollowingThem)
{
    namespace fs = std::filesystem;
    // Both targets lie outside the folder to be deleted. A deletion that followed a link would
    // reach them, and the last two checks would find them gone.
    qvtest::WriteFile(Work / "victim/keep.txt", "keep");
    qvtest::WriteFile(Work / "victim.txt", "keep");
    qvtest::WriteFile(Work / "mod/.keep", "");
    qvtest::WriteFile(Work / "mod/.hidden/x.txt", "x");
    qvtest::WriteFile(Work / "mod/data/readme.txt", "r");
    fs::create_symlink(Work / "victim", Work / "mod/data/linked");
    fs::create_symlink(Work / "victim.txt", Work / "mod/linked.txt");
    // A link to nothing must not stop the deletion either, although asking whether its target
    // exists says no.
    fs::create_symlink(Work / "nowhere", Work / "mod/dangling");
    fs::create_symlink(Work / "victim", Work / "link");

    EXPECT_TRUE(GFile::CanDeleteDirectory(Work / "mod", nullptr));
    EXPECT_TRUE(GFile::DeleteDirectory(Work / "mod"));
    // symlink_status looks at the entry itself. A plain exists follows links and would call a
    // leftover dangling link gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Work / "mod")));
    // A link given as the folder goes itself.
    EXPECT_TRUE(GFile::DeleteDirectory(Work / "link"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Work / "link")));
    EXPECT_EQ(qvtest::ReadFile(Work / "victim/keep.txt"), "keep");
    EXPECT_EQ(qvtest::ReadFile(Work / "victim.txt"), "keep");
}

TEST_F(GFileTest, EachKindOfFileHasItsBound)
{
    // The bound depends on the extension, in any letter case, and for ".txt" on the folder too:
    // directly in data/mods it is a description, deeper down a table. Inside an archive the
    // member's own folder decides. An extension with no bound of its own, such as ".xml", gets the
    // general one.
    const std::vector<std::pair<std::string, int64_t>> cases{
        {"data/mods/mymod.txt", GFile::kMaxDescriptionBytes},
        {"data/mods/mymod.qvmod/data/mods/mymod.TXT", GFile::kMaxDescriptionBytes},
        {"data/mods/mymod/data/simulation/events/strike.txt", GFile::kMaxTableBytes},
        {"data/mods/mymod/data/simulation/policies.csv", GFile::kMaxTableBytes},
        {"data/mods/mymod/data/overrides/tax.INI", GFile::kMaxIniBytes},
        {"data/mods/mymod/data/bitmaps/icon.dds", GFile::kMaxTextureBytes},
        {"data/mods/mymod/data/bitmaps/photo.JPG", GFile::kMaxTextureBytes},
        {"data/mods/mymod/data/sounds/cheer.ogg", GFile::kMaxSoundBytes},
        {"savegames/autosave.xml", GFile::kMaxAnyFileBytes},
    };
    for (const auto& [path, bound] : cases)
        EXPECT_EQ(GFile::SizeBound(path), bound) << path;

    // Sparse files: a file at its bound is read whole, one byte more is refused unread.
    for (const auto& [name, bound] : std::vector<std::pair<std::string, int64_t>>{
             {"data/mods/big.txt", GFile::kMaxDescriptionBytes}, {"big.ini", GFile::kMaxIniBytes}})
    {
        const std::string path = Work / name;
        for (const int64_t size : {bound, bound + 1})
        {
            // Writing an empty file first drops the size left from the turn before; truncate then
            // stretches it with zeros that take no disk space.
            qvtest::WriteFile(path, "");
            ASSERT_EQ(truncate(path.c_str(), size), 0);
            GBufferedFile file;
            // The bound itself is still allowed. BTooLarge tells a refusal for size apart from the
            // other reasons for which Load returns false, such as a missing file.
            EXPECT_EQ(file.Load(path.c_str()), size == bound) << name << " " << size;
            EXPECT_EQ(file.BTooLarge, size > bound) << name;
            EXPECT_EQ(file.Size, size == bound ? size : 0) << name;
        }
        EXPECT_NE(
            ErrorLog().find("GBufferedFile " + path + " is larger than " + std::to_string(bound) + " bytes"),
            std::string::npos);
    }
}

TEST_F(GFileTest, AnArchiveMemberPastItsBoundIsRefusedAndNeverReadPastIt)
{
    // Deflated lines of a few bytes that inflate to 8 MiB, against the description's 64 KiB;
    // and members whose declared sizes lie both ways.
    constexpr uint64_t kInflated = 8 * 1024 * 1024;
    const std::string archive = Work / "mods/huge.qvmod";
    // The third value of a member is how much it really holds, the fourth the size it declares.
    // The policies hold a third more than a table may but declare 1000 bytes; the short table
    // holds 100 bytes and declares 8 MiB.
    ASSERT_TRUE(qvtest::WriteZip(
        archive, {{"data/mods/huge.txt", "k=v\n", kInflated},
                  {"data/simulation/policies.csv", "#,x\n", 4 * GFile::kMaxTableBytes / 3, 1000},
                  {"data/simulation/short.csv", "#,y\n", 100, static_cast<int64_t>(kInflated)}}));
    // The repeated lines pack so well that the file on disk is below 64 KiB, so the archive's own
    // size gives no hint of what it inflates to.
    ASSERT_LT(std::filesystem::file_size(archive), 64u * 1024) << "the archive stays small";

    GBufferedFile description;
    EXPECT_FALSE(description.Load((archive + "/data/mods/huge.txt").c_str()));
    EXPECT_TRUE(description.BTooLarge);
    EXPECT_TRUE(description.BEOF);
    EXPECT_EQ(description.PData, nullptr);

    // A declared size below the bound: no more than the declared bytes are ever taken.
    GBufferedFile table;
    // The result of this load is left open; what counts is that at most the declared 1000 bytes
    // are held, however many follow.
    table.Load((archive + "/data/simulation/policies.csv").c_str());
    EXPECT_FALSE(table.BTooLarge);
    EXPECT_LE(table.Size, 1000);

    GBufferedFile shortMember;
    // A member with far fewer bytes than it declares fails to load, and none of its 100 bytes are
    // handed out as if they were the whole.
    EXPECT_FALSE(shortMember.Load((archive + "/data/simulation/short.csv").c_str()));
    EXPECT_EQ(shortMember.Size, 0);
}

// The members of one archive share a bound over the run, each counted once at its declared
// size: four textures of 64 MiB fill it, a fifth is refused unread with one report naming the
// archive, and a member read before is read again as often as the game's loads need.
TEST_F(GFileTest, TheMembersOfAnArchiveShareOneBoundOverTheRun)
{
    // Worked out from the two bounds, so the test follows if either changes: 256 MiB by 64 MiB
    // gives 4.
    constexpr int kFilling = static_cast<int>(GFile::kMaxArchiveBytes / GFile::kMaxTextureBytes);
    const std::string archive = Work / "mods/art.zip";
    std::vector<qvtest::ZipMember> members;
    // Members 0 to 3 fill the bound, and 4 and 5 are the two that must be refused.
    for (int i = 0; i <= kFilling + 1; ++i)
        members.push_back({"data/bitmaps/t" + std::to_string(i) + ".dds", "", GFile::kMaxTextureBytes});
    ASSERT_TRUE(qvtest::WriteZip(archive, members));
    // Asks for the member in capitals although the archive stores it in lower case. Each call uses
    // a new GBufferedFile, so the running total has to be kept outside the object. A read counts
    // only if the full size arrived.
    const auto read = [&archive](int i)
    {
        GBufferedFile file;
        return file.Load((archive + "/data/bitmaps/T" + std::to_string(i) + ".DDS").c_str()) &&
               file.Size == GFile::kMaxTextureBytes;
    };
    for (int i = 0; i < kFilling; ++i)
        EXPECT_TRUE(read(i)) << i;
    EXPECT_TRUE(read(0)); // counted once, whatever its letter case
    GBufferedFile refused;
    EXPECT_FALSE(refused.Load((archive + "/data/bitmaps/t" + std::to_string(kFilling) + ".dds").c_str()));
    EXPECT_TRUE(refused.BTooLarge);
    // A second refusal, of another member. Together with the one before it must leave a single
    // report, which the count at the end checks.
    EXPECT_FALSE(read(kFilling + 1));
    // Reaching the bound does not close the archive: a member already counted can still be read
    // after others were refused.
    EXPECT_TRUE(read(kFilling - 1));
    EXPECT_EQ(ErrorCount(archive + " inflates to more than " + std::to_string(GFile::kMaxArchiveBytes) +
                         " bytes in all"),
              1)
        << ErrorLog();
}
