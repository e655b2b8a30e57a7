// A minister's face as a description: eleven tinted image layers, a mirror flag and the name of its composed
// texture.
#include "SIM_MinisterPortrait.h"

#include "CSV.h"
#include "GDebugEngine.h"
#include "GRandom.h"
#include "SIM_Minister.h"
#include "SIM_MinisterManager.h"
#include "SIM_Notices.h"
#include "SIM_PortraitManager.h"

#include <cstdio>

namespace
{
constexpr float kMirrorChance = 0.5f;
constexpr float kGlassesChance = 0.35f;
// The name format in ChooseRandomFilename lists six digits one by one, so this count and that
// format have to change together.
constexpr int kFilenameDigits = 6;
constexpr int kFilenameSanityTries = 1000; // tries after which every further try is reported
// Male faces drawn without glasses, with their own suit and hair.
constexpr int kBareFaceA = 4;
// Face 11 borrows the clothes and hair of variant 4: the override in InitialiseMale uses
// kBareFaceVariant for both bare faces.
constexpr int kBareFaceB = 11;
constexpr int kBareFaceVariant = 4; // the suit and hair those faces use
constexpr int kPlainVariant = 1;    // what other men wear instead of variant 4 or 11
constexpr LibColor kWhite{255, 255, 255, 255};

// Serves for suit and hair numbers as well as faces, because suits and hair numbered 4 or 11 are
// kept from men with other faces.
bool IsBareFaceVariant(int v)
{
    return v == kBareFaceA || v == kBareFaceB;
}

// The layer file of a kind and variant: "m_face_3.dds", "f_hairback_2.dds".
std::string LayerName(const char* sex, const char* kind, int variant)
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s_%s_%d.dds", sex, kind, variant);
    return name;
}

// Tells which of the three chosen numbers ends a layer's file name, so that layers belonging
// together share one variant.
enum VariantSource
{
    FROM_SUIT,
    FROM_FACE,
    FROM_HAIR
};

// The layers both sexes have, and the variant each is drawn in.
struct BodyLayer
{
    int Slot;
    const char* Kind;
    VariantSource Source;
};
// Skin goes by the suit number, not the face number, although it later gets the same tint as the
// face. Hairback, glasses and earrings are missing here because they depend on sex or chance;
// InitialiseMale and InitialiseFemale set those three slots themselves.
const BodyLayer kBodyLayers[] = {
    {SIM_MinisterPortrait::SLOT_JACKET, "jacket", FROM_SUIT},
    {SIM_MinisterPortrait::SLOT_SKIN, "skin", FROM_SUIT},
    {SIM_MinisterPortrait::SLOT_SHIRT, "shirt", FROM_SUIT},
    {SIM_MinisterPortrait::SLOT_TIE, "tie", FROM_SUIT},
    {SIM_MinisterPortrait::SLOT_FACE, "face", FROM_FACE},
    {SIM_MinisterPortrait::SLOT_WHITES, "whites", FROM_FACE},
    {SIM_MinisterPortrait::SLOT_EYES, "eyes", FROM_FACE},
    {SIM_MinisterPortrait::SLOT_HAIR, "hair", FROM_HAIR},
};

// Expects an array of NUM_SLOTS strings and writes eight of them. With "f", suit 2, face 5 and
// hair 3 it gives "f_jacket_2.dds", "f_eyes_5.dds" and "f_hair_3.dds".
void SetBodyLayers(std::string* layers, const char* sex, int suit, int face, int hair)
{
    for (const BodyLayer& layer : kBodyLayers)
    {
        const int variant = layer.Source == FROM_SUIT ? suit : layer.Source == FROM_FACE ? face : hair;
        layers[layer.Slot] = LayerName(sex, layer.Kind, variant);
    }
}
} // namespace

// A null minister is treated as a man with the first palette. The order matters: glasses are
// decided before the layers, since both sex-specific methods read BGlasses, and the layers are
// checked against the catalogue once all are named.
void SIM_MinisterPortrait::Initialise(SIM_Minister* minister)
{
    BMirror = GRandom::IsChance(kMirrorChance);
    BGlasses = GRandom::IsChance(kGlassesChance);
    const bool female = minister && minister->Gender == SIM_Minister::GENDER_FEMALE;
    if (female)
        InitialiseFemale();
    else
        InitialiseMale();

    // Variants the catalogue lacks simply leave out that layer.
    SIM_PortraitManager* catalogue = SIM_GetPortraitManager();
    // Only the file name is cleared; the slot still gets its tint below, so a missing variant does
    // not disturb the other slots.
    for (std::string& layer : Layers)
        if (!layer.empty() && !catalogue->IsValidResource(layer)) layer.clear();

    // One flag picks both the skin and the hair palette, so the two come from the same pair. Any
    // SkinPalette other than 1 means the second pair.
    const bool firstPalette = !minister || minister->SkinPalette == 1;
    const LibColor skin = catalogue->GetRandomColor(firstPalette ? SIM_PortraitManager::COLORS_SKIN
                                                                 : SIM_PortraitManager::COLORS_BLACKSKIN);
    // Skin and face are separate images, so one drawn colour is stored for both; two draws could
    // give a face that does not match the body. Hair and hairback share a colour below for the
    // same reason.
    Colors[SLOT_SKIN] = skin;
    Colors[SLOT_FACE] = skin;
    Colors[SLOT_JACKET] = catalogue->GetRandomColor(female ? SIM_PortraitManager::COLORS_FEMALEJACKET
                                                           : SIM_PortraitManager::COLORS_JACKET);
    Colors[SLOT_SHIRT] = catalogue->GetRandomColor(SIM_PortraitManager::COLORS_SHIRT);
    Colors[SLOT_WHITES] = kWhite;
    Colors[SLOT_EYES] = catalogue->GetRandomColor(SIM_PortraitManager::COLORS_EYES);
    const LibColor hair = catalogue->GetRandomColor(firstPalette ? SIM_PortraitManager::COLORS_HAIR
                                                                 : SIM_PortraitManager::COLORS_BLACKHAIR);
    Colors[SLOT_HAIR] = hair;
    Colors[SLOT_HAIRBACK] = hair;
    Colors[SLOT_GLASSES] = kWhite;

    ChooseRandomFilename();
    // The name is new, so no texture has been composed under it yet.
    BCached = false;
}

// Draws all four numbers first and then corrects them to fit the face. Face 11 with suit 7 and
// hair 2 becomes suit 4, hair 4 and no glasses; face 3 with suit 4 and hair 11 becomes suit 1 and
// hair 1.
void SIM_MinisterPortrait::InitialiseMale()
{
    SIM_PortraitManager* catalogue = SIM_GetPortraitManager();
    int suit = catalogue->GetLayerChoice(SIM_PortraitManager::MALE_SUITS);
    const int face = catalogue->GetLayerChoice(SIM_PortraitManager::MALE_FACES);
    const int glasses = catalogue->GetLayerChoice(SIM_PortraitManager::MALE_GLASSES);
    int hair = catalogue->GetLayerChoice(SIM_PortraitManager::MALE_HAIR);
    // Those faces are drawn for one suit and haircut and leave no room for glasses.
    if (IsBareFaceVariant(face))
    {
        // Has to happen before the glasses layer is named below, which depends on this flag.
        BGlasses = false;
        suit = kBareFaceVariant;
        hair = kBareFaceVariant;
    }
    else
    {
        if (IsBareFaceVariant(suit)) suit = kPlainVariant;
        if (IsBareFaceVariant(hair)) hair = kPlainVariant;
    }
    SetBodyLayers(Layers, "m", suit, face, hair);
    Layers[SLOT_GLASSES] = BGlasses ? LayerName("m", "glasses", glasses) : std::string();
    // Men have neither layer; clearing them keeps nothing from an earlier choice if the portrait
    // is initialised again.
    Layers[SLOT_HAIRBACK].clear();
    Layers[SLOT_EARRINGS].clear();
    Colors[SLOT_TIE] = catalogue->GetRandomColor(SIM_PortraitManager::COLORS_TIE);
}

void SIM_MinisterPortrait::InitialiseFemale()
{
    SIM_PortraitManager* catalogue = SIM_GetPortraitManager();
    const int suit = catalogue->GetLayerChoice(SIM_PortraitManager::FEMALE_SUITS);
    const int face = catalogue->GetLayerChoice(SIM_PortraitManager::FEMALE_FACES);
    const int glasses = catalogue->GetLayerChoice(SIM_PortraitManager::FEMALE_GLASSES);
    const int hair = catalogue->GetLayerChoice(SIM_PortraitManager::FEMALE_HAIR);
    const int earrings = catalogue->GetLayerChoice(SIM_PortraitManager::FEMALE_EARRINGS);
    SetBodyLayers(Layers, "f", suit, face, hair);
    // Takes the number of the front hair, so both halves belong to the same haircut.
    Layers[SLOT_HAIRBACK] = LayerName("f", "hairback", hair);
    Layers[SLOT_EARRINGS] = LayerName("f", "earrings", earrings);
    Layers[SLOT_GLASSES] = BGlasses ? LayerName("f", "glasses", glasses) : std::string();
    Colors[SLOT_TIE] = kWhite;
    Colors[SLOT_EARRINGS] = kWhite;
}

// The name is the key under which the composed texture is found, so two ministers sharing one
// would show the same face. Ministers who have left the cabinet still count, as they remain in the
// pool's list.
void SIM_MinisterPortrait::ChooseRandomFilename()
{
    int sanitycheck = 0;
    for (;;)
    {
        int digits[kFilenameDigits];
        for (int& digit : digits)
            digit = GRandom::RandomChoice(10);
        char name[32];
        std::snprintf(name, sizeof(name), "%d%d%d%d%d%d.dds", digits[0], digits[1], digits[2], digits[3],
                      digits[4], digits[5]);
        CachedFilename = name;

        bool taken = false;
        // This portrait's own minister may already be in the list, so it is skipped by address;
        // otherwise the name just stored would clash with itself.
        for (const SIM_Minister* other : SIM_GetMinisters()->Ministers)
            if (&other->Portrait != this && other->Portrait.CachedFilename == CachedFilename)
            {
                taken = true;
                break;
            }
        ++sanitycheck;
        // Reports from the 1000th try on but does not end the loop; only a free name does.
        G_ASSERT(sanitycheck < kFilenameSanityTries, "sanitycheck < 1000");
        if (!taken) return;
    }
}

// The flag is derived from the name, so it has to be refreshed whenever CachedFilename is replaced
// by a loaded one.
void SIM_MinisterPortrait::CheckCached()
{
    BCached = SIM_GetNotices()->IsPortraitComposed(CachedFilename);
}

// Writes five fields per slot (file, red, green, blue, alpha), then the mirror flag and the
// texture name: 11 x 5 + 2 = 57 fields. ApplyLoadData reads by position, so a change to the order
// or to NUM_SLOTS has to be made in both and alters the saved format.
std::string SIM_MinisterPortrait::GetSaveData()
{
    std::string text;
    char field[64];
    for (int slot = 0; slot < NUM_SLOTS; ++slot)
    {
        const LibColor& c = Colors[slot];
        // An empty layer still leaves its empty field before the comma, which keeps the later
        // fields in position.
        text += Layers[slot];
        std::snprintf(field, sizeof(field), ",%d,%d,%d,%d,", c.r, c.g, c.b, c.a);
        text += field;
    }
    G_ASSERT(CachedFilename.length() > 2, "CachedFilename.length() > 2");
    std::snprintf(field, sizeof(field), "%d,", BMirror ? 1 : 0);
    text += field;
    text += CachedFilename;
    return text;
}

// Takes the fields in exactly the order GetSaveData wrote them. BGlasses is not restored; whether
// glasses are worn shows in the glasses layer itself.
void SIM_MinisterPortrait::ApplyLoadData(std::string text)
{
    CSV csv;
    csv.Initialise(text.c_str(), ',');
    for (int slot = 0; slot < NUM_SLOTS; ++slot)
    {
        Layers[slot] = csv.GetNextString();
        LibColor& c = Colors[slot];
        c.r = csv.GetNextInt();
        c.g = csv.GetNextInt();
        c.b = csv.GetNextInt();
        c.a = csv.GetNextInt();
    }
    BMirror = csv.GetNextBool();
    CachedFilename = csv.GetNextString();
    // Whether the texture exists depends on the running program, not on the save, so it is asked
    // afresh once the name is known.
    CheckCached();
}
