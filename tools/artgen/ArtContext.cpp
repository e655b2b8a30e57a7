// What every picture family of the art generator shares: the data tables and mapping files it
// reads, the fonts, the folders it writes to and the list of files it made.
#include "ArtContext.h"

#include "CSV.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

// The file is tested first, so that a missing one ends in an ArtError with its path. A line
// without cells after its first token is not stored, so each row read here has a row[0], which
// Find relies on.
ArtTable ArtTable::Read(const std::string& file)
{
    ArtTable table;
    table.File = file;
    if (!std::filesystem::exists(file)) throw ArtError("missing table " + file);
    CSpreadsheet sheet(file.c_str());
    for (const std::string& line : sheet.Lines)
    {
        CSV row;
        row.Initialise(line.c_str(), ',');
        row.SkipNextToken(); // the "#"
        std::vector<std::string> cells;
        while (!row.Finished())
            cells.push_back(row.GetNextString());
        if (!cells.empty()) table.Rows.push_back(std::move(cells));
    }
    return table;
}

// A linear, case-sensitive search in which the first of two equal keys wins. The pointer goes into
// Rows, so the table must outlive it and stay unchanged.
const std::vector<std::string>* ArtTable::Find(const std::string& key) const
{
    for (const auto& row : Rows)
        if (row[0] == key) return &row;
    return nullptr;
}

// The message places the table in data/art/ whatever folder it was read from, so this suits the
// mapping files.
const std::vector<std::string>& ArtTable::Require(const std::string& key, const std::string& whoAsked) const
{
    if (const auto* row = Find(key)) return *row;
    const std::string name = std::filesystem::path(File).filename().string();
    throw ArtError(whoAsked + " has no row \"" + key + "\" in data/art/" + name);
}

ArtContext::ArtContext(std::string dataFolder, std::string outFolder, std::string sheetFolder,
                       const std::string& glyphFont, const std::string& glyphNames,
                       const std::string& textFolder)
    : DataFolder(std::move(dataFolder)), OutFolder(std::move(outFolder)), SheetFolder(std::move(sheetFolder))
{
    Glyphs.Load(glyphFont, glyphNames);
    Regular.Load(textFolder + "/OpenSans-Regular.ttf");
    Bold.Load(textFolder + "/OpenSans-Bold.ttf");
    ExtraBold.Load(textFolder + "/OpenSans-ExtraBold.ttf");
    // Mapping needs DataFolder, which the initialiser list has set by now. Without groups.csv the
    // constructor throws, whichever family is to be painted.
    Groups = Mapping("groups.csv");
}

void ArtContext::Save(const std::string& folder, const std::string& name, const qvimg::Image& image,
                      Store store)
{
    // The name alone is the key, so the same name in two different folders is refused as well.
    if (!Names.insert(name).second) throw ArtError("the texture " + name + " is made twice");
    // Folder "voters" and name "a.dds" give bitmaps/voters/a.dds; an empty folder puts the file
    // directly into bitmaps/.
    const std::string relative = "bitmaps/" + (folder.empty() ? "" : folder + "/") + name;
    const std::string path = OutFolder + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const qvimg::Pixels pixels = image.ToPixels();
    bool ok = false;
    switch (store)
    {
    case Store::Bgra:
        ok = qvimg::WriteDds(path, pixels, qvimg::DdsFormat::BGRA, false);
        break;
    case Store::BgraMips:
        ok = qvimg::WriteDds(path, pixels, qvimg::DdsFormat::BGRA, true);
        break;
    case Store::Dxt5:
        ok = qvimg::WriteDds(path, pixels, qvimg::DdsFormat::DXT5, false);
        break;
    case Store::Dxt5Mips:
        ok = qvimg::WriteDds(path, pixels, qvimg::DdsFormat::DXT5, true);
        break;
    case Store::Dxt1Mips:
        ok = qvimg::WriteDds(path, pixels, qvimg::DdsFormat::DXT1, true);
        break;
    case Store::Png:
        ok = qvimg::WritePng(path, pixels);
        break;
    case Store::Jpeg90:
        ok = qvimg::WriteJpeg(path, pixels, 90);
        break;
    case Store::Jpeg92:
        ok = qvimg::WriteJpeg(path, pixels, 92);
        break;
    case Store::Bmp:
        ok = qvimg::WriteBmp(path, pixels);
        break;
    }
    if (!ok) throw ArtError("cannot write " + path);
    // Recorded only after the write has succeeded, so Written() names no file whose writing
    // failed.
    Outputs.push_back(relative);
}

void ArtContext::Sheet(const std::string& name, const qvimg::Image& image)
{
    std::filesystem::create_directories(SheetFolder);
    if (!qvimg::WritePng(SheetFolder + "/" + name, image.ToPixels()))
        throw ArtError("cannot write the contact sheet " + name);
}

qvimg::Colour ArtContext::GroupHue(const std::string& group, const std::string& whoAsked) const
{
    const auto& row = Groups.Require(group, whoAsked);
    // A row without a hue passes an empty text on, which ParseColour refuses with an ArtError
    // naming the group.
    return ParseColour(row.size() > 1 ? row[1] : "", "data/art/groups.csv: " + group);
}

std::string ArtContext::GroupPattern(const std::string& group, const std::string& whoAsked) const
{
    const auto& row = Groups.Require(group, whoAsked);
    // The pattern is optional: a row without a third cell gives an empty name and no error.
    return row.size() > 2 ? row[2] : "";
}

qvimg::Colour ParseColour(const std::string& text, const std::string& where)
{
    // Six hex digits are tried first. "12,3,4" also has six characters, but its commas fail the
    // test and it is read as a list.
    if (text.size() == 6 &&
        std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return qvimg::Colour::Hex(unsigned(std::stoul(text, nullptr, 16)));
    const std::vector<std::string> parts = SplitList(text, ',');
    if (parts.size() == 3 || parts.size() == 4)
    {
        // Alpha starts at 255, so three numbers give an opaque colour.
        int v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < parts.size(); ++i)
        {
            // "1,2,3," splits into four parts with the last one empty, and is refused here.
            if (parts[i].empty() || !std::all_of(parts[i].begin(), parts[i].end(), ::isdigit))
                throw ArtError(where + ": bad colour \"" + text + "\"");
            v[i] = std::stoi(parts[i]);
        }
        return qvimg::Colour::Bytes(v[0], v[1], v[2], v[3]);
    }
    throw ArtError(where + ": bad colour \"" + text + "\"");
}

std::vector<std::string> SplitList(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    // Spaces are dropped wherever they stand, also inside a part: "a b" becomes "ab".
    for (char c : text)
    {
        if (c == separator)
        {
            parts.push_back(part);
            part.clear();
        }
        else if (c != ' ')
            part += c;
    }
    // "a+" split at the plus gives "a" and an empty part, while an empty text gives no parts at
    // all. Empty parts are kept because a part's position can matter to the caller, as it does for
    // the props in Person.
    if (!part.empty() || !parts.empty()) parts.push_back(part);
    return parts;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
