// The voting-intentions window: a stand-in until the window itself lands.
#include "GUI_VotingIntentions.h"

int GUI_VotingIntentions::Opened = 0;
const void* GUI_VotingIntentions::PSubject = nullptr;

void GUI_VotingIntentions::Create()
{
    ++Opened;
    PSubject = nullptr;
}
