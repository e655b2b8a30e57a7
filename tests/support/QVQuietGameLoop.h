// A loop test of the game without sound, autosaves or screen transitions: the tutorial, the
// developer panels and the policy windows play whole turns through it.
#pragma once

#include "QVAppLoop.h"
#include "QVSoundFiles.h"
#include "app_options.h"

namespace qvtest
{
class QuietGameLoopTest : public AppLoopTest
{
protected:
    void SetUp() override
    {
        UseNullAudio();
        AppLoopTest::SetUp();
        if (HasFatalFailure()) return;
        APP_GetOptions()->Set("OPTIONS_AUTOSAVE", 0.0f);
        // A drawn transition upsets Mesa's software renderer in long runs.
        APP_GetOptions()->Set("OPTIONS_TRANSITIONS", 0.0f);
    }
};
} // namespace qvtest
