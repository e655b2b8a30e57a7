// The music: its mood follows the polls.
#pragma once

/*
 * The least the simulation core calls of GUI_MusicManager; the rest of its rules land with it.
 * Called on the main thread, or on the worker with the renderer lock held.
 */

class GUI_MusicManager
{
public:
    void UpdateMood();
};

GUI_MusicManager* GUI_GetMusic();
