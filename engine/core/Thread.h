// A function run on a thread of its own: the turn worker's one way to start a job.
#pragma once

/*
 * Thread starts `function(data)` on a new SDL thread as soon as it is constructed. The
 * turn driver's thread manager is its only user: it starts a job, lets it run while the
 * main thread shows the loading screen, and deletes the Thread once the job has finished.
 *
 * Threading: construct, Wait and destroy from one thread (the main thread). The job shares
 * data with its starter only as the turn driver's rules allow; Thread adds no locking.
 * Ownership: the object owns its handle record. A thread that was never waited for is
 * detached when the object is destroyed, so SDL frees it when it returns: a game of many
 * turns never piles up finished, unjoined threads.
 */

#include <memory>
#include <string>

struct SDL_Thread;

class Thread
{
public:
    // SDL handle of the running thread; null once waited for.
    struct Handle
    {
        SDL_Thread* PThread = nullptr;
    };

    Thread(const std::string& name, int (*function)(void*), void* data);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Blocks until the thread has returned; its return value is discarded. Returns at once
    // when the thread could not be started or has already been waited for.
    void Wait();

    // Runs first on every thread started from now on (the crash handler's per-thread set-up).
    static void SetStartHook(void (*hook)());

    std::unique_ptr<Handle> PHandle; // null when SDL could not start the thread
};
