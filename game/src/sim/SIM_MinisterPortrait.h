// A minister's face as a description: eleven tinted image layers, a mirror flag and the name of its composed
// texture.
#pragma once

/*
 * A portrait is chosen once, when its minister is created, from the variants and palettes of
 * the portrait catalogue (SIM_PortraitManager), and afterwards only read: the portrait widget
 * of the cabinet screens composes the layers once into a texture registered under
 * CachedFilename and shows that texture from then on. A saved game carries the description
 * as one comma-separated text line (GetSaveData / ApplyLoadData).
 *
 * Embedded in its SIM_Minister, which owns it. Chosen on the worker (new game, turn) or on the
 * main thread (firing tops up the pool), never both at once; no lock.
 */

#include "LibColor.h"

#include <string>

class SIM_Minister;

class SIM_MinisterPortrait
{
public:
    // The layer slots in drawing order, back to front.
    enum SLOT
    {
        SLOT_HAIRBACK = 0,
        SLOT_JACKET = 1,
        SLOT_SKIN = 2,
        SLOT_SHIRT = 3,
        SLOT_TIE = 4,
        SLOT_FACE = 5,
        SLOT_WHITES = 6,
        SLOT_EYES = 7,
        SLOT_HAIR = 8,
        SLOT_GLASSES = 9,
        SLOT_EARRINGS = 10,
        NUM_SLOTS = 11
    };

    void Initialise(SIM_Minister* minister);
    void InitialiseMale();
    void InitialiseFemale();
    // Six random digits and ".dds", repeated until no other portrait of the pool has the name.
    void ChooseRandomFilename();
    void CheckCached();
    std::string GetSaveData();
    void ApplyLoadData(std::string text);

    std::string Layers[NUM_SLOTS]; // texture file per slot; empty for no layer
    LibColor Colors[NUM_SLOTS];    // tint per slot
    bool BMirror = false;          // drawn mirrored left to right
    bool BGlasses = false;         // used only while the layers are chosen; not saved
    bool BCached = false;          // the composed texture is registered with the drawing device
    std::string CachedFilename;    // name of the composed texture, "dddddd.dds"
};
