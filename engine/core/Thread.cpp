// Starts, waits for and releases the thread of a worker job.
#include "Thread.h"

#include <atomic>

namespace
{
std::atomic<void (*)()> StartHook{nullptr};
std::atomic<void (*)()> EndHook{nullptr};
std::atomic<std::size_t> StackSize{0};  // 0: the system's default
constexpr std::size_t kNameLength = 15; // the longest thread name the system keeps

// What the new thread runs: its name, the start hook, the job, then the end hook.
struct Start
{
    std::string Name;
    int (*Function)(void*);
    void* Data;
};

void* RunWithHook(void* start)
{
    const Start job = *static_cast<Start*>(start);
    delete static_cast<Start*>(start);
    pthread_setname_np(pthread_self(), job.Name.substr(0, kNameLength).c_str());
    if (void (*hook)() = StartHook.load()) hook();
    job.Function(job.Data);
    if (void (*hook)() = EndHook.load()) hook();
    return nullptr;
}
} // namespace

void Thread::SetStartHook(void (*hook)())
{
    StartHook.store(hook);
}

void Thread::SetEndHook(void (*hook)())
{
    EndHook.store(hook);
}

void Thread::SetStackSize(std::size_t bytes)
{
    StackSize.store(bytes);
}

Thread::Thread(const std::string& name, int (*function)(void*), void* data)
{
    if (!function) return;
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    pthread_t thread{};
    bool started = false;
    const std::size_t stack = StackSize.load();
    if (stack == 0 || pthread_attr_setstacksize(&attributes, stack) == 0)
    {
        Start* start = new Start{name, function, data};
        started = pthread_create(&thread, &attributes, RunWithHook, start) == 0;
        if (!started) delete start;
    }
    pthread_attr_destroy(&attributes);
    if (started)
    {
        PHandle = std::make_unique<Handle>();
        PHandle->PThread = thread;
        PHandle->BJoinable = true;
    }
}

Thread::~Thread()
{
    // Not stopped and not waited for: the job may still be returning. Detaching frees the
    // thread when it ends instead of leaving it joinable for ever.
    if (PHandle && PHandle->BJoinable) pthread_detach(PHandle->PThread);
}

void Thread::Wait()
{
    if (!PHandle || !PHandle->BJoinable) return;
    pthread_join(PHandle->PThread, nullptr);
    PHandle->BJoinable = false; // the system has freed it; never detach a waited thread
}
