// Opens a window over the whole screen: the details, finance, cabinet, report and results
// windows all start this way.
#pragma once

class GUI_WindowBase;

// Sizes the window to the current display mode, centres it, marks it full-screen, adds it to
// the GUI and, when asked, makes it modal. Called first in the window's constructor.
void GUI_CoverScreen(GUI_WindowBase* window, bool modal);
