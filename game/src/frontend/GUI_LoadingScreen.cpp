// The loading screen (game mode 7): shown while a worker job runs, and the job's hand-over to the main
// thread.
#include "GUI_LoadingScreen.h"

#include "GDebugEngine.h"
#include "GRandom.h"
#include "IniLoader.h"
#include "SIM_ThreadManager.h"

#include <cstdlib>
#include <utility>

namespace
{
constexpr float kFullTurn = 360.0f; // gear angles are degrees
}

GUI_LoadingScreen::GUI_LoadingScreen()
{
    IniLoader ini;
    ini.FillVectorFromSection(&Messages, "loading_messages", "data/strings.ini");
}

void GUI_LoadingScreen::Initialise(Callback finish, Callback onContinue)
{
    for (std::size_t i = 1; i < Messages.size(); ++i)
        std::swap(Messages[i], Messages[static_cast<std::size_t>(std::rand()) % (i + 1)]);
    BReady.store(false, std::memory_order_release);
    PFinishFunc = finish;
    PContinueFunc = onContinue;
    // Drawn from the simulation's table, not the interface's: every job moves it by two.
    SmallGearAngle = GRandom::RandReal(0.0f, kFullTurn);
    BigGearAngle = GRandom::RandReal(0.0f, kFullTurn);
    MessageIndex = 0;
    MessageTimer.StartTimer();
    CharactersShown = 0;
    CharactersToShow = Messages.empty() ? 0 : static_cast<int>(Messages[0].size());
    TypingTimer.StartTimer();
}

void GUI_LoadingScreen::HandOver()
{
    if (!BFinished.load(std::memory_order_acquire)) return;
    GetDebug()->DebugOut("Thread finish detected by loading screen");
    BFinished.store(false, std::memory_order_relaxed);
    SIM_GetThreadManager()->EndThread();
    if (PFinishFunc) PFinishFunc(0);
    BReady.store(true, std::memory_order_release);
    GetDebug()->DebugOut("Setting loading screen ready");
}

void GUI_LoadingScreen::Draw()
{
    HandOver();
}

void GUI_LoadingScreen::CheckClick()
{
    if (BReady.load(std::memory_order_acquire) && PContinueFunc) PContinueFunc(0);
}

GUI_LoadingScreen* GUI_GetLoadingScreen()
{
    static GUI_LoadingScreen screen;
    return &screen;
}
