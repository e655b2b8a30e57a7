// One row of a focus group's graph: a voter group the chosen voter belongs to, with a bar for how strongly
// the voter belongs to it and a bar for how happy the group is.
#include "GUI_FG_GraphStrip.h"

#include "GEngine.h"
#include "LibColor.h"
#include "LibTextEngine.h"
#include "app_game.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr LibColor kInfluenceTop{44, 158, 255, 255}, kInfluenceBottom{4, 110, 160, 255};
constexpr LibColor kGoodTop{168, 255, 113, 255}, kGoodBottom{142, 207, 82, 255};
constexpr LibColor kBadTop{255, 89, 89, 255}, kBadBottom{207, 82, 82, 255};
constexpr unsigned int kLineGrey = 0xFF808080u;
constexpr float kFullEnd = 16;   // a fill's rounded end at full size
constexpr float kInnerPiece = 8; // the opinion fill's piece next to the bar's middle

// The piece `width` wide with its centre at x, snapped to whole pixels.
void Place(BaseSprite& s, float width, float x, float y)
{
    s.Width = width;
    s.PlaceLocal(x, y);
    s.ClampTexelsToPixels();
}
} // namespace

GUI_FG_GraphStrip::GUI_FG_GraphStrip(std::string label, float influence, float opinion)
    : Label(std::move(label)), Influence(influence), Opinion(opinion)
{
    BClaimsMouse = false;
    BSolid = false;
    for (BaseSprite& s : Sprites)
    {
        s.Height = kPieceHeight;
        s.Width = 0;
    }
    for (int first : {INFLUENCE_BG_LEFT, OPINION_BG_LEFT})
    {
        Sprites[first].Width = kCap;
        Sprites[first + 2].Width = kCap;
        Sprites[first].SetUV(0, 0, 0.25f, kVBottom);
        Sprites[first + 1].SetUV(0.25f, 0, 0.5f, kVBottom);
        Sprites[first + 2].SetUV(0.75f, 0, 1, kVBottom);
    }
    for (int i = INFLUENCE_BG_LEFT; i <= INFLUENCE_BG_RIGHT; ++i)
        Sprites[i].SetVertexColor(61, 61, 61, 255);
    for (int i = INFLUENCE_START; i <= INFLUENCE_END; ++i)
        Sprites[i].SetColorGradient(kInfluenceTop, kInfluenceBottom);
    for (int i = OPINION_INNER; i <= OPINION_OUTER; ++i)
        Sprites[i].SetColorGradient(Opinion > 0 ? kGoodTop : kBadTop, Opinion > 0 ? kGoodBottom : kBadBottom);
    BackgroundTexture.SetTexture("ui_effect_bar_bg.dds");
    BarTexture.SetTexture("ui_effect_bar.dds");
}

void GUI_FG_GraphStrip::Initialise()
{
    const float mid = static_cast<float>((Rect.top + Rect.bottom) / 2);
    InfluenceArea = {Rect.left + 170, Rect.top + 4, Rect.left + 300, Rect.bottom - 4};
    OpinionArea = {Rect.left + 310, Rect.top + 4, Rect.left + 440, Rect.bottom - 4};
    // A long group name ends in dots short of the bar; the graph draws the labels in its bold font.
    GetGame()->SetFont(APP_Game::FONT_BOLD_24);
    Label = GetTextEngine()->GetCroppedToDots(InfluenceArea.left - Rect.left - kLabelGap, Label);
    auto placeBackground = [mid, this](const RECT& a, int first)
    {
        Place(Sprites[first], kCap, a.left + kCap / 2, mid);
        Place(Sprites[first + 1], static_cast<float>(a.right - a.left) - 2 * kCap, (a.left + a.right) / 2.0f,
              mid);
        Place(Sprites[first + 2], kCap, a.right - kCap / 2, mid);
    };
    placeBackground(InfluenceArea, INFLUENCE_BG_LEFT);
    placeBackground(OpinionArea, OPINION_BG_LEFT);
    PlaceInfluenceFill();
    PlaceOpinionFill();
}

void GUI_FG_GraphStrip::PlaceInfluenceFill()
{
    const float mid = static_cast<float>((Rect.top + Rect.bottom) / 2);
    const float left = static_cast<float>(InfluenceArea.left);
    const float length = (InfluenceArea.right - InfluenceArea.left) * std::clamp(Influence, 0.0f, 1.0f);
    BaseSprite& start = Sprites[INFLUENCE_START];
    BaseSprite& middle = Sprites[INFLUENCE_MIDDLE];
    BaseSprite& end = Sprites[INFLUENCE_END];
    middle.Width = end.Width = start.Width = 0;
    if (length <= 0) return;
    if (length < kFullEnd)
    {
        // Only the rounded start, cut from its rounded side at the full pieces' scale.
        start.SetUV(1, 0, 1 - length / kTexelsPerU, kVBottom);
        Place(start, length, left + length / 2, mid);
        return;
    }
    start.SetUV(1, 0, 0.5f, kVBottom); // the end piece mirrored: rounded on the left
    Place(start, kFullEnd, left + kFullEnd / 2, mid);
    if (length >= 2 * kFullEnd)
    {
        end.SetUV(0.5f, 0, 1, kVBottom);
        Place(end, kFullEnd, left + length - kFullEnd / 2, mid);
        middle.SetUV(0.25f, 0, 0.5f, kVBottom);
        Place(middle, length - 2 * kFullEnd, left + length / 2, mid);
        return;
    }
    // A shortened end keeps its rounded tip.
    const float w = length - kFullEnd;
    end.SetUV(1 - w / kTexelsPerU, 0, 1, kVBottom);
    Place(end, w, left + length - w / 2, mid);
}

void GUI_FG_GraphStrip::PlaceOpinionFill()
{
    const float mid = static_cast<float>((Rect.top + Rect.bottom) / 2);
    const float centre = static_cast<float>((OpinionArea.left + OpinionArea.right) / 2);
    const float opinion = std::clamp(Opinion, -1.0f, 1.0f);
    const float length = std::fabs((OpinionArea.right - OpinionArea.left) * 0.5f * opinion);
    const float sign = opinion > 0 ? 1.0f : -1.0f;
    BaseSprite& inner = Sprites[OPINION_INNER];
    BaseSprite& middle = Sprites[OPINION_MIDDLE];
    BaseSprite& outer = Sprites[OPINION_OUTER];
    inner.Width = middle.Width = outer.Width = 0;
    // Texture windows run from the centre outwards: swapped for a fill to the left.
    auto setUV = [sign](BaseSprite& s, float uFrom, float uTo)
    {
        if (sign > 0)
            s.SetUV(uFrom, 0, uTo, kVBottom);
        else
            s.SetUV(uTo, 0, uFrom, kVBottom);
    };
    // The piece covering [from, from + w] outwards from the centre.
    auto place = [&](BaseSprite& s, float from, float w)
    { Place(s, w, centre + sign * (from + w / 2), mid); };
    if (length <= 0) return;
    if (length < kFullEnd)
    {
        setUV(outer, 1 - length / kTexelsPerU, 1);
        place(outer, 0, length);
        return;
    }
    setUV(outer, 0.5f, 1);
    place(outer, length - kFullEnd, kFullEnd);
    float innerWidth = 0;
    if (length >= kFullEnd + kInnerPiece)
    {
        innerWidth = kInnerPiece;
        setUV(inner, 0, 0.25f);
        place(inner, 0, innerWidth);
    }
    const float rest = length - kFullEnd - innerWidth;
    if (rest > 0)
    {
        setUV(middle, 0.25f, 0.5f);
        place(middle, innerWidth, rest);
    }
}

void GUI_FG_GraphStrip::MaybeDraw(GRAPHSPRITES sprite)
{
    if (Sprites[sprite].Width > 0) Sprites[sprite].Draw();
}

void GUI_FG_GraphStrip::Draw()
{
    if (!BVisible) return;
    APP_Game* game = GetGame();
    GetTextEngine()->AddQueueString(Label, static_cast<float>(Rect.left), Rect.top - 2.0f, game->ColourGrey,
                                    0, LibTextEngine::LEFT);
    GEngine* engine = GEngine::GetEngine();
    engine->SetPointFilter();
    BackgroundTexture.Set();
    for (int i = INFLUENCE_BG_LEFT; i <= INFLUENCE_BG_RIGHT; ++i)
        MaybeDraw(static_cast<GRAPHSPRITES>(i));
    BarTexture.Set();
    for (int i = INFLUENCE_START; i <= INFLUENCE_END; ++i)
        MaybeDraw(static_cast<GRAPHSPRITES>(i));
    BackgroundTexture.Set();
    for (int i = OPINION_BG_LEFT; i <= OPINION_BG_RIGHT; ++i)
        MaybeDraw(static_cast<GRAPHSPRITES>(i));
    BarTexture.Set();
    for (int i = OPINION_INNER; i <= OPINION_OUTER; ++i)
        MaybeDraw(static_cast<GRAPHSPRITES>(i));
    engine->SetLinearFilter();
    const float mid = static_cast<float>((Rect.top + Rect.bottom) / 2);
    engine->RenderLine(static_cast<float>(OpinionArea.right), mid, static_cast<float>(Rect.right), mid,
                       kLineGrey);
}
