/*
 * Steps the engine frame by frame and converts between frame pixels and design points. Requested
 * scenes are only stored, and Step swaps them in before it runs input, actions, armatures, the
 * scheduler and async callbacks. The resolution methods all work from the frame size, design size
 * and policy. Reset tears down the running scene, empties the queues and restores the default
 * settings.
 */
#include "engine/scene/Director.h"

#include "engine/action/ActionRunner.h"
#include "engine/base/AsyncQueue.h"
#include "engine/base/Clock.h"
#include "engine/base/Object.h"
#include "engine/base/Settle.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace eng
{

Director& Director::Get()
{
    // Never destroyed: nodes freed during static destruction still reach it.
    static Director* director = new Director();
    return *director;
}

Director::Director() = default;

// A later request before the next Step replaces this one; null withdraws it and leaves the running
// scene in place.
void Director::RunWithScene(Scene* scene) { m_next = scene; }

void Director::ReplaceScene(Scene* scene) { m_next = scene; }

void Director::SetFrameSize(Size pixels) { m_frameSize = pixels; }

void Director::SetDesignResolution(Size design, ResolutionPolicy policy)
{
    m_designSize = design;
    m_policy = policy;
}

Size Director::GetVisibleSize() const
{
    if (m_frameSize.width <= 0 || m_frameSize.height <= 0)
        return m_designSize;
    switch (m_policy)
    {
    // A 1536 × 2048 frame with a 640 × 1136 design shows 1536 * 1136 / 2048 = 852 points across.
    case ResolutionPolicy::FixedHeight:
        return {m_frameSize.width * m_designSize.height / m_frameSize.height, m_designSize.height};
    case ResolutionPolicy::FixedWidth:
        return {m_designSize.width, m_frameSize.height * m_designSize.width / m_frameSize.width};
    case ResolutionPolicy::ShowAll:
        break;
    }
    return m_designSize;
}

float Director::GetFrameScale() const
{
    if (m_frameSize.width <= 0 || m_frameSize.height <= 0 || m_designSize.width <= 0 || m_designSize.height <= 0)
        return 1.0f;
    switch (m_policy)
    {
    case ResolutionPolicy::FixedHeight:
        return m_frameSize.height / m_designSize.height;
    case ResolutionPolicy::FixedWidth:
        return m_frameSize.width / m_designSize.width;
    case ResolutionPolicy::ShowAll:
        break;
    }
    // The smaller ratio lets the whole design fit; the other axis gets the bars.
    return std::min(m_frameSize.width / m_designSize.width, m_frameSize.height / m_designSize.height);
}

Vec2 Director::FrameToDesign(Vec2 pixel) const
{
    float scale = GetFrameScale();
    Size visible = GetVisibleSize();
    // Show-all letterboxes: the design area is centred in the frame.
    float offX = (m_frameSize.width - visible.width * scale) / 2;
    // Under the fixed policies both offsets come to about zero. With show-all, a 640 × 1136 design
    // in a 1280 × 2400 frame has scale 2 and offY 64, so pixel row 64 maps to y = 1136, the
    // design's top edge. Pixels in the bars map outside the design area.
    float offY = (m_frameSize.height - visible.height * scale) / 2;
    return {(pixel.x - offX) / scale, (m_frameSize.height - pixel.y - offY) / scale};
}

ResolutionPolicy Director::PolicyForFrame(Size frame)
{
    if (frame.width <= 0)
        return ResolutionPolicy::ShowAll;
    // Compare in doubles; 1.775 is the design's own 1136 / 640.
    double ratio = static_cast<double>(frame.height) / static_cast<double>(frame.width);
    // 1136 / 640 rounds to the same double as the literal, so that frame matches neither test and
    // gets show-all.
    if (ratio < 1.775)
        return ResolutionPolicy::FixedHeight;
    if (ratio > 1.775)
        return ResolutionPolicy::FixedWidth;
    return ResolutionPolicy::ShowAll;
}

void Director::ApplySceneChange()
{
    if (!m_next)
        return;
    Ptr<Scene> next = m_next;
    // Cleared before the scene callbacks run, so a scene requested from OnExit or OnEnter is kept
    // for the next Step.
    m_next.Reset();
    if (m_running)
    {
        Ptr<Scene> old = m_running;
        old->OnExit();
        old->Cleanup();
    }
    m_running = next;
    m_running->OnEnter();
}

void Director::Step(float dt)
{
    if (!m_animating)
        return;
    // Opened before the frame's work, so it closes last, after the callbacks and the second
    // settle.
    Collector::Scope scope;
    ++m_frames;
    Clock::Get().AddEngineSeconds(dt);
    // Callbacks posted before this frame are delivered in it; those posted during it wait.
    AsyncQueue::Get().Promote();
    ApplySceneChange();
    if (auto& hook = m_stageHooks[static_cast<int>(Stage::Input)])
        hook(dt);
    // A touch's move resolves here in the settle setting, before the frame's looks step.
    Settle::Run();
    ActionRunner::Get().Update(dt);
    if (auto& hook = m_stageHooks[static_cast<int>(Stage::Armatures)])
        hook(dt);
    m_scheduler.Update(dt);
    AsyncQueue::Get().DeliverReady();
    Settle::Run();
}

void Director::SetStageHook(Stage stage, std::function<void(float)> hook)
{
    // Each stage holds one hook: a new one replaces the old, and an empty function switches the
    // stage off.
    m_stageHooks[static_cast<int>(stage)] = std::move(hook);
}

void Director::AddCleanupHook(std::function<void(Node*)> hook) { m_cleanupHooks.push_back(std::move(hook)); }

void Director::AddResetHook(std::function<void()> hook) { m_resetHooks.push_back(std::move(hook)); }

void Director::NotifyCleanup(Node* node)
{
    for (auto& hook : m_cleanupHooks)
        hook(node);
}

void Director::Reset()
{
    Collector::Scope scope;
    if (m_running)
    {
        Ptr<Scene> old = m_running;
        m_running.Reset();
        old->OnExit();
        old->Cleanup();
    }
    // Dropped after the old scene's callbacks, so a scene they request is discarded too. The same
    // order clears actions and timers they start.
    m_next.Reset();
    ActionRunner::Get().Clear();
    m_scheduler.Clear();
    AsyncQueue::Get().Clear();
    Settle::Clear();
    // Stage, clean-up and reset hooks themselves stay registered across a reset.
    for (auto& hook : m_resetHooks)
        hook();
    m_animating = true;
    m_interval = 1.0 / 60.0;
    m_frames = 0;
    m_frameSize = {640, 1136};
    m_designSize = {640, 1136};
    m_policy = ResolutionPolicy::ShowAll;
}

} // namespace eng
