// One row of a focus group's graph: a voter group the chosen voter belongs to, with a bar for how strongly
// the voter belongs to it and a bar for how happy the group is.
#pragma once

/*
 * The left bar (the influence, 0 to 1) fills from its left edge; the right bar (the group's
 * opinion of the government, -1 to 1) grows from its middle, green to the right for a
 * positive opinion and red to the left for a negative one. Each bar is a rounded frame of
 * three pieces under a fill of up to three pieces, all 26 pixels high, cut from the shared
 * effect-bar textures. The owner (GUI_FocusGroupGraph) places the strip, then calls
 * Initialise, which crops the label to its column. Main thread only.
 */

#include "BaseSprite.h"
#include "CLoadedTexture.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_FG_GraphStrip : public GUI_WindowBase
{
public:
    enum GRAPHSPRITES : int
    {
        INFLUENCE_BG_LEFT = 0,
        INFLUENCE_BG_MIDDLE,
        INFLUENCE_BG_RIGHT,
        INFLUENCE_START,
        INFLUENCE_MIDDLE,
        INFLUENCE_END,
        OPINION_BG_LEFT,
        OPINION_BG_MIDDLE,
        OPINION_BG_RIGHT,
        OPINION_INNER,
        OPINION_MIDDLE,
        OPINION_OUTER,
        NUM_SPRITES
    };
    static constexpr float kPieceHeight = 26;
    static constexpr float kCap = 32;          // the background's rounded ends
    static constexpr float kTexelsPerU = 32;   // pixels per texture width of a fill piece
    static constexpr float kVBottom = 0.8125f; // the pieces' part of the texture's height
    static constexpr int kLabelGap = 8;        // pixels at least between the label and the first bar

    GUI_FG_GraphStrip(std::string label, float influence, float opinion);
    ~GUI_FG_GraphStrip() override = default;

    void Initialise();
    void Draw() override;
    // Draws the piece when it has a width.
    void MaybeDraw(GRAPHSPRITES sprite);

    std::string Label;      // the group's display name
    float Influence = 0.0f; // 0..1
    float Opinion = 0.0f;   // -1..1
    RECT InfluenceArea{0, 0, 0, 0};
    RECT OpinionArea{0, 0, 0, 0};
    SmartTexture BackgroundTexture;
    SmartTexture BarTexture;
    BaseSprite Sprites[NUM_SPRITES];

private:
    void PlaceInfluenceFill();
    void PlaceOpinionFill();
};
