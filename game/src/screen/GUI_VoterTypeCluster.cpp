// The column of voter-group icons in the middle of the game screen.
#include "GUI_VoterTypeCluster.h"

#include "GEngine.h"
#include "SIM_VoterManager.h"

#include <algorithm>

namespace
{
constexpr int kColumnWidth = 480;
constexpr int kStripsPerRow = 3;
constexpr int kRowHeight = 42;
constexpr int kPollsBarHeight = 27;
constexpr int kLeastHeight = 321;
} // namespace

GUI_VoterTypeCluster* GUI_VoterTypeCluster::PTheWindow = nullptr;

RECT GUI_VoterTypeCluster::ColumnRect(int groups, int screenWidth, int screenHeight)
{
    const int rows = (std::max(groups, 0) + kStripsPerRow - 1) / kStripsPerRow;
    const int height = std::max(kLeastHeight, rows * kRowHeight + kPollsBarHeight);
    const float cx = static_cast<float>(screenWidth / 2), cy = static_cast<float>(screenHeight / 2);
    RECT r;
    SetRect(&r, static_cast<int>(cx - kColumnWidth / 2), static_cast<int>(cy - height / 2.0f),
            static_cast<int>(cx + kColumnWidth / 2), static_cast<int>(cy + height / 2.0f));
    return r;
}

GUI_VoterTypeCluster::GUI_VoterTypeCluster(int groups)
{
    PTheWindow = this;
    const GEngine::VideoMode& mode = GEngine::GetEngine()->CurrentMode;
    Rect = ColumnRect(groups, static_cast<int>(mode.Width), static_cast<int>(mode.Height));
}

GUI_VoterTypeCluster::~GUI_VoterTypeCluster()
{
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_VoterTypeCluster::Open()
{
    Close();
    new GUI_VoterTypeCluster(static_cast<int>(SIM_GetVoterManager()->VoterTypes.size()));
}

void GUI_VoterTypeCluster::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}
