// The portrait catalogue: palettes, layer variants and the layer files that exist; pre-composes the pool's
// portraits.
#include "SIM_PortraitManager.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GFile.h"
#include "IniLoader.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Notices.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr const char* kColorsFile = "data/minister_colors.ini";
constexpr const char* kVarietiesSection = "varieties";
constexpr int kOpaque = 255;
constexpr LibColor kDefaultColor{255, 255, 255, 255}; // what an empty palette gives

const char* const kColorSections[SIM_PortraitManager::NUM_COLORLISTS] = {
    "skin", "blackskin", "hair", "blackhair", "tie", "shirt", "eyes", "jacket", "femalejacket"};

const char* const kVarietyKeys[SIM_PortraitManager::NUM_VARIETIES] = {
    "male_faces",   "male_suits",     "male_glasses", "male_hair",      "female_faces",
    "female_suits", "female_glasses", "female_hair",  "female_earrings"};

// The layer folders; earrings count as existing only in the female ones.
const char* const kLayerPatterns[] = {
    "data/bitmaps/ministers/female/faces/*.dds", "data/bitmaps/ministers/female/glasses/*.dds",
    "data/bitmaps/ministers/female/hair/*.dds",  "data/bitmaps/ministers/female/suits/*.dds",
    "data/bitmaps/ministers/male/faces/*.dds",   "data/bitmaps/ministers/male/glasses/*.dds",
    "data/bitmaps/ministers/male/hair/*.dds",    "data/bitmaps/ministers/male/suits/*.dds"};
} // namespace

SIM_PortraitManager* SIM_GetPortraitManager()
{
    static SIM_PortraitManager instance;
    return &instance;
}

void SIM_PortraitManager::Load()
{
    // Set first, so a catalogue that fails to read is not read again on every draw.
    BLoaded = true;
    for (int list = 0; list < NUM_COLORLISTS; ++list)
        LoadColors(kColorsFile, kColorSections[list], static_cast<COLORLISTS>(list));

    IniLoader varieties;
    varieties.LoadSection(kVarietiesSection, kColorsFile);
    for (int kind = 0; kind < NUM_VARIETIES; ++kind)
        Varieties[kind] = varieties.GetValueI(kVarietyKeys[kind]);

    if (ValidResources.empty())
        for (const char* pattern : kLayerPatterns)
            AddValidResources(pattern);
}

void SIM_PortraitManager::LoadColors(std::string file, std::string section, COLORLISTS list)
{
    IniLoader loader;
    loader.LoadSection(section, file);
    for (const IniEntry* entry : loader.Entries)
    {
        CSV csv;
        csv.Initialise(entry->key, ',');
        LibColor color;
        color.r = csv.GetNextInt();
        color.g = csv.GetNextInt();
        color.b = csv.GetNextInt();
        color.a = kOpaque;
        ColorLists[list].push_back(color);
    }
}

void SIM_PortraitManager::AddValidResources(std::string pattern)
{
    GFileList files;
    files.AddFiles(pattern);
    ValidResources.insert(ValidResources.end(), files.Files.begin(), files.Files.end());
}

bool SIM_PortraitManager::IsValidResource(std::string name)
{
    return std::find(ValidResources.begin(), ValidResources.end(), name) != ValidResources.end();
}

int SIM_PortraitManager::GetLayerChoice(VARIETIES kind)
{
    if (!BLoaded) Load();
    const int count = Varieties[kind];
    if (count < 1) return 1;
    return std::rand() % count + 1;
}

LibColor SIM_PortraitManager::GetRandomColor(COLORLISTS list)
{
    if (!BLoaded) Load();
    const int num = static_cast<int>(ColorLists[list].size());
    if (num <= 0)
    {
        // A missing palette must not stop a new game: the layer is drawn untinted.
        if (!BEmptyReported[list])
        {
            BEmptyReported[list] = true;
            G_ASSERT(false, "num > 0");
        }
        return kDefaultColor;
    }
    return ColorLists[list][std::rand() % num];
}

void SIM_PortraitManager::PreCacheMinisters()
{
    // On the worker at the end of a new game or a load: composing draws, so the screens do it.
    SIM_GetNotices()->ComposePortraits();
}
