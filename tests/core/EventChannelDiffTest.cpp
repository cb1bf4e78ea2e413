// The event channel against a plain one: a list per key in a map, duplicates and cancels
// found by walking the list. Random scripts subscribe, cancel and fire, also from inside the
// calls (nested fires, a sink cancelling itself or others, subscribing again); both must call
// the same sinks in the same order with the same answers.
#include "core/EventDefine.h"
#include "core/TEventEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// The reference model, kept simple enough to check by reading. Each key owns a list with the
// newest subscription first. An entry whose sink is being called is never erased at once but
// marked, and the walk that finishes its last running call erases it. TCall is the function object
// that calls the sink and returns its answer.
template <class TSink, class TCall> class PlainChannel
{
public:
    // The layer is raised before it is compared, so 19 nested deliveries run and the 20th is
    // refused. A single subscription can be inside five calls at once; reaching it a sixth time
    // fails the fire.
    static constexpr int kMaxFireLayer = 20;
    static constexpr int kMaxCallDepth = 5;

    bool Subscibe(TSink* sink, const SEventKey& key)
    {
        // Marked entries do not count as duplicates, so a sink that cancelled itself during its
        // call can subscribe again at once. The list then holds two entries for it until the old
        // one is erased.
        if (!sink || FindLive(sink, key) != nullptr)
            return false;
        // Adding at the front puts the new entry behind any walk in progress, so it is first heard
        // on the next fire. List iterators held by running walks stay valid.
        m_map[Order(key)].push_front(Info{sink, 0, false});
        return true;
    }
    bool UnSubscibe(TSink* sink, const SEventKey& key)
    {
        if (!sink)
            return false;
        auto found = m_map.find(Order(key));
        // Cancelling something that was never subscribed succeeds without effect; only a null sink
        // returns false.
        if (found == m_map.end())
            return true;
        for (auto it = found->second.begin(); it != found->second.end(); ++it)
            if (it->sink == sink && !it->remove)
            {
                // With a call running, a walk further out still holds an iterator to this entry,
                // and erasing it would leave that iterator dangling.
                if (it->callCount == 0)
                    found->second.erase(it);
                else
                    it->remove = true;
                break;
            }
        return true;
    }
    bool Fire(unsigned short eventId, unsigned char srcType, unsigned int srcId, char* context, int length)
    {
        // A particular sender's own list is served first, then the list for any sender. A false
        // from the first stops the second. Sender 0 has only the second list, so nobody is called
        // twice.
        if (srcId != 0 && !Deliver(SEventKey{srcId, srcType, eventId}, srcId, context, length))
            return false;
        return Deliver(SEventKey{0, srcType, eventId}, srcId, context, length);
    }
    std::size_t GetSubscriberCount(const SEventKey& key) const
    {
        auto found = m_map.find(Order(key));
        std::size_t count = 0;
        if (found != m_map.end())
            for (const Info& info : found->second)
                count += info.remove ? 0 : 1;
        return count;
    }
    std::size_t GetSubscriberTotal() const
    {
        std::size_t count = 0;
        for (const auto& entry : m_map)
            for (const Info& info : entry.second)
                count += info.remove ? 0 : 1;
        return count;
    }
    int GetFireLayer() const { return m_layer; }

private:
    struct Info
    {
        TSink* sink;
        int callCount;
        bool remove;
    };
    using Key = std::tuple<unsigned, unsigned, unsigned>;
    static Key Order(const SEventKey& key) { return Key{key.srcId, key.srcType, key.eventId}; }

    const Info* FindLive(TSink* sink, const SEventKey& key) const
    {
        auto found = m_map.find(Order(key));
        if (found != m_map.end())
            for (const Info& info : found->second)
                if (info.sink == sink && !info.remove)
                    return &info;
        return nullptr;
    }
    bool Deliver(const SEventKey& key, unsigned int srcId, char* context, int length)
    {
        if (++m_layer >= kMaxFireLayer)
        {
            // Both ways out lower the layer again; otherwise each refused fire would permanently
            // use up part of the limit.
            --m_layer;
            return false;
        }
        const bool ok = Walk(key, srcId, context, length);
        --m_layer;
        return ok;
    }
    bool Walk(const SEventKey& key, unsigned int srcId, char* context, int length)
    {
        auto found = m_map.find(Order(key));
        if (found == m_map.end())
            return true;
        std::list<Info>& list = found->second;
        for (auto it = list.begin(); it != list.end();)
        {
            // This ends the whole walk, so the entries after this one are not called either. It is
            // tested before the mark, which means that a cancelled entry at the limit also refuses
            // the fire.
            if (it->callCount >= kMaxCallDepth)
                return false;
            if (it->remove)
            {
                // A marked entry with calls still running is stepped over and left for the walk
                // that owns the call.
                it = it->callCount == 0 ? list.erase(it) : std::next(it);
                continue;
            }
            ++it->callCount;
            const bool answer = TCall()(it->sink, key.eventId, key.srcType, srcId, context, length);
            --it->callCount;
            // The next position is taken only after the call, since the sink may have cancelled or
            // erased its neighbour. An iterator saved before the call could point to an erased
            // entry.
            const auto next = std::next(it);
            if (it->remove && it->callCount == 0)
                list.erase(it);
            // The answer is looked at last, so a refusal leaves neither a raised call count nor a
            // marked entry behind.
            if (!answer)
                return false;
            it = next;
        }
        return true;
    }

    // Lists stay in the map even when they become empty, and inserting into a std::map does not
    // move its elements. That keeps the reference held by Walk valid while sinks subscribe to new
    // keys.
    std::map<Key, std::list<Info>> m_map;
    int m_layer = 0;
};

// Keys in the fixed table and beyond it, with and without a particular sender.
const SEventKey kKeys[] = {
    {0, EVENT_SRC_FIGHT, EVENT_FIGHT_LOOP_END},
    {0, EVENT_SRC_FIGHT, EVENT_FIGHT_OPERATION_START},
    {5, EVENT_SRC_FIGHT, EVENT_FIGHT_LOOP_END},
    {6, EVENT_SRC_FIGHT, EVENT_FIGHT_LOOP_END},
    {0, EVENT_SRC_UI, EVENT_FIGHT_LOOP_END},
    {0, EVENT_SRC_FIGHT, 200},
    {5, EVENT_SRC_FIGHT, 200},
    {0, 40, 3},
    {9, 40, 3},
};
constexpr int kKeyCount = static_cast<int>(sizeof kKeys / sizeof kKeys[0]);
// Twelve sinks on nine keys make 108 possible subscriptions, few enough for a script of 300 steps
// to meet duplicates and live cancels.
constexpr int kSinks = 12;

// One script run on one channel. Every choice comes from the script's own generator, so two
// channels that behave alike draw the same choices and write the same log.
template <class TChannel, class TSinkBase> class Script
{
public:
    // One class serves both kinds of channel. OnExecute drops the answer, but Called still draws
    // it, so the generator advances in the same way on either path.
    class Sink : public IEventExecuteSink, public IEventVoteSink
    {
    public:
        void OnExecute(unsigned short eventId, unsigned char srcType, unsigned int srcId, char*, int) override
        {
            script->Called(index, eventId, srcType, srcId);
        }
        bool OnVote(unsigned short eventId, unsigned char srcType, unsigned int srcId, char*, int) override
        {
            return script->Called(index, eventId, srcType, srcId);
        }
        Script* script = nullptr;
        int index = 0;
    };
    explicit Script(unsigned seed) : m_seed(seed)
    {
        for (int i = 0; i < kSinks; ++i)
        {
            m_sinks[i].script = this;
            m_sinks[i].index = i;
        }
    }

    std::vector<std::string> Run(int steps)
    {
        for (int step = 0; step < steps; ++step)
        {
            // Each call that acts uses one unit, and at zero calls only log and answer. This
            // bounds the nested fires that a single step can set off.
            m_budget = 60;
            Act(-1);
            // In a run of 300 steps this happens at steps 0, 50 and so on up to 250, so a
            // difference in the stored subscriptions shows up even when no call reveals it.
            if (step % 50 == 0)
                for (const SEventKey& key : kKeys)
                    Log("count " + std::to_string(m_channel.GetSubscriberCount(key)));
        }
        Log("total " + std::to_string(m_channel.GetSubscriberTotal()));
        Log("layer " + std::to_string(m_channel.GetFireLayer()));
        return m_log;
    }

    // Inside a call: log it, perhaps act, answer.
    bool Called(int sink, unsigned short eventId, unsigned char srcType, unsigned int srcId)
    {
        Log("call " + std::to_string(sink) + " " + std::to_string(eventId) + "/" + std::to_string(srcType) +
            "/" + std::to_string(srcId));
        // The key the call came through: the sender's own, or any sender's.
        const SEventKey outer = m_currentKey;
        // A sink is not told which of the two lists it was reached through, so one is picked at
        // random. The outer key is put back afterwards, because nested calls change this member
        // too.
        m_currentKey = SEventKey{srcId != 0 && Next(2) ? srcId : 0, srcType, eventId};
        if (m_budget > 0)
        {
            --m_budget;
            Act(sink);
        }
        m_currentKey = outer;
        // One answer in eight is a refusal, which stops a vote and is ignored by an execute
        // channel.
        return Next(8) != 0;
    }

private:
    void Act(int inside)
    {
        // Outside a call only the first three actions can be drawn, so cases 3 and 4 always have a
        // valid sink index and current key. Inside a call the values 5 to 7 do nothing, which lets
        // some calls simply return.
        const unsigned what = Next(inside < 0 ? 3 : 8);
        Sink& sink = m_sinks[Next(kSinks)];
        const SEventKey key = kKeys[Next(kKeyCount)];
        TSinkBase* base = &sink;
        switch (what)
        {
        case 0:
            Log("sub " + std::to_string(m_channel.Subscibe(base, key)));
            break;
        case 1:
            Log("unsub " + std::to_string(m_channel.UnSubscibe(base, key)));
            break;
        case 2:
        {
            // Fires from any sender or a particular one, known to the keys or not.
            const unsigned int srcId = Next(3) == 0 ? 0 : key.srcId != 0 ? key.srcId : 5 + Next(3);
            // The result is logged after the fire returns, so the lines of the calls it caused
            // come before it. For a key without a sender the id is 0, 5, 6 or 7, and 7 has no list
            // of its own.
            Log("fire " + std::to_string(m_channel.Fire(key.eventId, key.srcType, srcId, nullptr, 0)));
            break;
        }
        case 3: // the sink being called cancels itself, and may come back at once
        {
            TSinkBase* self = &m_sinks[inside];
            Log("self " + std::to_string(m_channel.UnSubscibe(self, m_currentKey)));
            if (Next(2))
                Log("again " + std::to_string(m_channel.Subscibe(self, m_currentKey)));
            break;
        }
        case 4: // the same event again, nested
            Log("refire " + std::to_string(m_channel.Fire(m_currentKey.eventId, m_currentKey.srcType,
                                                          m_currentKey.srcId, nullptr, 0)));
            break;
        default:
            break;
        }
    }

    unsigned Next(unsigned n)
    {
        // Unsigned overflow wraps by definition, so the sequence is the same on every run. The
        // upper bits are used because the low bits of such a generator repeat after short periods.
        m_seed = m_seed * 1103515245u + 12345u;
        return (m_seed >> 16) % n;
    }
    void Log(std::string line) { m_log.push_back(std::move(line)); }

    TChannel m_channel;
    unsigned m_seed;
    Sink m_sinks[kSinks];
    SEventKey m_currentKey{0, 0, 0};
    int m_budget = 0;
    std::vector<std::string> m_log;
};

template <class TSink, class TCall> void ExpectSameAsPlain(unsigned seed, int steps)
{
    // The two scripts share no state. Equal seeds give equal choices only while the channels
    // behave alike, so the first difference in the logs marks where the behaviour parted.
    Script<TEventEngine<TSink, TCall>, TSink> fast(seed);
    Script<PlainChannel<TSink, TCall>, TSink> plain(seed);
    const std::vector<std::string> got = fast.Run(steps);
    const std::vector<std::string> want = plain.Run(steps);
    ASSERT_EQ(got.size(), want.size()) << "seed " << seed;
    for (std::size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i], want[i]) << "seed " << seed << " line " << i;
}

TEST(EventChannelDiffTest, ExecuteAndVoteChannelsCallAsAPlainListPerKey)
{
    // Each seed is run for both channel kinds: 100 * 2 * 300 = 60,000 top-level steps on each
    // implementation.
    for (unsigned seed = 1; seed <= 100; ++seed)
    {
        ExpectSameAsPlain<IEventExecuteSink, OnExecuteObject>(seed, 300);
        ExpectSameAsPlain<IEventVoteSink, OnVoteObject>(seed, 300);
    }
}

} // namespace
