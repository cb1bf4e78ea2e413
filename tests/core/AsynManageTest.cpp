/*
 * Drives the task manager one frame at a time through OnEngineCallBack and checks which tasks run
 * in which frame and in what order. The tasks do no work but write their names to a log owned by
 * the fixture, which the tests compare after each frame. Single tasks, task arrays and delayed
 * functions are covered, including ones queued while a frame is running.
 */
#include "core/CAsynManage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Logs its name when it is prepared and the name with ".done" when it finishes, then calls onDone
// if one is set. It keeps a reference to the log, which must outlive it.
class CTask : public IAsynTaskHandler
{
public:
    CTask(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void OnTaskDone() override
    {
        m_log.push_back(m_name + ".done");
        if (onDone)
            onDone();
    }
    void OnTaskPrepare() override { m_log.push_back(m_name); }
    void OnTaskExecute() override {}
    void OnTaskCommit() override {}
    // Lets a test act from inside the manager's run, for example to throw in another task.
    std::function<void()> onDone;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

struct AsynManageTest : ::testing::Test
{
    void SetUp() override
    {
        manager = new CAsynManage();
        ASSERT_TRUE(manager->Create());
    }
    void TearDown() override { manager->Release(); }
    // The expected names for count tasks numbered from first: Names(5, 2) gives "5" and "6".
    std::vector<std::string> Names(int first, int count)
    {
        std::vector<std::string> out;
        for (int i = first; i < first + count; ++i)
            out.push_back(std::to_string(i));
        return out;
    }
    // Returns the names logged since the last call, without the ".done" entries, and empties the
    // log so that each check sees only its own frames.
    std::vector<std::string> Started()
    {
        std::vector<std::string> out;
        for (auto& s : log)
            if (s.find(".done") == std::string::npos)
                out.push_back(s);
        log.clear();
        return out;
    }
    CAsynManage* manager = nullptr;
    std::vector<std::string> log;
};

TEST_F(AsynManageTest, LevelsSpreadTasksOverFramesInTheirOrder)
{
    // The manager is given bare pointers, so the test keeps the tasks alive until they have run.
    std::vector<std::unique_ptr<CTask>> tasks;
    for (int i = 0; i < 7; ++i)
    {
        tasks.emplace_back(new CTask(std::to_string(i), log));
        manager->ThrowInTask(EASYNTASKLEVEL_FIVE, tasks.back().get());
    }
    // Seven tasks at five per frame take two frames: 0 to 4, then 5 and 6.
    manager->OnEngineCallBack();
    EXPECT_EQ(Started(), Names(0, 5)) << "five per frame, in throwing order";
    manager->OnEngineCallBack();
    EXPECT_EQ(Started(), Names(5, 2));

    CTask n1("n1", log), n2("n2", log), o1("o1", log), o2("o2", log), thread("t", log);
    manager->ThrowInTask(EASYNTASKLEVEL_NEXT, &n1);
    manager->ThrowInTask(EASYNTASKLEVEL_NEXT, &n2);
    manager->ThrowInTask(EASYNTASKLEVEL_ONE, &o1);
    manager->ThrowInTask(EASYNTASKLEVEL_ONE, &o2);
    manager->ThrowInTask(EASYNTASKLEVEL_THREAD, &thread);
    // A level outside the enum and a null task are thrown in as well; neither may show up in the
    // frames below.
    manager->ThrowInTask(static_cast<EASYNTASKLEVEL>(9), &thread);
    manager->ThrowInTask(EASYNTASKLEVEL_NEXT, nullptr);
    manager->OnEngineCallBack();
    // Both tasks of the NEXT level run in one frame, while level ONE lets through a single task
    // and leaves o2 for the frame after.
    EXPECT_EQ(Started(), (std::vector<std::string>{"n2", "n1", "o1"})) << "level 2 runs the newest first";
    manager->OnEngineCallBack();
    EXPECT_EQ(Started(), (std::vector<std::string>{"o2"}));
    manager->OnEngineCallBack();
    EXPECT_TRUE(Started().empty()) << "the thread level never runs";
}

TEST_F(AsynManageTest, RunningATaskCallsTheLastOperationAfterTheOthers)
{
    CTask t("t", log);
    manager->ThrowInTask(EASYNTASKLEVEL_NEXT, &t);
    manager->OnEngineCallBack();
    EXPECT_EQ(log, (std::vector<std::string>{"t", "t.done"}));
}

TEST_F(AsynManageTest, ATaskThrownInWhileLevelTwoRunsIsKeptForTheNextFrame)
{
    CTask first("first", log), second("second", log);
    // The second task is thrown in while the manager is still working through the same level; it
    // must be neither lost nor run in this frame.
    first.onDone = [&] { manager->ThrowInTask(EASYNTASKLEVEL_NEXT, &second); };
    manager->ThrowInTask(EASYNTASKLEVEL_NEXT, &first);
    manager->OnEngineCallBack();
    EXPECT_EQ(Started(), (std::vector<std::string>{"first"}));
    manager->OnEngineCallBack();
    EXPECT_EQ(Started(), (std::vector<std::string>{"second"}));
    // Nothing may stay queued once both tasks have run.
    EXPECT_EQ(manager->GetTaskCount(), 0);
}

TEST_F(AsynManageTest, ArraysAdvanceOneTaskPerFrameAndAreFreedWhenEmpty)
{
    CTask a1("a1", log), a2("a2", log), b1("b1", log);
    // Accepted arrays are made with new because the manager frees them; the tasks inside still
    // belong to the test.
    manager->ThrowInTaskArray(EASYNTASKLEVEL_ONE, new std::vector<IAsynTaskHandler*>{&a1, &a2});
    manager->ThrowInTaskArray(EASYNTASKLEVEL_FIVE, new std::vector<IAsynTaskHandler*>{&b1});
    // An empty array is refused and not freed, which is why a local one can be passed.
    std::vector<IAsynTaskHandler*> empty;
    manager->ThrowInTaskArray(EASYNTASKLEVEL_ONE, &empty); // ignored, stays ours
    manager->ThrowInTaskArray(EASYNTASKLEVEL_THREAD, new std::vector<IAsynTaskHandler*>{&b1}); // kept, freed at release
    manager->OnEngineCallBack();
    // Each array gives one task per frame whatever its level, so a2 has to wait for the next
    // frame.
    EXPECT_EQ(Started(), (std::vector<std::string>{"b1", "a1"})) << "the newest array first";
    manager->OnEngineCallBack();
    EXPECT_EQ(Started(), (std::vector<std::string>{"a2"}));
}

TEST_F(AsynManageTest, DelayOneFrameQueuedFromADelayedFunctionWaitsAFrame)
{
    std::vector<int> calls;
    // The number after the function is handed to it as its argument. The inner function is queued
    // while the outer one runs, so 2 must appear only after the second frame.
    manager->DelayOneFrame([&](int v) {
        calls.push_back(v);
        manager->DelayOneFrame([&](int w) { calls.push_back(w); }, 2);
    }, 1);
    manager->OnEngineCallBack();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    manager->OnEngineCallBack();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

} // namespace
