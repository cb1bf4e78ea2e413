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
    uint64_t order = 0;            // 0: a free slot
    Settle::Call call = nullptr;   // a plain end, or
    std::function<void()> done;    // the end as a function; both empty once cancelled
    void* object = nullptr;
    uint64_t arg = 0;
    Ptr<Object> hold;
};

// What the queue orders: small and trivially copied, the ends stay in their slots.
struct sKey
{
    double due;
    uint64_t order;
    uint32_t slot;
};

struct sSettleState
{
    bool on = false;
    bool running = false;
    double now = 0;      // settle time: moves only forward, to the end being run
    uint64_t queued = 0; // ends ever queued; orders ties
    // keys[head..] earliest first, ties in the order queued. A new end has the latest order
    // of all, so it goes after every key due no later: at the back unless it is due sooner.
    std::vector<sKey> keys;
    size_t head = 0;
    std::vector<sEnd> slots;
    std::vector<uint32_t> free;
};

sSettleState& State()
{
    static sSettleState state;
    return state;
}

// A slot for a new end and its place in the queue; the caller fills the slot.
sEnd& Queue(double due, Settle::Ticket& ticket)
{
    sSettleState& state = State();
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
    const sKey key{ticket.due, ticket.order, slot};
    std::vector<sKey>& keys = state.keys;
    if (keys.size() == state.head || keys.back().due <= key.due)
    {
        keys.push_back(key);
    }
    else
    {
        auto at = std::upper_bound(keys.begin() + static_cast<std::ptrdiff_t>(state.head), keys.end(), key.due,
                                   [](double when, const sKey& k) { return when < k.due; });
        keys.insert(at, key);
    }
    sEnd& end = state.slots[slot];
    end.order = ticket.order;
    return end;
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

Settle::Ticket Settle::After(double seconds, Call call, void* object, uint64_t arg, Ptr<Object> hold)
{
    return At(State().now + (seconds > 0 ? seconds : 0), call, object, arg, std::move(hold));
}

double Settle::Now()
{
    return State().now;
}

Settle::Ticket Settle::At(double due, std::function<void()> done, Ptr<Object> hold)
{
    Ticket ticket;
    sEnd& end = Queue(due, ticket);
    end.done = std::move(done);
    end.hold = std::move(hold);
    return ticket;
}

Settle::Ticket Settle::At(double due, Call call, void* object, uint64_t arg, Ptr<Object> hold)
{
    Ticket ticket;
    sEnd& end = Queue(due, ticket);
    end.call = call;
    end.object = object;
    end.arg = arg;
    end.hold = std::move(hold);
    return ticket;
}

void Settle::Cancel(Ticket& ticket)
{
    sSettleState& state = State();
    if (ticket.order != 0 && ticket.slot < state.slots.size() && state.slots[ticket.slot].order == ticket.order)
    {
        sEnd& end = state.slots[ticket.slot];
        end.call = nullptr;
        end.done = nullptr;
        end.hold.Reset();
    }
    ticket = Ticket();
}

void Settle::Run()
{
    sSettleState& state = State();
    if (state.running || state.head == state.keys.size())
        return; // the common case, twice a frame: kept apart from the loop's set-up
    RunQueued();
}

[[gnu::noinline]] void Settle::RunQueued()
{
    sSettleState& state = State();
    state.running = true;
    while (state.head < state.keys.size())
    {
        const sKey key = state.keys[state.head++];
        sEnd& end = state.slots[key.slot];
        end.order = 0;
        Ptr<Object> hold = std::move(end.hold);
        if (end.call)
        {
            const Call call = end.call;
            void* const object = end.object;
            const uint64_t arg = end.arg;
            end.call = nullptr;
            state.free.push_back(key.slot);
            state.now = key.due;
            call(object, arg);
            continue;
        }
        std::function<void()> done = std::move(end.done);
        end.done = nullptr;
        state.free.push_back(key.slot);
        if (!done)
            continue;
        state.now = key.due;
        done();
    }
    state.keys.clear();
    state.head = 0;
    state.running = false;
}

std::size_t Settle::Pending()
{
    const sSettleState& state = State();
    return static_cast<std::size_t>(std::count_if(state.slots.begin(), state.slots.end(), [](const sEnd& end)
                                                  { return end.order != 0 && (end.call || end.done); }));
}

void Settle::Clear()
{
    // Moved out first: an end's captures may queue or cancel others as they are destroyed.
    std::vector<sEnd> slots;
    sSettleState& state = State();
    slots.swap(state.slots);
    state.keys.clear();
    state.head = 0;
    state.free.clear();
}

} // namespace eng
