// What the finance window's spending and income tabs share: a pie with chart keys beside it.
#include "GUI_FinancePieTab.h"

#include "GDebugEngine.h"
#include "GUI_ChartKey.h"
#include "GUI_Finance.h"
#include "GUI_PieChart.h"
#include "GUI_Sounds.h"
#include "GUI_Tutorial.h"
#include "LibTextEngine.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"

#include <algorithm>
#include <cmath>

// Draws a pie with a row of key text for each segment and leaves the choice of items to a derived
// Populate. Its helpers share Keys and LargestBar, so their order matters: ClearPie resets both,
// AddChartKey fills them, RescaleChartKeys divides by the largest share once all keys exist, and
// PositionChartKeys needs the final number of keys to pick its layout. Initialise must run before
// KeyLimit or PositionChartKeys, since both depend on RowsPerColumn.
GUI_FinancePieTab::GUI_FinancePieTab(const char* tutorial) : TutorialName(tutorial)
{
    PPie = new GUI_PieChart;
    AddChild(PPie);
}

GUI_FinancePieTab::~GUI_FinancePieTab() = default; // the base deletes the keys and the pie

bool GUI_FinancePieTab::Wide() const
{
    return GUI_Finance::PTheWindow && GUI_Finance::PTheWindow->BWide;
}

void GUI_FinancePieTab::Initialise()
{
    PPie->SetPosition((Rect.left + Rect.right) / 2.0f, (Rect.top + Rect.bottom) / 2.0f);
    PPie->SetRadius(kRadius);
    // A tab 600 high gets (600 - 60) / 24 = 22 rows; one lower than 60 gets none instead of a
    // negative count.
    RowsPerColumn = std::max(0, (Height - 60) / kRowHeight);
}

int GUI_FinancePieTab::KeyLimit() const
{
    return Wide() ? 2 * RowsPerColumn : RowsPerColumn;
}

void GUI_FinancePieTab::SortItems(std::vector<Item>& items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.Amount > b.Amount; });
}

void GUI_FinancePieTab::ClearPie()
{
    PPie->Clear();
    for (GUI_ChartKey* key : Keys)
    {
        RemoveButton(key);
        delete key;
    }
    Keys.clear();
    // The key it pointed at is deleted; a stale pointer could also match a new key at the same
    // address and silence its sound.
    PLastHovered = nullptr;
    LargestBar = 0;
}

GUI_ChartKey* GUI_FinancePieTab::AddChartKey(GUI_PieSegment* segment, float amount, float share)
{
    G_ASSERT(segment != nullptr, "pseg");
    if (!segment) return nullptr;
    GUI_ChartKey* key = new GUI_ChartKey(segment, amount, share);
    AddButton(key);
    Keys.push_back(key);
    LargestBar = std::max(LargestBar, share);
    return key;
}

// Run it once, after the last AddChartKey: LargestBar stays as it is, so a second call would
// divide again. With a largest share of 0.4, a BarShare of 0.1 becomes 0.25.
void GUI_FinancePieTab::RescaleChartKeys()
{
    if (LargestBar <= 0) return;
    for (GUI_ChartKey* key : Keys)
        key->BarShare /= LargestBar;
}

std::string GUI_FinancePieTab::Money(float amount)
{
    SIM_Mission* mission = SIM_GetMissions()->PCurrent;
    return mission ? mission->GetGUIAmount(amount) : std::string();
}

void GUI_FinancePieTab::PositionChartKeys()
{
    const int n = static_cast<int>(Keys.size());
    // At least 1, because perColumn divides the key index below.
    const int rows = std::max(1, RowsPerColumn);
    const float c = (Rect.top + Rect.bottom) / 2.0f;
    const float reach = kRadius + kPieMargin;
    int perColumn = rows;
    float firstY = 0;
    float x[2] = {0, 0}, right[2] = {0, 0};
    if (n < rows || !Wide())
    {
        const float pieX = Rect.left + kPieMargin + kRadius;
        PPie->SetPosition(pieX, c);
        x[0] = x[1] = pieX + reach;
        right[0] = right[1] = Rect.right - 20.0f;
        firstY = c - kRowHeight * n / 2.0f;
    }
    else
    {
        const float pieX = (Rect.left + Rect.right) / 2.0f;
        PPie->SetPosition(pieX, c);
        if (n < 2 * rows)
        {
            // Splits the keys evenly, the odd one going left: 25 keys with 22 rows give 13 and 12,
            // starting 156 above the centre.
            perColumn = (n + 1) / 2;
            firstY = c - kRowHeight * perColumn / 2.0f;
        }
        else
            firstY = Rect.top + 20.0f;
        x[0] = Rect.left + static_cast<float>(kPieMargin);
        right[0] = pieX - reach;
        x[1] = (Rect.left + Rect.right) / 2 + reach;
        right[1] = Rect.right - 20.0f;
    }
    int i = 0;
    for (GUI_ChartKey* key : Keys)
    {
        // The cap keeps the index inside the two-element arrays. With 13 per column, key 15 lands
        // in column 1, two rows down.
        const int column = std::min(i / perColumn, 1);
        const float y = firstY + kRowHeight * static_cast<float>(i - column * perColumn);
        key->SetPosition(x[column], y, right[column], y + kRowHeight - 2);
        key->Initialise();
        ++i;
    }
}

void GUI_FinancePieTab::Activate()
{
    PPie->ReAnimate();
    for (GUI_ChartKey* key : Keys)
        key->ReAnimate();
}

void GUI_FinancePieTab::UpdateMouseover()
{
    for (GUI_ChartKey* key : Keys)
    {
        if (key == PLastHovered || !key->MouseInside()) continue;
        PLastHovered = key;
        GUI_GetSounds()->PlayGUISound(SOUND_MOUSEOVER, 0.25f);
        break;
    }
}

void GUI_FinancePieTab::Draw()
{
    if (BFirstDraw)
    {
        BFirstDraw = false;
        GUI_GetTutorial()->StartTutorial(TutorialName);
    }
    UpdateMouseover();
    // Copied to a local because drawing a child may delete this tab, after which no member may be
    // read.
    const uint64_t self = Token.Serial();
    DrawChildren();
    if (!GUI_LiveToken::IsLive(self)) return;
    GUI_ChartKey::DrawSwatches(Keys); // two draws for all keys instead of two each
    DrawButtons();
}
