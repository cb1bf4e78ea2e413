#pragma once

#include "engine/backend/headless/HeadlessLoop.h"
#include "engine/base/Math.h"

#include <string>

namespace eng
{

class Node;

// Drives the engine headless for tests and tools: frames, scripted input through the real
// dispatch, and a read-only view of the running scene.
//
// Every input call queues its event and steps one frame, so the event arrives at the Input
// stage exactly as a backend's would, and what it caused has run when the call returns.
// Inspection looks up names depth-first under the running scene (any node kind); a missing
// name gives the fallback value noted beside each getter.
class Driver
{
public:
    explicit Driver(int framesPerSecond = 60) : m_loop(framesPerSecond) {}

    HeadlessLoop& GetLoop() { return m_loop; }
    void Step(int frames = 1) { m_loop.RunFrames(frames); }
    void StepSeconds(double seconds) { m_loop.RunSeconds(seconds); }

    // Input (design points) ----------------------------------------------------------------------
    void TouchBegan(Vec2 point, int touchId = 0);
    void TouchMoved(Vec2 point, int touchId = 0);
    void TouchEnded(Vec2 point, int touchId = 0);
    void TouchCancelled(Vec2 point, int touchId = 0);
    // Began then ended at the same point (two frames).
    void Tap(Vec2 point, int touchId = 0);
    // Began at `from`, `moves` evenly spaced moves ending at `to`, then ended at `to`.
    void Drag(Vec2 from, Vec2 to, int moves = 4, int touchId = 0);
    // A tap at the centre of the named node's world box, through the real dispatch (so
    // whatever lies on top gets it first). Of several nodes of that name the topmost visible
    // one is tapped. False when nothing of that name is visible in the running scene.
    bool ClickWidget(const std::string& name);
    void ReleaseKey(int keyCode);
    // An accelerometer sample in g (it reaches listeners only while the accelerometer is on).
    void Accelerate(double x, double y, double z);
    // Synchronous; returns how many listeners were called.
    int DispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Inspection ---------------------------------------------------------------------------------
    Node* Find(const std::string& name) const;                // null
    std::string GetText(const std::string& name) const;       // ""
    bool IsVisible(const std::string& name) const;            // false; visible with every ancestor
    Vec2 GetPosition(const std::string& name) const;          // (0, 0)
    Vec2 GetWorldPosition(const std::string& name) const;     // (0, 0)
    int GetOpacity(const std::string& name) const;            // -1
    int GetZ(const std::string& name) const;                  // 0
    float GetPercent(const std::string& name) const;          // -1; bars and sliders only
    bool IsBright(const std::string& name) const;             // false; widgets only
    bool IsTouchEnabled(const std::string& name) const;       // false; widgets only
    int GetRunningActionCount(const std::string& name) const; // 0
    // The running scene as an indented tree, one node a line:
    // Kind "name" z=0 visible=1 pos=(x,y) text="..." (text only where there is some).
    std::string DumpScene() const;

private:
    HeadlessLoop m_loop;
};

} // namespace eng
