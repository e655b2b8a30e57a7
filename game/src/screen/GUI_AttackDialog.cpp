// The report window of a plot that succeeded.
#include "GUI_AttackDialog.h"

GUI_AttackDialog* GUI_AttackDialog::PTheWindow = nullptr;

void GUI_AttackDialog::Create(SIM_Attack* attack)
{
    Close(0);
    PTheWindow = new GUI_AttackDialog;
    PTheWindow->PAttack = attack;
}

void GUI_AttackDialog::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}
