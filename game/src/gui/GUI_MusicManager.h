// The background music: the theme on the front end, a mood loop chosen from the polls during play, and the
// election tunes.
#pragma once

/*
 * What plays is the current mode. ForceMusicMode switches at once; a change of mood
 * (UpdateMood from the polls' vote rate, SetDesiredMode) fades the running loop out over
 * 3000 ms, then starts the new loop at full volume. A one-shot tune (election won, failure)
 * plays as a sound; when it ends on the game screen the mood loop of the moment starts again,
 * elsewhere silence stays until the next forced mode or mood change. It plays through
 * GUI_Sounds.
 *
 * Threading: main thread only. The turn driver updates the mood in the jobs' completion
 * steps, which run on the main thread, so the manager takes no lock; UpdateMood asserts it and,
 * called from another thread, changes nothing.
 */

#include "GTimer.h"

#include <thread>

class GUI_MusicManager
{
public:
    enum MUSICMODE
    {
        MUSIC_NONE = 0,
        MUSIC_NORMAL = 1,      // loop "qv_loop_normal.ogg"
        MUSIC_GOOD = 2,        // loop "qv_loop_good.ogg"
        MUSIC_BAD = 3,         // loop "qv_loop_bad.ogg"
        MUSIC_THEME = 4,       // loop "qv_theme.ogg"
        MUSIC_ELECTIONWIN = 5, // one-shot "music/qv_election_win.ogg"
        MUSIC_FAILURE = 6,     // one-shot "music/qv_failure.ogg"
    };

    static constexpr float kFadeMs = 3000.0f;

    GUI_MusicManager();

    void ForceMusicMode(MUSICMODE mode);
    // Starts a fade to the mood of the polls, unless a fade runs or that mood is already desired.
    void UpdateMood();
    void SetDesiredMode(MUSICMODE mode);
    // Once a frame, before GUI_Sounds::Process: runs the fade and notices a one-shot tune's end.
    void Process();
    void OnElectionMusicEnd();

    // The mood loop for a vote rate: below 0.33 bad, below 0.66 normal, else good.
    static MUSICMODE MoodFor(float voteRate);

    GTimer FadeTimer;
    bool BFading = false;
    MUSICMODE CurrentMode = MUSIC_NONE;
    MUSICMODE DesiredMode = MUSIC_NONE; // what a running fade leads to
    int OneShotSource = -1;             // handle of the playing one-shot tune, -1 when none
    std::thread::id MainThread;         // the thread that made the manager

private:
    MUSICMODE MoodOfThePolls() const;
};

GUI_MusicManager* GUI_GetMusic();
