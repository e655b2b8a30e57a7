// The finance window's history tab: seven national figures over the last 20 quarters.
#include "GUI_FinanceChart.h"

#include "GDebugEngine.h"
#include "GEngine.h"
#include "GTranslation.h"
#include "GUI_SpriteLine.h"
#include "GUI_TimelineCollection.h"
#include "GUI_Tutorial.h"
#include "LibTextEngine.h"
#include "SIM_FinanceManager.h"
#include "SIM_Gameplay.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_SimValue.h"
#include "SIM_SimValueManager.h"
#include "SIM_Simulation.h"
#include "SIM_SimulationConfig.h"
#include "app_game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Turns the finance histories into lines on a grid. Each figure is first reduced to a fraction of
// the graph's height, then to screen points, with history entry 0, the newest, at the right edge.
// Initialise needs the tab's position to be set, because it derives GraphRect, from which points,
// markers and grid are all measured. Populate can run again on its own to refill the lines, while
// markers and summary texts are made once. Drawing goes from grid to lines, markers, keys and
// finally the summary.
constexpr unsigned long Pack(int r, int g, int b, int a = 255)
{
    // Red sits in the lowest byte and alpha in the highest: Pack(24, 24, 200) gives 0xFFC81818.
    return static_cast<unsigned long>(r) | static_cast<unsigned long>(g) << 8 |
           static_cast<unsigned long>(b) << 16 | static_cast<unsigned long>(a) << 24;
}
// Indexed by the LINES value, like the names below, so an entry moved in one table must move in
// the other.
constexpr unsigned long kLineColours[GUI_FinanceChart::NUM_LINES] = {
    Pack(24, 24, 200), Pack(200, 200, 200), Pack(24, 200, 24),  Pack(200, 24, 24),
    Pack(24, 200, 200), Pack(24, 24, 24),   Pack(200, 154, 24),
};
constexpr const char* kLineKeys[GUI_FinanceChart::NUM_LINES] = {
    "FIN_DEBT", "FIN_RESERVES", "FIN_INCOME", "FIN_EXPENDITURE", "FIN_GLOBALECONOMY", "FIN_INTEREST_RATE", "FIN_GDP",
};
constexpr unsigned int kGridFill = 0xFFF3F3F3u, kGridLine = 0xFFD3D3D3u;
constexpr float kLineWidth = 3;
constexpr int kFadedAlpha = 64;

// Missing data is told once per run, however often the chart is built.
bool BToldGDP = false, BToldRateMax = false;

std::string Money(float amount)
{
    // Without a current mission the amount is empty, and a figure shows only what is added around
    // it.
    SIM_Mission* mission = SIM_GetMissions()->PCurrent;
    return mission ? mission->GetGUIAmount(amount) : std::string();
}

std::string Percent(float fraction)
{
    char text[64];
    // Takes a fraction, not a percentage: 0.0525 becomes "5.25%".
    std::snprintf(text, sizeof text, "%.2f%%", static_cast<double>(fraction * 100));
    return text;
}
} // namespace

GUI_FinanceChart::GUI_FinanceChart()
{
    for (int i = 0; i < NUM_LINES; ++i)
    {
        LineNames[i] = GTranslation::GetString(kLineKeys[i]);
        Lines[i].Colour = kLineColours[i];
    }
    KeyFrame.SetTexture("chartkey.dds");
    KeyFrame.Width = KeyFrame.Height = 36;
    KeySwatch.Width = KeySwatch.Height = 32;
    Labels[0] = GTranslation::GetString("FIN_CREDITRATING");
    Labels[1] = GTranslation::GetString("FIN_INTERESTRATE");
    Labels[2] = GTranslation::GetString("FIN_RATIO");
    Labels[3] = GTranslation::GetString("FINANCE_SUMMARY_INCOME");
    Labels[4] = GTranslation::GetString("FINANCE_SUMMARY_EXPENDITURE");
}

void GUI_FinanceChart::Initialise()
{
    // The integer division rounds the graph's width down to a multiple of ten, the grid's step: a
    // tab 1024 wide gets a graph of 770.
    const int right = Rect.left + 40 + 10 * ((Width - 250) / 10);
    const int bottom = Rect.top + 75 + 10 * ((Height - 135) / 10);
    GraphRect = {Rect.left + 40, Rect.top + 90, right, bottom};
    Populate();
    InitPopups();
    BuildFigures();
}

// Called from Initialise and not from Populate, because every call adds another set of markers as
// children.
void GUI_FinanceChart::InitPopups()
{
    const float w = static_cast<float>(GraphRect.right - GraphRect.left);
    // The points include both edges, so there is one gap fewer than there are points.
    const float dx = w / (kPoints - 1);
    const float y = static_cast<float>(GraphRect.bottom + kMarkerBelow);
    int turn = SIM_GetGameplay()->CurrentTurn;
    // Half a pixel of slack: twenty steps of a fractional width must not lose the oldest one.
    for (int i = 0; i < kPoints; ++i, --turn)
    {
        // Computed from the edge each time and not by repeated subtraction, so rounding errors do
        // not add up from marker to marker.
        const float exact = GraphRect.right - i * dx;
        if (exact < GraphRect.left - 0.5f) break;
        const float x = std::round(exact); // each marker on whole pixels, 56 wide

        auto* marker = new GUI_TimelineCollection;
        marker->SetPosition(x - kMarkerHalf, y - kMarkerHalf, x + kMarkerHalf, y + kMarkerHalf);
        AddChild(marker);
        marker->Initialise(turn, nullptr);
        Markers.push_back(marker);
    }
}

void GUI_FinanceChart::Populate()
{
    for (int line = 0; line < NUM_LINES; ++line)
        BuildLineData(static_cast<LINES>(line));
}

// Gives the line's height as a fraction, i quarters back from the newest entry. False means the
// source is missing and value was not set; results outside 0 to 1 are allowed, as BuildLineData
// clamps them.
bool GUI_FinanceChart::Value(LINES line, int i, float& value)
{
    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    switch (line)
    {
    case LINE_DEBT:
        value = finance->Scale(finance->DebtHistory[i]);
        return true;
    case LINE_RESERVES:
        // Reserves are the debt with its sign turned, so both lines share one history.
        value = finance->Scale(-finance->DebtHistory[i]);
        return true;
    case LINE_INCOME:
        // Four times the quarter's amount puts income on a yearly footing; expenditure gets the
        // same factor so the two lines can be compared.
        value = finance->Scale(4 * finance->IncomeHistory[i]);
        return true;
    case LINE_EXPENDITURE:
        value = finance->Scale(4 * finance->ExpenditureHistory[i]);
        return true;
    case LINE_GLOBALECONOMY:
    {
        const SIM_Neuron* economy = SIM_GetSimulation()->PGlobals[SIM_Simulation::GLOBAL_ECONOMY];
        if (!economy) return false;
        // Maps -1..1 onto 0..1: a neutral 0 lies at half height and -0.5 at a quarter.
        value = (economy->History[i] + 1) * 0.5f;
        return true;
    }
    case LINE_INTEREST_RATE:
    {
        const float most = SIM_GetSimConfig()->Get("INTEREST_RATE_MAX");
        // The negated test also catches NaN, and it guards the division below against zero.
        if (!(most > 0))
        {
            if (!BToldRateMax) G_WARNING("INTEREST_RATE_MAX is missing or 0: no interest-rate line");
            BToldRateMax = true;
            return false;
        }
        // The factor leaves headroom: a rate at the maximum is drawn at 1 / 1.2, about 83% of the
        // height.
        value = finance->InterestRateHistory[i] / (1.2f * most);
        return true;
    }
    case LINE_GDP:
    {
        const SIM_SimValue* gdp = SIM_GetSimValueManager()->GetSimValue("GDP");
        if (!gdp)
        {
            if (!BToldGDP) G_WARNING("pgdp: no GDP statistic, no GDP line");
            BToldGDP = true;
            return false;
        }
        value = gdp->History[i];
        return true;
    }
    default:
        return false;
    }
}

void GUI_FinanceChart::BuildLineData(LINES line)
{
    const float w = static_cast<float>(GraphRect.right - GraphRect.left);
    const float h = static_cast<float>(GraphRect.bottom - GraphRect.top);
    const float dx = w / (kPoints - 1);
    Line& data = Lines[line];
    // Set again on each build, so a line hidden earlier returns once its data is there.
    data.BShown = true;
    for (int i = 0; i < kPoints; ++i)
    {
        float v = 0;
        if (!Value(line, i, v))
        {
            // One missing value hides the whole line; points already written are then not drawn.
            data.BShown = false;
            return;
        }
        // Fills the array from the back, so the points run from oldest to newest, left to right,
        // an order DrawLines relies on. Screen y grows downwards: with h = 400, a value of 0.25
        // lies 100 pixels above the bottom.
        data.Points[kPoints - 1 - i] = {GraphRect.right - i * dx, GraphRect.bottom - h * std::clamp(v, 0.0f, 1.0f)};
    }
}

void GUI_FinanceChart::BuildFigures()
{
    SIM_FinanceManager* finance = SIM_GetFinanceManager();
    const std::string quarter = std::string("/") + GTranslation::GetString("QTR");
    Values[0] = finance->GetCreditRatingName();
    Values[1] = Percent(finance->InterestRate);
    Values[2] = Percent(finance->DebtRatio);
    Values[3] = Money(finance->Income) + quarter;
    // The minus is added by hand, because expenditure is held as a positive amount.
    Values[4] = "-" + Money(finance->Expenditure) + quarter;
    // A balance of exactly 0 counts as a deficit. The label carries the sign, so the amount below
    // is turned positive.
    const bool surplus = finance->Balance > 0;
    Labels[5] = GTranslation::GetString(surplus ? "FINANCE_SUMMARY_SURPLUS" : "FINANCE_SUMMARY_DEFICIT");
    Values[5] = Money(surplus ? finance->Balance : -finance->Balance) + quarter;
    const bool debt = finance->Debt > 0;
    Labels[6] = GTranslation::GetString(debt ? "FINANCE_SUMMARY_DEBT" : "FINANCE_SUMMARY_RESERVES");
    Values[6] = Money(debt ? finance->Debt : -finance->Debt);
    // Cropping measures with the current font, so this must be the one Draw uses for the labels.
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // Three label and value pairs per row make six columns: a width of 1024 gives columns of 164
    // and labels of at most 154.
    const int column = (Width - 40) / 6;
    for (std::string& label : Labels)
        label = GetTextEngine()->GetCroppedToDots(column - 10, label);
}

void GUI_FinanceChart::Draw()
{
    // Tied to the first draw and not to construction, because the finance window builds this tab
    // hidden.
    if (BFirstDraw)
    {
        BFirstDraw = false;
        GUI_GetTutorial()->StartTutorial("Charts");
    }
    DrawGrid();
    DrawLines();
    const uint64_t self = Token.Serial();
    DrawChildren();
    // A marker may have caused the tab's deletion while drawing; the serial was saved beforehand
    // so this check needs no member.
    if (!GUI_LiveToken::IsLive(self)) return;
    DrawKeys();

    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    const int column = (Width - 40) / 6;
    for (int pair = 0; pair < kFigures; ++pair)
    {
        // Pair 4 goes to the second row with j = 2: its label in column 2 and its value in column
        // 3.
        const int row = pair / 3, j = 2 * (pair % 3);
        const float y = Rect.top + 10.0f + 20.0f * row;
        text->AddQueueString(Labels[pair], Rect.left + 20.0f + j * column, y, game->ColourBlack, 0, LibTextEngine::LEFT);
        text->AddQueueString(Values[pair], Rect.left + 20.0f + (j + 1) * column, y, game->ColourBlack, 0,
                             LibTextEngine::LEFT);
    }
    text->ProcessTextQueue(-1);
}

void GUI_FinanceChart::DrawGrid()
{
    GEngine* engine = GEngine::GetEngine();
    engine->FillRect(&GraphRect, kGridFill);
    const float left = static_cast<float>(GraphRect.left), right = static_cast<float>(GraphRect.right);
    int y = GraphRect.bottom;
    engine->RenderLine(left, static_cast<float>(y), right, static_cast<float>(y), kGridLine);
    while (y > GraphRect.top)
    {
        y -= 10;
        engine->RenderLine(left, static_cast<float>(y), right, static_cast<float>(y), kGridLine);
    }
    // The right edge is included, and the width is a multiple of ten, so the last line falls
    // exactly on it.
    for (int x = GraphRect.left; x <= GraphRect.right; x += 10)
        engine->RenderLine(static_cast<float>(x), static_cast<float>(GraphRect.top), static_cast<float>(x),
                           static_cast<float>(GraphRect.bottom), kGridLine);
}

void GUI_FinanceChart::DrawLines()
{
    // Counts the steps that lie before turn 0. With 21 points and turn 5 it is 15, and point 15 is
    // turn 0; from turn 20 on it is 0 and nothing is dimmed.
    const int faded = std::max(0, kPoints - 1 - SIM_GetGameplay()->CurrentTurn);
    GEngine::GetEngine()->SetTexture(0, nullptr);
    for (Line& line : Lines)
    {
        if (!line.BShown) continue;
        if (faded == 0)
        {
            GUI_SpriteLine::Draw(line.Points, kPoints, line.Colour, kLineWidth);
            continue;
        }
        // Swaps only the alpha byte, so the early stretch keeps the line's hue at about a quarter
        // of its opacity.
        const unsigned long dim = (line.Colour & 0x00FFFFFFu) | static_cast<unsigned long>(kFadedAlpha) << 24;
        // Both stretches include the point at index faded, so the dim and the full part meet
        // without a gap.
        GUI_SpriteLine::Draw(line.Points, faded + 1, dim, kLineWidth);
        GUI_SpriteLine::Draw(line.Points + faded, kPoints - faded, line.Colour, kLineWidth);
    }
}

void GUI_FinanceChart::DrawKey(const std::string& name, unsigned long colour, float y)
{
    APP_Game* game = GetGame();
    GetTextEngine()->AddQueueString(name, Rect.right - 160.0f, y - 10, game->ColourBlack, 0, LibTextEngine::LEFT);
    // The swatch is shared by all keys and must be recoloured and moved before each draw. It is 4
    // pixels smaller than the frame, which is drawn over it with a margin of 2 on each side.
    KeySwatch.SetVertexColor(colour);
    KeySwatch.PlaceLocal(Rect.right - 180.0f, y);
    KeyFrame.PlaceLocal(Rect.right - 180.0f, y);
    GEngine::GetEngine()->SetTexture(0, nullptr);
    KeySwatch.Draw();
    KeyFrame.Draw();
}

void GUI_FinanceChart::DrawKeys()
{
    GetGame()->SetFont(APP_Game::FONT_SEMIBOLD_22);
    // The height follows the line's index, so a hidden line leaves its slot empty and the other
    // keys stay put.
    for (int i = 0; i < NUM_LINES; ++i)
        if (Lines[i].BShown) DrawKey(LineNames[i], Lines[i].Colour, Rect.top + 115.0f + 40.0f * i);
    GetTextEngine()->ProcessTextQueue(-1);
}
