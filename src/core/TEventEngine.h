#pragma once

#include "core/IEventEngine.h"
#include "core/SmallBlocks.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <unordered_map>
#include <vector>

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
        // A subscription cancelled during its own call is gone already (out of the live
        // index): subscribing again must not be refused, or the sink would end up with none.
        if (m_live.Find(sink, key))
            return false;
        // Lists are never erased before Clear(), so a walk under way keeps its list.
        List& list = m_map[key];
        list.push_front(Info{sink, 0, false});
        m_live.Insert(sink, key, list.begin());
        return true;
    }

    bool UnSubscibe(TSink* sink, const SEventKey& key)
    {
        if (!sink)
            return false;
        typename List::iterator* found = m_live.Find(sink, key);
        if (!found)
            return true;
        const typename List::iterator it = *found;
        m_live.Erase(sink, key);
        // A walk holds only the subscription it is calling, so any other may go now.
        if (it->callCount == 0)
            m_map.find(key)->second.erase(it);
        else
            it->remove = true;
        return true;
    }

    bool Fire(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context, int length)
    {
        if (srcId != 0 && !Deliver(SEventKey{srcId, srcType, eventId}, srcId, context, length))
            return false;
        return Deliver(SEventKey{0, srcType, eventId}, srcId, context, length);
    }

    void Clear()
    {
        m_map.clear();
        m_live.Clear();
    }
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
    using List = std::list<Info, core::SmallBlockAllocator<Info>>;

    // The live (not cancelled) subscriptions by sink and key, each to its place in its key's
    // list: pieces subscribe and leave by the dozen a move, and every piece is in the same
    // few lists, so walking a list to refuse a duplicate or to find the one to cancel would
    // cost a whole board's worth of steps each time. Open addressing, linear probing.
    class LiveIndex
    {
    public:
        typename List::iterator* Find(const TSink* sink, const SEventKey& key)
        {
            if (m_slots.empty())
                return nullptr;
            for (std::size_t i = Home(sink, key);; i = (i + 1) & Mask())
            {
                Slot& slot = m_slots[i];
                if (!slot.sink)
                    return nullptr;
                if (slot.sink == sink && slot.key == key)
                    return &slot.where;
            }
        }
        void Insert(TSink* sink, const SEventKey& key, typename List::iterator where)
        {
            if ((m_count + 1) * 2 > m_slots.size())
                Grow();
            std::size_t i = Home(sink, key);
            while (m_slots[i].sink)
                i = (i + 1) & Mask();
            m_slots[i] = Slot{sink, key, where};
            ++m_count;
        }
        void Erase(const TSink* sink, const SEventKey& key)
        {
            std::size_t i = Home(sink, key);
            while (!(m_slots[i].sink == sink && m_slots[i].key == key))
                i = (i + 1) & Mask();
            // Backward shift: later entries of the run move up so no probe meets a hole early.
            for (std::size_t j = (i + 1) & Mask(); m_slots[j].sink; j = (j + 1) & Mask())
            {
                const std::size_t home = Home(m_slots[j].sink, m_slots[j].key);
                if (((j - home) & Mask()) >= ((j - i) & Mask()))
                {
                    m_slots[i] = m_slots[j];
                    i = j;
                }
            }
            m_slots[i] = Slot{};
            --m_count;
        }
        void Clear()
        {
            m_slots.clear();
            m_count = 0;
        }

    private:
        struct Slot
        {
            TSink* sink = nullptr;
            SEventKey key{0, 0, 0};
            typename List::iterator where{};
        };
        std::size_t Mask() const { return m_slots.size() - 1; }
        std::size_t Home(const TSink* sink, const SEventKey& key) const
        {
            const std::uint64_t mixed =
                (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(sink)) ^
                 (static_cast<std::uint64_t>(SEventKeyHash()(key)) << 1) ^ key.srcId) *
                0x9E3779B97F4A7C15ull;
            return static_cast<std::size_t>(mixed >> 32) & Mask();
        }
        void Grow()
        {
            std::vector<Slot> old;
            old.swap(m_slots);
            m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
            m_count = 0;
            for (const Slot& slot : old)
                if (slot.sink)
                    Insert(slot.sink, slot.key, slot.where);
        }

        std::vector<Slot> m_slots; // a power of two in size, at most half full
        std::size_t m_count = 0;
    };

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
        List& list = found->second;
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

    std::unordered_map<SEventKey, List, SEventKeyHash> m_map;
    LiveIndex m_live;
    int m_fireLayer = 0; // deliveries of this channel running now, nested
};
