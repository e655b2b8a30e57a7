// What every picture family of the art generator shares: the data tables and mapping files it
// reads, the fonts, the folders it writes to and the list of files it made.
#pragma once

/*
 * The generator runs once per family (a build step each, so families run side by side). A
 * family reads our data tables (read only) through the engine's table and ini readers, finds
 * each entity's row in a mapping file of data/art/ and writes its textures under
 * <res>/data/bitmaps and its contact sheets into the build tree. A missing mapping row, an
 * unknown glyph name or a bad value stops the run with a message naming the table and the
 * entity (ArtError). At the end the files written are compared with the list the build
 * configured for the family, so the resource copy keeps exactly what was made.
 */

#include "Glyphs.h"
#include "ImageWriter.h"
#include "Raster.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

struct ArtError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A "#" table of ours: cells of every row, the leading "#" dropped.
struct ArtTable
{
    static ArtTable Read(const std::string& file);
    // The row whose first cell is `key`; ArtError naming the table and who asked when none.
    const std::vector<std::string>& Require(const std::string& key, const std::string& whoAsked) const;
    const std::vector<std::string>* Find(const std::string& key) const;

    std::string File; // as given, for messages
    std::vector<std::vector<std::string>> Rows;
};

// How a texture is stored.
enum class Store
{
    Bgra,     // DDS 32-bit, level 0 only
    BgraMips, // DDS 32-bit with every level
    Dxt5,     // DDS DXT5, level 0 only
    Dxt5Mips,
    Dxt1Mips,
    Png,
    Jpeg90,
    Jpeg92,
    Bmp,
};

class ArtContext
{
public:
    ArtContext(std::string dataFolder, std::string outFolder, std::string sheetFolder,
               const std::string& glyphFont, const std::string& glyphNames, const std::string& textFolder);

    // Our data file (path relative to data/).
    std::string DataPath(const std::string& relative) const { return DataFolder + "/" + relative; }
    ArtTable Mapping(const std::string& name) const { return ArtTable::Read(DataPath("art/" + name)); }

    // Writes a texture to bitmaps/<folder>/<name>; the name must be new for this run.
    void Save(const std::string& folder, const std::string& name, const qvimg::Image& image, Store store);
    // A contact sheet into the build tree's sheet folder (PNG).
    void Sheet(const std::string& name, const qvimg::Image& image);
    // The files written, relative to the resource data folder, in order.
    const std::vector<std::string>& Written() const { return Outputs; }

    // The hue of a policy group (data/art/groups.csv) and its pattern name.
    qvimg::Colour GroupHue(const std::string& group, const std::string& whoAsked) const;
    std::string GroupPattern(const std::string& group, const std::string& whoAsked) const;

    GlyphSet Glyphs; // Font Awesome by name
    TextFont Regular, Bold, ExtraBold;

private:
    std::string DataFolder, OutFolder, SheetFolder;
    std::vector<std::string> Outputs;
    std::set<std::string> Names; // every texture name written, folders left out
    ArtTable Groups;
};

// A colour from "RRGGBB" or "r,g,b[,a]"; ArtError naming `where` for anything else.
qvimg::Colour ParseColour(const std::string& text, const std::string& where);
std::vector<std::string> SplitList(const std::string& text, char separator);
std::string Lower(std::string text);

// One family: paints every texture it owns.
using FamilyPainter = void (*)(ArtContext&);
void PaintInterface(ArtContext& art);
void PaintIcons(ArtContext& art);
void PaintSectors(ArtContext& art);
void PaintAchievements(ArtContext& art);
void PaintEvents(ArtContext& art);
void PaintPictures(ArtContext& art);
void PaintMissions(ArtContext& art);
void PaintFigures(ArtContext& art);
void PaintPortraits(ArtContext& art);
void PaintBackdrops(ArtContext& art);
