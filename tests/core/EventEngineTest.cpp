/*
 * Tests the public rules of CEventEngine with sinks that record their calls and append their names
 * to a shared order list. Covered are how keys match, the calling order, duplicate and repeated
 * cancels, votes that stop a delivery, changes made by a sink while it is being called, and the
 * two limits on nesting. Tests on refused fires repeat them many times, since a counter that is
 * not restored would show only after several rounds.
 */
#include "common/RecordingEventSink.h"
#include "core/CEventEngine.h"
#include "core/EventDefine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Order = std::vector<std::string>;

class EventEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_engine = new CEventEngine;
        ASSERT_TRUE(m_engine->Create());
    }
    void TearDown() override
    {
        // Sinks local to a test are already destroyed here, and several tests leave them
        // subscribed, so Release must not call into any sink.
        if (m_engine)
            m_engine->Release();
    }

    bool Fire(unsigned short eventId, unsigned char srcType = EVENT_SRC_FIGHT, unsigned int srcId = 0)
    {
        return m_engine->FireExecute(eventId, srcType, srcId, nullptr, 0);
    }
    bool Sub(RecordingEventSink& sink, unsigned short eventId, unsigned char srcType = EVENT_SRC_FIGHT,
             unsigned int srcId = 0)
    {
        // A recording sink implements both sink interfaces, so the cast selects the execute
        // overload; without it the call would be ambiguous. SubVote does the same for the vote
        // channel.
        return m_engine->Subscibe(static_cast<IEventExecuteSink*>(&sink), eventId, srcType, srcId, "test");
    }
    bool UnSub(RecordingEventSink& sink, unsigned short eventId, unsigned char srcType = EVENT_SRC_FIGHT,
               unsigned int srcId = 0)
    {
        return m_engine->UnSubscibe(static_cast<IEventExecuteSink*>(&sink), eventId, srcType, srcId);
    }
    bool SubVote(RecordingEventSink& sink, unsigned short eventId, unsigned int srcId = 0)
    {
        return m_engine->Subscibe(static_cast<IEventVoteSink*>(&sink), eventId, EVENT_SRC_FIGHT, srcId,
                                  "test");
    }

    CEventEngine* m_engine = nullptr;
    Order m_order;
};

TEST_F(EventEngineTest, KeysMatchExactlyAndSourceIdZeroHearsEverySender)
{
    RecordingEventSink any("any", &m_order), seven("seven", &m_order), ui("ui", &m_order);
    ASSERT_TRUE(Sub(any, EVENT_FIGHT_LOOP_END));
    ASSERT_TRUE(Sub(seven, EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 7));
    ASSERT_TRUE(Sub(ui, EVENT_FIGHT_LOOP_END, EVENT_SRC_UI)); // same id, other source type

    // An event reaches the list of its exact sender and the list for sender 0, always within one
    // source type. Sender 7 therefore calls "seven" and then "any", while sender 9 has no list of
    // its own and calls only "any". A fire that nobody hears still succeeds.
    struct Case
    {
        unsigned short eventId;
        unsigned char srcType;
        unsigned int srcId;
        Order expected;
    } cases[] = {
        {EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 7, {"seven", "any"}}, // the sender's own list first
        {EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 0, {"any"}},          // once, not twice
        {EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 9, {"any"}},
        {EVENT_FIGHT_LOOP_END, EVENT_SRC_UI, 7, {"ui"}},
        {EVENT_FIGHT_TOOL_USED, EVENT_SRC_FIGHT, 7, {}},
        {EVENT_FIGHT_LOOP_END, EVENT_SRC_PLAYER, 0, {}},
    };
    for (const Case& c : cases)
    {
        // All sinks write to the same list, so it has to be emptied for each case.
        m_order.clear();
        EXPECT_TRUE(Fire(c.eventId, c.srcType, c.srcId));
        EXPECT_EQ(m_order, c.expected)
            << "event " << c.eventId << " type " << int(c.srcType) << " id " << c.srcId;
    }
    // Subscribers to any sender are told who sent it.
    any.Clear();
    Fire(EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 9);
    ASSERT_EQ(any.Count(), 1u);
    // The subscription was made with sender 0, but the call carries the sender of the fire, 9.
    EXPECT_EQ(any.Last().srcId, 9u);
    EXPECT_EQ(any.Last().srcType, EVENT_SRC_FIGHT);

    UnSub(any, EVENT_FIGHT_LOOP_END);
    UnSub(seven, EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 7);
    UnSub(ui, EVENT_FIGHT_LOOP_END, EVENT_SRC_UI);
}

TEST_F(EventEngineTest, NewestSubscriberIsCalledFirstWithTheFirersPayload)
{
    RecordingEventSink first("first", &m_order), second("second", &m_order);
    ASSERT_TRUE(Sub(first, EVENT_FIGHT_PAUSE));
    ASSERT_TRUE(Sub(second, EVENT_FIGHT_PAUSE));
    int flag = 1;
    char* context = reinterpret_cast<char*>(&flag);
    // The payload is the caller's own variable, passed by address, and it lives until the fire
    // returns. The length is the size of an int, expected to be 4.
    EXPECT_TRUE(m_engine->FireExecute(EVENT_FIGHT_PAUSE, EVENT_SRC_FIGHT, 0, context, sizeof flag));
    EXPECT_EQ(m_order, (Order{"second", "first"}));
    ASSERT_EQ(first.Count(), 1u);
    EXPECT_EQ(first.Last().context, context) << "the same pointer, not a copy";
    EXPECT_EQ(first.Last().length, 4);
    EXPECT_EQ(first.Last().IntAt(0), 1);
}

TEST_F(EventEngineTest, SubscribeAndUnsubscribeRules)
{
    RecordingEventSink sink, other;
    EXPECT_FALSE(m_engine->Subscibe(static_cast<IEventExecuteSink*>(nullptr), 1, EVENT_SRC_FIGHT, 0, "null"));
    EXPECT_FALSE(m_engine->Subscibe(static_cast<IEventVoteSink*>(nullptr), 1, EVENT_SRC_FIGHT, 0, "null"));
    EXPECT_FALSE(m_engine->UnSubscibe(static_cast<IEventExecuteSink*>(nullptr), 1, EVENT_SRC_FIGHT, 0));

    ASSERT_TRUE(Sub(sink, EVENT_FIGHT_SWAP_DONE, EVENT_SRC_FIGHT, 5));
    EXPECT_FALSE(Sub(sink, EVENT_FIGHT_SWAP_DONE, EVENT_SRC_FIGHT, 5)) << "twice on one key";
    // This returns true but removes nothing: the subscription for sender 5 still gets its event
    // below, and its count is still 1.
    EXPECT_TRUE(UnSub(sink, EVENT_FIGHT_SWAP_DONE, EVENT_SRC_FIGHT, 0)) << "source id 0 is no wildcard here";
    EXPECT_TRUE(UnSub(other, EVENT_FIGHT_SWAP_DONE, EVENT_SRC_FIGHT, 5)) << "not subscribed: true, no change";
    EXPECT_TRUE(UnSub(other, EVENT_FIGHT_TOOL_USED)) << "key never seen";
    Fire(EVENT_FIGHT_SWAP_DONE, EVENT_SRC_FIGHT, 5);
    EXPECT_EQ(sink.Count(), 1u);
    EXPECT_EQ(m_engine->GetExecuteSubscriberCount(EVENT_FIGHT_SWAP_DONE, EVENT_SRC_FIGHT, 5), 1u);

    EXPECT_TRUE(UnSub(sink, EVENT_FIGHT_SWAP_DONE, EVENT_SRC_FIGHT, 5));
    Fire(EVENT_FIGHT_SWAP_DONE, EVENT_SRC_FIGHT, 5);
    EXPECT_EQ(sink.Count(), 1u);
    EXPECT_TRUE(Sub(sink, EVENT_FIGHT_SWAP_DONE, EVENT_SRC_FIGHT, 5)) << "may come back";
    UnSub(sink, EVENT_FIGHT_SWAP_DONE, EVENT_SRC_FIGHT, 5);
}

TEST_F(EventEngineTest, ManySinksComingAndGoingKeepTheRulesOfOneList)
{
    // Far more sinks than a board holds, on a few keys, subscribed and cancelled in a random
    // order: each fire calls the live ones newest first, and a duplicate is refused exactly
    // while the first subscription lives. The model is a plain list per key.
    std::vector<RecordingEventSink> sinks;
    // The engine is given the addresses of these elements, so the vector must not move them once
    // subscriptions exist. All 300 are built before the first one subscribes.
    sinks.reserve(300);
    for (int i = 0; i < 300; ++i)
        sinks.emplace_back(std::to_string(i), &m_order);
    const unsigned short events[] = {EVENT_FIGHT_LOOP_END, EVENT_FIGHT_OPERATION_START, EVENT_FIGHT_PAUSE};
    std::vector<std::string> model[3]; // newest first
    // A fixed seed makes every run follow the same sequence, so a failing step number can be
    // reproduced.
    unsigned seed = 5;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 6000; ++step)
    {
        const unsigned key = next(3);
        RecordingEventSink& sink = sinks[next(300)];
        const std::string name = sink.Name();
        auto& live = model[key];
        // The model decides what the engine should answer: subscribing succeeds only if the name
        // is absent from this key's list, while cancelling returns true either way.
        const bool subscribed = std::find(live.begin(), live.end(), name) != live.end();
        if (next(2))
        {
            EXPECT_EQ(Sub(sink, events[key]), !subscribed) << step;
            if (!subscribed)
                live.insert(live.begin(), name);
        }
        else
        {
            EXPECT_TRUE(UnSub(sink, events[key]));
            live.erase(std::remove(live.begin(), live.end(), name), live.end());
        }
        // The comparison runs at steps 0, 500 and so on up to 5500, twelve times for each key, and
        // checks both who is called and in what order.
        if (step % 500 == 0)
            for (unsigned k = 0; k < 3; ++k)
            {
                m_order.clear();
                Fire(events[k]);
                ASSERT_EQ(m_order, model[k]) << "step " << step << " key " << k;
            }
    }
    for (unsigned k = 0; k < 3; ++k)
        for (RecordingEventSink& sink : sinks)
            UnSub(sink, events[k]);
    // After cancelling every sink on every key, live or not, nothing may remain counted.
    EXPECT_EQ(m_engine->GetExecuteSubscriberTotal(), 0u);
}

TEST_F(EventEngineTest, ChannelsAreIndependent)
{
    RecordingEventSink executeSink, voteSink;
    ASSERT_TRUE(Sub(executeSink, EVENT_FIGHT_INPUT_OPEN));
    ASSERT_TRUE(SubVote(voteSink, EVENT_FIGHT_INPUT_OPEN));
    ASSERT_TRUE(SubVote(executeSink, EVENT_FIGHT_INPUT_OPEN)) << "one sink object on both channels";
    voteSink.vote = false;
    // Two sinks are subscribed to this event on the vote channel, one set to refuse, yet the
    // execute fire succeeds and calls only the execute subscription.
    EXPECT_TRUE(Fire(EVENT_FIGHT_INPUT_OPEN));
    EXPECT_EQ(executeSink.Count(), 1u);
    EXPECT_EQ(voteSink.Count(), 0u);
    // The newer vote subscription, executeSink, is asked first and agrees; voteSink is asked next
    // and its refusal becomes the result.
    EXPECT_FALSE(m_engine->FireVote(EVENT_FIGHT_INPUT_OPEN, EVENT_SRC_FIGHT, 0, nullptr, 0));
    EXPECT_EQ(voteSink.Count(), 1u);
}

TEST_F(EventEngineTest, VoteNoStopsTheDeliveryAndFailsTheFire)
{
    RecordingEventSink exactOld("exactOld", &m_order), exactNew("exactNew", &m_order), any("any", &m_order);
    ASSERT_TRUE(SubVote(exactOld, EVENT_FIGHT_TOOL_USED, 3));
    ASSERT_TRUE(SubVote(exactNew, EVENT_FIGHT_TOOL_USED, 3));
    ASSERT_TRUE(SubVote(any, EVENT_FIGHT_TOOL_USED));
    // Within a list the newest is asked first. In the third case exactNew agrees and exactOld
    // refuses, so the delivery ends there and the list for any sender is not reached.
    struct Case
    {
        bool oldVote, newVote, anyVote;
        bool result;
        Order asked;
    } cases[] = {
        {true, true, true, true, {"exactNew", "exactOld", "any"}},
        {true, false, true, false, {"exactNew"}},             // later sinks are not asked
        {false, true, true, false, {"exactNew", "exactOld"}}, // nor the any-sender list
        {true, true, false, false, {"exactNew", "exactOld", "any"}},
    };
    // Three of the four cases are refused, which makes 75 refusals, well beyond the limit of 20
    // layers. A layer not given back on a refusal would soon block the remaining rounds.
    for (int round = 0; round < 25; ++round) // refusals do not use up the channel
    {
        for (const Case& c : cases)
        {
            exactOld.vote = c.oldVote;
            exactNew.vote = c.newVote;
            any.vote = c.anyVote;
            m_order.clear();
            EXPECT_EQ(m_engine->FireVote(EVENT_FIGHT_TOOL_USED, EVENT_SRC_FIGHT, 3, nullptr, 0), c.result);
            EXPECT_EQ(m_order, c.asked);
        }
    }
}

TEST_F(EventEngineTest, SinkUnsubscribingItselfDuringAFire)
{
    RecordingEventSink before("before", &m_order), self("self", &m_order), after("after", &m_order);
    // Subscribed in the reverse of the names, because the newest is called first.
    ASSERT_TRUE(Sub(after, EVENT_FIGHT_LOOP_END));
    ASSERT_TRUE(Sub(self, EVENT_FIGHT_LOOP_END));
    ASSERT_TRUE(Sub(before, EVENT_FIGHT_LOOP_END));
    // The subscription being cancelled is the one the engine is just calling, so the walk has to
    // find its way on from an entry that no longer counts.
    self.onCall = [&](const RecordingEventSink::Call&) { EXPECT_TRUE(UnSub(self, EVENT_FIGHT_LOOP_END)); };
    EXPECT_TRUE(Fire(EVENT_FIGHT_LOOP_END));
    EXPECT_EQ(m_order, (Order{"before", "self", "after"})) << "the walk goes on after the cancelled one";
    m_order.clear();
    EXPECT_TRUE(Fire(EVENT_FIGHT_LOOP_END));
    EXPECT_EQ(m_order, (Order{"before", "after"}));
    EXPECT_EQ(m_engine->GetExecuteSubscriberCount(EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 0), 2u);
}

TEST_F(EventEngineTest, SinkCancellingOneNotYetReached)
{
    RecordingEventSink first("first", &m_order), later("later", &m_order);
    ASSERT_TRUE(Sub(later, EVENT_FIGHT_LOOP_END));
    ASSERT_TRUE(Sub(first, EVENT_FIGHT_LOOP_END));
    // Cancelling takes effect within the running fire: "later" was subscribed when the fire began
    // but is not called any more.
    first.onCall = [&](const RecordingEventSink::Call&) { UnSub(later, EVENT_FIGHT_LOOP_END); };
    EXPECT_TRUE(Fire(EVENT_FIGHT_LOOP_END));
    EXPECT_EQ(m_order, (Order{"first"}));
    EXPECT_EQ(m_engine->GetExecuteSubscriberCount(EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 0), 1u);
}

TEST_F(EventEngineTest, SinkSubscribedDuringAFireHearsTheNextOne)
{
    RecordingEventSink host("host", &m_order), guest("guest", &m_order);
    ASSERT_TRUE(Sub(host, EVENT_FIGHT_INPUT_CLOSE));
    host.onCall = [&](const RecordingEventSink::Call&)
    {
        // The sink has already recorded the current call when this runs, so 1 means the first
        // call. Without the test, the second fire would subscribe the guest again, be refused and
        // fail the check.
        if (host.Count() == 1)
        {
            EXPECT_TRUE(Sub(guest, EVENT_FIGHT_INPUT_CLOSE));
        }
    };
    EXPECT_TRUE(Fire(EVENT_FIGHT_INPUT_CLOSE));
    EXPECT_EQ(m_order, (Order{"host"}));
    m_order.clear();
    EXPECT_TRUE(Fire(EVENT_FIGHT_INPUT_CLOSE));
    // The guest is now the newest subscription and is called ahead of its host.
    EXPECT_EQ(m_order, (Order{"guest", "host"}));
}

TEST_F(EventEngineTest, SinkResubscribingItselfDuringItsCallStaysSubscribed)
{
    RecordingEventSink sink;
    ASSERT_TRUE(Sub(sink, EVENT_FIGHT_LOOP_END));
    sink.onCall = [&](const RecordingEventSink::Call&)
    {
        if (sink.Count() == 1)
        {
            // The old subscription is still in its call when the new one is made. It must not
            // count as a duplicate, and the new one must not be called by the same fire.
            EXPECT_TRUE(UnSub(sink, EVENT_FIGHT_LOOP_END));
            EXPECT_TRUE(Sub(sink, EVENT_FIGHT_LOOP_END));
        }
    };
    Fire(EVENT_FIGHT_LOOP_END);
    Fire(EVENT_FIGHT_LOOP_END);
    // One call per fire gives 2; a cancelled entry left in place and still called would raise the
    // number.
    EXPECT_EQ(sink.Count(), 2u);
    EXPECT_EQ(m_engine->GetExecuteSubscriberCount(EVENT_FIGHT_LOOP_END, EVENT_SRC_FIGHT, 0), 1u);
}

TEST_F(EventEngineTest, SinkRefiringItsOwnEventStopsAtFiveNestedCalls)
{
    RecordingEventSink older("older"), recursive("recursive");
    ASSERT_TRUE(Sub(older, EVENT_FIGHT_HP_CUT)); // called after the recursive one
    ASSERT_TRUE(Sub(recursive, EVENT_FIGHT_HP_CUT));
    // The fifth call makes a sixth fire, which is refused and returns first, hence the false in
    // front. The four fires around it then finish and add true, because an execute channel does
    // not pass an inner failure outwards.
    std::vector<bool> nested; // results of the inner fires, innermost first
    recursive.onCall = [&](const RecordingEventSink::Call&) { nested.push_back(Fire(EVENT_FIGHT_HP_CUT)); };
    for (int round = 0; round < 25; ++round) // a refused fire does not use up the channel
    {
        nested.clear();
        recursive.Clear();
        older.Clear();
        EXPECT_TRUE(Fire(EVENT_FIGHT_HP_CUT));
        EXPECT_EQ(recursive.Count(), 5u);
        EXPECT_EQ(nested, (std::vector<bool>{false, true, true, true, true}));
        // Each of the five fires that got through goes on to the older sink as it unwinds, so that
        // sink is also called five times.
        EXPECT_EQ(older.Count(), 5u) << "the refused innermost fire calls no one after the limit";
    }
}

TEST_F(EventEngineTest, TwentiethNestedFireIsRefusedWithoutCallingAnyone)
{
    // One sink on ids 0..24, each call firing the next id: distinct subscriptions, so only
    // the layer limit applies.
    RecordingEventSink chain;
    // Ids up to 24 have a subscriber, so when the chain ends at id 18 the cause is the limit and
    // not a missing sink.
    for (unsigned short id = 0; id < 25; ++id)
        ASSERT_TRUE(Sub(chain, id, EVENT_SRC_UI));
    std::vector<bool> nested;
    chain.onCall = [&](const RecordingEventSink::Call& call)
    { nested.push_back(Fire(static_cast<unsigned short>(call.eventId + 1), EVENT_SRC_UI)); };
    for (int round = 0; round < 25; ++round)
    {
        chain.Clear();
        nested.clear();
        EXPECT_TRUE(Fire(0, EVENT_SRC_UI));
        // Firing id 0 is layer 1 and firing id 18 is layer 19, so ids 0 to 18 give 19 calls. The
        // fire of id 19 would be layer 20 and is refused before it reaches the sink.
        ASSERT_EQ(chain.Count(), 19u);
        EXPECT_EQ(chain.Last().eventId, 18);
        ASSERT_EQ(nested.size(), 19u);
        EXPECT_FALSE(nested.front()) << "the fire of id 19 is the 20th nested one";
        EXPECT_TRUE(nested.back());
    }
    // A sender-specific fire makes two deliveries one after the other, not nested ones.
    chain.onCall = nullptr;
    chain.Clear();
    // Sender 42 has no list of its own, so the first delivery finds nobody and the second, for any
    // sender, makes the single call.
    EXPECT_TRUE(Fire(3, EVENT_SRC_UI, 42));
    EXPECT_EQ(chain.Count(), 1u);
}

TEST_F(EventEngineTest, ReleaseWithLiveSubscriptionsTellsNoSink)
{
    RecordingEventSink a, b;
    ASSERT_TRUE(Sub(a, EVENT_SYS_CLIENT_CREATED, EVENT_SRC_SYSTEM));
    ASSERT_TRUE(Sub(b, EVENT_PLAYER_PROP_CHANGED, EVENT_SRC_PLAYER, 99));
    ASSERT_TRUE(SubVote(a, EVENT_FIGHT_PAUSE));
    m_engine->Release();
    // Cleared at once so that the released engine is not used or released again; TearDown releases
    // the one created below.
    m_engine = nullptr;
    EXPECT_EQ(a.Count() + b.Count(), 0u);

    // A new engine starts empty.
    m_engine = new CEventEngine;
    ASSERT_TRUE(m_engine->Create());
    EXPECT_TRUE(m_engine->FireExecute(EVENT_SYS_CLIENT_CREATED, EVENT_SRC_SYSTEM, 0, nullptr, 0));
    // The old subscription of this sink was for the same event and source, so a call here would
    // mean that state outlived the first engine.
    EXPECT_EQ(a.Count(), 0u);
}

} // namespace
