// Starts, waits for and releases the SDL thread of a worker job.
#include "Thread.h"

#include <SDL.h>

Thread::Thread(const std::string& name, int (*function)(void*), void* data)
{
    SDL_Thread* thread = function ? SDL_CreateThread(function, name.c_str(), data) : nullptr;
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
