// The portrait catalogue: palettes, layer variants and the layer files that exist; pre-composes the pool's
// portraits.
#pragma once

/*
 * Minister portraits are stacks of tinted layers (SIM_MinisterPortrait). This catalogue knows
 * the nine palettes and the nine variant counts of "data/minister_colors.ini" and the names of
 * the layer files found under "data/bitmaps/ministers/" (also inside mod archives). It loads
 * once per program run, on the first draw, and never again. Every draw of a variant or a
 * colour uses the C library's rand(), shared with the rest of the program.
 *
 * Users: SIM_MinisterPortrait while a portrait is chosen; the new-game and load jobs call
 * PreCacheMinisters at their end, on the worker: through the screens' notice
 * (SIM_Notices::ComposePortraits) the portrait widget composes, under the renderer lock, every
 * minister not resigned or fired, and releases the composites of earlier games that no
 * minister of the pool names.
 * Threading: drawn from on the worker during a job or on the main thread between jobs, never
 * both at once; no lock. Ownership: the one instance owns its lists.
 */

#include "LibColor.h"

#include <string>
#include <vector>

class SIM_PortraitManager
{
public:
    // Palettes; each is filled from the section of the same name.
    enum COLORLISTS
    {
        COLORS_SKIN = 0,
        COLORS_BLACKSKIN = 1,
        COLORS_HAIR = 2,
        COLORS_BLACKHAIR = 3,
        COLORS_TIE = 4,
        COLORS_SHIRT = 5,
        COLORS_EYES = 6,
        COLORS_JACKET = 7,
        COLORS_FEMALEJACKET = 8,
        NUM_COLORLISTS = 9
    };
    // Kinds of layer whose variants are counted in section "varieties".
    enum VARIETIES
    {
        MALE_FACES = 0,
        MALE_SUITS = 1,
        MALE_GLASSES = 2,
        MALE_HAIR = 3,
        FEMALE_FACES = 4,
        FEMALE_SUITS = 5,
        FEMALE_GLASSES = 6,
        FEMALE_HAIR = 7,
        FEMALE_EARRINGS = 8,
        NUM_VARIETIES = 9
    };

    void Load();
    // Appends the section's "r,g,b" keys to the list, alpha 255, in file order.
    void LoadColors(std::string file, std::string section, COLORLISTS list);
    void AddValidResources(std::string pattern);
    bool IsValidResource(std::string name);
    // A variant from 1 to the kind's count; always 1 for a count below 1.
    int GetLayerChoice(VARIETIES kind);
    // A colour of the list; an empty list is reported once and gives white.
    LibColor GetRandomColor(COLORLISTS list);
    // Composes the pool's portraits; takes the renderer lock itself.
    void PreCacheMinisters();

    bool BLoaded = false;
    std::vector<LibColor> ColorLists[NUM_COLORLISTS];
    int Varieties[NUM_VARIETIES] = {};
    std::vector<std::string> ValidResources; // layer file names, without folders

private:
    bool BEmptyReported[NUM_COLORLISTS] = {}; // an empty palette is reported once per run
};

SIM_PortraitManager* SIM_GetPortraitManager();
