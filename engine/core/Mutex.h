// A recursive lock that knows how deeply its holder has taken it.
#pragma once

/*
 * Mutex wraps a recursive mutex: the holder may lock it again and it is
 * free once unlocked as many times. The renderer lock of the drawing device and the
 * please-wait dialog's lock are built on it; the renderer lock reads Depth() while it
 * holds the mutex to find its outermost level.
 *
 * Threading: any thread may Lock/TryLock/Unlock. The depth is one count for the mutex,
 * changed only by the holder (raised after taking, lowered before giving back), so it is
 * meaningful only to the thread that holds the mutex.
 * Ownership: the object owns the mutex, in the record it makes at construction.
 */

#include <memory>
#include <mutex>

class Mutex
{
public:
    struct Record
    {
        std::recursive_mutex PMutex;
        int Depth = 0; // times the holder has locked it
    };

    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    // Takes the mutex only when that needs no waiting.
    bool TryLock();
    void Unlock();
    int Depth() const;

    std::unique_ptr<Record> PRecord; // the mutex and its depth
};
