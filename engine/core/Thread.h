// A function run on a thread of its own: the turn worker's one way to start a job.
#pragma once

/*
 * Thread starts `function(data)` on a new thread, named `name`, as soon as it is constructed. The
 * turn driver's thread manager is its only user: it starts a job, lets it run while the
 * main thread shows the loading screen, and deletes the Thread once the job has finished.
 *
 * Threading: construct, Wait and destroy from one thread (the main thread). The job shares
 * data with its starter only as the turn driver's rules allow; Thread adds no locking.
 * Ownership: the object owns its handle record. A thread that was never waited for is
 * detached when the object is destroyed, so it is freed when it returns: a game of many
 * turns never piles up finished, unjoined threads.
 */

#include <pthread.h>

#include <cstddef>
#include <memory>
#include <string>

class Thread
{
public:
    // The running thread; not joinable once waited for.
    struct Handle
    {
        pthread_t PThread{};
        bool BJoinable = false;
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
    // Runs last on every thread started from now on (the drawing device frees what its
    // window system keeps for each thread that called it).
    static void SetEndHook(void (*hook)());
    // The stack of every thread started from now on, in bytes; 0 (the start) is the system's
    // default. A size no system can map makes every start fail.
    static void SetStackSize(std::size_t bytes);

    std::unique_ptr<Handle> PHandle; // null when the thread could not be started
};
