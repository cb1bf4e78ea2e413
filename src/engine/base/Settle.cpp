#include "engine/base/Settle.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace eng
{

namespace
{

struct sEnd
{
    double due;
    uint64_t order;
    std::function<void()> done; // empty once cancelled
    Ptr<Object> hold;
};

// The earliest end on top of the heap; ties by the order queued.
bool Later(const sEnd& a, const sEnd& b)
{
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

struct sSettleState
{
    bool on = false;
    bool running = false;
    double now = 0;      // settle time: moves only forward, to the end being run
    uint64_t queued = 0; // ends ever queued; orders ties
    std::vector<sEnd> ends; // a heap: a move queues and runs dozens, so no node per end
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

Settle::Ticket Settle::After(double seconds, std::function<void()> done, Ptr<Object> hold)
{
    sSettleState& state = State();
    Ticket ticket;
    ticket.due = state.now + (seconds > 0 ? seconds : 0);
    ticket.order = ++state.queued;
    state.ends.push_back(sEnd{ticket.due, ticket.order, std::move(done), std::move(hold)});
    std::push_heap(state.ends.begin(), state.ends.end(), Later);
    return ticket;
}

void Settle::Cancel(Ticket& ticket)
{
    if (ticket.order != 0)
        for (sEnd& end : State().ends)
            if (end.order == ticket.order)
            {
                end.done = nullptr;
                end.hold.Reset();
                break;
            }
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
        std::pop_heap(state.ends.begin(), state.ends.end(), Later);
        sEnd end = std::move(state.ends.back());
        state.ends.pop_back();
        if (!end.done)
            continue;
        state.now = end.due;
        end.done();
    }
    state.running = false;
}

std::size_t Settle::Pending()
{
    const std::vector<sEnd>& ends = State().ends;
    return static_cast<std::size_t>(
        std::count_if(ends.begin(), ends.end(), [](const sEnd& end) { return static_cast<bool>(end.done); }));
}

void Settle::Clear()
{
    // Moved out first: an end's captures may queue or cancel others as they are destroyed.
    std::vector<sEnd> ends;
    ends.swap(State().ends);
}

} // namespace eng
