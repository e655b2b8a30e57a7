// Liveness tokens for windows and buttons, so loops over them survive callbacks that delete them.
#pragma once

/*
 * A callback run from a loop over windows or buttons may delete any of them: its own
 * button, its window, a parent or other windows. Each window and button therefore holds a
 * token with a serial number that is never reused; loops walk a snapshot of (pointer,
 * serial) pairs and, once anything was destroyed since the snapshot was taken (the epoch
 * moved), skip the entries whose serial is no longer live. An object whose own serial has
 * died after a call must not touch itself again. Main thread only.
 */

#include <cstdint>
#include <vector>

class GUI_LiveToken
{
public:
    GUI_LiveToken();
    ~GUI_LiveToken();
    GUI_LiveToken(const GUI_LiveToken&) = delete;
    GUI_LiveToken& operator=(const GUI_LiveToken&) = delete;

    // Ends the token early (at the start of a destructor), so that loops already skip the
    // object while its destruction runs; repeated calls do nothing.
    void Kill();

    uint64_t Serial() const { return SerialNumber; }
    static bool IsLive(uint64_t serial);
    // Counts destroyed tokens; unchanged means every snapshot entry is still live.
    static uint64_t Epoch() { return DeathEpoch; }

private:
    uint64_t SerialNumber;
    bool BLive = true;
    static uint64_t DeathEpoch;
};

// A snapshot entry: the object and the serial it had when the snapshot was taken.
template <typename T> struct GUI_LiveRef
{
    T* P;
    uint64_t Serial;
};

// Copies a list of objects that hold a public `Token` (GUI_LiveToken).
template <typename T> std::vector<GUI_LiveRef<T>> GUI_Snapshot(const std::vector<T*>& list)
{
    std::vector<GUI_LiveRef<T>> copy;
    copy.reserve(list.size());
    for (T* p : list)
        copy.push_back({p, p ? p->Token.Serial() : 0});
    return copy;
}

// Whether an entry may still be used: nothing died since `epoch`, or this one lives.
template <typename T> bool GUI_StillLive(const GUI_LiveRef<T>& ref, uint64_t epoch)
{
    return ref.P && (GUI_LiveToken::Epoch() == epoch || GUI_LiveToken::IsLive(ref.Serial));
}
