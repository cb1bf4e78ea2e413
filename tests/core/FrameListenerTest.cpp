/*
 * Checks that the frame listener calls its handlers in registration order and copes with changes
 * to the list made from inside a call. Each handler writes its name to the shared log and then
 * runs its optional hook. Tests drive frames by calling OnFrame directly, and the log is not
 * cleared between frames, so later expectations include earlier calls.
 */
#include "core/CFrameListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

class CHandler : public IEngineHandler
{
public:
    CHandler(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void OnEngineCallBack(float) override
    {
        m_log.push_back(m_name);
        if (onCall)
            onCall();
    }
    std::function<void()> onCall;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

struct FrameListenerTest : ::testing::Test
{
    void SetUp() override
    {
        listener = new CFrameListener();
        ASSERT_TRUE(listener->Create());
    }
    void TearDown() override { listener->Release(); }
    CFrameListener* listener = nullptr;
    std::vector<std::string> log;
};

TEST_F(FrameListenerTest, RegistrationIsUniqueAndCallsFollowIt)
{
    CHandler a("a", log), b("b", log);
    EXPECT_TRUE(listener->SubEngineCallBack(&a));
    EXPECT_FALSE(listener->SubEngineCallBack(&a));
    EXPECT_TRUE(listener->SubEngineCallBack(&b));
    listener->OnFrame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    listener->UnSubEngineCallBack(&a);
    CHandler unknown("u", log);
    // Removing a handler that was not registered changes nothing; b is still called once in the
    // next frame.
    listener->UnSubEngineCallBack(&unknown);
    listener->OnFrame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
}

// Late joins the end of the list while the walk is still running, so it is reached in the same
// frame. In the second frame a is gone and its hook adds nothing more.
TEST_F(FrameListenerTest, SelfRemovalDuringTheCallAndAdditionsJoinTheSameWalk)
{
    CHandler a("a", log), b("b", log), late("late", log);
    a.onCall = [&] {
        listener->UnSubEngineCallBack(&a);
        listener->SubEngineCallBack(&late);
    };
    listener->SubEngineCallBack(&a);
    listener->SubEngineCallBack(&b);
    listener->OnFrame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late"}));
    EXPECT_EQ(listener->GetCount(), 2u);
    listener->OnFrame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late", "b", "late"}));
}

// The walk must look up its next handler after the call returns, because b is removed while a is
// running.
TEST_F(FrameListenerTest, RemovingTheNextHandlerDuringACallSkipsIt)
{
    CHandler a("a", log), b("b", log);
    a.onCall = [&] { listener->UnSubEngineCallBack(&b); };
    listener->SubEngineCallBack(&a);
    listener->SubEngineCallBack(&b);
    listener->OnFrame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

} // namespace
