// Tests of minister portraits: the catalogue of palettes, variants and layer files, the choice
// rules of a portrait, its cached file name and its saved-game text.
#include "QVSimFixture.h"

#include "GRandom.h"
#include "QVInFolder.h"
#include "QVRecordingNotices.h"
#include "QVTestSupport.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_MinisterPortrait.h"
#include "SIM_PortraitManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
using Slot = SIM_MinisterPortrait::SLOT;

// Tests how a minister's portrait is put together from a catalogue of palettes, variant counts and
// layer files. The fixture writes this colour table and matching empty-looking images into a
// temporary folder and resets the shared catalogue; Portrayed then makes ministers whose layers,
// tints and cached names are checked. Further tests take a portrait through its save text and
// back, and run the same choices with no catalogue at all. The male counts reach 12 so that faces
// 4 and 11 can occur, and the female counts are small and uneven to show which count a layer
// follows.
const char* const kColors =
    "[skin]\n240,210,190\n200,160,130\n"
    "[blackskin]\n120,80,60\n"
    "[hair]\n40,30,20\n150,110,60\n"
    "[blackhair]\n20,15,10\n"
    "[tie]\n150,30,40\n30,50,120\n"
    "[shirt]\n250,250,250\n"
    "[eyes]\n70,110,160\n"
    "[jacket]\n40,44,56\n"
    "[femalejacket]\n120,40,60\n"
    "[varieties]\nmale_faces = 12\nmale_suits = 12\nmale_glasses = 2\nmale_hair = 12\n"
    "female_faces = 3\nfemale_suits = 2\nfemale_glasses = 2\nfemale_hair = 3\n"
    "female_earrings = 2\n";

// Alpha is compared too, so a tint that was never set does not pass for an opaque black.
bool Same(const LibColor& a, const LibColor& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool IsWhite(const LibColor& c)
{
    return Same(c, LibColor{255, 255, 255, 255});
}

// Used where a tint is drawn at random: the test can tell which palette it came from, not which
// entry.
bool InList(const LibColor& c, const std::vector<LibColor>& list)
{
    for (const LibColor& entry : list)
        if (Same(c, entry)) return true;
    return false;
}

// The variant number of a layer name such as "m_face_11.dds"; 0 for no layer.
int Variant(const std::string& layer)
{
    // In "m_face_11.dds" the last underscore is at 6, so reading starts at 7 and atoi stops at the
    // dot with 11. An empty name has no underscore, which is why it is tested before the position
    // is used.
    const size_t cut = layer.rfind('_');
    return layer.empty() ? 0 : std::atoi(layer.c_str() + cut + 1);
}

// Gives each test its own data folder and a catalogue that has not been loaded yet, so the first
// portrait or an explicit Load reads the files written here.
class PortraitTest : public qvtest::SimTest
{
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        ASSERT_TRUE(Folder.Ok);
        *SIM_GetPortraitManager() = SIM_PortraitManager(); // the catalogue loads once per run
        // Both random sources start from fixed values, so the tests see the same draws under the
        // same library.
        std::srand(1);
        GRandom::Init(40000, 1); // mirror and glasses come from the simulation's table
        // The catalogue and the random sources are already reset here, so the bare fixture differs
        // only in its empty folder.
        if (!BWriteCatalogue) return;
        ASSERT_TRUE(qvtest::WriteFile(Data / "data/minister_colors.ini", kColors));
        const std::string root = Data / "data/bitmaps/ministers/";
        for (int v = 1; v <= 12; ++v)
        {
            for (const char* kind : {"jacket", "skin", "shirt", "tie"})
                Layer(root + "male/suits/m_" + kind, v);
            for (const char* kind : {"face", "whites", "eyes"})
                Layer(root + "male/faces/m_" + kind, v);
            Layer(root + "male/hair/m_hair", v);
        }
        for (int v = 1; v <= 3; ++v)
        {
            // Women have two suits but three faces and hairs, in step with the counts in the
            // colour table.
            if (v <= 2)
                for (const char* kind : {"jacket", "skin", "shirt", "tie"})
                    Layer(root + "female/suits/f_" + kind, v);
            for (const char* kind : {"face", "whites", "eyes"})
                Layer(root + "female/faces/f_" + kind, v);
            Layer(root + "female/hair/f_hair", v);
            // Women's hair has a second layer for the back, numbered like the front one.
            Layer(root + "female/hair/f_hairback", v);
        }
        for (int v = 1; v <= 2; ++v)
        {
            Layer(root + "male/glasses/m_glasses", v);
            Layer(root + "female/glasses/f_glasses", v);
        }
        Layer(root + "female/faces/f_earrings", 1); // the second pair of earrings is missing
    }

    static void Layer(const std::string& stem, int variant)
    {
        // Joins stem and number into the name that Variant takes apart again.
        ASSERT_TRUE(qvtest::WriteFile(stem + "_" + std::to_string(variant) + ".dds", "DDS "));
    }

    // A minister of the pool with a freshly chosen portrait.
    static SIM_Minister* Portrayed(int gender, int palette = 1)
    {
        SIM_Minister* minister = new SIM_Minister;
        minister->Gender = gender;
        minister->SkinPalette = palette;
        // Gender and palette have to be set first, because the portrait is chosen from them here.
        minister->Portrait.Initialise(minister);
        return minister;
    }

    static const std::vector<LibColor>& Palette(SIM_PortraitManager::COLORLISTS list)
    {
        return SIM_GetPortraitManager()->ColorLists[list];
    }

    // Read during SetUp, so a derived fixture has to change it before calling the base version.
    bool BWriteCatalogue = true;
    // Must stay above Folder, whose initialiser uses its path; members are built in order of
    // declaration.
    qvtest::TempDir Data;
    qvtest::InFolder Folder{Data.Path()};
};

TEST_F(PortraitTest, TheCatalogueReadsPalettesInFileOrderTheCountsAndTheLayerFiles)
{
    SIM_PortraitManager* catalogue = SIM_GetPortraitManager();
    catalogue->Load();
    ASSERT_EQ(Palette(SIM_PortraitManager::COLORS_SKIN).size(), 2u);
    // The file gives three numbers for a colour, and the alpha is filled in as 255.
    EXPECT_TRUE(Same(Palette(SIM_PortraitManager::COLORS_SKIN)[0], LibColor{240, 210, 190, 255}));
    EXPECT_TRUE(Same(Palette(SIM_PortraitManager::COLORS_SKIN)[1], LibColor{200, 160, 130, 255}));
    EXPECT_EQ(Palette(SIM_PortraitManager::COLORS_FEMALEJACKET).size(), 1u);
    EXPECT_EQ(catalogue->Varieties[SIM_PortraitManager::MALE_FACES], 12);
    // The count comes from the colour table and says 2 although one earrings file exists, so
    // counts and files are checked separately.
    EXPECT_EQ(catalogue->Varieties[SIM_PortraitManager::FEMALE_EARRINGS], 2);
    EXPECT_TRUE(catalogue->IsValidResource("m_face_11.dds"));
    EXPECT_TRUE(catalogue->IsValidResource("f_earrings_1.dds"));
    EXPECT_FALSE(catalogue->IsValidResource("f_earrings_2.dds"));
    // Names are matched with their case.
    EXPECT_FALSE(catalogue->IsValidResource("M_FACE_11.dds"));
    for (int i = 0; i < 50; ++i)
    {
        // Variants are numbered from 1, so with two suits the draw must give 1 or 2 and not 0.
        const int v = catalogue->GetLayerChoice(SIM_PortraitManager::FEMALE_SUITS);
        EXPECT_TRUE(v == 1 || v == 2) << v;
    }
}

TEST_F(PortraitTest, MaleFacesFourAndElevenGoBareWithTheirOwnSuitAndHair)
{
    // These counters prove that the loop met both cases; without them the checks inside could pass
    // unused.
    int bareFaces = 0;
    int glasses = 0;
    for (int i = 0; i < 300; ++i)
    {
        // The reference stays good because the minister lives on in the pool after this line.
        const SIM_MinisterPortrait& p = Portrayed(SIM_Minister::GENDER_MALE)->Portrait;
        const int face = Variant(p.Layers[Slot::SLOT_FACE]);
        const int suit = Variant(p.Layers[Slot::SLOT_JACKET]);
        const int hair = Variant(p.Layers[Slot::SLOT_HAIR]);
        if (face == 4 || face == 11)
        {
            ++bareFaces;
            EXPECT_TRUE(p.Layers[Slot::SLOT_GLASSES].empty()) << face;
            // Both bare faces share suit and hair 4; number 11 is not used for either.
            EXPECT_EQ(suit, 4);
            EXPECT_EQ(hair, 4);
        }
        else
        {
            // For other faces the numbers 4 and 11 are kept out of the draw altogether.
            EXPECT_TRUE(suit != 4 && suit != 11) << suit;
            EXPECT_TRUE(hair != 4 && hair != 11) << hair;
        }
        if (!p.Layers[Slot::SLOT_GLASSES].empty()) ++glasses;
        // The skin layer belongs to the suit and the eyes to the face, so they follow different
        // numbers: suit 7 with face 2 gives "m_skin_7.dds" and "m_eyes_2.dds".
        EXPECT_EQ(p.Layers[Slot::SLOT_SKIN], "m_skin_" + std::to_string(suit) + ".dds");
        EXPECT_EQ(p.Layers[Slot::SLOT_EYES], "m_eyes_" + std::to_string(face) + ".dds");
        EXPECT_TRUE(p.Layers[Slot::SLOT_HAIRBACK].empty());
        EXPECT_TRUE(p.Layers[Slot::SLOT_EARRINGS].empty());
        // The two layers come from separate files but show one person's skin, so they share a
        // tint.
        EXPECT_TRUE(Same(p.Colors[Slot::SLOT_SKIN], p.Colors[Slot::SLOT_FACE]));
        // The back of the hair takes the hair's tint even for men, who have no such layer.
        EXPECT_TRUE(Same(p.Colors[Slot::SLOT_HAIR], p.Colors[Slot::SLOT_HAIRBACK]));
        EXPECT_TRUE(InList(p.Colors[Slot::SLOT_TIE], Palette(SIM_PortraitManager::COLORS_TIE)));
        EXPECT_TRUE(InList(p.Colors[Slot::SLOT_JACKET], Palette(SIM_PortraitManager::COLORS_JACKET)));
        EXPECT_TRUE(IsWhite(p.Colors[Slot::SLOT_WHITES]));
        EXPECT_TRUE(IsWhite(p.Colors[Slot::SLOT_GLASSES]));
        // Earrings are not chosen for men, so their tint keeps its default and is not white.
        EXPECT_TRUE(Same(p.Colors[Slot::SLOT_EARRINGS], LibColor{}));
        EXPECT_FALSE(p.BCached);
    }
    EXPECT_GT(bareFaces, 0);
    EXPECT_GT(glasses, 0);
}

TEST_F(PortraitTest, WomenWearWhiteTiesAndEarringsAndMissingFilesLeaveTheirLayerOut)
{
    std::set<std::string> earrings;
    for (int i = 0; i < 100; ++i)
    {
        const SIM_MinisterPortrait& p = Portrayed(SIM_Minister::GENDER_FEMALE)->Portrait;
        EXPECT_TRUE(IsWhite(p.Colors[Slot::SLOT_TIE]));
        EXPECT_TRUE(IsWhite(p.Colors[Slot::SLOT_EARRINGS]));
        EXPECT_TRUE(InList(p.Colors[Slot::SLOT_JACKET], Palette(SIM_PortraitManager::COLORS_FEMALEJACKET)));
        // Front and back hair have to be the same variant to fit together.
        EXPECT_EQ(Variant(p.Layers[Slot::SLOT_HAIRBACK]), Variant(p.Layers[Slot::SLOT_HAIR]));
        EXPECT_EQ(p.Layers[Slot::SLOT_HAIRBACK].rfind("f_hairback_", 0), 0u);
        EXPECT_TRUE(Same(p.Colors[Slot::SLOT_SKIN], p.Colors[Slot::SLOT_FACE]));
        earrings.insert(p.Layers[Slot::SLOT_EARRINGS]);
    }
    // Variant 2 can be drawn but has no file, so its layer name is left empty. A hundred draws are
    // enough to meet both results.
    EXPECT_EQ(earrings, (std::set<std::string>{"", "f_earrings_1.dds"}));
}

TEST_F(PortraitTest, TheSecondPaletteTintsSkinAndHairFromItsOwnLists)
{
    for (int i = 0; i < 20; ++i)
    {
        // The index alternates the gender, and palette 0 selects the second pair of lists. Each of
        // them holds one colour, so the exact tint can be expected.
        const SIM_MinisterPortrait& p = Portrayed(i % 2, 0)->Portrait;
        EXPECT_TRUE(Same(p.Colors[Slot::SLOT_SKIN], Palette(SIM_PortraitManager::COLORS_BLACKSKIN)[0]));
        EXPECT_TRUE(Same(p.Colors[Slot::SLOT_HAIR], Palette(SIM_PortraitManager::COLORS_BLACKHAIR)[0]));
    }
}

TEST_F(PortraitTest, CachedFileNamesAreSixDigitsAndUniqueInThePool)
{
    const std::regex format("[0-9]{6}\\.dds");
    std::set<std::string> names;
    bool leadingZero = false;
    for (int i = 0; i < 200; ++i)
    {
        const std::string& name = Portrayed(i % 2)->Portrait.CachedFilename;
        EXPECT_TRUE(std::regex_match(name, format)) << name;
        // A number below 100000 must be padded with zeros; among 200 names at least one should
        // show it.
        leadingZero = leadingZero || name[0] == '0';
        names.insert(name);
    }
    // The set drops repeats, so its size equals the number of ministers only if no name was given
    // twice.
    EXPECT_EQ(names.size(), 200u);
    EXPECT_TRUE(leadingZero);
}

TEST_F(PortraitTest, TheSaveTextHoldsFiftySevenFieldsAndReadsBack)
{
    SIM_MinisterPortrait portrait;
    portrait.Layers[Slot::SLOT_JACKET] = "m_jacket_1.dds";
    portrait.Colors[Slot::SLOT_JACKET] = {1, 2, 3, 255};
    portrait.BMirror = true;
    portrait.CachedFilename = "012345.dds";
    // A slot is written as its layer name and four colour numbers, each followed by a comma. This
    // covers slot 0, which is empty, and slot 1, the jacket.
    std::string expected = ",0,0,0,0,m_jacket_1.dds,1,2,3,255,";
    for (int slot = 2; slot < Slot::NUM_SLOTS; ++slot)
        expected += ",0,0,0,0,";
    // The mirror flag and the file name close the text, with no comma after them.
    expected += "1,012345.dds";
    EXPECT_EQ(portrait.GetSaveData(), expected);

    for (int gender : {SIM_Minister::GENDER_MALE, SIM_Minister::GENDER_FEMALE})
    {
        const SIM_MinisterPortrait& original = Portrayed(gender)->Portrait;
        const std::string text = SIM_MinisterPortrait(original).GetSaveData();
        // Eleven slots of five fields plus the two at the end make 57 fields, hence 56 commas.
        EXPECT_EQ(std::count(text.begin(), text.end(), ','), 56) << text;
        SIM_MinisterPortrait loaded;
        loaded.ApplyLoadData(text);
        for (int slot = 0; slot < Slot::NUM_SLOTS; ++slot)
        {
            EXPECT_EQ(loaded.Layers[slot], original.Layers[slot]) << slot;
            EXPECT_TRUE(Same(loaded.Colors[slot], original.Colors[slot])) << slot;
        }
        EXPECT_EQ(loaded.BMirror, original.BMirror);
        EXPECT_EQ(loaded.CachedFilename, original.CachedFilename);
        EXPECT_FALSE(loaded.BCached); // no composed texture is registered
        // Saving the loaded portrait gives the same text again, so nothing is lost or reordered on
        // the way.
        EXPECT_EQ(loaded.GetSaveData(), text);
    }
}

// The same fixture without colour table or layer files, for the fallbacks of the catalogue.
class BarePortraitTest : public PortraitTest
{
protected:
    void SetUp() override
    {
        BWriteCatalogue = false;
        PortraitTest::SetUp();
    }
};

TEST_F(BarePortraitTest, WithoutTheCatalogueEveryVariantIsOneAndEveryTintWhite)
{
    for (int i = 0; i < 10; ++i)
    {
        const SIM_MinisterPortrait& p = Portrayed(i % 2)->Portrait;
        for (int slot = 0; slot < Slot::NUM_SLOTS; ++slot)
            EXPECT_TRUE(p.Layers[slot].empty()) << slot; // no layer file exists
        EXPECT_TRUE(IsWhite(p.Colors[Slot::SLOT_SKIN]));
        EXPECT_TRUE(IsWhite(p.Colors[Slot::SLOT_SHIRT]));
        // Six digits and ".dds" make ten characters, so the name does not depend on the catalogue.
        EXPECT_EQ(p.CachedFilename.size(), 10u);
    }
    SIM_PortraitManager* catalogue = SIM_GetPortraitManager();
    // With no counts read, each kind falls back to a single variant.
    for (int kind = 0; kind < SIM_PortraitManager::NUM_VARIETIES; ++kind)
        EXPECT_EQ(catalogue->GetLayerChoice(static_cast<SIM_PortraitManager::VARIETIES>(kind)), 1);
    // Each empty palette is reported once, not at every draw.
    const std::string errors = ErrorLog();
    int reports = 0;
    // Counts the message wherever it occurs, starting one character past the last find so that the
    // search moves on.
    for (size_t at = errors.find("-- num > 0"); at != std::string::npos;
         at = errors.find("-- num > 0", at + 1))
        ++reports;
    // The lists for the second palette are not among them, because Portrayed uses palette 1 by
    // default and they are not drawn from.
    EXPECT_EQ(reports, 7); // skin, both jackets, shirt, eyes, hair, tie
}

TEST_F(PortraitTest, RestoringPortraitsReleasesTheirTexturesForRecomposing)
{
    SIM_Minister* minister = Portrayed(SIM_Minister::GENDER_MALE);
    // Set by hand, since no texture is composed in this test.
    minister->Portrait.BCached = true;
    SIM_GetMinisters()->RestorePortraits();
    EXPECT_FALSE(minister->Portrait.BCached);
}
// Composing draws, so the screens do it (their log of it: app/APP_TurnRoad_test).
TEST_F(PortraitTest, PreCachingAsksTheScreensToComposeThePortraits)
{
    Portrayed(SIM_Minister::GENDER_FEMALE);
    SIM_GetPortraitManager()->PreCacheMinisters();
    EXPECT_EQ(qvtest::Notices().Calls(), std::vector<std::string>{"ComposePortraits"});
}
} // namespace
