// The one background worker job of the game: starts it, tells whether it runs and collects it.
#include "SIM_ThreadManager.h"

#include "GDebugEngine.h"
#include "Thread.h"

#include <cstdio>

SIM_ThreadManager::~SIM_ThreadManager()
{
    delete PThread;
}

Thread* SIM_ThreadManager::StartNewThread(JobFunc job, std::string name, EndFunc endCallback)
{
    GAssert(!BRunning, __FILE__, __LINE__, "!BRunning");
    BRunning = true;
    StopRequest = nullptr;
    EndCallback = endCallback;
    Name = name;
    PThread = new Thread(name, job, nullptr);
    if (PThread->PHandle)
    {
        GetDebug()->Debug("%s thread created OK", Name.c_str());
        return PThread;
    }
    char text[512];
    std::snprintf(text, sizeof(text), "%s thread creation failure", name.c_str());
    GError(text, __FILE__, __LINE__);
    delete PThread;
    PThread = nullptr;
    BRunning = false; // no job runs, so a later one may still start
    return nullptr;
}

void SIM_ThreadManager::EndThread()
{
    GetDebug()->Debug("%s thread Ended OK", Name.c_str());
    Name.clear();
    StopRequest = nullptr;
    BRunning = false;
    // The job's last act was to raise the finished flag; the Thread detaches what is left.
    delete PThread;
    PThread = nullptr;
    if (EndCallback) EndCallback();
}

void SIM_ThreadManager::AbandonThread()
{
    if (PThread && StopRequest) StopRequest();
    if (PThread) PThread->Wait();
}

SIM_ThreadManager* SIM_GetThreadManager()
{
    static SIM_ThreadManager manager;
    return &manager;
}
