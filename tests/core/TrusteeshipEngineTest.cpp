/*
 * Drives CTrusteeshipEngine with hand-ended actions and compares a shared log of starts, ends,
 * callbacks and releases. Auto actions are merely counted, while channel actions hold a numbered
 * slot that refuses a second action. The order at the end differs: an auto action calls back
 * before its release, a channel run with the flag true releases first.
 */
#include "common/FakeActions.h"

#include "core/CTrusteeshipEngine.h"
#include "core/CTySerial.h"

#include <gtest/gtest.h>

namespace
{

using Log = std::vector<std::string>;

struct TrusteeshipTest : ::testing::Test
{
    void SetUp() override
    {
        engine = new CTrusteeshipEngine();
        ASSERT_TRUE(engine->Create());
    }
    void TearDown() override
    {
        // A test that releases the engine itself sets the pointer to null, so it is not released
        // twice.
        if (engine)
            engine->Release();
    }
    CTrusteeshipEngine* engine = nullptr;
    Log log;
};

TEST_F(TrusteeshipTest, AutoRunCallsBackBeforeReleasingAndAnEmptySerialEndsAtOnce)
{
    auto* action = new CManualAction("a", log);
    int data = 0;
    engine->RunAutoAction(action, [&](void* d) {
        log.push_back("callback");
        EXPECT_EQ(d, &data);
    }, &data);
    EXPECT_EQ(engine->GetAutoCount(), 1u);
    action->End();
    EXPECT_EQ(log, (Log{"start a", "end a", "callback", "release a"}));
    EXPECT_EQ(engine->GetAutoCount(), 0u);

    bool called = false;
    engine->RunAutoAction(CTySerial::create(), [&](void*) { called = true; }, nullptr);
    EXPECT_TRUE(called);
    EXPECT_EQ(engine->GetAutoCount(), 0u);
    // A null action is dropped without its callback, unlike the empty serial above, which calls
    // back before RunAutoAction returns.
    engine->RunAutoAction(nullptr, [&](void*) { ADD_FAILURE(); }, nullptr);
}

TEST_F(TrusteeshipTest, ChannelRunsReleaseFirstAndRefuseASecondAction)
{
    auto* first = new CManualAction("first", log);
    EXPECT_TRUE(engine->RunChannelAction(3, first, [&](void*) {
        log.push_back("callback");
        EXPECT_FALSE(engine->IsChannelUsed(3)) << "the channel is free inside the callback";
    }, nullptr, true));
    auto* refused = new CManualAction("refused", log);
    EXPECT_FALSE(engine->RunChannelAction(3, refused, nullptr, nullptr, true));
    EXPECT_FALSE(refused->IsStarted());
    // The engine did not take the refused action, so the caller still has to release it.
    refused->Release();
    // Drops the "release refused" entry just written, so the log holds the first action's events
    // alone.
    log.pop_back();
    first->End();
    EXPECT_EQ(log, (Log{"start first", "end first", "release first", "callback"}));
}

TEST_F(TrusteeshipTest, KeptChannelStaysUsedUntilClearedWithoutCallback)
{
    auto* kept = new CManualAction("kept", log);
    int callbacks = 0;
    EXPECT_TRUE(engine->RunChannelAction(1, kept, [&](void*) { ++callbacks; }, nullptr, false));
    kept->End();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(engine->IsChannelUsed(1));
    engine->ClearChannel(1);
    EXPECT_FALSE(engine->IsChannelUsed(1));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(log.back(), "release kept");
}

TEST_F(TrusteeshipTest, UnknownNoticesAreIgnoredAndReleaseFreesRunningActions)
{
    CManualAction stranger("stranger", log);
    engine->Notice(&stranger, nullptr);
    engine->RunAutoAction(new CManualAction("auto", log), nullptr, nullptr);
    EXPECT_TRUE(engine->RunChannelAction(2, new CManualAction("chan", log), nullptr, nullptr, true));
    // Both actions are still running here; the engine frees channels before auto actions.
    engine->Release();
    engine = nullptr;
    EXPECT_EQ(log, (Log{"start auto", "start chan", "release chan", "release auto"}));
}

} // namespace
