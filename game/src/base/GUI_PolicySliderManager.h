// The slider configurations of every policy, read from the slider table and the mods' copies.
#pragma once

/*
 * Every policy row names a slider configuration; the policy loader looks it up here while the
 * policy table is read, the policy slider snaps and labels its moves with it, and a mission's
 * starting policies and the uncancellable policies snap their start values to its notches.
 *
 * The tables ("data/simulation/sliders.csv", then each enabled mod's copy in mod-list order)
 * are read on the first look-up and kept for the rest of the run; a name is matched exactly
 * and the first row of a name wins, so a mod can add configurations but not replace one.
 * While no row has been found at all, every look-up tries the files again.
 *
 * Threading: the first look-up may come from the worker building a new game or loading one;
 * later ones from the main thread. No lock: once loaded the list is only read.
 * Ownership: the manager owns the configurations; policies keep plain pointers to them.
 */

#include "GUI_PolicySliderConfig.h"

#include <memory>
#include <string>
#include <vector>

class GUI_PolicySliderManager
{
public:
    // The configuration of that exact name, or null; loads the tables when none is loaded.
    GUI_PolicySliderConfig* GetConfig(std::string name);
    void LoadSliderConfigs();
    // Appends the configuration rows of one file (which may lie inside a mod archive).
    void LoadSliders(std::string path);

    std::vector<std::unique_ptr<GUI_PolicySliderConfig>> Configs; // file order
};

GUI_PolicySliderManager* GUI_GetPolicySliders();
