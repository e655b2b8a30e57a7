// The turn report shown after a turn without an election.
#include "GUI_NextTurn.h"

void GUI_NextTurn::Create() {}

GUI_NextTurn* GUI_NextTurn::PTheWindow = nullptr;

void GUI_NextTurn::Close()
{
    PTheWindow = nullptr;
}
