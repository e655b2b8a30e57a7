// The polls' changes tab: a stand-in until the tab itself lands.
#include "GUI_PollsChanges.h"

int GUI_PollsChanges::Initialised = 0;
