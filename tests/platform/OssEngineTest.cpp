/*
 * Checks the analytics and advertisement engine in both directions. Its calls, and those of the
 * free helper functions, must arrive at the installed host in order with their arguments turned
 * into text; events sent by the host must update the store prices or pay the player. The engine
 * listens for these events between Create and Close, so the fixture keeps it open during each
 * test, and the last test counts listeners to see that none are left behind.
 */
#include "platform/COssEngine.h"
#include "platform/CPlatformSystem.h"
#include "platform/HostCalls.h"

#include "PlatformFixture.h"
#include "config/MainPlayerFixture.h"

#include <map>
#include <string>
#include <vector>

namespace
{

class OssEngineTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_oss.Create());
    }
    void TearDown() override
    {
        // Closed before the base tears down, which removes the host and resets the dispatcher the
        // engine listens to.
        m_oss.Close();
        PlatformTest::TearDown();
    }

    COssEngine m_oss;
};

TEST_F(OssEngineTest, CallsReachTheHost)
{
    m_oss.OssEvent("Level", "LevelStart", "level1");
    m_oss.OssLevel(1, 1);
    m_oss.PlayAd(eADType_Banner, 1);
    m_oss.HideAd(eADType_PassLevel, 2);
    m_oss.Notify("a", "b");
    m_oss.rateUs();
    Helper_MoreGame();
    Helper_ExitGame();
    // The advertisement type is passed as its number, 1 for the banner and 6 for a passed level.
    // Eight calls give nine records, because rateUs sends an event and then opens the rating page.
    EXPECT_EQ(m_host.GetCalls(), (std::vector<Call>{
                                     {"ossEvent", {"Level", "LevelStart", "level1"}},
                                     {"ossLevel", {"1", "1"}},
                                     {"playAd", {"1", "1"}},
                                     {"hideAd", {"6", "2"}},
                                     {"notifyBack", {"a", "b"}},
                                     {"ossEvent", {"Function", "Rate Us", "Begin"}},
                                     {"goDdiscuss", {}},
                                     {"moreGame", {}},
                                     {"exitGame", {}},
                                 }));
    EXPECT_EQ(getPackageNameJNI(), "com.sweetnine.headless");

    // Without a host every call is skipped.
    SetHostBridge(nullptr);
    m_oss.OssEvent("Level", "LevelFail", "level1");
    m_oss.rateUs();
    EXPECT_EQ(getPackageNameJNI(), "");
    // Still the nine records from before: the old host object exists, but the calls no longer
    // reach it.
    EXPECT_EQ(m_host.GetCalls().size(), 9u);
}

TEST_F(OssEngineTest, StorePricesFromTheHost)
{
    EXPECT_EQ(m_oss.GetShopInfo(), &m_oss);
    // Codes and prices are split at the plus sign and paired by position, so "a" costs 6 and "b"
    // costs 12. A code that was not reported has an empty price.
    m_host.SendShopPrices("a+b", "6+12");
    EXPECT_EQ(m_oss.GetGoodPrise("a"), "6");
    EXPECT_EQ(m_oss.GetGoodPrise("b"), "12");
    EXPECT_EQ(m_oss.GetGoodPrise("c"), "");

    // A new report replaces the old one; a short price list leaves the rest empty.
    m_host.SendShopPrices("c+d+e", "HK$8");
    EXPECT_EQ(m_oss.GetGoodPrise("a"), "");
    EXPECT_EQ(m_oss.GetGoodPrise("c"), "HK$8");
    EXPECT_EQ(m_oss.GetGoodPrise("d"), "");

    // Events without data are ignored.
    eng::EventDispatcher::Get().DispatchCustomEvent(kShopPriceEvent, nullptr);
    eng::EventDispatcher::Get().DispatchCustomEvent(kAdCallbackEvent, nullptr);
    eng::EventDispatcher::Get().DispatchCustomEvent(kRewardCallbackEvent, nullptr);
    EXPECT_EQ(m_oss.GetGoodPrise("c"), "HK$8");
}

TEST_F(OssEngineTest, RewardedAdvertisementsPayDiamonds)
{
    std::vector<std::map<int, int>> shown;
    // The hook refers to a local of this test, so it is removed again before the test ends.
    m_oss.SetRewardTipsHook([&](const std::map<int, int>& goods) { shown.push_back(goods); });
    MainPlayerScope player;
    player.Start();
    m_host.AnswerAd(1, eADType_Reward); // no main player yet: nothing is paid or shown
    EXPECT_TRUE(shown.empty());

    player.Login();
    m_host.AnswerAd(1, eADType_Reward);
    m_host.AnswerAd(0, eADType_Reward);
    m_host.AnswerAd(1, eADType_Banner);
    m_host.AnswerAd(1, eADType_Interstitial);
    m_host.AnswerReward(3, 3); // the reward callback pays nothing
    // Two payments of 20 make 40, and the list must show the same two; the answer sent before the
    // login was not made up for later.
    EXPECT_EQ(player.Count(1001), 40);
    EXPECT_EQ(shown, (std::vector<std::map<int, int>>{{{1001, 20}}, {{1001, 20}}}));

    // Without the pop-up installed the diamonds are still paid.
    m_oss.SetRewardTipsHook(nullptr);
    m_host.AnswerAd(1, eADType_Reward);
    EXPECT_EQ(player.Count(1001), 60);
    player.Stop();
}

TEST_F(OssEngineTest, ListenersComeAndGo)
{
    eng::EventDispatcher& events = eng::EventDispatcher::Get();
    // Closes the fixture's own engine first, so that only the listeners of the platform system
    // change the count. TearDown closes it again, so Close has to bear a second call.
    m_oss.Close();
    const int before = events.GetListenerCount();
    CPlatformSystem* system = CreatePlatformSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(GetPlatformSystem(), system);
    EXPECT_EQ(system->GetPayEngine(), &system->GetPay());
    EXPECT_EQ(system->GetOssEngine(), &system->GetOss());
    EXPECT_EQ(events.GetListenerCount(), before + 4); // "payCallback" and the three of analytics
    system->Release();
    EXPECT_EQ(GetPlatformSystem(), nullptr);
    EXPECT_EQ(events.GetListenerCount(), before);
}

} // namespace
