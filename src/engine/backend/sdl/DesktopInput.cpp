/*
 * Sorts each SDL event into one of three outcomes: a touch or key release queued on the
 * dispatcher, a change to the held-arrow flags, or a signal returned to the caller. The left
 * button drives a single touch that runs from began through moved to ended or cancelled, with
 * m_touching guarding every step. Handle only records the arrow keys; QueueTilt turns them into
 * acceleration samples, so it has to run once a frame, after that frame's events. Minimise state
 * is kept here too, so that overlapping system events give one signal.
 */
#include "engine/backend/sdl/DesktopInput.h"

#include "engine/input/EventDispatcher.h"

#include <SDL.h>

namespace eng
{

namespace
{
constexpr int kMouseTouchId = 0;
// Gravity in device axes for a phone held 30 degrees from flat: (0, -sin 30, -cos 30).
constexpr double kRestY = -0.5;
constexpr double kRestZ = -0.8660254037844386;
// As large as the resting y, so up alone levels it (-0.5 + 0.5 = 0) and down alone gives -1.
constexpr double kTiltStep = 0.5;
} // namespace

int DesktopInput::MapKey(int sdlKey)
{
    switch (sdlKey)
    {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return kKeyBack;
    case SDLK_MENU:
    case SDLK_APPLICATION:
        return kKeyMenu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return kKeyEnter;
    case SDLK_SPACE:
        return kKeySpace;
    case SDLK_LEFT:
        return kKeyLeft;
    case SDLK_RIGHT:
        return kKeyRight;
    case SDLK_UP:
        return kKeyUp;
    case SDLK_DOWN:
        return kKeyDown;
    default:
        break;
    }
    // Relies on both sets of function keys being consecutive: SDLK_F3 lies 2 past SDLK_F1 and
    // becomes kKeyF1 + 2.
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return kKeyF1 + (sdlKey - SDLK_F1);
    return kKeyNone;
}

Acceleration DesktopInput::TiltFor(bool left, bool right, bool up, bool down)
{
    Acceleration a;
    // Opposite keys held together cancel out, leaving the resting value on that axis.
    a.x = (right ? kTiltStep : 0) - (left ? kTiltStep : 0);
    a.y = kRestY + (up ? kTiltStep : 0) - (down ? kTiltStep : 0);
    a.z = kRestZ;
    return a;
}

DesktopInput::Signal DesktopInput::Handle(const SDL_Event& event)
{
    EventDispatcher& dispatcher = EventDispatcher::Get();
    switch (event.type)
    {
    case SDL_QUIT:
        return Signal::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
        // Shares m_minimized with the window events below, so whichever arrives first reports the
        // change and the other is swallowed.
        if (m_minimized)
            return Signal::None;
        CancelTouch();
        m_minimized = true;
        return Signal::Background;
    case SDL_APP_DIDENTERFOREGROUND:
        if (!m_minimized)
            return Signal::None;
        m_minimized = false;
        return Signal::Foreground;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            return Signal::Quit;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (m_minimized)
                return Signal::None;
            CancelTouch();
            m_minimized = true;
            return Signal::Background;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // A window shown without having been minimised or hidden lands here and reports
            // nothing.
            if (!m_minimized)
                return Signal::None;
            m_minimized = false;
            return Signal::Foreground;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The releases will go to another window: end what is held here.
            CancelTouch();
            m_left = m_right = m_up = m_down = false;
            return Signal::None;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return Signal::Resized;
        default:
            return Signal::None;
        }
    case SDL_MOUSEBUTTONDOWN:
        // A second press while the touch is held is dropped, so a touch gets one Began.
        if (event.button.button != SDL_BUTTON_LEFT || m_touching)
            return Signal::None;
        m_touching = true;
        // Remembered because CancelTouch has no event to take a position from.
        m_lastPoint = m_toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        dispatcher.QueueTouch(TouchPhase::Began, kMouseTouchId, m_lastPoint);
        return Signal::None;
    case SDL_MOUSEMOTION:
        if (!m_touching)
            return Signal::None;
        m_lastPoint = m_toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        dispatcher.QueueTouch(TouchPhase::Moved, kMouseTouchId, m_lastPoint);
        return Signal::None;
    case SDL_MOUSEBUTTONUP:
        // Also drops the release that follows a cancelled touch, so no Ended comes after
        // Cancelled.
        if (event.button.button != SDL_BUTTON_LEFT || !m_touching)
            return Signal::None;
        m_touching = false;
        m_lastPoint = m_toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        dispatcher.QueueTouch(TouchPhase::Ended, kMouseTouchId, m_lastPoint);
        return Signal::None;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        // Both directions update the arrow flags, but a key code is queued on release only;
        // auto-repeat presses merely set the same flag again.
        bool down = event.type == SDL_KEYDOWN;
        switch (event.key.keysym.sym)
        {
        case SDLK_LEFT:
            m_left = down;
            break;
        case SDLK_RIGHT:
            m_right = down;
            break;
        case SDLK_UP:
            m_up = down;
            break;
        case SDLK_DOWN:
            m_down = down;
            break;
        default:
            break;
        }
        if (!down)
        {
            int code = MapKey(event.key.keysym.sym);
            if (code != kKeyNone)
                dispatcher.QueueKeyRelease(code);
        }
        return Signal::None;
    }
    default:
        return Signal::None;
    }
}

void DesktopInput::QueueTilt()
{
    bool held = m_left || m_right || m_up || m_down;
    // m_tilting still holds last frame's state here. In the first frame after the last release it
    // is true, so one resting sample goes out; the frames after that return early.
    if (!held && !m_tilting)
        return;
    m_tilting = held;
    EventDispatcher::Get().QueueAcceleration(TiltFor(m_left, m_right, m_up, m_down));
}

void DesktopInput::CancelTouch()
{
    // Harmless when nothing is held, so the focus and minimise paths call it without checking.
    if (!m_touching)
        return;
    m_touching = false;
    EventDispatcher::Get().QueueTouch(TouchPhase::Cancelled, kMouseTouchId, m_lastPoint);
}

} // namespace eng
