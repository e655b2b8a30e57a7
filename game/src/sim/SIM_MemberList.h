// The members of a voter group in joining order, with quick membership tests and removals.
#pragma once

/*
 * Every turn each voter leaves and rejoins the groups its own rules force (socialists,
 * capitalists, liberals, conservatives, the income bands), in voter order. A plain vector
 * shifted the whole list at each of those removals; here the members sit in one buffer
 * from Head to its end, and a removal shifts whichever side of the leaver is shorter. In
 * the steady state the leaver is the first member, so its removal moves nothing.
 *
 * A count per pool slot (SIM_Voter::PoolIndex) answers "is this voter a member" at once,
 * so removing a non-member costs nothing either. The order is exactly that of a vector
 * with push_back and order-preserving erase; room for twice the pool is reserved once,
 * so joining and leaving never allocate.
 */

#include "SIM_Voter.h"
#include "SIM_VoterFactory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

class SIM_MemberList
{
public:
    using value_type = SIM_Voter*;
    using const_iterator = SIM_Voter* const*;
    using iterator = const_iterator;

    SIM_MemberList()
    {
        Items.reserve(2 * static_cast<std::size_t>(kVoterPoolSize));
        Count.assign(static_cast<std::size_t>(kVoterPoolSize), 0);
    }

    std::size_t size() const { return Items.size() - Head; }
    bool empty() const { return size() == 0; }
    const_iterator begin() const { return Items.data() + Head; }
    const_iterator end() const { return Items.data() + Items.size(); }
    SIM_Voter* operator[](std::size_t i) const { return Items[Head + i]; }

    bool Contains(const SIM_Voter* voter) const
    {
        const int slot = Slot(voter);
        if (slot < 0) return std::find(begin(), end(), voter) != end();
        return Count[static_cast<std::size_t>(slot)] > 0;
    }

    void push_back(SIM_Voter* voter)
    {
        if (Items.size() == Items.capacity() && Head > 0) Compact();
        Items.push_back(voter);
        const int slot = Slot(voter);
        if (slot >= 0) ++Count[static_cast<std::size_t>(slot)];
    }

    // Removes every entry of the voter, keeping the others' order.
    void Remove(const SIM_Voter* voter)
    {
        const int slot = Slot(voter);
        if (slot >= 0 && Count[static_cast<std::size_t>(slot)] == 0) return;
        std::size_t i = Head;
        while (i < Items.size())
        {
            if (Items[i] != voter)
            {
                ++i;
                continue;
            }
            i = RemoveAt(i);
            if (slot >= 0 && --Count[static_cast<std::size_t>(slot)] == 0) return;
        }
    }

    friend bool operator==(const SIM_MemberList& list, const std::vector<SIM_Voter*>& other)
    {
        return std::equal(list.begin(), list.end(), other.begin(), other.end());
    }

    void clear()
    {
        for (std::size_t i = Head; i < Items.size(); ++i)
        {
            const int slot = Slot(Items[i]);
            if (slot >= 0) Count[static_cast<std::size_t>(slot)] = 0;
        }
        Items.clear();
        Head = 0;
    }

private:
    static int Slot(const SIM_Voter* voter)
    {
        if (!voter || voter->PoolIndex < 0 || voter->PoolIndex >= kVoterPoolSize) return -1;
        return voter->PoolIndex;
    }

    // Takes out the entry at i and gives the index where the entry that followed it now is.
    std::size_t RemoveAt(std::size_t i)
    {
        SIM_Voter** data = Items.data();
        const std::size_t before = i - Head;
        const std::size_t after = Items.size() - i - 1;
        if (before <= after)
        {
            std::memmove(data + Head + 1, data + Head, before * sizeof(SIM_Voter*));
            ++Head;
            return i + 1;
        }
        std::memmove(data + i, data + i + 1, after * sizeof(SIM_Voter*));
        Items.pop_back();
        return i;
    }

    void Compact()
    {
        Items.erase(Items.begin(), Items.begin() + static_cast<std::ptrdiff_t>(Head));
        Head = 0;
    }

    std::vector<SIM_Voter*> Items;
    std::size_t Head = 0;
    std::vector<std::uint16_t> Count; // entries per pool slot
};
