#pragma once

#include "engine/base/Math.h"
#include "engine/input/InputTypes.h"

#include <functional>

union SDL_Event;

namespace eng
{

// Turns window events into the engine's input: the left mouse button is touch 0, Escape and
// Backspace the back key, F1-F12 pass through, and held arrow keys tilt the device.
// Everything is queued on the event dispatcher, so it arrives at the next frame's input stage.
class DesktopInput
{
public:
    enum class Signal
    {
        None,
        Quit,       // the window was closed
        Background, // minimised
        Foreground, // restored after being minimised
        Resized,
    };

    // Window pixels (origin top-left) to design points.
    using PointMapper = std::function<Vec2(float windowX, float windowY)>;

    explicit DesktopInput(PointMapper toDesign) : m_toDesign(std::move(toDesign)) {}

    Signal Handle(const SDL_Event& event);
    // Once a frame: a tilt sample while an arrow key is held, and one at rest after the last.
    void QueueTilt();
    // Ends a touch in progress as cancelled (the window lost the mouse).
    void CancelTouch();
    bool IsTouching() const { return m_touching; }
    bool IsMinimized() const { return m_minimized; }

    // Our key code for an SDL key code; kKeyNone for keys the game does not hear.
    static int MapKey(int sdlKey);
    // The sample for the arrow keys held: a phone held 30 degrees from flat, tipped by them.
    static Acceleration TiltFor(bool left, bool right, bool up, bool down);

private:
    PointMapper m_toDesign;
    bool m_touching = false;
    Vec2 m_lastPoint;
    bool m_minimized = false;
    bool m_left = false, m_right = false, m_up = false, m_down = false;
    bool m_tilting = false;
};

} // namespace eng
