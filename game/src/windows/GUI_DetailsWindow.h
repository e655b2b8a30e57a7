// The full-screen frame the statistic and situation details windows share: the panel, its close
// icon, the picture on its disc, the description, the change-marker strip and the two effect lists.
#pragma once

/*
 * A derived window builds its own graph between the pieces this frame lays out, in the order
 * the constructor of each shows: the frame (full-screen, modal, in the GUI), the close icon,
 * the picture and description, the graph, the markers, the lists, then the background. The
 * panel is 1240 wide from kWideScreen on (1024 below it) and 820 high from kTallScreen on (740
 * below it). Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBackground.h"
#include "GUI_WindowBase.h"
#include "LibColor.h"

#include <string>

class GUI_EffectsList;
class GUI_IconButton;
class GUI_NeuronGraph;
class SIM_Neuron;

class GUI_DetailsWindow : public GUI_WindowBase
{
public:
    static constexpr int kWideScreen = 1280; // from here on the picture shows
    static constexpr int kTallScreen = 900;  // from here on the change markers show

    // One change marker under each of the graph's points, newest (the current turn) at the right.
    static void AddMarkers(GUI_WindowBase* window, const GUI_NeuronGraph* graph, SIM_Neuron* neuron);

    RECT PanelRect{0, 0, 0, 0};
    RECT DescriptionRect{0, 0, 0, 0};
    GUI_IconButton* PCloseButton = nullptr; // owned by the button list
    GUI_EffectsList* PInfluences = nullptr; // children
    GUI_EffectsList* PEffects = nullptr;
    GUI_WindowBackground Background;
    bool BWide = false;
    bool BTall = false;
    RECT MarkerRect{0, 0, 0, 0}; // the strip under the graph, when tall
    CTexturedSprite Picture, PictureBase;

protected:
    // Fills the screen, goes modal into the GUI and centres the panel for the screen's size.
    GUI_DetailsWindow();

    void AddCloseButton(void (*close)(unsigned long), const char* name);
    // The picture on its disc left of the description, on wide screens only.
    void PlacePicture(const std::string& icon, const LibColor& baseTop, const LibColor& baseBottom);
    void AddDescription(const std::string& description);
    // The marker strip under the graph and its markers (built on tall screens only).
    void PlaceMarkers(const GUI_NeuronGraph* graph, SIM_Neuron* neuron);
    // The two effect lists side by side from y to the panel's foot, then the panel's background.
    void AddLists(SIM_Neuron* neuron, int y, const char* influencesKey, const char* effectsKey);

    // The backdrop, panel, picture, marker strip and the subject's name in the large font.
    void DrawFrame(const std::string& name);
    // The children and buttons over the frame; stops if a child's drawing deleted the window.
    void DrawContents();
};
