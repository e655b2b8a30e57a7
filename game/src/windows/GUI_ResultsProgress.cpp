// The count tab of the election results: three bars on a grid, and the count itself, frame by frame.
#include "GUI_ResultsProgress.h"

#include "GTranslation.h"
#include "GUI_ElectionResults.h"
#include "GUtils.h"
#include "LibColor.h"
#include "LibTextEngine.h"
#include "SIM_ElectionResults.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_VoterManager.h"
#include "app_game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr int kBarGap = 40;           // between the bars of the three columns
constexpr float kTextHalfWidth = 200; // values and labels are centred in 400 pixels
constexpr float kValueAbove = 30;     // the value stands this far above its bar
constexpr float kLabelBelow = 10;     // the label this far below the grid
constexpr int kBarRoom = 40;          // the bars' full height leaves this much of the grid above
} // namespace

void GUI_ResultsProgress::Initialise()
{
    const float centre = static_cast<float>(Rect.left + Rect.right) * 0.5f;
    const int half = ((Width - 60) / 10 * 10) >> 1;
    Grid.left = static_cast<int>(centre - static_cast<float>(half));
    Grid.right = static_cast<int>(centre + static_cast<float>(half));
    Grid.top = Rect.top + 10;
    Grid.bottom = Rect.top + 10 + (Height - 55) / 10 * 10;
    LayOutGrid();

    PlayerLabel = GTranslation::GetString("ELECTION_RESULTS_PLAYER");
    OppositionLabel = GTranslation::GetString("ELECTION_RESULTS_OPPOSITION");
    AbsentLabel = GTranslation::GetString("ELECTION_RESULTS_ABSENT");

    const float barWidth = static_cast<float>((Grid.right - Grid.left) / 3 - kBarGap);
    const LibColor colours[] = {LibColor{32, 200, 32, 255}, LibColor{200, 32, 32, 255},
                                LibColor{200, 200, 200, 255}};
    CTexturedSprite* bars[] = {&PlayerBar, &OppositionBar, &AbsentBar};
    for (int i = 0; i < 3; ++i)
    {
        bars[i]->SetTexture("election_results_bar.bmp");
        bars[i]->SetVertexColor(colours[i]);
        bars[i]->Width = barWidth;
        bars[i]->Height = 0;
    }
    SIM_GetElectionResults()->Reset();
}

void GUI_ResultsProgress::LayOutGrid()
{
    // The lines of GUI_GraphBase::DrawGrid: horizontal ones from the bottom edge up to the
    // top, vertical ones from the left edge while inside.
    GridLines.clear();
    const float spacing = static_cast<float>(kGridSpacing);
    const float left = static_cast<float>(Grid.left), right = static_cast<float>(Grid.right);
    const float top = static_cast<float>(Grid.top), bottom = static_cast<float>(Grid.bottom);
    auto line = [this](float x1, float y1, float x2, float y2)
    {
        GridLines.push_back({x1, y1, 0, 1, GUI_GraphBase::kGridLine, 0, 0});
        GridLines.push_back({x2, y2, 0, 1, GUI_GraphBase::kGridLine, 0, 0});
    };
    float y = bottom;
    line(left, y, right, y);
    while (y > top)
    {
        y = std::trunc(y - spacing);
        line(left, y, right, y);
    }
    for (float x = left; x <= right; x = std::trunc(x + spacing))
        line(x, top, x, bottom);
}

void GUI_ResultsProgress::DrawGrid()
{
    GEngine* engine = GEngine::GetEngine();
    engine->FillRect(&Grid, GUI_GraphBase::kGridFill);
    if (GridLines.empty()) return;
    engine->SetTexture(0, nullptr);
    engine->DrawPrimitiveUP(GEngine::PT_LINELIST, static_cast<unsigned int>(GridLines.size() / 2),
                            GridLines.data(), sizeof(_D3DTLVERTEX));
}

void GUI_ResultsProgress::StartCount()
{
    CountTimer.StartTimer();
    BCounting = true;
}

float GUI_ResultsProgress::Progress() const
{
    // The timer's whole run, not a sum of capped frame times: a slow frame catches up.
    const float p = static_cast<float>(CountTimer.Total / kCountMs);
    return std::clamp(p, 0.0f, 1.0f);
}

std::string GUI_ResultsProgress::ValueText(int votes, float population, float share, bool counting)
{
    char number[32];
    NumToDelimitedChar(static_cast<long>(static_cast<float>(votes) * population), number);
    if (counting) return number;
    char text[64];
    std::snprintf(text, sizeof text, "%s (%.0f%%)", number, share * 100.0f);
    return text;
}

void GUI_ResultsProgress::Draw()
{
    SIM_ElectionResults* results = SIM_GetElectionResults();
    if (results->CountState == SIM_ElectionResults::COUNT_COUNTING)
    {
        CountTimer.Update();
        results->CountToProgress(Progress());
    }
    else if (results->CountState == SIM_ElectionResults::COUNT_DONE && BCounting)
    {
        // The frame after the last vote: the groups' figures, then the screen's way on.
        BCounting = false;
        SIM_GetVoterManager()->CalculateElectionData();
        if (GUI_ElectionResults::PTheWindow) GUI_ElectionResults::PTheWindow->FinishCount();
    }

    DrawGrid();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const float voters = static_cast<float>(SIM_GetVoterManager()->Voters.size());
    const int columnWidth = (Grid.right - Grid.left) / 3;
    const float fullHeight = static_cast<float>(Grid.bottom - Grid.top - kBarRoom);
    const SIM_Mission* mission = SIM_GetMissions()->PCurrent;
    const float population = mission ? mission->population : 0.0f;
    const int votes[] = {results->PlayerVotes, results->OppositionVotes, results->Abstentions};
    CTexturedSprite* bars[] = {&PlayerBar, &OppositionBar, &AbsentBar};
    std::string* values[] = {&PlayerValue, &OppositionValue, &AbsentValue};
    const std::string* labels[] = {&PlayerLabel, &OppositionLabel, &AbsentLabel};
    for (int i = 0; i < 3; ++i)
    {
        // Shares of the whole electorate, not of the votes counted so far.
        const float share = voters > 0 ? static_cast<float>(votes[i]) / voters : 0.0f;
        const float height = fullHeight * share;
        const float x =
            Grid.left + static_cast<float>(i * columnWidth) + static_cast<float>(columnWidth) * 0.5f;
        bars[i]->Height = height;
        bars[i]->PlaceLocal(x, Grid.bottom - height * 0.5f);
        bars[i]->Draw();
        *values[i] = ValueText(votes[i], population, share, BCounting);
        text->AddQueueString(*values[i], x - kTextHalfWidth, Grid.bottom - height - kValueAbove,
                             game->ColourBlack, 2 * kTextHalfWidth, LibTextEngine::CENTRE);
        text->AddQueueString(*labels[i], x - kTextHalfWidth, Grid.bottom + kLabelBelow, game->ColourBlack,
                             2 * kTextHalfWidth, LibTextEngine::CENTRE);
    }
    text->ProcessTextQueue(-1);
}
