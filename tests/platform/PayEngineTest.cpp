/*
 * Follows a purchase from the seller to the host and back. With the payment SDK switched on,
 * SendPay gives the request a serial and keeps it pending until the host answers with that serial;
 * the seller then receives its own pay id and parameter together with the result. With the SDK
 * off, the seller is answered before SendPay returns and the host is not asked. The tests also
 * cover answers that match no request, and requests dropped by CancelPay or Close.
 */
#include "config/IShopConfigLoader.h"
#include "platform/CPayEngine.h"
#include "platform/HostCalls.h"

#include "PlatformFixture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

// A seller that records its answers, as the shop windows receive them.
struct Seller : IPayEngineHandler
{
    struct Answer
    {
        int payId;
        // Held as a plain integer, because the host may answer with a number such as 4 that is
        // passed on unchanged.
        int result;
        int param;
        void* data;
    };
    void OnReceiveResult(int payId, ePayResult result, int param, void* data) override
    {
        // Stored before the hook runs, so that the hook can count this answer and start another
        // purchase from inside the call.
        answers.push_back({payId, result, param, data});
        if (onAnswer)
            onAnswer();
    }
    std::vector<Answer> answers;
    std::function<void()> onAnswer;
};

class PayEngineTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ASSERT_TRUE(m_pay.Create());
    }
    void TearDown() override
    {
        m_pay.Close();
        PlatformTest::TearDown();
    }

    CPayEngine m_pay;
    Seller m_seller;
};

TEST_F(PayEngineTest, WithoutThePaymentSdkEveryPurchaseSucceedsAtOnce)
{
    const char* settings[] = {
        nullptr, // no settings file
        "[SYSTEM]\r\nSYSTEM_SDK_HAVE=0\r\n",
        "[SYSTEM]\r\nSYSTEM_SDK_HAVE=yes\r\n", // a text is no integer
        "[SYSTEM]\r\nSYSTEM_SDK_HAVE=-1\r\n",  // a signed number is a text
        "[OTHER]\r\nSYSTEM_SDK_HAVE=1\r\n",
    };
    for (const char* ini : settings)
    {
        PlatformClient client; // a fresh client per case; installed over the fixture's
        client.SetGameDataCenter(m_pCenter);
        if (ini)
            client.SetIni(ini);
        Seller seller;
        m_pay.SendPay(&seller, 3, 2, ShopRow(2), "购买商品");
        ASSERT_EQ(seller.answers.size(), 1u) << (ini ? ini : "no file");
        EXPECT_EQ(seller.answers[0].payId, 3);
        EXPECT_EQ(seller.answers[0].result, ePayResult_Success);
        EXPECT_EQ(seller.answers[0].param, 2);
        EXPECT_EQ(seller.answers[0].data, ShopRow(2));
        EXPECT_EQ(m_pay.GetPendingCount(), 0);
        // The fixture owns the data center and releases it later, so this client gives up its
        // pointer before it goes out of scope.
        client.SetGameDataCenter(nullptr);
    }
    EXPECT_TRUE(m_host.GetCalls().empty());
}

TEST_F(PayEngineTest, WithTheSdkTheHostAnswersEachSerialOnce)
{
    m_client.SetIni("[SYSTEM]\r\nSYSTEM_SDK_HAVE=1\r\n");
    m_pay.SendPay(&m_seller, 1, 1, ShopRow(1), "购买商品");
    m_pay.SendPay(&m_seller, 3, 2, ShopRow(2), "购买商品");
    // The serial comes first and is separate from the pay id: the second purchase has serial 2 and
    // pay id 3. Code and price are taken from the shop row.
    EXPECT_EQ(m_host.GetCalls("pay"), (std::vector<Call>{{"pay", {"1", "1", "sn.diamond.60", "6"}},
                                                         {"pay", {"2", "3", "sn.diamond.120", "12"}}}));
    EXPECT_TRUE(m_seller.answers.empty());

    // Answers may come out of order. Serial 2 is answered while serial 1 still waits, and the
    // seller must get pay id 3, not the oldest request.
    m_host.AnswerPay(2, ePayResult_Success);
    ASSERT_EQ(m_seller.answers.size(), 1u);
    EXPECT_EQ(m_seller.answers[0].payId, 3);
    EXPECT_EQ(m_seller.answers[0].param, 2);

    m_host.AnswerPay(2, ePayResult_Success); // answered before
    m_host.AnswerPay(7, ePayResult_Success); // never issued
    eng::EventDispatcher::Get().DispatchCustomEvent(kPayCallbackEvent, nullptr);
    std::map<int, int> empty;
    // A map without the expected entries has to be ignored just like an event with no data.
    eng::EventDispatcher::Get().DispatchCustomEvent(kPayCallbackEvent, &empty);
    EXPECT_EQ(m_seller.answers.size(), 1u);

    // Any result other than 1 reaches the seller as it came, so nothing is granted.
    m_host.AnswerPay(1, 4);
    ASSERT_EQ(m_seller.answers.size(), 2u);
    EXPECT_EQ(m_seller.answers[1].payId, 1);
    EXPECT_EQ(m_seller.answers[1].result, 4);
    EXPECT_NE(m_seller.answers[1].result, ePayResult_Success);
    EXPECT_EQ(m_pay.GetPendingCount(), 0);
}

TEST_F(PayEngineTest, SerialsAndDroppedRequests)
{
    m_client.SetIni("[SYSTEM]\r\nSYSTEM_SDK_HAVE=1\r\n");
    // Neither of these two calls may use up a serial: the first accepted request below still gets
    // 1.
    m_pay.SendPay(nullptr, 3, 2, ShopRow(2), "");   // no handler
    m_pay.SendPay(&m_seller, 0, 2, ShopRow(2), ""); // pay id 0
    EXPECT_TRUE(m_host.GetCalls().empty());

    int unrelated = 5;
    // The request is sent all the same, with an empty code and price.
    m_pay.SendPay(&m_seller, 4, 4, &unrelated, ""); // not a shop row: no code, no price
    m_pay.SendPay(&m_seller, 5, 5, nullptr, "");
    EXPECT_EQ(m_host.GetCalls("pay"),
              (std::vector<Call>{{"pay", {"1", "4", "", ""}}, {"pay", {"2", "5", "", ""}}}));

    // A seller going away takes its pending requests with it.
    m_pay.CancelPay(&m_seller);
    EXPECT_EQ(m_pay.GetPendingCount(), 0);
    m_host.AnswerPay(1, ePayResult_Success);
    EXPECT_TRUE(m_seller.answers.empty());

    // Serials only grow; closing drops what is pending and stops listening.
    m_pay.SendPay(&m_seller, 6, 6, nullptr, "");
    // Serials 1 and 2 went to the cancelled requests and are not given out again, so a late answer
    // to them cannot hit a new purchase.
    EXPECT_EQ(m_host.GetLastPaySerial(), 3);
    // TearDown closes the engine once more, so Close has to bear being repeated.
    m_pay.Close();
    EXPECT_EQ(m_pay.GetPendingCount(), 0);
    m_host.AnswerPay(3, ePayResult_Success);
    EXPECT_TRUE(m_seller.answers.empty());
}

TEST_F(PayEngineTest, ASellerMayBuyAgainFromItsAnswer)
{
    m_seller.onAnswer = [this]
    {
        // Limits the chain to one further purchase. The SDK is off here, so the second answer
        // arrives inside this SendPay, and without the check each answer would start another
        // purchase without end.
        if (m_seller.answers.size() == 1)
            m_pay.SendPay(&m_seller, 9, 1, ShopRow(1), "");
    };
    m_pay.SendPay(&m_seller, 3, 2, ShopRow(2), "");
    ASSERT_EQ(m_seller.answers.size(), 2u);
    EXPECT_EQ(m_seller.answers[1].payId, 9);
    // The two purchases took serials 1 and 2 even without the SDK, so the next one is 3.
    EXPECT_EQ(m_pay.GenerateSerialNum(), 3);
}

} // namespace
