// The top strip's finance box: income, spending, balance and debt in two to four columns.
#include "GUI_FinanceSummary.h"

#include "GTranslation.h"
#include "GUI_FeatureManager.h"
#include "GUI_Finance.h"
#include "GUI_GameScreenHooks.h"
#include "GUI_Sounds.h"
#include "GUI_Tooltip.h"
#include "LibTextEngine.h"
#include "APP_Input.h"
#include "SIM_FinanceManager.h"
#include "SIM_Mission.h"
#include "SIM_MissionManager.h"
#include "app_game.h"

namespace
{
// Shows the budget as text columns and turns a click on one into a tab of the finance window.
// Initialise fixes the compact mode first, because Refresh and Draw both branch on it, then lays
// out the dividers and click areas. Refresh stores formatted strings that Draw repeats each frame,
// so a changed figure appears only after another Refresh. In compact mode the income and spending
// labels hold the whole text, amount included, and the separate value strings are not used.
std::string Money(float amount)
{
    SIM_Mission* mission = SIM_GetMissions()->PCurrent;
    return mission ? mission->GetGUIAmount(amount) : std::string();
}

bool Inside(const RECT& r, int x, int y)
{
    // The right and bottom edges are outside, so a point on the border between two columns belongs
    // to the right-hand one only and no click matches both.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
} // namespace

GUI_FinanceSummary::GUI_FinanceSummary(int columns) : Columns(columns)
{
    PTooltip = new GUI_Tooltip(GTranslation::GetString("FINANCE_SUMMARY_TOOLTIP"), 20);
    PTooltip->PositionMode = 1;
    IncomeLabel = GTranslation::GetString("FINANCE_SUMMARY_INCOME");
    ExpenditureLabel = GTranslation::GetString("FINANCE_SUMMARY_EXPENDITURE");
    DebtLabel = GTranslation::GetString("FINANCE_SUMMARY_DEBT");
    ReservesLabel = GTranslation::GetString("FINANCE_SUMMARY_RESERVES");
    SurplusLabel = GTranslation::GetString("FINANCE_SUMMARY_SURPLUS");
    DeficitLabel = GTranslation::GetString("FINANCE_SUMMARY_DEFICIT");
    Name = "FINANCESUMMARY"; // read by the tutorial's allowed list; not entered as a named element
}

GUI_FinanceSummary::~GUI_FinanceSummary()
{
    delete PTooltip;
}

void GUI_FinanceSummary::Initialise()
{
    // Must come before Refresh, which builds different strings for each mode.
    Compact = GUI_GetGameScreenHooks()->IsTopStripReduced() ? 1 : 0;
    Refresh();
    for (int i = 0; i < 3; ++i)
    {
        Spacers[i].SetTexture("ui_topstrip_spacer.bmp");
        Spacers[i].SetUV(0.0f, 0.0f, 0.5f, 1.0f);
        Spacers[i].Width = 4;
        Spacers[i].Height = static_cast<float>(Height);
        BSpacerShown[i] = false;
    }
    // Whole pixels per column, so Columns must not be 0. With a width of 403 and four columns, w
    // is 100; the last area runs to the right edge and takes the 3 pixels left over. With two
    // columns that last area is at most one pixel wide.
    const int w = Width / Columns;
    const float left = static_cast<float>(Rect.left);
    IncomeRect = {Rect.left, Rect.top, static_cast<int>(left + w), Rect.bottom};
    ExpenditureRect = {static_cast<int>(left + w), Rect.top, static_cast<int>(left + 2.0f * w), Rect.bottom};
    RestRect = {static_cast<int>(left + 2.0f * w), Rect.top, Rect.right, Rect.bottom};
    const float y = (Rect.top + Rect.bottom) / 2.0f - 1;
    // One spacer stands on each border between columns, so four columns need three; the second
    // test keeps the index inside the array. Spacers beyond that stay hidden through BSpacerShown.
    for (int i = 0; i < Columns - 1 && i < 3; ++i)
    {
        Spacers[i].PlaceLocal(left + (i + 1.0f) * w, y);
        BSpacerShown[i] = true;
        Spacers[i].ClampTexelsToPixels();
    }
}

void GUI_FinanceSummary::Refresh()
{
    const SIM_FinanceManager* finance = SIM_GetFinanceManager();
    if (Compact)
    {
        IncomeLabel = "Inc: " + Money(finance->Income);
        ExpenditureLabel = "Exp: -" + Money(finance->Expenditure);
        // The balance and debt texts are left alone here, since the compact branch of Draw never
        // reads them.
        return;
    }
    IncomeText = Money(finance->Income);
    ExpenditureText = "-" + Money(finance->Expenditure);
    // A balance of exactly 0 counts as a surplus. The amount is stored without its sign and the
    // label carries the meaning: -250 is shown as 250 under the deficit label.
    BSurplus = !(finance->Balance < 0);
    BalanceText = Money(BSurplus ? finance->Balance : -finance->Balance);
    // A debt of 0 or less stands for reserves, so -300 becomes 300 and Draw puts the reserves
    // label above it.
    DebtText = Money(finance->Debt > 0 ? finance->Debt : -finance->Debt);
}

void GUI_FinanceSummary::Draw()
{
    if (MouseInside())
    {
        PTooltip->Ping(false);
        SetCursorClickable();
    }
    for (int i = 0; i < 3; ++i)
        if (BSpacerShown[i]) Spacers[i].Draw();
    APP_Game* game = GetGame();
    LibTextEngine* text = GetTextEngine();
    if (Compact)
    {
        game->SetFont(APP_Game::FONT_BOLD_24);
        const int half = Width / 2;
        const float y = (Rect.top + Rect.bottom) / 2.0f - 14;
        text->AddQueueString(IncomeLabel, static_cast<float>(Rect.left), y, game->ColourGrey, static_cast<float>(half),
                             LibTextEngine::CENTRE);
        text->AddQueueString(ExpenditureLabel, static_cast<float>(Rect.left + half), y, game->ColourGrey,
                             static_cast<float>(half), LibTextEngine::CENTRE);
    }
    else
    {
        const int w = Width / Columns;
        // The left edge of column k's text, 10 pixels inside the column: with Rect.left at 0 and w
        // at 100, column 2 starts at 210. It uses the same w as Initialise, so the text stays over
        // its click area.
        auto x = [&](int k) { return Rect.left + 10.0f + static_cast<float>(k * w); };
        game->SetFont(APP_Game::FONT_BOLD_24);
        const float labelY = Rect.top - 2.0f;
        text->AddQueueString(IncomeLabel, x(0), labelY, game->ColourGrey, 0, LibTextEngine::LEFT);
        text->AddQueueString(ExpenditureLabel, x(1), labelY, game->ColourGrey, 0, LibTextEngine::LEFT);
        if (Columns >= 3)
            text->AddQueueString(BSurplus ? SurplusLabel : DeficitLabel, x(2), labelY, game->ColourGrey, 0,
                                 LibTextEngine::LEFT);
        // This label follows the debt at the moment of drawing, while the amount below it dates
        // from the last Refresh; they agree as long as Refresh follows each change of the debt.
        if (Columns >= 4)
            text->AddQueueString(SIM_GetFinanceManager()->Debt > 0 ? DebtLabel : ReservesLabel, x(3), labelY,
                                 game->ColourGrey, 0, LibTextEngine::LEFT);
        // Sends the labels out while their font is still set, before the larger font is chosen for
        // the values.
        text->ProcessTextQueue(-1);
        game->SetFont(APP_Game::FONT_EXTRABOLD_32);
        const float valueY = Rect.top + 18.0f;
        text->AddQueueString(IncomeText, x(0), valueY, game->ColourBlack, 0, LibTextEngine::LEFT);
        text->AddQueueString(ExpenditureText, x(1), valueY, game->ColourBlack, 0, LibTextEngine::LEFT);
        if (Columns >= 3) text->AddQueueString(BalanceText, x(2), valueY, game->ColourBlack, 0, LibTextEngine::LEFT);
        if (Columns >= 4) text->AddQueueString(DebtText, x(3), valueY, game->ColourBlack, 0, LibTextEngine::LEFT);
    }
    text->ProcessTextQueue(-1);
    // Drawn after the text queue is emptied, so that the tooltip lies over the box's own text.
    PTooltip->Draw();
}

// Ignores its arguments and reads the mouse position from the input object. False means the click
// was outside the box; true means it was taken, whether or not a window opens.
bool GUI_FinanceSummary::CheckClick(float, float)
{
    if (!MouseInside()) return false;
    if (!GUI_GetFeatureManager()->IsButtonAllowed(Name)) return true;
    GUI_GetSounds()->PlayGUISound(SOUND_CLICK, 1.0f);
    const APP_Input* input = GetInput();
    const int mx = static_cast<int>(input->MouseX), my = static_cast<int>(input->MouseY);
    // The areas are read before the window opens: nothing of this box is touched after.
    const bool income = Inside(IncomeRect, mx, my), spending = Inside(ExpenditureRect, mx, my),
               rest = Inside(RestRect, mx, my);
    // The window has to exist before SetTab chooses a tab in it.
    GUI_Finance::Create();
    if (income)
        GUI_Finance::SetTab(GUI_Finance::kIncomeTab);
    else if (spending)
        GUI_Finance::SetTab(GUI_Finance::kExpensesTab);
    else if (rest)
        GUI_Finance::SetTab(GUI_Finance::kChartsTab);
    return true;
}
