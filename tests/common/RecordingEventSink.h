#pragma once

#include "core/IEventEngine.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// A sink for both channels that records every call with a copy of its payload. Sinks that
// share an `order` log append their name to it, so tests can check who was called first.
// `onCall` runs inside the call (after recording) for re-entrancy cases.
class RecordingEventSink : public IEventExecuteSink, public IEventVoteSink
{
public:
    struct Call
    {
        unsigned short eventId;
        unsigned char srcType;
        unsigned int srcId;
        const char* context;       // as passed: compare only, it may be gone after the fire
        int length;                // as passed
        std::vector<char> payload; // copy of the context bytes (empty when null or length <= 0)

        // The index-th 32-bit integer of the payload, 0 when the payload is shorter.
        int IntAt(std::size_t index) const
        {
            int value = 0;
            if ((index + 1) * sizeof(int) <= payload.size())
                std::memcpy(&value, payload.data() + index * sizeof(int), sizeof(int));
            return value;
        }
    };

    explicit RecordingEventSink(std::string name = "", std::vector<std::string>* order = nullptr)
        : m_name(std::move(name)), m_order(order)
    {
    }
    ~RecordingEventSink() override = default;

    void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                   int length) override
    {
        Record(eventId, srcType, srcId, context, length);
    }

    bool OnVote(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                int length) override
    {
        Record(eventId, srcType, srcId, context, length);
        return vote;
    }

    const std::vector<Call>& Calls() const { return m_calls; }
    std::size_t Count() const { return m_calls.size(); }
    std::size_t CountOf(unsigned short eventId, unsigned char srcType) const
    {
        std::size_t n = 0;
        for (const Call& call : m_calls)
            n += (call.eventId == eventId && call.srcType == srcType) ? 1 : 0;
        return n;
    }
    const Call& Last() const { return m_calls.back(); } // only when Count() > 0
    void Clear() { m_calls.clear(); }
    const std::string& Name() const { return m_name; }

    bool vote = true;                        // the answer OnVote gives
    std::function<void(const Call&)> onCall; // run inside each call

private:
    void Record(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context, int length)
    {
        Call call{eventId, srcType, srcId, context, length, {}};
        if (context && length > 0)
            call.payload.assign(context, context + length);
        m_calls.push_back(std::move(call));
        if (m_order)
            m_order->push_back(m_name);
        if (onCall)
        {
            const Call copy = m_calls.back(); // a nested call may grow m_calls
            onCall(copy);
        }
    }

    std::string m_name;
    std::vector<std::string>* m_order;
    std::vector<Call> m_calls;
};
