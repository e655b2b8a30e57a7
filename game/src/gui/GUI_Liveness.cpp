// Liveness tokens for windows and buttons, so loops over them survive callbacks that delete them.
#include "GUI_Liveness.h"

#include <unordered_set>

namespace
{
uint64_t gNextSerial = 1; // 0 marks "no object"

std::unordered_set<uint64_t>& LiveSerials()
{
    // Never destroyed: windows deleted by static destructors at exit still find it.
    static auto* live = new std::unordered_set<uint64_t>;
    return *live;
}
} // namespace

uint64_t GUI_LiveToken::DeathEpoch = 0;

GUI_LiveToken::GUI_LiveToken() : SerialNumber(gNextSerial++)
{
    LiveSerials().insert(SerialNumber);
}

GUI_LiveToken::~GUI_LiveToken()
{
    Kill();
}

void GUI_LiveToken::Kill()
{
    if (!BLive) return;
    BLive = false;
    LiveSerials().erase(SerialNumber);
    ++DeathEpoch;
}

bool GUI_LiveToken::IsLive(uint64_t serial)
{
    return serial != 0 && LiveSerials().count(serial) != 0;
}
