// The background music: the theme on the front end, a mood loop chosen from the polls during play, and the
// election tunes.
#include "GUI_MusicManager.h"

#include "GDebugEngine.h"
#include "GUI_Sounds.h"
#include "SIM_PollsManager.h"
#include "app_game.h"

#include <algorithm>

namespace
{
// Keeps one music mode playing and moves between modes either at once or through a fade. A change
// of mood sets DesiredMode and starts the timer, then Process lowers the volume each frame and at
// the end hands over to ForceMusicMode, where sounds are stopped and started. A one-shot tune is
// tracked by its handle, and Process restarts the mood loop on the game screen once that handle
// stops playing. All of this state is shared without a lock, so the calls belong on one thread.
const char* const kElectionWin = "music/qv_election_win.ogg";
const char* const kFailure = "music/qv_failure.ogg";

// Null means the mode has no loop, which sends ForceMusicMode on to its one-shot cases or to
// silence.
const char* LoopOf(GUI_MusicManager::MUSICMODE mode)
{
    switch (mode)
    {
    case GUI_MusicManager::MUSIC_NORMAL:
        return "qv_loop_normal.ogg";
    case GUI_MusicManager::MUSIC_GOOD:
        return "qv_loop_good.ogg";
    case GUI_MusicManager::MUSIC_BAD:
        return "qv_loop_bad.ogg";
    case GUI_MusicManager::MUSIC_THEME:
        return "qv_theme.ogg";
    default:
        return nullptr;
    }
}
} // namespace

GUI_MusicManager::GUI_MusicManager() : MainThread(std::this_thread::get_id()) {}

GUI_MusicManager::MUSICMODE GUI_MusicManager::MoodFor(float voteRate)
{
    // The bounds belong to the upper mood: 0.33f is already normal and 0.66f already good.
    if (voteRate < 0.33f) return MUSIC_BAD;
    if (voteRate < 0.66f) return MUSIC_NORMAL;
    return MUSIC_GOOD;
}

GUI_MusicManager::MUSICMODE GUI_MusicManager::MoodOfThePolls() const
{
    return MoodFor(SIM_GetPollsManager()->VoteRate);
}

void GUI_MusicManager::ForceMusicMode(MUSICMODE mode)
{
    if (mode == CurrentMode) return; // a running fade goes on
    CurrentMode = mode;
    GUI_Sounds* sounds = GUI_GetSounds();
    sounds->StopMusic();
    sounds->StopSounds(kElectionWin);
    sounds->StopSounds(kFailure);
    // The old handle is dropped with the stopped tune, so Process does not take the stop for a
    // natural end.
    OneShotSource = -1;
    if (const char* loop = LoopOf(mode))
        sounds->StartMusic(loop, false, true);
    else if (mode == MUSIC_ELECTIONWIN)
        OneShotSource = sounds->PlayMusicSound(kElectionWin);
    else if (mode == MUSIC_FAILURE)
        OneShotSource = sounds->PlayMusicSound(kFailure);
    // A forced mode cancels a running fade, and levelling both modes lets the next mood change be
    // noticed.
    BFading = false;
    DesiredMode = CurrentMode;
}

void GUI_MusicManager::SetDesiredMode(MUSICMODE mode)
{
    // A request during a fade is dropped, not queued; a later call has to ask again.
    if (mode == DesiredMode || BFading) return;
    DesiredMode = mode;
    BFading = true;
    FadeTimer.StartTimer();
}

void GUI_MusicManager::UpdateMood()
{
    // Off the main thread the fade would race the frame's Process: reported, and left alone.
    if (!G_ASSERT_ONCE(std::this_thread::get_id() == MainThread, "UpdateMood off the main thread")) return;
    SetDesiredMode(MoodOfThePolls());
}

void GUI_MusicManager::Process()
{
    if (BFading)
    {
        FadeTimer.Update();
        // Halfway, at 1500 ms, t is 0.5 and so is the volume; the clamp keeps a late frame at 1.
        const float t = std::clamp(static_cast<float>(FadeTimer.Total) / kFadeMs, 0.0f, 1.0f);
        if (t < 1.0f)
            GUI_GetSounds()->ForceMusicVolume(1.0f - t);
        else
        {
            BFading = false; // also when the fade led back to what plays
            ForceMusicMode(DesiredMode);
        }
    }
    if (OneShotSource != -1 && !GUI_GetSounds()->IsPlaying(OneShotSource))
    {
        // Cleared before the handler runs, so the end is acted on once even where no new music
        // starts.
        OneShotSource = -1;
        OnElectionMusicEnd();
    }
}

void GUI_MusicManager::OnElectionMusicEnd()
{
    if (GetGame()->GameMode == APP_Game::GAMEMODE_GAME) ForceMusicMode(MoodOfThePolls());
}

GUI_MusicManager* GUI_GetMusic()
{
    // Built on the first call, and the calling thread becomes MainThread, so that call must come
    // from the main thread.
    static GUI_MusicManager instance;
    return &instance;
}
