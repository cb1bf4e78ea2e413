#pragma once

#include "core/IEventEngine.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <unordered_map>

// Subscription key. Source id 0 in a subscription means any sender of that event.
struct SEventKey
{
    unsigned int srcId;     // the particular sender, 0 for any
    unsigned char srcType;  // EVENT_SRC_*
    unsigned short eventId; // numbered within its source type

    bool operator==(const SEventKey& other) const
    {
        return srcId == other.srcId && srcType == other.srcType && eventId == other.eventId;
    }
};

struct SEventKeyHash
{
    std::size_t operator()(const SEventKey& key) const
    {
        const uint32_t hash = ((static_cast<uint32_t>(key.eventId) & 0xFFu) << 8) | key.srcType |
                              (static_cast<uint32_t>(key.srcId) << 16);
        return hash;
    }
};

template <class TSink> struct SSubscibeInfo
{
    TSink* sink;   // not owned
    int callCount; // calls of this sink for this key running now (nesting depth)
    bool remove;   // cancelled while being called; erased once callCount is back to 0
};

// Call adapters: how one channel calls its sinks and what counts as success.
struct OnExecuteObject
{
    bool operator()(IEventExecuteSink* sink, unsigned short eventId, unsigned char srcType,
                    unsigned int srcId, char* context, int length) const
    {
        sink->OnExecute(eventId, srcType, srcId, context, length);
        return true;
    }
};

struct OnVoteObject
{
    bool operator()(IEventVoteSink* sink, unsigned short eventId, unsigned char srcType, unsigned int srcId,
                    char* context, int length) const
    {
        return sink->OnVote(eventId, srcType, srcId, context, length);
    }
};

// One channel of the event engine.
template <class TSink, class TCall> class TEventEngine
{
public:
    static constexpr int kMaxFireLayer = 20; // the 20th nested delivery is refused
    static constexpr int kMaxCallDepth = 5;  // a 6th nested call of one subscription stops the fire

    // False for a null sink or one already subscribed to the key.
    bool Subscibe(TSink* sink, const SEventKey& key)
    {
        if (!sink)
            return false;
        // Lists are never erased before Clear(), so a walk under way keeps its list.
        std::list<Info>& list = m_map[key];
        for (const Info& info : list)
        {
            // A subscription cancelled during its own call is gone already: subscribing again
            // must not be refused, or the sink would end up with no subscription at all.
            if (info.sink == sink && !info.remove)
                return false;
        }
        list.push_front(Info{sink, 0, false});
        return true;
    }

    bool UnSubscibe(TSink* sink, const SEventKey& key)
    {
        if (!sink)
            return false;
        auto found = m_map.find(key);
        if (found == m_map.end())
            return true;
        std::list<Info>& list = found->second;
        for (auto it = list.begin(); it != list.end(); ++it)
        {
            if (it->sink != sink || it->remove)
                continue;
            // A walk holds only the subscription it is calling, so any other may go now.
            if (it->callCount == 0)
                list.erase(it);
            else
                it->remove = true;
            break;
        }
        return true;
    }

    bool Fire(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context, int length)
    {
        if (srcId != 0 && !Deliver(SEventKey{srcId, srcType, eventId}, srcId, context, length))
            return false;
        return Deliver(SEventKey{0, srcType, eventId}, srcId, context, length);
    }

    void Clear() { m_map.clear(); }
    int GetFireLayer() const { return m_fireLayer; }
    // Live subscriptions of one key (cancelled ones not counted).
    std::size_t GetSubscriberCount(const SEventKey& key) const
    {
        auto found = m_map.find(key);
        if (found == m_map.end())
            return 0;
        std::size_t count = 0;
        for (const Info& info : found->second)
            count += info.remove ? 0 : 1;
        return count;
    }
    // Live subscriptions of every key, for leak checks of whole fights.
    std::size_t GetSubscriberTotal() const
    {
        std::size_t count = 0;
        for (const auto& entry : m_map)
            for (const Info& info : entry.second)
                count += info.remove ? 0 : 1;
        return count;
    }

private:
    using Info = SSubscibeInfo<TSink>;

    bool Deliver(const SEventKey& key, unsigned int firedSrcId, char* context, int length)
    {
        if (++m_fireLayer >= kMaxFireLayer)
        {
            --m_fireLayer;
            return false;
        }
        // Every way out restores the layer, so a refused fire does not use up the channel.
        const bool ok = Walk(key, firedSrcId, context, length);
        --m_fireLayer;
        return ok;
    }

    bool Walk(const SEventKey& key, unsigned int firedSrcId, char* context, int length)
    {
        auto found = m_map.find(key);
        if (found == m_map.end())
            return true;
        std::list<Info>& list = found->second;
        auto it = list.begin();
        while (it != list.end())
        {
            if (it->callCount >= kMaxCallDepth)
                return false;
            if (it->remove)
            {
                it = it->callCount == 0 ? list.erase(it) : std::next(it);
                continue;
            }
            ++it->callCount;
            const bool answer = TCall()(it->sink, key.eventId, key.srcType, firedSrcId, context, length);
            if (it->callCount > 0)
                --it->callCount;
            // Taken only now, so subscriptions added or erased during the call are respected.
            const auto next = std::next(it);
            if (it->remove && it->callCount == 0)
                list.erase(it);
            if (!answer)
                return false;
            it = next;
        }
        return true;
    }

    std::unordered_map<SEventKey, std::list<Info>, SEventKeyHash> m_map;
    int m_fireLayer = 0; // deliveries of this channel running now, nested
};
