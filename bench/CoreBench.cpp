// Costs of the core services per frame: the timer wheel with many live timers, and event fires.
#include "core/CEventEngine.h"
#include "core/EventDefine.h"
#include "core/TimerAxis.h"
#include "engine/base/Clock.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

struct CountingHandler : TimerHandler
{
    int calls = 0;
    void OnTimer(unsigned int) override { ++calls; }
};

void BM_TimerAxisCheckWithLiveTimers(benchmark::State& state)
{
    eng::Clock::Get().Reset();
    auto* axis = new TimerAxis();
    (void)axis->Create();
    std::vector<std::unique_ptr<CountingHandler>> handlers;
    // The intervals run from 100 to 999 and then repeat, so timer 0 and timer 900 both get 100.
    // Spread out like this, the 1000 timers do not all fall due in the same check.
    for (int i = 0; i < state.range(0); ++i)
    {
        // Each handler is its own heap object because the axis is given its raw address, which
        // must not move when the vector grows.
        handlers.emplace_back(new CountingHandler());
        axis->SetTimer(1, 100 + static_cast<unsigned>(i % 900), handlers.back().get(), ITimerAxis::kInfinite, "bench");
    }
    for (auto _ : state)
    {
        // One frame at 60 Hz in microseconds. The clock advances by this step between checks,
        // which is what brings timers due.
        eng::Clock::Get().AdvanceMicros(16667);
        axis->CheckTimer();
    }
    // The timers go before the vector frees the handlers they point to.
    for (auto& h : handlers)
        axis->KillTimer(1, h.get());
    axis->Release();
}
BENCHMARK(BM_TimerAxisCheckWithLiveTimers)->Arg(10)->Arg(1000);

struct Sink : IEventExecuteSink
{
    int calls = 0;
    void OnExecute(unsigned short, unsigned char, unsigned int, char*, int) override { ++calls; }
};

void BM_EventFireToTenSinks(benchmark::State& state)
{
    auto* events = new CEventEngine();
    (void)events->Create();
    Sink sinks[10];
    for (auto& sink : sinks)
        events->Subscibe(&sink, EVENT_FIGHT_ELEMENT_DIED, EVENT_SRC_FIGHT, 0, "bench");
    char record[36] = {};
    for (auto _ : state)
        events->FireExecute(EVENT_FIGHT_ELEMENT_DIED, EVENT_SRC_FIGHT, 0, record, sizeof(record));
    events->Release();
}
BENCHMARK(BM_EventFireToTenSinks);

} // namespace
