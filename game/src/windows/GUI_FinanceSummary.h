// The top strip's finance box: this quarter's income and spending and, on wider strips, the
// balance and the debt, in one row of two to four columns.
#pragma once

/*
 * The strip builds it with its column count, sets its rectangle, calls Initialise and then
 * Refresh whenever the figures may have changed, and deletes it with itself. A strip drawn
 * at reduced scale (screens at most 1024 wide) makes it compact: only "Inc: ..." and
 * "Exp: -..." are drawn, each in one half. A click opens the finance window on the tab of
 * the column clicked: income the income tab, spending the spending tab, balance and debt the
 * charts. While the tutorial allows only some buttons and not "FINANCESUMMARY", a click is
 * taken and does nothing. Main thread only.
 */

#include "CTexturedSprite.h"
#include "GUI_WindowBase.h"

#include <string>

class GUI_Tooltip;

class GUI_FinanceSummary : public GUI_WindowBase
{
public:
    static constexpr int kFullStripHeight = 62; // the strip's height at full scale

    explicit GUI_FinanceSummary(int columns);
    ~GUI_FinanceSummary() override;

    // After the rectangle is set: the compact test, the texts, the spacers and click areas.
    void Initialise();
    // Rebuilds the money texts from the budget.
    void Refresh();
    void Draw() override;
    bool CheckClick(float x, float y) override;
    using GUI_WindowBase::CheckClick;

    GUI_Tooltip* PTooltip = nullptr; // owned
    std::string IncomeLabel, ExpenditureLabel, DebtLabel, ReservesLabel, SurplusLabel, DeficitLabel;
    std::string IncomeText, ExpenditureText, BalanceText, DebtText;
    CTexturedSprite Spacers[3];
    bool BSpacerShown[3] = {false, false, false};
    bool BSurplus = true;
    int Columns = 2;
    RECT IncomeRect{0, 0, 0, 0}, ExpenditureRect{0, 0, 0, 0}, RestRect{0, 0, 0, 0};
    int Compact = 0;
};
