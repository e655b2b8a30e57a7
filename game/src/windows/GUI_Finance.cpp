// The finance window: budget, expenses, income and the debt charts.
#include "GUI_Finance.h"

long GUI_Finance::LastTab = -1;
int GUI_Finance::Requests = 0;

void GUI_Finance::SetTab(unsigned long tab)
{
    LastTab = static_cast<long>(tab);
    ++Requests;
}
