// The message shown when a situation has ended: a stand-in until the window itself lands. It
// records each opening and its texts, so that the screens that open it can be tested now. Main
// thread only.
#pragma once

#include <string>

class GUI_SituationMessage
{
public:
    static void Create(const std::string& icon, const std::string& title, const std::string& text);

    static int Opened;        // openings since start
    static std::string Title; // of the last opening
};
