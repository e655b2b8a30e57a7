// The message shown when a situation has ended: a stand-in until the window itself lands.
#include "GUI_SituationMessage.h"

int GUI_SituationMessage::Opened = 0;
std::string GUI_SituationMessage::Title;

void GUI_SituationMessage::Create(const std::string& icon, const std::string& title, const std::string& text)
{
    (void)icon;
    (void)text;
    ++Opened;
    Title = title;
}
