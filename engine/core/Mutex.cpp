// The recursive SDL mutex under the renderer lock and the please-wait dialog.
#include "Mutex.h"

#include <SDL.h>

Mutex::Mutex()
{
    if (SDL_mutex* mutex = SDL_CreateMutex())
    {
        PRecord = std::make_unique<Record>();
        PRecord->PMutex = mutex;
    }
}

Mutex::~Mutex()
{
    if (PRecord) SDL_DestroyMutex(PRecord->PMutex);
}

void Mutex::Lock()
{
    if (!PRecord) return;
    SDL_LockMutex(PRecord->PMutex);
    ++PRecord->Depth;
}

bool Mutex::TryLock()
{
    if (!PRecord || SDL_TryLockMutex(PRecord->PMutex) != 0) return false;
    ++PRecord->Depth;
    return true;
}

void Mutex::Unlock()
{
    if (!PRecord) return;
    --PRecord->Depth;
    SDL_UnlockMutex(PRecord->PMutex);
}

int Mutex::Depth() const
{
    return PRecord ? PRecord->Depth : 0;
}
