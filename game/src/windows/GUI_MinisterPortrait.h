// A minister's face on screen: the tinted layers of a portrait description composed once into a texture of
// its own, then shown as one quad.
#pragma once

/*
 * SetMinister shows a description (SIM_MinisterPortrait). The first time a description is
 * shown, or whenever its cached flag is clear, its layers are drawn into the shared
 * compositor "rt_minister_compositor" (colour into the left half, coverage into the right)
 * and finished through "ministercacher.fx" into a 256 x 256 RGBA target registered under the
 * description's CachedFilename; that target outlives this window and every later picture of
 * the minister binds it by name. Composites remembers what each registered composite was made
 * from, so a name reused by another face (names are random and repeat across games) is
 * composed again, and ReleaseUnnamed drops the composites no minister names any more.
 *
 * All lists every live portrait so that RestoreAll can compose them again after the device
 * was rebuilt. Portraits are never registered with the window manager: their owner draws
 * them. Threading: the main thread while screens are built and drawn; the portrait manager's
 * worker job composes the pool under the renderer lock while the main thread only shows the
 * loading screen. No lock of their own. Without a drawing device nothing is composed.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"
#include "SIM_MinisterPortrait.h"

#include <map>
#include <string>
#include <vector>

class GUI_MinisterPortrait : public GUI_WindowBase
{
public:
    static constexpr int kSize = 256; // a composite's side in texels
    static constexpr const char* kCompositor = "rt_minister_compositor";
    static constexpr const char* kShader = "ministercacher.fx";

    GUI_MinisterPortrait();
    ~GUI_MinisterPortrait() override;

    // Shows the description, composing it first when it is not cached.
    void SetMinister(SIM_MinisterPortrait* portrait);
    // Composes the layers into the description's target; on success sets its cached flag.
    // A composition that cannot go on leaves the flag clear and the render target as found.
    void CacheSprite();
    // The shader pass from the compositor into the portrait's target; false when it cannot run.
    bool CombineSprite();
    // Draws the layers of one of the two passes (false: colour, true: coverage).
    void CreateNewSprite(bool coverage);
    void Draw() override;

    // Every live portrait shows its description again, composing what the device lost.
    static void RestoreAll();
    // The description of a portrait as composed: layers, colours, mirror; not the name.
    static std::string DescriptionOf(const SIM_MinisterPortrait& portrait);
    // Releases every composite that none of the names lists.
    static void ReleaseUnnamed(const std::vector<std::string>& names);

    static std::vector<GUI_MinisterPortrait*> All;
    // Registered composite name -> the description it was made from.
    static std::map<std::string, std::string> Composites;
    static int Compositions; // since start; benchmarks and tests read it

    CTexturedSprite* Layers[SIM_MinisterPortrait::NUM_SLOTS] = {};
    bool BLayer[SIM_MinisterPortrait::NUM_SLOTS] = {};
    CTexturedSprite* PComposite = nullptr;
    SIM_MinisterPortrait* PPortrait = nullptr; // not owned
};
