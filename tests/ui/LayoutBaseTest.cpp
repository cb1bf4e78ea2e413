/*
 * Follows layouts through preload, show and hide by means of a log that recording layouts write
 * to. The fixture runs a scene and calls the client's update from the engine's scheduler, so
 * RunFrames is what moves a preload on. Each layout made by Make shares the fixture's log, which
 * lets a test compare the order of events across layouts, including which one is hidden first when
 * another takes its place.
 */
#include "common/EngineFixture.h"
#include "common/FakeClientGlobal.h"

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/scene/Scene.h"
#include "ui/framework/CLayoutBase.h"
#include "ui/framework/CLayoutMgr.h"

#include <string>
#include <vector>

namespace
{

class CRecordingLayout : public CLayoutBase
{
public:
    CRecordingLayout(const char* name, bool mutex, std::vector<std::string>& log)
        : CLayoutBase(name, mutex), m_log(log)
    {
    }
    void OnPreLoad(void* args, int length) override
    {
        m_log.push_back(m_layoutName + ".preload " + std::to_string(length));
        // Four bytes are taken to be an int. Any other length leaves lastArg at its starting value
        // of -1.
        if (args && length == 4)
            lastArg = *static_cast<int*>(args);
        // Jobs are added while OnPreLoad runs. If none are, the layout goes on to its end and show
        // callbacks within the same Show call.
        if (queue)
            queue(*this);
    }
    void OnPreLoading(int done, int total) override
    {
        m_log.push_back(m_layoutName + ".progress " + std::to_string(done) + "/" + std::to_string(total));
    }
    void OnPreLoadEnd() override { m_log.push_back(m_layoutName + ".end"); }
    void OnShow(void*, int) override
    {
        m_log.push_back(m_layoutName + ".show");
        // Called after the entry is logged, so whatever the hook sets off appears behind this
        // layout's own show.
        if (onShow)
            onShow();
    }
    void OnHide() override { m_log.push_back(m_layoutName + ".hide"); }

    std::function<void(CRecordingLayout&)> queue;
    std::function<void()> onShow;
    int lastArg = -1;

private:
    // A reference to the fixture's log, which has to outlive the layout. TearDown releases the
    // layouts while the log still exists.
    std::vector<std::string>& m_log;
};

class LayoutBaseTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = eng::Scene::Create();
        eng::Director::Get().RunWithScene(scene);
        // With an interval of 0 the client is updated on each frame. The fixture's address is the
        // key under which TearDown removes the callback again.
        eng::Director::Get().GetScheduler().Schedule(this, "client", [this](float dt) { client.UpDate(dt); }, 0);
        loop.RunFrames(1);
    }
    void TearDown() override
    {
        // Layouts go before their manager. The scheduled callback is removed as well, because it
        // captures this fixture and must not run once the fixture is gone.
        for (CRecordingLayout* layout : layouts)
            layout->Release();
        CLayoutMgr::getInstance()->Release();
        eng::Director::Get().GetScheduler().UnscheduleAll(this);
        EngineTest::TearDown();
    }
    CRecordingLayout* Make(const char* name, bool mutex)
    {
        auto* layout = new CRecordingLayout(name, mutex, log);
        // Expectations and not assertions, since an assertion cannot leave a function that returns
        // a value.
        EXPECT_TRUE(layout->Create());
        EXPECT_NE(layout->LoadLayer(scene, 0), nullptr);
        layouts.push_back(layout);
        return layout;
    }

    FakeClientGlobal client;
    eng::Ptr<eng::Scene> scene;
    eng::HeadlessLoop loop;
    std::vector<std::string> log;
    std::vector<CRecordingLayout*> layouts;
};

TEST_F(LayoutBaseTest, NothingQueuedShowsDuringShowItself)
{
    CRecordingLayout* main = Make("Main", true);
    EXPECT_EQ(main->LoadLayer(scene, 0), nullptr) << "a second layer is refused";
    int arg = 7;
    EXPECT_EQ(main->Show(&arg, 4), 1);
    // No frame has run since Show, so preload, end and show all took place inside the call.
    EXPECT_EQ(log, (std::vector<std::string>{"Main.preload 4", "Main.end", "Main.show"}));
    EXPECT_EQ(main->lastArg, 7);
    EXPECT_TRUE(main->IsVisable());
    int other = 9;
    main->Show(&other, 4);
    EXPECT_EQ(log.size(), 3u) << "showing a visible layout runs nothing";
    // The layout keeps the bytes of the first call, where the value was 7. The second call passed
    // 9 and must leave them alone.
    EXPECT_EQ(*reinterpret_cast<const int*>(main->GetShowArgs().data()), 7) << "and copies nothing";
}

TEST_F(LayoutBaseTest, PreloadRunsImagesAnimationsThenOneLogicStepPerFrameWithProgress)
{
    CRecordingLayout* fight = Make("Fight", true);
    // The jobs are queued out of order on purpose: a logic step comes first here, yet both logic
    // steps must run after the image and the animation.
    fight->queue = [this](CRecordingLayout& layout) {
        layout.PreLoadLogic([this] { log.push_back("logic1"); });
        layout.PreLoadImage("missing.png");
        layout.PreLoadAnimate("missing.ExportJson");
        layout.PreLoadLogic([this] { log.push_back("logic2"); });
    };
    fight->Show(nullptr, 0);
    // One image, one animation and two logic steps. The total is known as soon as Show returns,
    // before a frame has run.
    EXPECT_EQ(fight->GetPreloadTotal(), 4);
    loop.RunFrames(10);
    // A logic step logs its own line before the progress that counts it, so "logic1" stands in
    // front of 3/4. Ten frames leave room to spare for four jobs.
    EXPECT_EQ(log, (std::vector<std::string>{"Fight.preload 0", "Fight.progress 1/4", "Fight.progress 2/4", "logic1",
                                              "Fight.progress 3/4", "logic2", "Fight.progress 4/4", "Fight.end",
                                              "Fight.show"}))
        << "missing files still advance the preload";
    EXPECT_EQ(fight->GetPreloadTotal(), 0);
}

TEST_F(LayoutBaseTest, ShowingAMutexLayoutHidesTheOthersButNotTheCommonOne)
{
    CRecordingLayout* main = Make("Main", true);
    CRecordingLayout* fight = Make("Fight", true);
    CRecordingLayout* common = Make("Common", false);
    common->Show(nullptr, 0);
    main->Show(nullptr, 0);
    // Drops the entries of the first two shows, so that the front of the log is the first thing
    // the fight's Show causes.
    log.clear();
    fight->Show(nullptr, 0);
    EXPECT_FALSE(main->IsVisable());
    EXPECT_TRUE(common->IsVisable());
    EXPECT_EQ(log.front(), "Main.hide") << "the main layout is hidden before the fight preload starts";
    EXPECT_EQ(CLayoutMgr::getInstance()->GetMutexCurShow(), fight);
    EXPECT_EQ(CLayoutMgr::getInstance()->GetLayout("Common"), common);
}

TEST_F(LayoutBaseTest, AnOnShowThatOpensAnotherMutexLayoutLeavesOnlyThatOneVisible)
{
    CRecordingLayout* first = Make("First", true);
    CRecordingLayout* fight = Make("Fight", true);
    // The fight is opened while the Show of the first layout is still running. When that outer
    // call finishes, it must not make its own layout visible or current again.
    first->onShow = [fight] { fight->Show(nullptr, 0); };
    first->Show(nullptr, 0);
    EXPECT_FALSE(first->IsVisable());
    EXPECT_TRUE(fight->IsVisable());
    EXPECT_EQ(CLayoutMgr::getInstance()->GetMutexCurShow(), fight);
}

TEST_F(LayoutBaseTest, HidingDuringAPreloadDropsItsLateCallbacks)
{
    CRecordingLayout* main = Make("Main", true);
    main->queue = [this](CRecordingLayout& layout) {
        layout.PreLoadImage("a.png");
        layout.PreLoadLogic([this] { log.push_back("logic"); });
    };
    main->Show(nullptr, 0);
    // Hides before a single frame has run, with both jobs still waiting. The five frames that
    // follow would be enough to run them, yet no progress, logic, end or show may be logged.
    main->Hide();
    loop.RunFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"Main.preload 0", "Main.hide"}));
}

} // namespace
