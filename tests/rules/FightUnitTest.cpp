/*
 * Tests how a fight unit holds its plugins and hands control from one to the next. FakePlugin ends
 * a run at once with a scripted result or waits for Finish, and writes its steps to a log shared
 * through the fixture, so a whole chain can be compared as one list of strings. The fixture
 * creates a unit before each test, and a test adds just the plugins it needs; an empty slot is
 * where a chain stops. A plugin that got a slot is released with the unit, one that got none has
 * to be released by the test.
 */
#include "RulesFixture.h"

#include "config/FightData.h"
#include "rules/CFightUnit.h"
#include "rules/CPluginBase.h"

#include <deque>
#include <string>
#include <vector>

namespace
{

// Indexed by plugin type, so the order has to follow eFightUnit_Plugin: elimination, fill, input,
// AI. The fifth entry serves the plugin made with type 4, one past the last slot, which logs its
// release too.
const char* const kNames[] = {"E", "F", "I", "A", "beyond"};

// A plugin whose runs end at once with the next scripted result, or wait for Finish when the
// script is empty. It logs its launches, ends and release.
class FakePlugin : public CPluginBase
{
public:
    FakePlugin(eFightUnit_Plugin type, std::vector<std::string>& log) : CPluginBase(type), m_log(log) {}

    bool Create(CFightUnit* unit) override
    {
        CPluginBase::Create(unit);
        return createResult;
    }
    bool Init(void* data, int size) override
    {
        initData = data;
        initSize = size;
        return initResult;
    }
    void Release() override
    {
        // Logged first, because the plugin must not be touched once the base Release has run.
        m_log.push_back(std::string(kNames[eGetType()]) + " released");
        CPluginBase::Release();
    }
    void OnLaunch() override
    {
        m_log.push_back(kNames[eGetType()]);
        // Nobody else of the unit may be working now.
        for (int slot = 0; slot < kFightPluginSlots; ++slot)
        {
            CPluginBase* other =
                GetFightUnit() ? GetFightUnit()->GetPlugin(static_cast<eFightUnit_Plugin>(slot)) : nullptr;
            // A breach goes into the log as an extra entry, which makes the exact comparisons of
            // the log fail.
            if (other && other != this && other->IsWorking())
                m_log.push_back("two at once");
        }
        if (!script.empty())
        {
            const bool result = script.front();
            // The result leaves the script before the run ends, because LaucnEnd can launch the
            // next plugins from inside this call and come back to this one. A result still at the
            // front would then be used twice.
            script.pop_front();
            LaucnEnd(result);
        }
    }
    void OnLaunchEnd(bool) override { m_log.push_back(std::string(kNames[eGetType()]) + " ends"); }
    // Ends from outside a run that an empty script left open.
    void Finish(bool result) { LaucnEnd(result); }

    std::deque<bool> script;
    bool createResult = true;
    bool initResult = true;
    void* initData = nullptr;
    int initSize = 0;

private:
    // Refers to the fixture's log, which has to outlive the plugin since Release still writes to
    // it.
    std::vector<std::string>& m_log;
};

class FightUnitTest : public RulesTest
{
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // Set before Create, which takes the step limit of the host from it.
        data.steps = 25;
        unit = new CFightUnit();
        ASSERT_TRUE(unit->Create(root, &data));
    }
    void TearDown() override
    {
        // A test that releases the unit itself sets the pointer to null, so that it is not
        // released again here.
        if (unit)
            unit->Release();
        RulesTest::TearDown();
    }

    FakePlugin* Add(eFightUnit_Plugin type)
    {
        auto* plugin = new FakePlugin(type, log);
        EXPECT_TRUE(unit->AddPlugin(plugin));
        return plugin;
    }

    // The unit keeps the address of this data, so it has to live as long as the unit does.
    sFightData data;
    CFightUnit* unit = nullptr;
    std::vector<std::string> log;
};

TEST_F(FightUnitTest, CreationResetsTheFightCounters)
{
    // Values left by an earlier fight, which Create has to replace.
    host.props[IFightHost::eProp_StepsUsed] = 7;
    host.props[IFightHost::eProp_FightScore] = 900;
    CFightUnit* other = new CFightUnit();
    EXPECT_TRUE(other->Create(root, &data));
    EXPECT_EQ(host.props[IFightHost::eProp_StepsUsed], 0);
    EXPECT_EQ(host.props[IFightHost::eProp_StepsLimit], 25);
    EXPECT_EQ(host.props[IFightHost::eProp_FightScore], 0);
    EXPECT_EQ(other->GetRootNode(), root.Get());
    EXPECT_EQ(other->GetFightData(), &data);
    other->Release();
    // A unit whose Create fails for want of a root node still has to be released by its maker.
    CFightUnit* bad = new CFightUnit();
    EXPECT_FALSE(bad->Create(nullptr, &data));
    bad->Release();
}

TEST_F(FightUnitTest, OneLoopChainsThePluginsThroughTheirCallbacks)
{
    FakePlugin* eliminate = Add(ePlugin_Eliminate);
    FakePlugin* fill = Add(ePlugin_Fill);
    FakePlugin* input = Add(ePlugin_Input);
    // Each fill leads to another elimination, so three eliminations go with two fills. The last
    // false closes the loop and launches the input again, which has no script and waits.
    eliminate->script = {false, true, false}; // the move's, a cascade that clears, a quiet one
    fill->script = {true, true};
    unit->Launch();
    EXPECT_EQ(log, (std::vector<std::string>{"I"}));
    EXPECT_TRUE(input->IsWorking());

    log.clear();
    input->Finish(true);
    // The elimination right after the move leads to a fill even when it clears nothing; only
    // the cascade counts for the chain.
    EXPECT_EQ(log, (std::vector<std::string>{"I ends", "E", "E ends", "F", "F ends", "E", "E ends", "F",
                                             "F ends", "E", "E ends", "I"}));
    EXPECT_EQ(unit->GetChainCount(), 1);
    EXPECT_EQ(Count(EVENT_FIGHT_LOOP_END), 1u);
    EXPECT_TRUE(input->IsWorking());
    EXPECT_FALSE(eliminate->IsWorking());
}

TEST_F(FightUnitTest, AnAiMoveLeadsToTheEliminationLikeAPlayersMove)
{
    FakePlugin* eliminate = Add(ePlugin_Eliminate);
    Add(ePlugin_Fill)->script = {true};
    FakePlugin* ai = Add(ePlugin_Ai);
    eliminate->script = {false, false};
    // The unit's own Launch starts with the input plugin, which is absent here. The AI is
    // therefore launched directly, with the unit's callback to carry the chain on.
    ai->Launch([this](bool result, CPluginBase* p) { unit->OnPluginCallBack(result, p); });
    log.clear();
    ai->Finish(true);
    // Without an input plugin the loop end launches nothing and the chain stops there.
    EXPECT_EQ(log, (std::vector<std::string>{"A ends", "E", "E ends", "F", "F ends", "E", "E ends"}));
    EXPECT_EQ(Count(EVENT_FIGHT_LOOP_END), 1u);
}

TEST_F(FightUnitTest, AnEmptySlotStopsTheChainSilently)
{
    FakePlugin* eliminate = Add(ePlugin_Eliminate);
    FakePlugin* input = Add(ePlugin_Input);
    // The elimination clears something and would lead to a fill, but that slot is empty, so the
    // log stops at its end and no plugin is left working.
    eliminate->script = {true};
    unit->Launch();
    input->Finish(true);
    EXPECT_EQ(log.back(), "E ends");
    EXPECT_FALSE(eliminate->IsWorking());
    EXPECT_FALSE(input->IsWorking());
}

TEST_F(FightUnitTest, EndingAnnouncesFirstThenTheCallbackSeesAnIdlePlugin)
{
    FakePlugin* fill = Add(ePlugin_Fill);
    // Writes to the same log as the plugins, which makes the order of events and plugin calls
    // visible in one list.
    RecordingEventSink order("event", &log);
    for (unsigned short id : {EVENT_FIGHT_PLUGIN_LAUNCH, EVENT_FIGHT_PLUGIN_END})
        client->Events()->Subscibe(static_cast<IEventExecuteSink*>(&order), id, EVENT_SRC_FIGHT, 0, "order");
    bool idleInCallback = false;
    fill->Launch(
        [&](bool, CPluginBase* p)
        {
            log.push_back("callback");
            // Read inside the callback, because that is where the unit starts the next plugin, and
            // by then the ended one must no longer count as working.
            idleInCallback = !p->IsWorking();
        });
    fill->Finish(true);
    EXPECT_EQ(log, (std::vector<std::string>{"event", "F", "event", "F ends", "callback"}));
    EXPECT_TRUE(idleInCallback);
    const auto launches = CallsOf(EVENT_FIGHT_PLUGIN_LAUNCH);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].srcId, static_cast<unsigned>(ePlugin_Fill));
    EXPECT_EQ(CallsOf(EVENT_FIGHT_PLUGIN_END)[0].srcId, static_cast<unsigned>(ePlugin_Fill));
    // The sink is a local variable, so both subscriptions have to be taken back before it goes out
    // of scope.
    for (unsigned short id : {EVENT_FIGHT_PLUGIN_LAUNCH, EVENT_FIGHT_PLUGIN_END})
        client->Events()->UnSubscibe(static_cast<IEventExecuteSink*>(&order), id, EVENT_SRC_FIGHT, 0);
}

TEST_F(FightUnitTest, LaunchKeepsOnlyTheLastCallbackAndIgnoresAnEmptyOne)
{
    FakePlugin* fill = Add(ePlugin_Fill);
    fill->Launch({});
    EXPECT_FALSE(fill->IsWorking());
    EXPECT_EQ(Count(EVENT_FIGHT_PLUGIN_LAUNCH), 0u);

    int first = 0;
    int second = 0;
    fill->Launch([&](bool, CPluginBase*) { ++first; });
    // Comes while the first run is still open and replaces its callback, so the single Finish
    // below reaches only this one.
    fill->Launch([&](bool, CPluginBase*) { ++second; });
    fill->Finish(false);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(FightUnitTest, AddPluginRefusesWhatHasNoFreeSlot)
{
    EXPECT_FALSE(unit->AddPlugin(nullptr));
    auto* beyond = new FakePlugin(static_cast<eFightUnit_Plugin>(4), log);
    EXPECT_FALSE(unit->AddPlugin(beyond));
    // The unit does not own a plugin that got no slot, so the test releases it, here and for the
    // second input plugin.
    beyond->Release();
    FakePlugin* first = Add(ePlugin_Input);
    // Adding a plugin also runs its Init, with the address and size of the unit's fight data.
    EXPECT_EQ(first->initData, &data);
    EXPECT_EQ(first->initSize, static_cast<int>(sizeof(sFightData)));
    auto* second = new FakePlugin(ePlugin_Input, log);
    EXPECT_FALSE(unit->AddPlugin(second));
    EXPECT_EQ(unit->GetPlugin(ePlugin_Input), first);
    second->Release();
    EXPECT_EQ(unit->GetPlugin(static_cast<eFightUnit_Plugin>(4)), nullptr);
    EXPECT_EQ(unit->GetPlugin(ePlugin_Ai), nullptr);

    // A plugin that fails to start stays in its slot (the unit releases it).
    auto* failing = new FakePlugin(ePlugin_Fill, log);
    failing->initResult = false;
    EXPECT_FALSE(unit->AddPlugin(failing));
    EXPECT_EQ(unit->GetPlugin(ePlugin_Fill), failing);
}

TEST_F(FightUnitTest, ReleaseFreesPluginsInSlotOrderAndClearsTheBoard)
{
    // Added against the slot order, input before elimination, so that the log can tell slot order
    // from the order of adding.
    Add(ePlugin_Input);
    Add(ePlugin_Eliminate);
    // Sets up a board under this name, so that finding none after the release shows that the unit
    // removed it.
    CElementMgr::GetElementMgr("ElementMgr")->Create({3, 3});
    log.clear();
    unit->Release();
    unit = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"E released", "I released"}));
    EXPECT_EQ(CElementMgr::FindElementMgr("ElementMgr"), nullptr);
}

} // namespace
