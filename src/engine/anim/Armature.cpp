#include "engine/anim/Armature.h"

#include "engine/anim/ArmatureRegistry.h"
#include "engine/base/ContentMode.h"
#include "engine/base/Object.h"
#include "engine/base/Settle.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace eng
{

namespace
{

// Frame steps are floats; this keeps 30 steps of 1/60 s from falling short of 0.5 s.
constexpr double kEpsilon = 1e-6;
// A long stall should not report thousands of cycles in one frame.
constexpr int kMaxCyclesPerAdvance = 64;

// Read when Play starts a movement, so a later change doesn't alter one that is already running.
float g_defaultSeconds = Armature::kDefaultMovementSeconds;

// The armatures that may be playing. Play lists an armature; the frame pass puts them in the
// order they were made (the order it advances them in) and drops those that stopped, so the
// pass costs what plays, not every armature made.
struct sPlaying
{
    std::vector<Armature*> list;
    bool sorted = true;
};

sPlaying& Playing()
{
    static sPlaying playing;
    return playing;
}

uint64_t g_made = 0;

} // namespace

Ptr<Armature> Armature::Create(const std::string& name)
{
    std::shared_ptr<const ArmatureData> data = ArmatureRegistry::Get().Find(name);
    if (!data)
    {
        if (!ContentMode::IsLenient())
            return nullptr;
        // One placeholder a name, shared as registered data is: a missing look is made again
        // for every piece that shows it.
        static std::map<std::string, std::shared_ptr<const ArmatureData>, std::less<>> placeholders;
        std::shared_ptr<const ArmatureData>& placeholder = placeholders[name];
        if (!placeholder)
        {
            auto made = std::make_shared<ArmatureData>();
            made->name = name;
            placeholder = std::move(made);
        }
        data = placeholder;
    }
    return Ptr<Armature>(new Armature(std::move(data)));
}

Armature::Armature(std::shared_ptr<const ArmatureData> data) : m_data(std::move(data)), m_made(++g_made) {}

Armature::~Armature()
{
    if (!m_listed)
        return;
    auto& list = Playing().list;
    list.erase(std::find(list.begin(), list.end(), this));
}

void Armature::List()
{
    if (m_listed)
        return;
    m_listed = true;
    sPlaying& playing = Playing();
    if (!playing.list.empty() && playing.list.back()->m_made > m_made)
        playing.sorted = false;
    playing.list.push_back(this);
}

bool Armature::Play(const std::string& movement, LoopMode loop)
{
    // Played again by the same name (a piece's arrival, move after move): the data is the same.
    const bool again = !m_movementName.empty() && movement == m_movementName;
    const MovementData* data = again ? m_movement : m_data->FindMovement(movement);
    if (!data && !ContentMode::IsLenient())
        return false;
    m_movement = data;
    if (!again)
        m_movementName = movement;
    m_duration = data ? data->Seconds() : static_cast<double>(g_defaultSeconds);
    m_loop = loop == LoopMode::Forced || (data && data->loop);
    m_elapsed = 0;
    m_nextEvent = 0;
    m_playing = true;
    m_startPending = true;
    ++m_serial;
    List();
    return true;
}

void Armature::FinishInSettle()
{
    if (!Settle::IsOn() || !m_playing || m_loop)
        return;
    const double left = ContentMode::IsInstant() ? 0 : m_duration - m_elapsed;
    Settle::After(
        left,
        [](void* object, uint64_t serial)
        {
            // Played again, stopped or out of the scene meanwhile: the frames decide.
            auto* armature = static_cast<Armature*>(object);
            if (armature->m_serial == serial && armature->m_playing && armature->IsRunning())
                armature->Advance(static_cast<float>(armature->m_duration));
        },
        this, m_serial, Ptr<Object>(this));
}

void Armature::Stop()
{
    m_playing = false;
    m_startPending = false;
    ++m_serial;
}

int Armature::GetCurrentFrame() const
{
    // The tolerance, converted to frames, lets a time just short of a frame boundary count as that
    // frame.
    return static_cast<int>(std::floor(m_elapsed * kArmatureFps + kEpsilon * kArmatureFps));
}

void Armature::GetPose(std::vector<PartPose>& out) const
{
    // A default movement has a name but no data, so the list stays empty for it.
    out.clear();
    if (m_movement)
        SamplePose(*m_movement, static_cast<float>(m_elapsed * kArmatureFps), out);
    else if (m_movementName.empty() && m_data && !m_data->movements.empty())
        SamplePose(m_data->movements.front(), 0.0f, out); // never played: the rest pose
}

void Armature::SetDefaultMovementSeconds(float seconds)
{
    g_defaultSeconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

float Armature::GetDefaultMovementSeconds()
{
    return g_defaultSeconds;
}

void Armature::Cleanup()
{
    Node::Cleanup();
    Stop();
    m_onMovement = nullptr;
    m_onFrameEvent = nullptr;
}

void Armature::Report(MovementEvent type)
{
    // Copies: the callback may replace itself or play another movement while it runs.
    MovementCallback callback = m_onMovement;
    if (callback)
    {
        // Play inside the callback overwrites m_movementName, so the callback gets a copy that
        // can't change under it.
        std::string name = m_movementName;
        callback(this, type, name);
    }
}

void Armature::EndSilently()
{
    // Nobody to tell and nothing to wait for: the state an instant advance reaches.
    m_startPending = false;
    const double total = m_duration;
    m_elapsed = total;
    if (m_movement)
        while (m_nextEvent < m_movement->events.size() &&
               static_cast<double>(m_movement->events[m_nextEvent].frame) / kArmatureFps <= total + kEpsilon)
            ++m_nextEvent;
    m_playing = false;
}

void Armature::Advance(float dt)
{
    if (!m_playing)
        return;
    if (EndsSilently() && ContentMode::IsInstant())
    {
        EndSilently();
        return;
    }
    Ptr<Armature> hold(this); // a callback may drop the last outside reference
    const uint64_t serial = m_serial;
    auto interrupted = [&] { return m_serial != serial || !m_playing; };

    if (m_startPending)
    {
        m_startPending = false;
        Report(MovementEvent::Start);
        if (interrupted())
            return;
    }

    double total = m_elapsed + std::max(0.0, static_cast<double>(dt));
    if (ContentMode::IsInstant() && !m_loop)
        total = m_duration;

    static const std::vector<FrameEvent> kNoEvents;
    const std::vector<FrameEvent>& events = m_movement ? m_movement->events : kNoEvents;
    for (int cycles = 0;; ++cycles)
    {
        m_elapsed = std::min(total, m_duration);
        while (m_nextEvent < events.size() &&
               static_cast<double>(events[m_nextEvent].frame) / kArmatureFps <= total + kEpsilon)
        {
            const FrameEvent& event = events[m_nextEvent++];
            FrameEventCallback callback = m_onFrameEvent;
            if (callback)
            {
                callback(this, event.name);
                if (interrupted())
                    return;
            }
        }
        if (total + kEpsilon < m_duration)
            return;
        if (!m_loop)
        {
            m_elapsed = m_duration;
            m_playing = false;
            Report(MovementEvent::Complete);
            return;
        }
        total = std::max(0.0, total - m_duration);
        m_elapsed = total;
        m_nextEvent = 0;
        Report(MovementEvent::LoopComplete);
        if (interrupted())
            return;
        if (m_duration <= kEpsilon)
            return; // an empty cycle ends once per frame
        if (cycles + 1 >= kMaxCyclesPerAdvance)
        {
            m_elapsed = std::fmod(total, m_duration);
            return;
        }
    }
}

void Armature::AdvanceAll(float dt)
{
    Collector::Scope scope;
    sPlaying& playing = Playing();
    // Those that stopped leave the list. When every one to advance ends silently (instant
    // content, nobody listening), nothing can see the order they end in: they end here.
    bool silent = ContentMode::IsInstant();
    auto kept = playing.list.begin();
    for (Armature* armature : playing.list)
    {
        if (!armature->m_playing)
        {
            armature->m_listed = false;
            continue;
        }
        *kept++ = armature;
        silent = silent && (!armature->IsRunning() || armature->EndsSilently());
    }
    playing.list.erase(kept, playing.list.end());
    if (silent)
    {
        kept = playing.list.begin();
        for (Armature* armature : playing.list)
        {
            if (!armature->IsRunning())
            {
                *kept++ = armature;
                continue;
            }
            armature->EndSilently();
            armature->m_listed = false;
        }
        playing.list.erase(kept, playing.list.end());
        playing.sorted = playing.sorted || playing.list.empty();
        return;
    }
    if (!playing.sorted)
    {
        std::sort(playing.list.begin(), playing.list.end(),
                  [](const Armature* a, const Armature* b) { return a->m_made < b->m_made; });
        playing.sorted = true;
    }
    // Snapshot with each armature's serial: one started during this pass waits for the next
    // frame, as one started anywhere else in the frame would.
    // The list's room is kept from frame to frame; a pass started from inside this one
    // takes a list of its own. Raw pointers: inside the collector's scope an armature dropped
    // by a callback lives until the pass is over.
    static std::vector<std::pair<Armature*, uint64_t>> spare;
    std::vector<std::pair<Armature*, uint64_t>> batch;
    batch.swap(spare);
    for (Armature* armature : playing.list)
        if (armature->IsRunning())
            batch.emplace_back(armature, armature->m_serial);
    for (auto& [armature, serial] : batch)
        if (armature->m_serial == serial && armature->m_playing && armature->IsRunning())
            armature->Advance(dt);
    batch.clear();
    if (batch.capacity() > spare.capacity())
        batch.swap(spare);
}

} // namespace eng
