// The election-results screen that drives the count.
#include "GUI_ElectionResults.h"

GUI_ElectionResults* GUI_ElectionResults::PTheWindow = nullptr;

void GUI_ElectionResults::Create() {}

void GUI_ElectionResults::Close(unsigned long) {}
