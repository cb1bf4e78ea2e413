/*
 * Declares the event engine with one subscription table for vote sinks and one for execute sinks.
 * Beyond the interface it offers subscription counts and a static hook that watches execute fires.
 * Subscriptions are found by the combination of event id, source type and source id.
 */
#pragma once

#include "core/IEventEngine.h"
#include "core/TEventEngine.h"

#include <functional>

// Create it with new and end it with Release, which deletes the object.
class CEventEngine : public IEventEngine
{
public:
    CEventEngine() = default;
    // Not copyable, so the subscriptions belong to exactly one engine.
    CEventEngine(const CEventEngine&) = delete;
    CEventEngine& operator=(const CEventEngine&) = delete;

    bool Create() override;
    void Release() override;
    bool FireVote(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                  int length) override;
    bool FireExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                     int length) override;
    bool Subscibe(IEventVoteSink* sink, unsigned short eventId, unsigned char srcType, unsigned int srcId,
                  std::string_view description) override;
    bool Subscibe(IEventExecuteSink* sink, unsigned short eventId, unsigned char srcType, unsigned int srcId,
                  std::string_view description) override;
    bool UnSubscibe(IEventVoteSink* sink, unsigned short eventId, unsigned char srcType,
                    unsigned int srcId) override;
    bool UnSubscibe(IEventExecuteSink* sink, unsigned short eventId, unsigned char srcType,
                    unsigned int srcId) override;

    // Live subscriptions of one exact key (for diagnostics and tests).
    std::size_t GetExecuteSubscriberCount(unsigned short eventId, unsigned char srcType,
                                          unsigned int srcId) const
    {
        // Builds the key just as Subscibe does, so the same three values must be given.
        return m_execute.GetSubscriberCount(SEventKey{srcId, srcType, eventId});
    }
    std::size_t GetVoteSubscriberCount(unsigned short eventId, unsigned char srcType,
                                       unsigned int srcId) const
    {
        return m_vote.GetSubscriberCount(SEventKey{srcId, srcType, eventId});
    }
    // Live subscriptions of every key, per channel.
    std::size_t GetExecuteSubscriberTotal() const { return m_execute.GetSubscriberTotal(); }
    std::size_t GetVoteSubscriberTotal() const { return m_vote.GetSubscriberTotal(); }

    // Tools (the headless runner, replays) watch every execute fire before it is delivered.
    using ExecuteTrace = std::function<void(unsigned short eventId, unsigned char srcType, unsigned int srcId,
                                            const char* context, int length)>;
    // Static, so one trace serves every engine in the process. Setting another replaces it, and an
    // empty function removes it.
    static void SetExecuteTrace(ExecuteTrace trace);

protected:
    // Protected, so outside code can neither delete the engine directly nor put it on the stack.
    ~CEventEngine() override = default;

private:
    // Kept out of line so that the trace call adds no register saving to FireExecute, whose
    // untraced path stays a plain tail call.
    __attribute__((noinline)) bool FireTraced(unsigned short eventId, unsigned char srcType,
                                              unsigned int srcId, char* context, int length);

    // Each table counts its own fire layers, which is why Release checks both of them.
    TEventEngine<IEventVoteSink, OnVoteObject> m_vote;
    TEventEngine<IEventExecuteSink, OnExecuteObject> m_execute;
};
