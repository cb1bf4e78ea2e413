/*
 * Feeds hand-built SDL events to a DesktopInput, without opening a window, and checks what the
 * engine's listeners hear. An event goes into Handle, which queues touches and key releases on the
 * shared EventDispatcher and returns a Signal for the host. QueueTilt does the same for tilt
 * samples. The listeners set up by the fixture record into vectors, which a test reads after
 * calling Deliver.
 */
#include "engine/backend/sdl/DesktopInput.h"

#include "common/EngineFixture.h"
#include "engine/input/EventDispatcher.h"

#include <SDL.h>

#include <string>
#include <vector>

using eng::DesktopInput;
using eng::EventDispatcher;
using eng::TouchPhase;
using eng::Vec2;

namespace
{

// SDL_Event is a union, so the position has to go into the member that matches the type: `motion`
// for moves, `button` for presses and releases. For a move the `button` argument is ignored.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION)
    {
        e.motion.x = x;
        e.motion.y = y;
    }
    else
    {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Window(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

struct Heard
{
    TouchPhase phase;
    Vec2 at;
};

} // namespace

class DesktopInputTest : public EngineTest
{
protected:
    // The dispatcher is shared by the whole process, so it is reset before the listeners go in.
    // The lambdas capture this fixture, which is why TearDown resets it again before the fixture
    // is gone.
    void SetUp() override
    {
        EngineTest::SetUp();
        EventDispatcher::Get().Reset();
        eng::TouchHandlers h;
        h.began = [this](const eng::Touch& t)
        {
            m_touches.push_back({TouchPhase::Began, t.location});
            return true;
        };
        h.moved = [this](const eng::Touch& t) { m_touches.push_back({TouchPhase::Moved, t.location}); };
        h.ended = [this](const eng::Touch& t) { m_touches.push_back({TouchPhase::Ended, t.location}); };
        h.cancelled = [this](const eng::Touch& t) {
            m_touches.push_back({TouchPhase::Cancelled, t.location});
        };
        EventDispatcher::Get().AddFixedTouchListener(1, h);
        EventDispatcher::Get().AddKeyReleaseListener(1, [this](int code) { m_keys.push_back(code); });
        EventDispatcher::Get().AddAccelerationListener([this](const eng::Acceleration& a)
                                                       { m_tilts.push_back(a); });
        EventDispatcher::Get().SetAccelerometerEnabled(true);
    }
    void TearDown() override
    {
        EventDispatcher::Get().Reset();
        EngineTest::TearDown();
    }
    // Tests call this between feeding events and reading the vectors. Calling it halfway through a
    // test splits what was heard before from what came after.
    void Deliver() { EventDispatcher::Get().DeliverQueued(); }

    // Half-size window: a window pixel is two design points, y flipped.
    DesktopInput m_input{[](float x, float y) { return Vec2(x * 2, 1136 - y * 2); }};
    std::vector<Heard> m_touches;
    std::vector<int> m_keys;
    // The recorded vectors are not cleared during a test, so their sizes count from its start: the
    // tilt test expects 2 samples, then 3 in total.
    std::vector<eng::Acceleration> m_tilts;
};

// The F12 case relies on the function keys having consecutive codes, eleven steps from F1 to F12.
// A key without a mapping gives kKeyNone.
TEST_F(DesktopInputTest, KeysMapToOurCodes)
{
    struct Case
    {
        SDL_Keycode key;
        int code;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, eng::kKeyBack}, {SDLK_BACKSPACE, eng::kKeyBack}, {SDLK_AC_BACK, eng::kKeyBack},
        {SDLK_F1, eng::kKeyF1},       {SDLK_F12, eng::kKeyF1 + 11},    {SDLK_RETURN, eng::kKeyEnter},
        {SDLK_LEFT, eng::kKeyLeft},   {SDLK_MENU, eng::kKeyMenu},      {SDLK_a, eng::kKeyNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopInput::MapKey(c.key), c.code) << SDL_GetKeyName(c.key);
    // Pins the number itself, so renumbering the codes fails here. The next test compares against
    // a literal 6.
    EXPECT_EQ(eng::kKeyBack, 6);
}

TEST_F(DesktopInputTest, KeyReleasesReachListenersAndPressesDoNot)
{
    m_input.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Deliver();
    EXPECT_TRUE(m_keys.empty());
    m_input.Handle(Key(SDL_KEYUP, SDLK_ESCAPE));
    m_input.Handle(Key(SDL_KEYUP, SDLK_a)); // not one of ours
    m_input.Handle(Key(SDL_KEYUP, SDLK_F1));
    Deliver();
    EXPECT_EQ(m_keys, (std::vector<int>{6, eng::kKeyF1}));
}

// A down at pixel (10, 20) becomes design point (20, 1136 - 40) = (20, 1096). Seven events go in
// and three touches come out, since moves count only while the left button is down.
TEST_F(DesktopInputTest, LeftButtonIsOneTouchInDesignPoints)
{
    m_input.Handle(Mouse(SDL_MOUSEMOTION, 5, 5)); // hovering is not touching
    m_input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    m_input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 11, 21, SDL_BUTTON_RIGHT)); // other buttons are ignored
    m_input.Handle(Mouse(SDL_MOUSEMOTION, 15, 30));
    // A right-button release in the middle of the touch must not end it; the left release that
    // follows does.
    m_input.Handle(Mouse(SDL_MOUSEBUTTONUP, 16, 31, SDL_BUTTON_RIGHT));
    m_input.Handle(Mouse(SDL_MOUSEBUTTONUP, 20, 40));
    m_input.Handle(Mouse(SDL_MOUSEMOTION, 25, 45));
    Deliver();
    ASSERT_EQ(m_touches.size(), 3u);
    EXPECT_EQ(m_touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(m_touches[0].at, Vec2(20, 1096));
    EXPECT_EQ(m_touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(m_touches[1].at, Vec2(30, 1076));
    EXPECT_EQ(m_touches[2].phase, TouchPhase::Ended);
    EXPECT_EQ(m_touches[2].at, Vec2(40, 1056));
    EXPECT_FALSE(m_input.IsTouching());
}

// A focus event carries no position, so the cancelled touch reports the last known one, here the
// point of the press. The late release must add nothing, hence exactly two touches.
TEST_F(DesktopInputTest, LosingTheWindowCancelsTheTouchInProgress)
{
    m_input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    m_input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    m_input.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 20)); // arrives late: nothing is down any more
    Deliver();
    ASSERT_EQ(m_touches.size(), 2u);
    EXPECT_EQ(m_touches[1].phase, TouchPhase::Cancelled);
    EXPECT_EQ(m_touches[1].at, Vec2(20, 1096));
}

TEST_F(DesktopInputTest, HeldArrowsTiltUntilReleasedThenComeToRest)
{
    m_input.QueueTilt(); // nothing held, nothing sent
    Deliver();
    EXPECT_TRUE(m_tilts.empty());

    m_input.Handle(Key(SDL_KEYDOWN, SDLK_RIGHT));
    m_input.Handle(Key(SDL_KEYDOWN, SDLK_UP));
    m_input.QueueTilt();
    m_input.QueueTilt();
    Deliver();
    ASSERT_EQ(m_tilts.size(), 2u); // one sample a frame while held
    EXPECT_GT(m_tilts[0].x, 0);
    // The resting y is not assumed to be zero, so the up arrow is checked against the rest sample
    // instead of against 0.
    eng::Acceleration rest = DesktopInput::TiltFor(false, false, false, false);
    EXPECT_GT(m_tilts[0].y, rest.y);

    m_input.Handle(Key(SDL_KEYUP, SDLK_RIGHT));
    m_input.Handle(Key(SDL_KEYUP, SDLK_UP));
    // The first call after the release sends the rest sample, so that listeners do not stay
    // tilted. The second finds nothing new and sends none.
    m_input.QueueTilt();
    m_input.QueueTilt();
    Deliver();
    ASSERT_EQ(m_tilts.size(), 3u); // one rest sample, then silence
    EXPECT_EQ(m_tilts[2].x, rest.x);
    EXPECT_EQ(m_tilts[2].y, rest.y);
}

// The order of these events matters because DesktopInput remembers whether it is minimised.
// RESTORED means Foreground only after a MINIMIZED, and a HIDDEN that follows MINIMIZED must not
// signal Background a second time.
TEST_F(DesktopInputTest, WindowEventsBecomeHostSignals)
{
    using S = DesktopInput::Signal;
    EXPECT_EQ(m_input.Handle(Window(SDL_WINDOWEVENT_CLOSE)), S::Quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(m_input.Handle(quit), S::Quit);
    EXPECT_EQ(m_input.Handle(Window(SDL_WINDOWEVENT_RESTORED)), S::None); // not minimised yet
    EXPECT_EQ(m_input.Handle(Window(SDL_WINDOWEVENT_MINIMIZED)), S::Background);
    EXPECT_EQ(m_input.Handle(Window(SDL_WINDOWEVENT_HIDDEN)), S::None); // already in the background
    EXPECT_TRUE(m_input.IsMinimized());
    EXPECT_EQ(m_input.Handle(Window(SDL_WINDOWEVENT_RESTORED)), S::Foreground);
    EXPECT_EQ(m_input.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED)), S::Resized);
}
