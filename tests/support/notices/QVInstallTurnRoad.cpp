// Every game test above the simulation runs with the application's screens behind the
// simulation's notices, as the game does from its start-up: installed before the first case.
// Each case of a simulation fixture starts with the screens' singletons as a fresh process has
// them.
#include "APP_TurnRoad.h"
#include "GUI_AchievementUnlocked.h"
#include "GUI_FeatureManager.h"
#include "GUI_Tutorial.h"
#include "GUI_TutorialHighlighter.h"
#include "QVSimFixture.h"

namespace
{
// What a case may leave in the screens' singletons.
void ForgetScreens()
{
    GUI_AchievementUnlocked::CloseAll();
    qvtest::Renew(GUI_GetTutorial());
    GUI_GetTutorialHighlighter()->Clear();
    qvtest::Renew(GUI_GetFeatureManager());
}

const bool kInstalled = (APP_InstallTurnRoad(), qvtest::ScreenResets().push_back(&ForgetScreens), true);
} // namespace
