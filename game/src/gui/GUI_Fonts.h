// The toolkit's choice of the four bitmap fonts by number.
#pragma once

// Font 0: the 24-pixel semibold font drawn at 22; 1: extra bold 36; 2: bold 24; 3: extra
// bold 32. Any other number selects no font (the text engine logs it). Main thread only.
void GUI_SetFont(int font);
