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
    uint64_t order = 0;         // 0: a free slot
    std::function<void()> done; // empty once cancelled
    Ptr<Object> hold;
};

// What the heap orders: small and trivially copied, the ends stay in their slots.
struct sKey
{
    double due;
    uint64_t order;
    uint32_t slot;
};

// The earliest end on top of the heap; ties by the order queued. A type, not a function, so
// the heap's steps compare inline.
struct sLater
{
    bool operator()(const sKey& a, const sKey& b) const
    {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};
constexpr sLater Later{};

struct sSettleState
{
    bool on = false;
    bool running = false;
    double now = 0;      // settle time: moves only forward, to the end being run
    uint64_t queued = 0; // ends ever queued; orders ties
    std::vector<sKey> keys; // a heap
    std::vector<sEnd> slots;
    std::vector<uint32_t> free;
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
    return At(State().now + (seconds > 0 ? seconds : 0), std::move(done), std::move(hold));
}

double Settle::Now()
{
    return State().now;
}

Settle::Ticket Settle::At(double due, std::function<void()> done, Ptr<Object> hold)
{
    sSettleState& state = State();
    Ticket ticket;
    ticket.due = due > state.now ? due : state.now;
    ticket.order = ++state.queued;
    uint32_t slot;
    if (state.free.empty())
    {
        slot = static_cast<uint32_t>(state.slots.size());
        state.slots.emplace_back();
    }
    else
    {
        slot = state.free.back();
        state.free.pop_back();
    }
    ticket.slot = slot;
    sEnd& end = state.slots[slot];
    end.order = ticket.order;
    end.done = std::move(done);
    end.hold = std::move(hold);
    state.keys.push_back(sKey{ticket.due, ticket.order, slot});
    std::push_heap(state.keys.begin(), state.keys.end(), Later);
    return ticket;
}

void Settle::Cancel(Ticket& ticket)
{
    sSettleState& state = State();
    if (ticket.order != 0 && ticket.slot < state.slots.size() && state.slots[ticket.slot].order == ticket.order)
    {
        sEnd& end = state.slots[ticket.slot];
        end.done = nullptr;
        end.hold.Reset();
    }
    ticket = Ticket();
}

void Settle::Run()
{
    sSettleState& state = State();
    if (state.running)
        return;
    state.running = true;
    while (!state.keys.empty())
    {
        std::pop_heap(state.keys.begin(), state.keys.end(), Later);
        const sKey key = state.keys.back();
        state.keys.pop_back();
        sEnd& end = state.slots[key.slot];
        std::function<void()> done = std::move(end.done);
        Ptr<Object> hold = std::move(end.hold);
        end.done = nullptr;
        end.order = 0;
        state.free.push_back(key.slot);
        if (!done)
            continue;
        state.now = key.due;
        done();
    }
    state.running = false;
}

std::size_t Settle::Pending()
{
    const sSettleState& state = State();
    return static_cast<std::size_t>(std::count_if(state.slots.begin(), state.slots.end(), [](const sEnd& end)
                                                  { return end.order != 0 && static_cast<bool>(end.done); }));
}

void Settle::Clear()
{
    // Moved out first: an end's captures may queue or cancel others as they are destroyed.
    std::vector<sEnd> slots;
    sSettleState& state = State();
    slots.swap(state.slots);
    state.keys.clear();
    state.free.clear();
}

} // namespace eng
