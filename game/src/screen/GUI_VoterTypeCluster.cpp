// The column of voter-group icons in the middle of the game screen.
#include "GUI_VoterTypeCluster.h"

void GUI_VoterTypeCluster::Open() {}

void GUI_VoterTypeCluster::Close() {}
