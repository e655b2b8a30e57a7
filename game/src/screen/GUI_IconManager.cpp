// Every map icon of the game screen.
#include "GUI_IconManager.h"

#include "APP_Input.h"
#include "GEngine.h"
#include "GUI_FeatureManager.h"
#include "GUI_IconBase.h"
#include "GUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Keeps the list of live icons and runs their frame, their clicks and the search for the nearest
// one. Draw works out the fade, unlights the icons, runs the hover tests, queues and draws the
// sprites, then chooses the fade's next direction from whether an icon was lit. The search reads a
// cached grid of centres: AddIcon and RemoveIcon mark it stale, IconMoved corrects one entry, and
// GetSeparation gathers it again when stale.
void GUI_IconManager::AddIcon(GUI_IconBase* icon)
{
    All.push_back(icon);
    BCentresStale = true;
}

void GUI_IconManager::RemoveIcon(GUI_IconBase* icon)
{
    All.remove(icon);
    if (PMousedIcon == icon) PMousedIcon = nullptr;
    BCentresStale = true;
}

int GUI_IconManager::CellOf(float x, float y) const
{
    if (!(x >= 0 && y >= 0)) return -1; // also a point that is not a number
    const float cx = x / kCellSize, cy = y / kCellSize;
    if (cx >= GridWidth || cy >= GridHeight) return -1;
    // Cells are numbered row by row. On a grid 30 cells wide the point (130, 70) falls in column 2
    // of row 1, which is cell 32.
    return static_cast<int>(cy) * GridWidth + static_cast<int>(cx);
}

void GUI_IconManager::GatherCentres()
{
    const GEngine::VideoMode& mode = GEngine::GetEngine()->CurrentMode;
    // Rounded up so a partial cell at the edge still counts: a height of 1080 gives 16.875, hence
    // 17 rows.
    GridWidth = static_cast<int>(std::ceil(mode.Width / kCellSize));
    GridHeight = static_cast<int>(std::ceil(mode.Height / kCellSize));
    CellSlots.assign(static_cast<size_t>(GridWidth) * GridHeight, {});
    CentreIcons.clear();
    CentreX.clear();
    CentreY.clear();
    SlotCell.clear();
    OffGrid.clear();
    int slot = 0;
    for (GUI_IconBase* icon : All)
    {
        const V2 c = icon->Centre();
        CentreIcons.push_back(icon);
        CentreX.push_back(c.x);
        CentreY.push_back(c.y);
        const int cell = CellOf(c.x, c.y);
        SlotCell.push_back(cell);
        (cell < 0 ? OffGrid : CellSlots[cell]).push_back(slot);
        icon->CentreSlot = slot++;
    }
    BCentresStale = false;
}

void GUI_IconManager::IconMoved(GUI_IconBase* icon)
{
    // A stale grid is read afresh from the icons before its next use, so there is nothing to
    // correct.
    if (BCentresStale) return;
    const int slot = icon->CentreSlot;
    if (slot < 0 || slot >= static_cast<int>(CentreIcons.size()) || CentreIcons[slot] != icon)
    {
        BCentresStale = true; // not listed yet: an icon placed in its own constructor
        return;
    }
    const V2 c = icon->Centre();
    CentreX[slot] = c.x;
    CentreY[slot] = c.y;
    const int cell = CellOf(c.x, c.y);
    if (cell == SlotCell[slot]) return;
    std::vector<int>& from = SlotCell[slot] < 0 ? OffGrid : CellSlots[SlotCell[slot]];
    // The find succeeds because SlotCell names the list that holds the slot; both must change
    // together, as they do here.
    from.erase(std::find(from.begin(), from.end(), slot));
    (cell < 0 ? OffGrid : CellSlots[cell]).push_back(slot);
    SlotCell[slot] = cell;
}

float GUI_IconManager::GetSeparation(float x, float y, const GUI_IconBase* except)
{
    if (BCentresStale) GatherCentres();
    float best = 998001.0f; // nothing nearer than 999 pixels
    const float* cx = CentreX.data();
    const float* cy = CentreY.data();
    auto consider = [&](int i)
    {
        const float dx = cx[i] - x, dy = cy[i] - y;
        const float s = dx * dx + dy * dy;
        if (s < best && CentreIcons[i] != except) best = s;
    };
    if (BWalkAll)
    {
        for (int i = 0; i < static_cast<int>(CentreIcons.size()); ++i)
            consider(i);
        return best;
    }
    // The minimum of the same squares over fewer icons: only cells that may hold a nearer
    // one are looked at, so the answer is the walk's to the bit.
    for (int i : OffGrid)
        consider(i);
    // Rounding down rather than towards zero gives a point left of or above the screen a negative
    // cell, which visit then skips.
    const int px = static_cast<int>(std::floor(x / kCellSize)),
              py = static_cast<int>(std::floor(y / kCellSize));
    // The distance to the farthest edge of the grid. From cell (5, 3) on a grid of 30 by 17 that
    // is 24 rings, enough to reach the last column.
    const int rings =
        std::max({std::abs(px), std::abs(GridWidth - 1 - px), std::abs(py), std::abs(GridHeight - 1 - py)});
    auto visit = [&](int gx, int gy)
    {
        if (gx < 0 || gy < 0 || gx >= GridWidth || gy >= GridHeight) return;
        for (int i : CellSlots[static_cast<size_t>(gy) * GridWidth + gx])
            consider(i);
    };
    for (int r = 0; r <= rings; ++r)
    {
        // Every cell of ring r lies at least r - 1 whole cells from the point; the margin
        // covers the squares' rounding.
        const float gap = (r - 1) * kCellSize;
        // With a best of 2500 (50 pixels), ring 2 lies at least 64 pixels off, and 4096 exceeds
        // 2503.5, so the search ends there.
        if (r > 1 && gap * gap > best * 1.001f + 1.0f) break;
        if (r == 0)
        {
            visit(px, py);
            continue;
        }
        for (int gx = px - r; gx <= px + r; ++gx)
        {
            visit(gx, py - r);
            visit(gx, py + r);
        }
        // The rows above already took the corners, so the side columns leave them out and no cell
        // is visited twice.
        for (int gy = py - r + 1; gy <= py + r - 1; ++gy)
        {
            visit(px - r, gy);
            visit(px + r, gy);
        }
    }
    return best;
}

void GUI_IconManager::PreUpdateFadeMode()
{
    switch (FadeMode)
    {
    case FADE_OUT:
        FadeTimer.Update();
        // 250 milliseconds into a fade of 1000 the opacity is 0.75.
        FadeAlpha = FadeTimer.Total > FadeTime ? 0.0f : 1.0f - static_cast<float>(FadeTimer.Total) / FadeTime;
        break;
    case FADE_IN:
        FadeTimer.Update();
        FadeAlpha = std::clamp(static_cast<float>(FadeTimer.Total) / FadeTime, 0.0f, 1.0f);
        if (FadeAlpha >= 1.0f) FadeMode = FADE_STEADY;
        break;
    default:
        FadeAlpha = 1.0f;
        break;
    }
    // Assumed at the start of the frame; an icon lit by the hover tests clears it before
    // PostUpdateFadeMode reads it.
    BNoHighlight = true;
}

void GUI_IconManager::PostUpdateFadeMode()
{
    if (!BNoHighlight && FadeMode != FADE_OUT)
    {
        FadeMode = FADE_OUT;
        FadeTimer.StartTimer();
        // Starts the timer at the point that matches the present opacity. A fade-in stopped at 0.3
        // gives 700 of 1000, so the fade-out goes on from 0.3 without a jump.
        if (FadeAlpha != 1.0f) FadeTimer.Total = (1.0f - FadeAlpha) * FadeTime;
    }
    else if (BNoHighlight && FadeMode == FADE_OUT)
    {
        FadeMode = FADE_IN;
        FadeTimer.StartTimer();
        // The same in reverse: an opacity of 0.3 starts the fade-in at 300.
        if (FadeAlpha != 0.0f) FadeTimer.Total = FadeAlpha * FadeTime;
    }
}

void GUI_IconManager::Draw()
{
    // Must precede the unlighting, which copies FadeAlpha into each icon.
    PreUpdateFadeMode();
    for (GUI_IconBase* icon : All)
        icon->UnHighlight();
    // A separate loop, because a hovered icon's lines can also light the icons at their far ends.
    // Joined with the loop above, a later icon's UnHighlight would undo that.
    for (GUI_IconBase* icon : All)
        icon->Update();
    for (GUI_IconBase* icon : All)
    {
        icon->MarkDrawn();
        icon->Draw();
        if (icon->MouseInside()) PMousedIcon = icon;
    }
    // Drawing batch by batch puts the discs below the pictures and the pictures below the rings,
    // even where icons overlap.
    Bases.Draw(true);
    Pictures.Sort(); // one draw call per picture texture
    Pictures.Draw(true);
    Rings.Draw(true);
    PostUpdateFadeMode();
}

bool GUI_IconManager::CheckClick()
{
    APP_Input* input = GetInput();
    GUI_FeatureManager* features = GUI_GetFeatureManager();
    // Where icons overlap, the one created first takes the click, unless its name is not allowed.
    for (GUI_IconBase* icon : All)
        if (icon->PointInside(input->MouseX, input->MouseY) && features->IsButtonAllowed(icon->Name))
        {
            icon->Click(); // last: the click may delete it
            return true;
        }
    return false;
}

void GUI_IconManager::Release()
{
    // Each icon's destructor removes it from the list through RemoveIcon, which is what ends this
    // loop. A walk with an iterator would be left on an erased element.
    while (!All.empty())
        delete All.front();
}

GUI_IconBase* GUI_IconManager::GetIcon(SIM_Neuron* neuron)
{
    // Compares pointers in creation order, so a null neuron finds the first icon that is not bound
    // to one.
    for (GUI_IconBase* icon : All)
        if (icon->PNeuron == neuron) return icon;
    return nullptr;
}

GUI_IconManager* GUI_GetIconManager()
{
    static GUI_IconManager instance;
    return &instance;
}
