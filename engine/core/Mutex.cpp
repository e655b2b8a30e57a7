// The recursive mutex under the renderer lock and the please-wait dialog.
#include "Mutex.h"

Mutex::Mutex() : PRecord(std::make_unique<Record>()) {}

Mutex::~Mutex() = default;

void Mutex::Lock()
{
    if (!PRecord) return;
    PRecord->PMutex.lock();
    ++PRecord->Depth;
}

bool Mutex::TryLock()
{
    if (!PRecord || !PRecord->PMutex.try_lock()) return false;
    ++PRecord->Depth;
    return true;
}

void Mutex::Unlock()
{
    if (!PRecord) return;
    --PRecord->Depth;
    PRecord->PMutex.unlock();
}

int Mutex::Depth() const
{
    return PRecord ? PRecord->Depth : 0;
}
