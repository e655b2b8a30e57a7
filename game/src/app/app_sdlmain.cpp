// The program's entry: start-up, the one loop, and the relaunch after a display-mode change.
#include "APP_MainLoop.h"

int main(int argc, char** argv)
{
    const int status = APP_StartUp(argc, const_cast<const char**>(argv));
    if (status != 0) return status;
    while (APP_LoopPass())
    {
    }
    APP_EndLoop();
    return 0;
}
