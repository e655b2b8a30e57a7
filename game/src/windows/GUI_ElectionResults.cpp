// The election-results screen that drives the count.
#include "GUI_ElectionResults.h"

void GUI_ElectionResults::Create() {}

void GUI_ElectionResults::Close(unsigned long) {}
