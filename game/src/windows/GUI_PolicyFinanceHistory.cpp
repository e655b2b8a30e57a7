// The graph of one policy's cost or income over the last 20 quarters, with what influences it.
#include "GUI_PolicyFinanceHistory.h"

#include "BaseSprite.h"
#include "GTranslation.h"
#include "GUI_EffectsList.h"
#include "GUI_SpriteLine.h"
#include "LibTextEngine.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "SIM_Policy.h"
#include "app_game.h"

#include <algorithm>

// Set by the constructor and cleared by the destructor, so it stays right when the window is
// deleted by something other than Close.
GUI_PolicyFinanceHistory* GUI_PolicyFinanceHistory::PTheWindow = nullptr;

namespace
{
constexpr float kHeight = 400, kWideWidth = 1020, kNarrowWidth = 2 * 16 + 500;

// Without a current mission there is no currency format, and the amount is cut to a whole number:
// 12.9 reads 12.
std::string Money(float amount)
{
    SIM_Mission* mission = SIM_GetMissions()->GetCurrent();
    return mission ? mission->GetGUIAmount(amount) : std::to_string(static_cast<int>(amount));
}
} // namespace

// The old window goes first, so its destructor has run before the new one registers. The result of
// new isn't kept here because the constructor stores it in PTheWindow.
void GUI_PolicyFinanceHistory::Create(SIM_Policy* policy, HISTORY_TYPE type)
{
    Close();
    new GUI_PolicyFinanceHistory(policy, type);
}

void GUI_PolicyFinanceHistory::Close()
{
    delete PTheWindow;
    PTheWindow = nullptr;
}

// The order matters: size and place settle the window, UpdateClientArea derives ClientArea from
// them, GraphRect is cut from that, and InitialiseGraph needs GraphRect and Type.
GUI_PolicyFinanceHistory::GUI_PolicyFinanceHistory(SIM_Policy* policy, HISTORY_TYPE type)
    : GUI_Dialog(true), PPolicy(policy), Type(type)
{
    PTheWindow = this;
    SIM_Neuron* neuron = type == INCOME ? &policy->IncomeNeuron : &policy->CostNeuron;
    const bool influenced = !neuron->Inputs.empty();
    SetSize(influenced ? kWideWidth : kNarrowWidth, kHeight);
    PlaceCentral();
    UpdateClientArea();
    SetTitle(type == INCOME ? "POLICY_INCOME_HISTORY" : "POLICY_COST_HISTORY");
    const RECT& c = ClientArea;
    GraphRect = {c.left + 20, c.top + 30, c.left + 420, c.bottom - 20};
    if (influenced)
    {
        // The 110 pixels between graph and list leave room for the two money labels, which Draw
        // puts 6 pixels right of the graph.
        InfluencesRect = {GraphRect.right + 110, GraphRect.top, c.right, GraphRect.bottom};
        PInfluences = new GUI_EffectsList(neuron);
        PInfluences->SetPosition(
            static_cast<float>(InfluencesRect.left), static_cast<float>(InfluencesRect.top),
            static_cast<float>(InfluencesRect.right), static_cast<float>(InfluencesRect.bottom));
        AddChild(PInfluences);
        PInfluences->Initialise(GTranslation::GetString("POLICY_COST_INFLUENCES"), GUI_EffectsList::INPUTS);
    }
    SetModal(true);
    InitialiseGraph();
}

GUI_PolicyFinanceHistory::~GUI_PolicyFinanceHistory()
{
    // The test keeps a dying window from clearing the pointer when another has since registered.
    if (PTheWindow == this) PTheWindow = nullptr;
}

void GUI_PolicyFinanceHistory::InitialiseGraph()
{
    const float* history = Type == INCOME ? PPolicy->IncomeHistory : PPolicy->CostHistory;
    // The floor keeps the divisor below above zero: a history of zeros gives a top of 99 and a
    // line along the bottom edge.
    const float largest = std::max(kFloor, *std::max_element(history, history + kPoints));
    TopValue = largest * 1.1f;
    BottomLabel = Money(0);
    TopLabel = Money(TopValue);
    const RECT& g = GraphRect;
    // Entry 0 lands on the right edge and entry 19 on the left, about 21 pixels apart in a graph
    // 400 wide. A largest value above the floor stands at 1/1.1, some 91% of the height.
    for (int i = 0; i < kPoints; ++i)
        Points[i] = {g.right - i * static_cast<float>(g.right - g.left) / (kPoints - 1),
                     g.bottom - history[i] / TopValue * (g.bottom - g.top)};
}

void GUI_PolicyFinanceHistory::Draw()
{
    // The dialog's own drawing may end with this window deleted, so the serial is taken first and
    // no member is used until it proves live.
    const uint64_t self = Token.Serial();
    GUI_Dialog::Draw();
    if (!GUI_LiveToken::IsLive(self)) return;
    Grid.DrawGrid(GraphRect, 10);
    GUI_SpriteLine::Draw(Points, kPoints, BaseSprite::PackColor(220, 32, 32, 255), 3);
    DrawChildren();
    APP_Game* game = GetGame();
    game->SetFont(APP_Game::FONT_SEMIBOLD_22);
    LibTextEngine* text = GetTextEngine();
    text->AddQueueString(BottomLabel, GraphRect.right + 6.0f, GraphRect.bottom - 20.0f, game->ColourBlack, 0,
                         LibTextEngine::LEFT);
    text->AddQueueString(TopLabel, GraphRect.right + 6.0f, GraphRect.top - 2.0f, game->ColourBlack, 0,
                         LibTextEngine::LEFT);
    text->ProcessTextQueue(-1);
}

// The graph doesn't scroll, so the wheel belongs to the influences list and does nothing when
// there is none.
void GUI_PolicyFinanceHistory::MouseWheelUp()
{
    if (PInfluences) PInfluences->MouseWheelUp();
}

void GUI_PolicyFinanceHistory::MouseWheelDown()
{
    if (PInfluences) PInfluences->MouseWheelDown();
}
