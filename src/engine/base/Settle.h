#pragma once

#include <cstddef>
#include "engine/base/Object.h"
#include "engine/base/Ptr.h"

#include <cstdint>
#include <functional>

namespace eng
{

// The settle setting, for play without a screen (the level runner, the replays, the
// benchmarks): the looks the game's action trees wait for (a movement, a move, a pause) end
// without frames. Each end is queued with the time it would come at and run at the next settle
// point (after a frame's input, at a frame's end), earliest first, so the call that started a
// look returns before the look ends, as it does with frames, and a whole move resolves in the
// frame of the touch that makes it. Off, nothing is queued and every look waits for frames.
class Settle
{
public:
    struct Ticket
    {
        double due = 0;
        uint64_t order = 0; // 0: nothing queued
        uint32_t slot = 0;
    };

    // A plain end: `call(object, arg)`. Cheaper to queue and run than a std::function, for
    // ends queued by the dozen in every move.
    using Call = void (*)(void* object, uint64_t arg);

    static bool IsOn();
    static void SetOn(bool on);

    // Queues `done` to run `seconds` of settle time from now at the next settle point; `hold`
    // is kept alive until then (so `done` may capture its raw pointer and stay small).
    static Ticket After(double seconds, std::function<void()> done, Ptr<Object> hold = {});
    // The same at a settle time worked out by the caller (never before now): a chain of looks
    // settled as one end keeps the time its steps would have summed to, bit for bit.
    static Ticket At(double due, std::function<void()> done, Ptr<Object> hold = {});
    // The same two with a plain end.
    static Ticket After(double seconds, Call call, void* object, uint64_t arg, Ptr<Object> hold = {});
    static Ticket At(double due, Call call, void* object, uint64_t arg, Ptr<Object> hold = {});
    // The settle time of the end being run (or of the last one run).
    static double Now();
    // Drops a queued end that has not run; nothing for a ticket already run or cancelled.
    static void Cancel(Ticket& ticket);
    // The settle point: runs the queued ends earliest first (ties in the order queued),
    // including those queued while it runs. A call from inside one of them returns at once.
    static void Run();
    static std::size_t Pending();
    // Drops everything queued (a director reset).
    static void Clear();

private:
    static void RunQueued();
};

} // namespace eng
