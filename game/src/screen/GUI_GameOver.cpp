// The game-over window.
#include "GUI_GameOver.h"

GUI_GameOver* GUI_GameOver::PTheWindow = nullptr;

void GUI_GameOver::Create(SIM_Attack* attack)
{
    Close(0);
    PTheWindow = new GUI_GameOver;
    PTheWindow->PAttack = attack;
}

void GUI_GameOver::Close(unsigned long)
{
    delete PTheWindow;
    PTheWindow = nullptr;
}
