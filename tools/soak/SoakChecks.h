#pragma once

#include <cstddef>
#include <string>

// The invariants a soak run checks while bots play. Each check gives true when it holds and
// otherwise names the invariant and what broke it in `failure`.

// The board managers that may exist during a fight, by registry name.
extern const char* const kSoakManagers[7];

// Every manager: its area fits the 9 x 9 board; each element of its index stands in its own
// cell and names that manager, each occupied cell holds an element of the index whose
// coordinate is that cell, so no element is in two cells and none is lost; and each piece of
// "ElementMgr" stands on a background cell. Managers that do not exist are skipped.
bool CheckBoardManagers(std::string& failure);

// The piece pool of the fill: no value holds more than `perValue` pooled pieces and all
// together at most `total`. `peak` is raised to the largest total seen. A missing pool holds
// nothing.
bool CheckPools(int perValue, int total, int& peak, std::string& failure);

// Subscriptions of the event engine's two channels and the timers of the timer axis.
struct sSoakCounts
{
    std::size_t executeSinks = 0;
    std::size_t voteSinks = 0;
    std::size_t timers = 0;

    bool operator==(const sSoakCounts& o) const
    {
        return executeSinks == o.executeSinks && voteSinks == o.voteSinks && timers == o.timers;
    }
    bool operator!=(const sSoakCounts& o) const { return !(*this == o); }
};

// The counts of the running client (zero without one).
sSoakCounts CountClientHooks();
// A fight left nothing behind: `after` equals `before`.
bool CheckReleased(const sSoakCounts& before, const sSoakCounts& after, std::string& failure);
