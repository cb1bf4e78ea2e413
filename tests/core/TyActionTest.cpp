/*
 * Tests how CTySerial and CTyParallel pass control between their children and report their own
 * end. A waiter set as notice handler counts the ends and keeps the last sender and data, while
 * manual actions let the test choose when each child ends. The handler is set before OnExecute,
 * because a container may end inside that call.
 */
#include "common/FakeActions.h"

#include "core/CTyParallel.h"
#include "core/CTySerial.h"

#include <gtest/gtest.h>

namespace
{

using Log = std::vector<std::string>;

// Stands in for whoever waits on the top action.
class CWaiter : public IActionCall
{
public:
    void Notice(IActionCall* from, void* data) override
    {
        ++ends;
        lastFrom = from;
        lastData = data;
    }
    void OnExecute(void*) override {}
    int ends = 0;
    IActionCall* lastFrom = nullptr;
    void* lastData = nullptr;
};

TEST(TyActionTest, SerialRunsChildrenStrictlyInOrderAndEndsWithTheLastData)
{
    Log log;
    CWaiter waiter;
    CTySerial* serial = CTySerial::create();
    auto* a = new CManualAction("a", log);
    auto* b = new CManualAction("b", log);
    auto* c = new CManualAction("c", log);
    serial->PushBack(a);
    // A null child is skipped, which is why the count below is 3 after four pushes.
    serial->PushBack(nullptr);
    serial->PushBack(b);
    serial->PushBack(c);
    EXPECT_EQ(serial->GetCount(), 3u);
    serial->SetNoticeHandler(&waiter);
    int start = 0, last = 0;
    serial->OnExecute(&start);
    EXPECT_EQ(log, (Log{"start a"}));
    a->End();
    b->End(&last);
    EXPECT_EQ(waiter.ends, 0);
    // This child ends without data of its own, yet the waiter gets the pointer that b ended with.
    c->End();
    EXPECT_EQ(log, (Log{"start a", "end a", "start b", "end b", "start c", "end c"}));
    EXPECT_EQ(waiter.ends, 1);
    EXPECT_EQ(waiter.lastFrom, serial);
    EXPECT_EQ(waiter.lastData, &last) << "data travels along the chain";
    serial->Release();
    EXPECT_EQ(log.back(), "release c");
}

TEST(TyActionTest, ParallelEndsOnceAfterTheLastChildWhateverTheOrder)
{
    const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}};
    for (const auto& order : orders)
    {
        Log log;
        CWaiter waiter;
        CTyParallel* parallel = CTyParallel::create();
        CManualAction* children[3];
        for (int i = 0; i < 3; ++i)
            parallel->PushBack(children[i] = new CManualAction(std::to_string(i), log));
        parallel->SetNoticeHandler(&waiter);
        parallel->OnExecute(nullptr);
        for (auto* child : children)
            EXPECT_TRUE(child->IsStarted());
        int data[3];
        for (int k = 0; k < 3; ++k)
        {
            // Checked before each child ends, so neither the first nor the second end may reach
            // the waiter.
            EXPECT_EQ(waiter.ends, 0);
            children[order[k]]->End(&data[k]);
        }
        EXPECT_EQ(waiter.ends, 1);
        // The index follows the order of ending, not of pushing: with {2, 1, 0}, data[2] comes
        // from child 0.
        EXPECT_EQ(waiter.lastData, &data[2]);
        parallel->Release();
    }
}

TEST(TyActionTest, EmptyContainersAndImmediateChildrenEndInsideTheirStart)
{
    Log log;
    CWaiter waiter;
    CTySerial* emptySerial = CTySerial::create();
    emptySerial->SetNoticeHandler(&waiter);
    emptySerial->OnExecute(nullptr);
    EXPECT_EQ(waiter.ends, 1);
    emptySerial->Release();

    CTyParallel* parallel = CTyParallel::create();
    parallel->PushBack(new CManualAction("x", log, true));
    parallel->PushBack(new CManualAction("y", log, true));
    parallel->SetNoticeHandler(&waiter);
    parallel->OnExecute(nullptr);
    // The waiter already counted the empty serial, so 2 means that two immediate children made the
    // parallel end just once.
    EXPECT_EQ(waiter.ends, 2);
    parallel->Release();
}

} // namespace
