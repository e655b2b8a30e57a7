// The minister-warning window: a stand-in until the window itself lands.
#include "GUI_MinisterWarning.h"

int GUI_MinisterWarning::Opened = 0;
const void* GUI_MinisterWarning::PSubject = nullptr;

void GUI_MinisterWarning::Create(SIM_Minister* minister)
{
    ++Opened;
    PSubject = minister;
}
