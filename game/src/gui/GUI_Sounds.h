// The one sound service: effects by name, the four interface sounds, the streamed music, the volume options
// and pausing while the window is out of focus.
#pragma once

/*
 * GUI_Sounds plays everything the player hears through the sound layer (OAL_ calls). The
 * shell's start-up calls Initialise, which opens the audio device; until then, as in the
 * headless runner and the game's tests, every play does nothing and returns -1. Without an
 * audio device (no sound card) Initialise logs "Error Opening OpenAL Device" once and the game
 * runs silently: every play returns -1. Shutdown (also run at exit) closes the device.
 *
 * Effects: Play2DSound stops a copy of the same name first (an effect never overlaps itself);
 * PlayGUISound and PlayPannedSound let copies overlap. Their gain is master x effects x the
 * caller's volume, fixed when they start. Each play is listed until the first Process after it
 * ended (IsPlaying lags one frame). Samples are decoded once per path and kept to the end.
 * Music: one tune streamed at a time from "data/sounds/music/" at master x music volume; a
 * volume change (UpdateVolumes) is heard at once. The music manager decides what plays. A tune
 * that cannot be played is reported once a run in the error log, however often it is started.
 *
 * Threading: screens, the event loop and the frame call from the main thread; a script's
 * "PlaySound" reaches Play2DSound from the turn worker. The service's lock (Lock) guards the
 * playing list, the sample cache and the music state for both; the sound layer locks its own.
 * Tests see every effect request through the play hook.
 */

#include "GUI_SoundBank.h"

#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <string>

class cOAL_Sample;
class cOAL_Stream;

// The interface sounds, by number (file names in the service's table).
enum SOUNDID
{
    SOUND_CLICK = 0,
    SOUND_MOUSEOVER = 1,
    SOUND_HEAVYCLICK = 2,
    SOUND_SCROLL = 3,
};

class GUI_Sounds
{
public:
    // One listed play: its handle and the name its caller gave (no folder).
    struct GUI_PlayingSound
    {
        int Source;
        std::string Name;
    };

    GUI_Sounds();
    virtual ~GUI_Sounds();
    GUI_Sounds(const GUI_Sounds&) = delete;
    GUI_Sounds& operator=(const GUI_Sounds&) = delete;

    // Opens the audio device and sets up the listener (start-up); a second call only rereads
    // the volumes.
    void Initialise();
    // Stops everything, frees the samples and closes the device; Initialise may open it again.
    void Shutdown();
    // Rereads "OPTIONS_SFX", "OPTIONS_MUSIC" and "OPTIONS_MASTERVOLUME"; the music's gain follows at once.
    void UpdateVolumes();

    // Plays the named effect once, stopping a copy of the same name that still plays.
    // Returns the source handle, -1 when nothing could play. The flags change nothing.
    int Play2DSound(std::string const& name, float gain, bool loop, bool positional);
    // Plays one of the interface sounds; copies may overlap. Returns the handle or -1.
    int PlayGUISound(SOUNDID id, float volume);
    // Plays "data/sounds/" + name placed at `pan` on the left-right axis; copies may overlap.
    int PlayPannedSound(std::string const& name, float volume, float pan);
    // A one-shot tune ("music/..." below "data/sounds/") at master x music volume, stopping a
    // copy of the same name first.
    int PlayMusicSound(std::string const& name);

    // Streams a tune ("data/sounds/music/" + name, or name itself with fullPath); the name
    // already current does nothing, even when its file was missing.
    void StartMusic(std::string const& name, bool fullPath, bool loop);
    void StopMusic();
    // Music gain = music x master x factor, clamped to 0..1 (the music manager's fades).
    void ForceMusicVolume(float factor);
    void RefreshMusicVolume();

    void StopSound(int source);
    void StopSounds(std::string const& name);
    bool IsPlaying(int source);
    void RemovePlayingSound(int source);
    void StopAllSounds();
    // The window lost (gained) focus: every listed effect and the music pause (resume where they were).
    void PauseSounds();
    void ResumeSounds();
    // Once a frame, after the music manager: drops the listed plays that have ended.
    void Process();
    void SoundLog(const char*) {}

    // The cached sample of the path, loaded and decoded on the first request; null (also
    // cached) for an empty, unreadable or undecodable file.
    cOAL_Sample* LoadSample(std::string const& path);
    void AddPlayingSound(int source, std::string const& name);

    // Test hook: sees each play request (the effect's or one-shot tune's name, or "#<id>" for
    // an interface sound, and its volume) before it is played. Empty by default.
    using PlayHook = std::function<void(std::string const& name, float volume)>;
    static void SetPlayHook(PlayHook hook);

    float MasterVolume = 1.0f;
    float MusicVolume = 1.0f;
    float EffectsVolume = 1.0f;
    bool BInitialised = false;                       // Initialise ran (and Shutdown did not follow)
    bool BDeviceOpen = false;                        // the audio device opened
    cOAL_Stream* PMusicStream = nullptr;             // owned through the layer; null when no tune is loaded
    int MusicSource = -3;                            // handle of the tune's play; -3 before the first tune
    std::map<std::string, cOAL_Sample*> SampleCache; // by full path; null for a file that did not decode
    std::string CurrentMusicName;                    // as last given to StartMusic
    std::set<std::string> FailedTunes;               // paths of the tunes already reported as failed
    GUI_SoundBank SoundBank;
    std::string GUISoundNames[4];              // by SOUNDID
    std::list<GUI_PlayingSound> PlayingSounds; // in start order
    std::recursive_mutex Lock;                 // the service's state, for the main thread and the worker

private:
    float MusicGain() const;
    void ReportFailedTune(const std::string& path);
};

GUI_Sounds* GUI_GetSounds();
