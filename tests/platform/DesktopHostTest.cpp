/*
 * Checks the desktop host as the bridge behind the payment and analytics engines. Analytics calls
 * become lines of JSON in a file under the writable directory, purchases are answered on a later
 * frame or when a confirmation calls back, and leaving the game or opening a store page goes
 * through what the test has set on the host. The host also records its calls, so the tests can
 * tell a call that was only recorded from one that had an effect.
 */
#include "engine/io/FileSystem.h"
#include "engine/io/WebOpener.h"
#include "engine/scene/Director.h"
#include "platform/CDesktopHost.h"
#include "platform/COssEngine.h"
#include "platform/CPayEngine.h"
#include "platform/HostCalls.h"

#include "PlatformFixture.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

struct Seller : IPayEngineHandler
{
    void OnReceiveResult(int /*payId*/, ePayResult result, int /*param*/, void* /*data*/) override
    {
        results.push_back(result);
    }
    std::vector<int> results;
};

class DesktopHostTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // mkdtemp writes the final name over the six X, so this has to be an array that can be
        // changed and not a pointer to a literal.
        char pattern[] = "/tmp/sn_desktop_host_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        eng::FileSystem::Get().SetWritableDir(m_dir);
        // Has to come after the base set-up, which installs its own headless host.
        SetHostBridge(&m_desktop);
        ASSERT_TRUE(m_pay.Create());
        ASSERT_TRUE(m_oss.Create());
        // Without this setting the payment engine answers by itself at once, and no purchase would
        // reach the host.
        m_client.SetIni("[SYSTEM]\r\nSYSTEM_SDK_HAVE=1\r\n");
    }
    void TearDown() override
    {
        m_pay.Close();
        m_oss.Close();
        eng::FileSystem::Get().Reset();
        std::error_code ec;
        // The overload with an error code keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(m_dir, ec);
        PlatformTest::TearDown();
    }

    // Parses with exceptions turned off, so a broken line comes back as a discarded value that a
    // test can look for. If the file cannot be opened, the list is empty.
    std::vector<nlohmann::json> Lines() const
    {
        std::ifstream in(m_desktop.GetAnalyticsPath(), std::ios::binary);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
        return lines;
    }

    std::string m_dir;
    CDesktopHost m_desktop;
    CPayEngine m_pay;
    COssEngine m_oss;
    Seller m_seller;
};

TEST_F(DesktopHostTest, AnalyticsAreJsonLines)
{
    m_oss.OssEvent("GoodsConsume", "BuySkills", "魔法勺");
    m_oss.OssLevel(12, 3);
    m_oss.OssEvent("Level", "LevelFail", std::string("bad\xff", 4)); // not UTF-8
    m_oss.PlayAd(eADType_Banner, 1);                                 // recorded only
    std::vector<nlohmann::json> lines = Lines();
    // Four calls give three lines, because PlayAd is only recorded; the event with the invalid
    // byte must still get its line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["call"], "ossEvent");
    EXPECT_EQ(lines[0]["category"], "GoodsConsume");
    EXPECT_EQ(lines[0]["action"], "BuySkills");
    EXPECT_EQ(lines[0]["label"], "魔法勺");
    EXPECT_TRUE(lines[0]["time"].is_number_integer());
    EXPECT_EQ(lines[1]["call"], "ossLevel");
    EXPECT_EQ(lines[1]["level"], 12);
    EXPECT_EQ(lines[1]["state"], 3);
    EXPECT_EQ(lines[2]["action"], "LevelFail");
    EXPECT_FALSE(lines[2].is_discarded());
    EXPECT_EQ(m_desktop.GetCalls("playAd"), (std::vector<Call>{{"playAd", {"1", "1"}}}));

    // Without a writable directory nothing is written, and nothing fails.
    eng::FileSystem::Get().Reset();
    EXPECT_EQ(m_desktop.GetAnalyticsPath(), "");
    m_oss.OssLevel(1, 1);
    // Recording does not depend on the file: the level call before the reset and the one after it
    // both count.
    EXPECT_EQ(m_desktop.GetCalls("ossLevel").size(), 2u);
}

TEST_F(DesktopHostTest, PurchasesAnswerOnTheNextFrame)
{
    m_pay.SendPay(&m_seller, 3, 2, ShopRow(2), "");
    EXPECT_TRUE(m_seller.results.empty()); // never inside the request
    eng::Director::Get().Step(1.0f / 60.0f);
    EXPECT_EQ(m_seller.results, (std::vector<int>{ePayResult_Success}));

    m_desktop.SetRecordedPayAnswer(ePayResult_Fail);
    m_pay.SendPay(&m_seller, 3, 2, ShopRow(2), "");
    eng::Director::Get().Step(1.0f / 60.0f);
    // The second step shows that the answer is not repeated: the list below grows by one entry,
    // not two.
    eng::Director::Get().Step(1.0f / 60.0f);
    EXPECT_EQ(m_seller.results, (std::vector<int>{ePayResult_Success, ePayResult_Fail}));
}

TEST_F(DesktopHostTest, AConfirmationAnswersOnce)
{
    CDesktopHost::PayAnswer pending;
    CDesktopHost::sPayRequest shown;
    m_desktop.SetPayConfirmation(
        [&](const CDesktopHost::sPayRequest& request, CDesktopHost::PayAnswer answer)
        {
            shown = request;
            // Only stores the answer, so the purchase stays open until the test calls `pending`.
            // Both locals are captured by reference, so the confirmation may run only while this
            // test body is active.
            pending = std::move(answer);
        });
    m_pay.SendPay(&m_seller, 1, 1, ShopRow(1), "");
    EXPECT_EQ(shown.serial, 1);
    EXPECT_EQ(shown.productCode, "sn.diamond.60");
    EXPECT_EQ(shown.price, "6");
    eng::Director::Get().Step(1.0f / 60.0f);
    EXPECT_TRUE(m_seller.results.empty()); // waits for the player
    pending(ePayResult_Success);
    // A repeated answer must not reach the seller, or one payment would be granted twice.
    pending(ePayResult_Success);
    EXPECT_EQ(m_seller.results, (std::vector<int>{ePayResult_Success}));
}

TEST_F(DesktopHostTest, ExitGoesThroughTheHandler)
{
    int exits = 0;
    Helper_ExitGame(); // no handler yet: recorded only
    m_desktop.SetExitHandler([&] { ++exits; });
    Helper_ExitGame();
    // Both exits are recorded, but only the second found a handler.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(m_desktop.GetCalls("exitGame").size(), 2u);
    EXPECT_EQ(getPackageNameJNI(), "com.sweetnine.desktop");
}

TEST_F(DesktopHostTest, StorePagesOpenInTheBrowserWhenSet)
{
    // With no web service set, the addresses are read back from the recorder below.
    eng::WebService::Set(nullptr);
    Helper_MoreGame();
    Helper_Discoud();
    m_desktop.SetMoreGamesUrl("https://www.example.com/sweetnine/more");
    m_desktop.SetRatingUrl("file:///etc/passwd"); // refused by the web service
    Helper_MoreGame();
    Helper_Discoud();
    ASSERT_NE(eng::WebService::GetRecorder(), nullptr);
    EXPECT_EQ(eng::WebService::GetRecorder()->GetOpened(),
              (std::vector<std::string>{"https://www.example.com/sweetnine/more"}));
    // The calls made before an address was set and the refused one are recorded too, though just
    // one page was opened.
    EXPECT_EQ(m_desktop.GetCalls("moreGame").size(), 2u);
    EXPECT_EQ(m_desktop.GetCalls("goDdiscuss").size(), 2u);
}

} // namespace
