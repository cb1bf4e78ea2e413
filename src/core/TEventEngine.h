#pragma once

#include "core/IEventEngine.h"
#include "core/SmallBlocks.h"

#include <cstddef>
#include <cstdint>
#include <new>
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
//
// Every key has a ring of subscriptions, newest first, through a sentinel that never moves
// (a walk under way keeps its ring). The keys that matter on every move (any sender, the
// defined source types and ids) have their ring in a fixed table, found by index; a fire on
// one that nobody listens to costs a few loads. Keys of one particular sender, and ids beyond
// the table, are in a hash map, asked only when such a subscription was ever made.
template <class TSink, class TCall> class TEventEngine
{
public:
    static constexpr int kMaxFireLayer = 20; // the 20th nested delivery is refused
    static constexpr int kMaxCallDepth = 5;  // a 6th nested call of one subscription stops the fire

    TEventEngine()
    {
        for (Ring& ring : m_any)
            ring.next = ring.prev = &ring;
    }
    ~TEventEngine() { Clear(); }
    TEventEngine(const TEventEngine&) = delete;
    TEventEngine& operator=(const TEventEngine&) = delete;

    // False for a null sink or one already subscribed to the key.
    bool Subscibe(TSink* sink, const SEventKey& key)
    {
        if (!sink)
            return false;
        // A subscription cancelled during its own call is gone already (out of the live
        // index): subscribing again must not be refused, or the sink would end up with none.
        Node* node = new (core::TakeSmallBlock(sizeof(Node))) Node{};
        node->sink = sink;
        if (!m_live.Insert(sink, key, node))
        {
            core::GiveSmallBlock(node, sizeof(Node));
            return false;
        }
        Ring& ring = RingFor(key);
        node->prev = &ring;
        node->next = ring.next;
        ring.next->prev = node;
        ring.next = node;
        return true;
    }

    bool UnSubscibe(TSink* sink, const SEventKey& key)
    {
        if (!sink)
            return false;
        Node* node = m_live.Erase(sink, key);
        if (!node)
            return true;
        // A walk holds only the subscription it is calling, so any other may go now.
        if (node->state == 0)
            Drop(node);
        else
            node->state |= kCancelled;
        return true;
    }

    bool Fire(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context, int length)
    {
        // Nobody to call: only the nesting limit can fail such a fire. Most fires of a move
        // are of this kind, so they end here, before any register is saved.
        if (InTable(srcType, eventId))
        {
            const std::size_t index = Index(srcType, eventId);
            const Ring& any = m_any[index];
            if (any.next == &any && (srcId == 0 || !m_sender[index]))
                return m_fireLayer + 1 < kMaxFireLayer;
        }
        return FireSome(eventId, srcType, srcId, context, length);
    }

    void Clear()
    {
        for (Ring& ring : m_any)
            DropAll(ring);
        for (auto& entry : m_map)
            DropAll(entry.second);
        m_map.clear();
        for (bool& flag : m_sender)
            flag = false;
        m_live.Clear();
    }
    int GetFireLayer() const { return m_fireLayer; }
    // Live subscriptions of one key (cancelled ones not counted).
    std::size_t GetSubscriberCount(const SEventKey& key) const
    {
        if (key.srcId == 0 && InTable(key.srcType, key.eventId))
            return Live(m_any[Index(key.srcType, key.eventId)]);
        auto found = m_map.find(key);
        return found == m_map.end() ? 0 : Live(found->second);
    }
    // Live subscriptions of every key, for leak checks of whole fights.
    std::size_t GetSubscriberTotal() const
    {
        std::size_t count = 0;
        for (const Ring& ring : m_any)
            count += Live(ring);
        for (const auto& entry : m_map)
            count += Live(entry.second);
        return count;
    }

private:
    struct Link
    {
        Link* next;
        Link* prev;
    };
    struct Node : Link
    {
        TSink* sink;    // not owned
        unsigned state; // calls of it running now (kCalls), and kCancelled once cancelled during one
    };
    // A cancelled subscription is dropped when no call of it runs any more.
    static constexpr unsigned kCalls = 0xFFFFu;
    static constexpr unsigned kCancelled = 0x10000u;
    // A key's sentinel: self-linked when empty, never copied (nodes point at it).
    struct Ring : Link
    {
        Ring() { this->next = this->prev = this; }
        Ring(const Ring&) = delete;
        Ring& operator=(const Ring&) = delete;
    };

    static constexpr unsigned kTableTypes = 8;   // source types 0..7
    static constexpr unsigned kTableEvents = 64; // event ids 0..63
    static bool InTable(unsigned char srcType, unsigned short eventId)
    {
        return srcType < kTableTypes && eventId < kTableEvents;
    }
    static std::size_t Index(unsigned char srcType, unsigned short eventId)
    {
        return static_cast<std::size_t>(srcType) * kTableEvents + eventId;
    }

    Ring* Mapped(const SEventKey& key)
    {
        if (m_map.empty())
            return nullptr;
        auto found = m_map.find(key);
        return found == m_map.end() ? nullptr : &found->second;
    }
    Ring& RingFor(const SEventKey& key)
    {
        const bool inTable = InTable(key.srcType, key.eventId);
        if (key.srcId == 0 && inTable)
            return m_any[Index(key.srcType, key.eventId)];
        if (inTable)
            m_sender[Index(key.srcType, key.eventId)] = true;
        return m_map[key];
    }

    static void Unlink(Node* node)
    {
        node->prev->next = node->next;
        node->next->prev = node->prev;
    }
    static void Drop(Node* node)
    {
        Unlink(node);
        node->~Node();
        core::GiveSmallBlock(node, sizeof(Node));
    }
    static void DropAll(Ring& ring)
    {
        for (Link* link = ring.next; link != &ring;)
        {
            Link* next = link->next;
            Node* node = static_cast<Node*>(link);
            node->~Node();
            core::GiveSmallBlock(node, sizeof(Node));
            link = next;
        }
        ring.next = ring.prev = &ring;
    }
    static std::size_t Live(const Ring& ring)
    {
        std::size_t count = 0;
        for (const Link* link = ring.next; link != &ring; link = link->next)
            count += static_cast<const Node*>(link)->state & kCancelled ? 0 : 1;
        return count;
    }

    // The live (not cancelled) subscriptions by sink and key, each to its node: pieces
    // subscribe and leave by the dozen a move, and every piece is in the same few rings, so
    // walking a ring to refuse a duplicate or to find the one to cancel would cost a whole
    // board's worth of steps each time. Open addressing, linear probing.
    class LiveIndex
    {
    public:
        // False (nothing stored) when the sink already has a live subscription to the key.
        bool Insert(TSink* sink, const SEventKey& key, Node* node)
        {
            if ((m_count + 1) * 2 > m_slots.size())
                Grow();
            const std::uint64_t packed = Pack(key);
            std::size_t i = Home(sink, packed);
            for (; m_slots[i].sink; i = (i + 1) & m_mask)
                if (m_slots[i].sink == sink && m_slots[i].key == packed)
                    return false;
            m_slots[i] = Slot{sink, packed, node};
            ++m_count;
            return true;
        }
        // The node taken out of the index, or null when there was none.
        Node* Erase(const TSink* sink, const SEventKey& key)
        {
            if (m_slots.empty())
                return nullptr;
            const std::uint64_t packed = Pack(key);
            std::size_t i = Home(sink, packed);
            for (;; i = (i + 1) & m_mask)
            {
                if (!m_slots[i].sink)
                    return nullptr;
                if (m_slots[i].sink == sink && m_slots[i].key == packed)
                    break;
            }
            Node* const node = m_slots[i].node;
            // Backward shift: later entries of the run move up so no probe meets a hole early.
            for (std::size_t j = (i + 1) & m_mask; m_slots[j].sink; j = (j + 1) & m_mask)
            {
                const std::size_t home = Home(m_slots[j].sink, m_slots[j].key);
                if (((j - home) & m_mask) >= ((j - i) & m_mask))
                {
                    m_slots[i] = m_slots[j];
                    i = j;
                }
            }
            m_slots[i] = Slot{};
            --m_count;
            return node;
        }
        void Clear()
        {
            m_slots.clear();
            m_count = 0;
            m_mask = 0;
            m_shift = 64;
        }

    private:
        struct Slot
        {
            const TSink* sink = nullptr;
            std::uint64_t key = 0;
            Node* node = nullptr;
        };
        static std::uint64_t Pack(const SEventKey& key)
        {
            return (static_cast<std::uint64_t>(key.srcId) << 32) |
                   (static_cast<std::uint64_t>(key.srcType) << 16) | key.eventId;
        }
        std::size_t Home(const TSink* sink, std::uint64_t packed) const
        {
            const std::uint64_t mixed = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(sink)) ^
                                         (packed * 0x9E3779B97F4A7C15ull)) *
                                        0xBF58476D1CE4E5B9ull;
            return static_cast<std::size_t>(mixed >> m_shift);
        }
        void Grow()
        {
            std::vector<Slot> old;
            old.swap(m_slots);
            const std::size_t size = old.empty() ? 64 : old.size() * 2;
            m_slots.assign(size, Slot{});
            m_mask = size - 1;
            m_shift = 64;
            for (std::size_t s = size; s > 1; s >>= 1)
                --m_shift;
            m_count = 0;
            for (const Slot& slot : old)
                if (slot.sink)
                {
                    std::size_t i = Home(slot.sink, slot.key);
                    while (m_slots[i].sink)
                        i = (i + 1) & m_mask;
                    m_slots[i] = slot;
                    ++m_count;
                }
        }

        std::vector<Slot> m_slots; // a power of two in size, at most half full
        std::size_t m_count = 0;
        std::size_t m_mask = 0;
        unsigned m_shift = 64; // home = hash >> shift: the top bits, as many as the size needs
    };

    // The sender's own ring first, then any sender's; either may be in the map.
    __attribute__((noinline)) bool FireSome(unsigned short eventId, unsigned char srcType, unsigned int srcId,
                                            char* context, int length)
    {
        // Each delivery of a fire runs at the same layer, so one check answers for both.
        if (m_fireLayer + 1 >= kMaxFireLayer)
            return false;
        const bool inTable = InTable(srcType, eventId);
        if (srcId != 0 && (!inTable || m_sender[Index(srcType, eventId)]))
            if (Ring* own = Mapped(SEventKey{srcId, srcType, eventId}))
                if (!Deliver(*own, eventId, srcType, srcId, context, length))
                    return false;
        Ring* any = inTable ? &m_any[Index(srcType, eventId)] : Mapped(SEventKey{0, srcType, eventId});
        return !any || any->next == any || Deliver(*any, eventId, srcType, srcId, context, length);
    }

    bool Deliver(Ring& ring, unsigned short eventId, unsigned char srcType, unsigned int firedSrcId,
                 char* context, int length)
    {
        ++m_fireLayer;
        // Every way out restores the layer, so a refused fire does not use up the channel.
        const bool ok = Walk(ring, eventId, srcType, firedSrcId, context, length);
        --m_fireLayer;
        return ok;
    }

    static bool Walk(Ring& ring, unsigned short eventId, unsigned char srcType, unsigned int firedSrcId,
                     char* context, int length)
    {
        Link* link = ring.next;
        while (link != &ring)
        {
            Node* node = static_cast<Node*>(link);
            const unsigned state = node->state;
            if (state != 0) // being called already, or cancelled
            {
                if ((state & kCalls) >= kMaxCallDepth)
                    return false;
                if (state & kCancelled)
                {
                    link = node->next;
                    if (state == kCancelled)
                        Drop(node);
                    continue;
                }
            }
            node->state = state + 1;
            const bool answer = TCall()(node->sink, eventId, srcType, firedSrcId, context, length);
            const unsigned after = node->state - 1;
            node->state = after;
            // Taken only now, so subscriptions added or dropped during the call are respected.
            link = node->next;
            if (after == kCancelled)
                Drop(node);
            if (!answer)
                return false;
        }
        return true;
    }

    Ring m_any[kTableTypes * kTableEvents];         // any sender, by source type and event id
    bool m_sender[kTableTypes * kTableEvents] = {}; // a particular sender's ring was made
    std::unordered_map<SEventKey, Ring, SEventKeyHash> m_map;
    LiveIndex m_live;
    int m_fireLayer = 0; // deliveries of this channel running now, nested
};
