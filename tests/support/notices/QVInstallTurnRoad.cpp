// Every game test runs with the application's screens behind the simulation's notices, as
// the game does from its start-up: installed before the first case.
#include "APP_TurnRoad.h"

namespace
{
const bool kInstalled = (APP_InstallTurnRoad(), true);
} // namespace
