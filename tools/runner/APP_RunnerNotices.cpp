// The headless runner's notices: the loading screen's hand-shake and random draws, the
// game-over window and the achievement pop-ups it prints.
#include "APP_RunnerNotices.h"

#include "IniLoader.h"
#include "SIM_Attack.h"
#include "SIM_ThreadManager.h"

// Stands in for the loading screen as a small state machine over two atomic flags. Preparing
// clears both and stores the callbacks; the worker raises BFinished; HandOver consumes it and
// raises BReady; Continue then runs the click's callback. Game-over and achievement notices only
// leave a record.
void APP_RunnerNotices::PrepareLoadingScreen(void (*onEnd)(unsigned long), void (*onContinue)(unsigned long))
{
    if (!BMessagesRead)
    {
        IniLoader ini;
        ini.FillVectorFromSection(&Messages, "loading_messages", "data/strings.ini");
        BMessagesRead = true;
    }
    float smallGear = 0.0f, bigGear = 0.0f; // nothing turns here
    DrawLoadingScreenRandoms(Messages, smallGear, bigGear);
    BReady.store(false, std::memory_order_release);
    PFinishFunc = onEnd;
    PContinueFunc = onContinue;
    BFinished.store(false, std::memory_order_release);
}

void APP_RunnerNotices::JobStarted()
{
    BReady.store(false, std::memory_order_release);
}

void APP_RunnerNotices::JobFinished()
{
    BFinished.store(true, std::memory_order_release);
}

void APP_RunnerNotices::ShowGameOver(SIM_Attack* attack)
{
    BGameOver = true;
    GameOverAttack = attack ? attack->Name : std::string();
}

void APP_RunnerNotices::ShowAchievement(SIM_Achievement* achievement)
{
    Achievements.push_back(achievement);
}

bool APP_RunnerNotices::HandOver()
{
    if (!BFinished.load(std::memory_order_acquire)) return false;
    // Lowering the flag makes each finished job be collected once: a further call returns false
    // until the worker raises it again.
    BFinished.store(false, std::memory_order_relaxed);
    SIM_GetThreadManager()->EndThread();
    if (PFinishFunc) PFinishFunc(0);
    // Raised after the end callback returns, so Continue stays without effect until that work is
    // done.
    BReady.store(true, std::memory_order_release);
    return true;
}

void APP_RunnerNotices::Continue()
{
    if (BReady.load(std::memory_order_acquire) && PContinueFunc) PContinueFunc(0);
}
