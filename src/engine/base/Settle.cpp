#include "engine/base/Settle.h"

#include <map>
#include <utility>

namespace eng
{

namespace
{

using Key = std::pair<double, uint64_t>;

struct sSettleState
{
    bool on = false;
    bool running = false;
    double now = 0;      // settle time: moves only forward, to the end being run
    uint64_t queued = 0; // ends ever queued; orders ties
    std::map<Key, std::function<void()>> ends;
};

sSettleState& State()
{
    static sSettleState state;
    return state;
}

} // namespace

bool Settle::IsOn()
{
    return State().on;
}

void Settle::SetOn(bool on)
{
    State().on = on;
}

Settle::Ticket Settle::After(double seconds, std::function<void()> done)
{
    sSettleState& state = State();
    Ticket ticket;
    ticket.due = state.now + (seconds > 0 ? seconds : 0);
    ticket.order = ++state.queued;
    state.ends.emplace(Key{ticket.due, ticket.order}, std::move(done));
    return ticket;
}

void Settle::Cancel(Ticket& ticket)
{
    if (ticket.order != 0)
        State().ends.erase(Key{ticket.due, ticket.order});
    ticket = Ticket();
}

void Settle::Run()
{
    sSettleState& state = State();
    if (state.running)
        return;
    state.running = true;
    while (!state.ends.empty())
    {
        auto first = state.ends.begin();
        state.now = first->first.first;
        std::function<void()> done = std::move(first->second);
        state.ends.erase(first);
        done();
    }
    state.running = false;
}

std::size_t Settle::Pending()
{
    return State().ends.size();
}

void Settle::Clear()
{
    // Moved out first: an end's captures may queue or cancel others as they are destroyed.
    std::map<Key, std::function<void()>> ends;
    ends.swap(State().ends);
}

} // namespace eng
