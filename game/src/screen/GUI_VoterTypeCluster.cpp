// The column of voter-group strips in the middle of the game screen.
#include "GUI_VoterTypeCluster.h"

#include "GEngine.h"
#include "GUI_IconManager.h"
#include "GUI_PollsBar.h"
#include "GUI_VoterTypeStrip.h"
#include "SIM_VoterManager.h"

#include <algorithm>

namespace
{
constexpr int kColumnWidth = 480;
constexpr int kStripsPerRow = 3;
constexpr int kPollsBarHeight = 27;
constexpr int kLeastHeight = 321;
constexpr int kFrameGrow = 15;
constexpr float kFrameCorner = 32;
} // namespace

GUI_VoterTypeCluster* GUI_VoterTypeCluster::PTheWindow = nullptr;

RECT GUI_VoterTypeCluster::ColumnRect(int groups, int screenWidth, int screenHeight)
{
    // Rounds up to whole rows and counts a negative number as none. With 22 groups there are 8
    // rows and a height of 8 * 42 + 27 = 363; with 18 the 6 rows need only 279, so kLeastHeight
    // applies.
    const int rows = (std::max(groups, 0) + kStripsPerRow - 1) / kStripsPerRow;
    const int height = std::max(kLeastHeight, rows * kCellHeight + kPollsBarHeight);
    const float cx = static_cast<float>(screenWidth / 2), cy = static_cast<float>(screenHeight / 2);
    RECT r;
    // The casts drop the half pixel of an odd height: 363 on a 1080 high screen runs from 358.5 to
    // 721.5 and becomes 358 to 721, still 363.
    SetRect(&r, static_cast<int>(cx - kColumnWidth / 2), static_cast<int>(cy - height / 2.0f),
            static_cast<int>(cx + kColumnWidth / 2), static_cast<int>(cy + height / 2.0f));
    return r;
}

// The default constructor delegates here, so Rect is known before the strips and the polls bar are
// placed in it. This one also takes over PTheWindow, although it builds no content.
GUI_VoterTypeCluster::GUI_VoterTypeCluster(int groups)
{
    PTheWindow = this;
    const GEngine::VideoMode& mode = GEngine::GetEngine()->CurrentMode;
    Rect = ColumnRect(groups, static_cast<int>(mode.Width), static_cast<int>(mode.Height));
}

GUI_VoterTypeCluster::GUI_VoterTypeCluster()
    : GUI_VoterTypeCluster(static_cast<int>(SIM_GetVoterManager()->VoterTypes.size()))
{
    AddStrips();
    AddToGUI();
    // Neither hides the mouse from the strips' hover nor takes a click beside them (nor
    // rises over other windows when clicked).
    BClaimsMouse = false;
    BSolid = false;
    BRaiseOnClick = false;
    GUI_PollsBar* polls = new GUI_PollsBar;
    polls->SetPosition(static_cast<float>(Rect.left), static_cast<float>(Rect.bottom - kPollsBarHeight),
                       static_cast<float>(Rect.right), static_cast<float>(Rect.bottom));
    AddChild(polls);
    FrameRect = Rect;
    // The frame reaches 15 pixels beyond the column on each side, so 480 pixels of width become
    // 510; Rect itself stays as it was for placing and clicks.
    InflateRect(&FrameRect, kFrameGrow, kFrameGrow);
    Frame.SetTexture("window_background.dds");
    Frame.SetPosition(FrameRect, kFrameCorner, true);
}

GUI_VoterTypeCluster::~GUI_VoterTypeCluster()
{
    // The strips are never added as children, so the column has to delete them itself.
    for (GUI_VoterTypeStrip* strip : Strips)
        delete strip;
    Strips.clear();
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_VoterTypeCluster::Open()
{
    // Must come before the new column is built: its constructor overwrites PTheWindow, and the old
    // column could then no longer be deleted through it.
    Close();
    new GUI_VoterTypeCluster();
}

void GUI_VoterTypeCluster::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

void GUI_VoterTypeCluster::AddStrips()
{
    for (SIM_VoterType* group : SIM_GetVoterManager()->VoterTypes)
        Strips.push_back(new GUI_VoterTypeStrip(group));
    ArrangeStrips();
}

void GUI_VoterTypeCluster::ArrangeStrips()
{
    for (size_t i = 0; i < Strips.size(); ++i)
    {
        // Fills row by row: strip 4 lands in column 1 of row 1, 160 pixels right of and 42 below
        // the column's corner. The inset on all sides leaves it 156 by 38 pixels.
        const int column = static_cast<int>(i) % kStripsPerRow, row = static_cast<int>(i) / kStripsPerRow;
        const float left = static_cast<float>(Rect.left + column * kCellWidth);
        const float top = static_cast<float>(Rect.top + row * kCellHeight);
        Strips[i]->SetPosition(left + kCellInset, top + kCellInset, left + kCellWidth - kCellInset,
                               top + kCellHeight - kCellInset);
        // Needs the position just set, since the strip sizes its quads, bar and label from its
        // rectangle.
        Strips[i]->Initialise();
    }
}

void GUI_VoterTypeCluster::Refresh()
{
    for (GUI_VoterTypeStrip* strip : Strips)
        strip->Refresh();
}

void GUI_VoterTypeCluster::DrawBackground()
{
    Frame.SetColor(LibColor{255, 255, 255, static_cast<int>(GUI_GetIconManager()->FadeAlpha * 255.0f)});
    Frame.Draw();
}

void GUI_VoterTypeCluster::Draw()
{
    DrawChildren();
}

bool GUI_VoterTypeCluster::CheckClick(float x, float y)
{
    // Strips are asked through MouseInside, not with x and y. The first one hit takes the click;
    // when none is hit the base class decides.
    for (GUI_VoterTypeStrip* strip : Strips)
        if (strip->MouseInside())
        {
            strip->Click(); // last: nothing of the column is touched after it
            return true;
        }
    return GUI_WindowBase::CheckClick(x, y);
}
