// The turn report shown after a turn without an election.
#include "GUI_NextTurn.h"

void GUI_NextTurn::Create() {}
