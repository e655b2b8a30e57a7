// The process-wide record of the program's version and the user's folders.
#include "APP_Environment.h"

APP_Environment* APP_GetEnvironment()
{
    static APP_Environment environment;
    return &environment;
}
