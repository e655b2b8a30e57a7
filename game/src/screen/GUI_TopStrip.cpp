// The strip across the top of the game screen.
#include "GUI_TopStrip.h"

void GUI_TopStrip::Open() {}

void GUI_TopStrip::Close() {}
