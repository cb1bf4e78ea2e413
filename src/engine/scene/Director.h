#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ptr.h"
#include "engine/scene/Scheduler.h"

#include <functional>
#include <vector>

namespace eng
{

class Node;
class Scene;

enum class ResolutionPolicy
{
    ShowAll,     // the whole design area, letterboxed
    FixedHeight, // the whole design height; the visible width follows the frame
    FixedWidth,  // the whole design width; the visible height follows the frame
};

// Runs scenes and steps one frame at a time. A backend owns the frame loop and calls Step.
class Director
{
public:
    // Per-frame stages, in the order a frame runs them.
    enum class Stage
    {
        Input,     // deliver queued touches, keys and tilt
        Armatures, // advance armature movements (after node actions)
        Count
    };

    static Director& Get();

    // Scenes ---------------------------------------------------------------------------------
    // Both take effect at the start of the next Step.
    void RunWithScene(Scene* scene);
    void ReplaceScene(Scene* scene);
    Scene* GetRunningScene() const { return m_running.Get(); }
    Scene* GetNextScene() const { return m_next.Get(); }

    // Animation ------------------------------------------------------------------------------
    void StopAnimation() { m_animating = false; }
    void StartAnimation() { m_animating = true; }
    bool IsAnimating() const { return m_animating; }
    void SetAnimationInterval(double seconds) { m_interval = seconds; }
    double GetAnimationInterval() const { return m_interval; }
    uint64_t GetFrameCount() const { return m_frames; }

    // Resolution -----------------------------------------------------------------------------
    void SetFrameSize(Size pixels);
    Size GetFrameSize() const { return m_frameSize; }
    void SetDesignResolution(Size design, ResolutionPolicy policy);
    Size GetDesignSize() const { return m_designSize; }
    ResolutionPolicy GetPolicy() const { return m_policy; }
    Size GetVisibleSize() const;
    Vec2 GetVisibleOrigin() const { return {0, 0}; }
    Size GetWinSize() const { return GetVisibleSize(); }
    // Frame pixels per design point (how the backend scales the design onto the frame).
    float GetFrameScale() const;
    // Frame pixel (origin top-left, y down) to design point (origin bottom-left).
    Vec2 FrameToDesign(Vec2 pixel) const;

    // The policy the launch picks for a frame: ratio = height / width against 1.775.
    static ResolutionPolicy PolicyForFrame(Size frame);

    // Frame ----------------------------------------------------------------------------------
    // One frame: scene change, input, actions, armatures, scheduler, async callbacks, frees.
    // Nothing happens while animation is stopped.
    void Step(float dt);
    Scheduler& GetScheduler() { return m_scheduler; }

    // Engine modules hook into the frame, node clean-up and reset.
    void SetStageHook(Stage stage, std::function<void(float)> hook);
    void AddCleanupHook(std::function<void(Node*)> hook);
    void AddResetHook(std::function<void()> hook);
    void NotifyCleanup(Node* node);

    // Drops the scenes and everything scheduled, running or queued (tests start clean).
    void Reset();

private:
    Director();
    void ApplySceneChange();

    Ptr<Scene> m_running;
    Ptr<Scene> m_next;
    bool m_animating = true;
    double m_interval = 1.0 / 60.0;
    uint64_t m_frames = 0;
    Size m_frameSize{640, 1136};
    Size m_designSize{640, 1136};
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    Scheduler m_scheduler;
    std::function<void(float)> m_stageHooks[static_cast<int>(Stage::Count)];
    std::vector<std::function<void(Node*)>> m_cleanupHooks;
    std::vector<std::function<void()>> m_resetHooks;
};

} // namespace eng
