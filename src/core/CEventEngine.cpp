/*
 * Carries events over two separate channels, votes and executes, each with its own subscription
 * table. The sink's type picks the Subscibe or UnSubscibe overload and with it the channel.
 * Execute fires can also be shown to a process-wide trace before delivery.
 */
#include "core/CEventEngine.h"

#include <cassert>

bool CEventEngine::Create()
{
    return true;
}

void CEventEngine::Release()
{
    // Clearing during a fire would pull the tables from under the running walk. The assert
    // vanishes with NDEBUG, so callers have to keep this rule themselves.
    assert(m_vote.GetFireLayer() == 0 && m_execute.GetFireLayer() == 0 &&
           "CEventEngine::Release from inside a sink: release the engine after the fire returns");
    m_vote.Clear();
    m_execute.Clear();
    delete this;
}

bool CEventEngine::FireVote(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context,
                            int length)
{
    return m_vote.Fire(eventId, srcType, srcId, context, length);
}

namespace
{
CEventEngine::ExecuteTrace& Trace()
{
    // Built at first use, so a trace can be set even while other static objects are still being
    // constructed.
    static CEventEngine::ExecuteTrace trace;
    return trace;
}
// Read on every fire: a plain flag, so a fire without a trace does not pass the static's guard.
bool g_traced = false;
} // namespace

void CEventEngine::SetExecuteTrace(ExecuteTrace trace)
{
    Trace() = std::move(trace);
    // Passing an empty function turns tracing off; the flag keeps FireTraced from calling an empty
    // one, which would throw.
    g_traced = static_cast<bool>(Trace());
}

bool CEventEngine::FireExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId,
                               char* context, int length)
{
    // Both ways end in a tail call, so an untraced fire saves no registers on its way.
    if (g_traced)
        return FireTraced(eventId, srcType, srcId, context, length);
    return m_execute.Fire(eventId, srcType, srcId, context, length);
}

bool CEventEngine::FireTraced(unsigned short eventId, unsigned char srcType, unsigned int srcId,
                              char* context, int length)
{
    // Runs first, so the trace sees the context before a sink can change it.
    Trace()(eventId, srcType, srcId, context, length);
    return m_execute.Fire(eventId, srcType, srcId, context, length);
}

bool CEventEngine::Subscibe(IEventVoteSink* sink, unsigned short eventId, unsigned char srcType,
                            unsigned int srcId, std::string_view /*description*/)
{
    // The key takes its parts in the reverse of the argument order: source id, source type, event
    // id. The description is not stored.
    return m_vote.Subscibe(sink, SEventKey{srcId, srcType, eventId});
}

bool CEventEngine::Subscibe(IEventExecuteSink* sink, unsigned short eventId, unsigned char srcType,
                            unsigned int srcId, std::string_view /*description*/)
{
    return m_execute.Subscibe(sink, SEventKey{srcId, srcType, eventId});
}

bool CEventEngine::UnSubscibe(IEventVoteSink* sink, unsigned short eventId, unsigned char srcType,
                              unsigned int srcId)
{
    return m_vote.UnSubscibe(sink, SEventKey{srcId, srcType, eventId});
}

bool CEventEngine::UnSubscibe(IEventExecuteSink* sink, unsigned short eventId, unsigned char srcType,
                              unsigned int srcId)
{
    return m_execute.UnSubscibe(sink, SEventKey{srcId, srcType, eventId});
}
