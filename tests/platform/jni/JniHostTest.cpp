/*
 * Runs the native side of the JNI bridge against a real Java VM, whose host class records the
 * calls it receives and answers on request. SetUp installs a CJniHost, through which the pay and
 * statistics engines and the Helper_ functions reach Java; TakeCalls reads back what arrived.
 * Answers travel the other way, at once on the main thread, or through a queue emptied by the next
 * Frame when they come from another thread. The order in SetUp matters: the VM, the host class,
 * the library load, and then the CJniHost built from the VM pointer.
 */
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "platform/COssEngine.h"
#include "platform/CPayEngine.h"
#include "platform/HostCalls.h"
#include "platform/jni/CJniHost.h"
#include "platform/jni/JniStrings.h"

#include "config/MainPlayerFixture.h"
#include "platform/PlatformFixture.h"

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// One VM per test process (a process can create only one), started on the test's main thread.
JNIEnv* TestVm()
{
    // The lambda runs once and its result is kept, a null from a failed start included, so every
    // later SetUp would stop at its check as well. A JNIEnv is valid only on its own thread, here
    // the one that created the VM.
    static JNIEnv* env = []() -> JNIEnv*
    {
        // Both strings must outlive JNI_CreateJavaVM, because the options hold bare pointers into
        // them.
        std::string classPath = std::string("-Djava.class.path=") + SN_JNI_CLASS_PATH;
        std::string library = std::string("-Dsweetnine.jni.library=") + SN_JNI_LIBRARY;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>(library.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr}, // the VM checks each JNI call we make
            {const_cast<char*>("-Xrs"), nullptr},        // signals stay the test runner's
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        };
        // Zero initialisation leaves ignoreUnrecognized false, so an option the VM does not know
        // makes the start fail instead of being passed over.
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(sizeof(options) / sizeof(options[0]));
        args.options = options;
        JavaVM* vm = nullptr;
        void* created = nullptr;
        return JNI_CreateJavaVM(&vm, &created, &args) == JNI_OK ? static_cast<JNIEnv*>(created) : nullptr;
    }();
    return env;
}

// Grants one diamond pack per successful answer, as the shop windows do.
struct Seller : IPayEngineHandler
{
    // Keeps every result code as it came but grants only on ePayResult_Success, so a code such as
    // 4 lengthens answers and leaves grants alone.
    void OnReceiveResult(int payId, ePayResult result, int /*param*/, void* /*data*/) override
    {
        answers.push_back({payId, result});
        if (result == ePayResult_Success)
            ++grants;
    }
    std::vector<std::pair<int, int>> answers; // pay id, result
    int grants = 0;
};

// The CJniHost and both engines are new for each test, while the VM and the loaded library last
// for the whole process.
class JniHostTest : public PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        m_env = TestVm();
        ASSERT_NE(m_env, nullptr);
        jclass util = m_env->FindClass(kJniHostClass);
        ASSERT_NE(util, nullptr);
        // The global reference keeps the class usable until TearDown deletes it, whatever becomes
        // of the local one.
        m_util = static_cast<jclass>(m_env->NewGlobalRef(util));
        m_env->DeleteLocalRef(util);
        CallUtil("reset", "()V"); // the first call loads our library
        // Has to follow the call above: the VM pointer is there only once the library is loaded,
        // and the CJniHost is built from it.
        ASSERT_NE(GetJniVm(), nullptr);
        m_jni = std::make_unique<CJniHost>(GetJniVm());
        ASSERT_TRUE(m_jni->HasHostClass());
        m_jni->Install();
        ASSERT_TRUE(m_pay.Create());
        ASSERT_TRUE(m_oss.Create());
        m_client.SetIni("[SYSTEM]\r\nSYSTEM_SDK_HAVE=1\r\n");
    }

    void TearDown() override
    {
        m_pay.Close();
        m_oss.Close();
        m_jni.reset();
        // TearDown also runs after a SetUp that stopped at a failed check, when there may be no
        // class reference yet.
        if (m_util)
            m_env->DeleteGlobalRef(m_util);
        PlatformTest::TearDown();
    }

    // Calls a static void method of the host class. The arguments pass through C varargs without
    // conversion, so their types must match the signature exactly; that is why Answer casts to
    // jint and jboolean. A failed ASSERT here leaves only this function, and the test body goes
    // on.
    template <class... Args>
    void CallUtil(const char* name, const char* signature, Args... args)
    {
        jmethodID method = m_env->GetStaticMethodID(m_util, name, signature);
        ASSERT_NE(method, nullptr) << name;
        m_env->CallStaticVoidMethod(m_util, method, args...);
        ASSERT_FALSE(m_env->ExceptionCheck()) << name;
    }

    // The host's answer through one entry point ("login", "pay", "ad", "reward").
    void Answer(const char* which, int a, int b, bool fromThread = false)
    {
        CJniLocalString name(m_env, which);
        CallUtil("answer", "(Ljava/lang/String;IIZ)V", name.Get(), static_cast<jint>(a), static_cast<jint>(b),
                 static_cast<jboolean>(fromThread));
    }

    // The calls the host recorded since the last look, as the host's own texts.
    std::vector<std::u16string> TakeCalls()
    {
        jmethodID method = m_env->GetStaticMethodID(m_util, "takeCalls", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(m_env->CallStaticObjectMethod(m_util, method));
        EXPECT_FALSE(m_env->ExceptionCheck());
        std::vector<std::u16string> calls;
        for (jsize i = 0; array && i < m_env->GetArrayLength(array); ++i)
        {
            auto line = static_cast<jstring>(m_env->GetObjectArrayElement(array, i));
            // The length counts UTF-16 units and GetStringRegion copies that many without a
            // terminator, so an embedded NUL and surrogate pairs survive. JNI's own UTF-8
            // functions would return its modified encoding instead.
            std::u16string units(static_cast<size_t>(m_env->GetStringLength(line)), u'\0');
            m_env->GetStringRegion(line, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
            calls.push_back(units);
            // Freed in the loop because this native thread does not return to Java, which would
            // otherwise release local references.
            m_env->DeleteLocalRef(line);
        }
        if (array)
            m_env->DeleteLocalRef(array);
        return calls;
    }

    // One step of the main loop, which also runs the callbacks queued by other threads.
    static void Frame() { eng::Director::Get().Step(1.0f / 60.0f); }

    JNIEnv* m_env = nullptr;
    jclass m_util = nullptr;
    std::unique_ptr<CJniHost> m_jni;
    CPayEngine m_pay;
    COssEngine m_oss;
    Seller m_seller;
};

using Calls = std::vector<std::u16string>;
using namespace std::string_literals;

TEST_F(JniHostTest, APurchaseGrantsOnceOnlyOnSuccessOnlyWhenPending)
{
    // Serials count up from 1 in the order of sending and come first in the host's text, followed
    // by the pay id. The host answers by serial and the seller hears the pay id, so serial 2 comes
    // back as pay id 3.
    m_pay.SendPay(&m_seller, 1, 1, ShopRow(1), "购买商品");
    m_pay.SendPay(&m_seller, 3, 2, ShopRow(2), "购买商品");
    m_pay.SendPay(&m_seller, 4, 4, nullptr, "购买商品"); // no shop row: empty code and price
    EXPECT_EQ(TakeCalls(), (Calls{u"pay 1|1|sn.diamond.60|6", u"pay 2|3|sn.diamond.120|12", u"pay 3|4||"}));
    EXPECT_TRUE(m_seller.answers.empty()); // the host answers later

    struct Case
    {
        int serial;
        int result;
        size_t answers; // reached the seller so far
        int grants;
        const char* what;
    };
    // The rows build on one another: an answer uses up its serial, so a repeat leaves both running
    // totals where they were, even a success after a refusal.
    const Case cases[] = {
        {7, ePayResult_Success, 0, 0, "a serial never issued"},
        {2, ePayResult_Fail, 1, 0, "a refusal"},
        {2, ePayResult_Success, 1, 0, "an answer repeated after the refusal"},
        {1, 4, 2, 0, "a failure code other than 0"},
        {3, ePayResult_Success, 3, 1, "a success"},
        {3, ePayResult_Success, 3, 1, "the success repeated"},
    };
    for (const Case& c : cases)
    {
        Answer("pay", c.serial, c.result);
        EXPECT_EQ(m_seller.answers.size(), c.answers) << c.what;
        EXPECT_EQ(m_seller.grants, c.grants) << c.what;
    }
    // Pay ids in the order of the answers, for serials 2, 1 and 3; the unfamiliar code 4 reaches
    // the seller unchanged.
    EXPECT_EQ(m_seller.answers, (std::vector<std::pair<int, int>>{{3, 0}, {1, 4}, {4, 1}}));
    EXPECT_EQ(m_pay.GetPendingCount(), 0);
}

TEST_F(JniHostTest, AnAnswerInsideThePayCallArrivesAtOnce)
{
    // Makes the host answer while SendPay is still running. The purchase must therefore be pending
    // before the host is called, or the answer would be dropped like one for a serial never
    // issued.
    CallUtil("answerPayInside", "(ZI)V", static_cast<jboolean>(true), static_cast<jint>(ePayResult_Success));
    m_pay.SendPay(&m_seller, 3, 2, ShopRow(2), "购买商品");
    EXPECT_EQ(m_seller.grants, 1);
    Answer("pay", 1, ePayResult_Success); // the host repeats it afterwards
    EXPECT_EQ(m_seller.grants, 1);
    EXPECT_EQ(m_pay.GetPendingCount(), 0);
}

TEST_F(JniHostTest, AnswersFromOtherThreadsWaitForTheMainLoop)
{
    m_pay.SendPay(&m_seller, 3, 2, ShopRow(2), "购买商品"); // before the player's client hides the settings
    MainPlayerScope player;
    player.Start();
    player.Login();
    int logins = 0;
    eng::EventDispatcher::Get().AddCustomListener(kLoginCallEvent, 1,
                                                  [&](void* data)
                                                  {
                                                      EXPECT_EQ(data, nullptr);
                                                      ++logins;
                                                  });
    Answer("pay", 1, ePayResult_Success, true);
    Answer("pay", 1, ePayResult_Success, true);
    Answer("ad", 1, eADType_Reward, true);
    Answer("login", 0, 0, true);
    // Callbacks are queued without being judged: the repeated success is an entry of its own, 2 +
    // 1 + 1 = 4, and is dropped only when the frame runs it.
    EXPECT_EQ(GetQueuedJniCallbackCount(), 4);
    EXPECT_EQ(m_seller.grants, 0); // nothing touched off the main thread
    EXPECT_EQ(player.Count(1001), 0);
    EXPECT_EQ(logins, 0);

    Frame();
    EXPECT_EQ(GetQueuedJniCallbackCount(), 0);
    EXPECT_EQ(m_seller.grants, 1);
    EXPECT_EQ(player.Count(1001), 20);
    EXPECT_EQ(logins, 1);

    Answer("login", 0, 0); // on the main thread: at once
    EXPECT_EQ(logins, 2);
    player.Stop();
}

TEST_F(JniHostTest, ARewardedAdvertisementPaysDiamonds)
{
    MainPlayerScope player;
    player.Start();
    player.Login();
    m_oss.PlayAd(eADType_Reward, 2);
    m_oss.HideAd(eADType_Reward, 2);
    EXPECT_EQ(TakeCalls(), (Calls{u"playAd 3|2", u"hideAd 3|2"}));
    // Only this answer pays, 20 of goods 1001. The banner and the answer through "reward" must add
    // nothing, or the count below would be higher.
    Answer("ad", 1, eADType_Reward);
    Answer("ad", 1, eADType_Banner);
    Answer("reward", 3, 3);
    EXPECT_EQ(player.Count(1001), 20);
    player.Stop();
}

TEST_F(JniHostTest, AnalyticsAndSystemCallsReachTheHost)
{
    m_oss.OssEvent("GoodsConsume", "BuySkills", "魔法勺");
    m_oss.OssLevel(12, 3);
    // The s suffix keeps the NUL and what follows it; a string built from the plain literal would
    // end after "a".
    m_oss.Notify("糖果\xF0\x9F\x8D\xAC", "a\0b"s); // beyond the BMP; a NUL
    m_oss.OssEvent("Level", "LevelFail", "bad\xFF");                // not UTF-8
    // Reaches the host as two calls, an event and then goDdiscuss.
    m_oss.rateUs();
    Helper_MoreGame(); // the host has it only with another signature: skipped
    Helper_ExitGame();
    EXPECT_EQ(TakeCalls(), (Calls{
                               u"ossEvent GoodsConsume|BuySkills|魔法勺",
                               u"ossLevel 12|3",
                               u"notifyBack 糖果\U0001F36C|a\0b"s,
                               u"ossEvent Level|LevelFail|bad\uFFFD",
                               u"ossEvent Function|Rate Us|Begin",
                               u"goDdiscuss",
                               u"exitGame",
                           }));
}

TEST_F(JniHostTest, AHostThatThrowsOrIsMissingIsSkipped)
{
    CallUtil("failIn", "(Ljava/lang/String;)V", CJniLocalString(m_env, "hideAd").Get());
    m_oss.HideAd(eADType_Banner, 1);
    EXPECT_FALSE(m_env->ExceptionCheck()); // cleared, so the next calls still work
    m_oss.PlayAd(eADType_Banner, 1);
    // The failing hideAd is listed too, since the host records a call before it throws.
    EXPECT_EQ(TakeCalls(), (Calls{u"hideAd 1|1", u"playAd 1|1"}));

    // Once installed, this host takes the place of the one from SetUp, so the calls below find no
    // Java class and must return quietly. TakeCalls still works because it goes through m_util,
    // the real class.
    CJniHost absent(GetJniVm(), "com/game/nubo/Util/Absent", "com/sweetnine/jni/Absent");
    EXPECT_FALSE(absent.HasHostClass());
    absent.Install();
    m_pay.SendPay(&m_seller, 3, 2, ShopRow(2), "购买商品");
    m_oss.OssEvent("Level", "LevelStart", "level1");
    Helper_ExitGame();
    EXPECT_EQ(getPackageNameJNI(), "");
    EXPECT_FALSE(m_env->ExceptionCheck());
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_TRUE(m_seller.answers.empty()); // still pending: nobody will answer
}

TEST_F(JniHostTest, PackageNameComesFromTheHost)
{
    struct Case
    {
        const char* set; // null: the host has none
        std::string expected;
    };
    // The second row needs true UTF-8 on the way back: its last character takes 4 bytes there,
    // while JNI's modified UTF-8 would write it as two surrogates of 3 bytes each.
    const Case cases[] = {
        {"com.sweetnine.phone", "com.sweetnine.phone"},
        {"com.甜九.\xF0\x9F\x8D\xAC", "com.甜九.\xF0\x9F\x8D\xAC"},
        {nullptr, ""},
    };
    jclass callbacks = m_env->FindClass(kJniCallbacksClass);
    ASSERT_NE(callbacks, nullptr);
    jmethodID set = m_env->GetStaticMethodID(callbacks, "setPackageName", "(Ljava/lang/String;)V");
    ASSERT_NE(set, nullptr);
    for (const Case& c : cases)
    {
        if (c.set)
            m_env->CallStaticVoidMethod(callbacks, set, CJniLocalString(m_env, c.set).Get());
        else
            m_env->CallStaticVoidMethod(callbacks, set, static_cast<jstring>(nullptr));
        ASSERT_FALSE(m_env->ExceptionCheck());
        EXPECT_EQ(getPackageNameJNI(), c.expected) << (c.set ? c.set : "null");
    }
    m_env->DeleteLocalRef(callbacks);
}

} // namespace
