// Starts, waits for and releases the SDL thread of a worker job.
#include "Thread.h"

#include <SDL.h>

#include <atomic>

namespace
{
std::atomic<void (*)()> StartHook{nullptr};

// What the new thread runs: the start hook, then the job.
struct Start
{
    int (*Function)(void*);
    void* Data;
};

int RunWithHook(void* start)
{
    const Start job = *static_cast<Start*>(start);
    delete static_cast<Start*>(start);
    if (void (*hook)() = StartHook.load()) hook();
    return job.Function(job.Data);
}
} // namespace

void Thread::SetStartHook(void (*hook)())
{
    StartHook.store(hook);
}

Thread::Thread(const std::string& name, int (*function)(void*), void* data)
{
    SDL_Thread* thread = nullptr;
    if (function)
    {
        Start* start = new Start{function, data};
        thread = SDL_CreateThread(RunWithHook, name.c_str(), start);
        if (!thread) delete start;
    }
    if (thread)
    {
        PHandle = std::make_unique<Handle>();
        PHandle->PThread = thread;
    }
}

Thread::~Thread()
{
    // Not stopped and not waited for: the job may still be returning. Detaching lets SDL
    // free the thread when it ends instead of leaving it joinable for ever.
    if (PHandle && PHandle->PThread) SDL_DetachThread(PHandle->PThread);
}

void Thread::Wait()
{
    if (!PHandle || !PHandle->PThread) return;
    SDL_WaitThread(PHandle->PThread, nullptr);
    PHandle->PThread = nullptr; // SDL has freed it; never detach a waited thread
}
