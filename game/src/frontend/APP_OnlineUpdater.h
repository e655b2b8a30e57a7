// The update check: at most once a UTC day, asks the update server for a newer version on the
// worker thread and, when a patch came down whole, offers to show the folder that holds it.
#pragma once

/*
 * The check runs only when "data/links.ini" names an update_host (empty by default: nothing
 * is ever sent). The main menu's first activation calls StartupCheck, on the main thread
 * with no job running, since the check takes the single worker slot; later calls in the same
 * run do nothing, and neither does a call on a day already in "lst_chk.ini" (UTC day, month,
 * year; written first, so a failed check still counts). While the check runs a please-wait
 * is shown; only the menu collects the worker, through ProcessThread each frame, so the
 * player must not leave it meanwhile. Escape on the menu cancels the check (Cancel): the
 * transfer stops within about a second and the please-wait closes when the menu collects the
 * worker. Shut-down cancels it the same way before it waits for the worker.
 *
 * A downloaded patch is never run, opened or unpacked (see SIM_Server.h): the prompt opens
 * the patches folder in the file browser, and the program goes on. Running a patch would
 * need a signature checked against a key built into the program.
 *
 * Threading: StartupCheck, ProcessThread and OnInstallUpdate on the main thread; the check
 * itself (AsynchStartupThread) on the worker, which touches only this object's patch
 * fields, the server object, the user folder's files, the debug log and the please-wait's
 * text (under its own lock). BThreadFinished is written last by the worker (release) and
 * read by the poll (acquire). One instance through APP_GetOnlineUpdater().
 */

#include <atomic>
#include <string>

class APP_OnlineUpdater
{
public:
    // The first call of a run starts the check when a host is set, no job runs and today is
    // not checked yet; every later call does nothing.
    void StartupCheck();
    // The worker's part.
    void AsynchStartupThread();
    // The main menu's per-frame poll: collects the finished check and opens the prompt.
    void ProcessThread();
    // True while the check's worker has not been collected.
    bool IsChecking() const { return BChecking; }
    // Any thread: the running check stops as soon as it can, and offers nothing.
    static void Cancel();
    bool CheckedToday();
    void SaveDateLastChecked();
    // The prompt's confirmation: opens the patches folder.
    static void OnInstallUpdate(unsigned long);

    std::atomic<bool> BThreadFinished{false};
    int LastDay = 0, LastMonth = 0, LastYear = 0; // read from "lst_chk.ini" by CheckedToday
    bool BCheckedToday = false;
    bool BPatchDownloaded = false; // written by the worker before BThreadFinished
    std::string PatchName;         // likewise
    bool BStartTried = false;      // StartupCheck has run in this process
    bool BChecking = false;        // main thread: the worker is ours and not collected yet
};

int OnlineUpdateThread(void*);

APP_OnlineUpdater* APP_GetOnlineUpdater();
