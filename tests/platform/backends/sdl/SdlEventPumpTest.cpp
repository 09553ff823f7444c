// The window's events as the game sees them: synthetic SDL events go through the real pump.
// Only SDL's event queue is started, so no display is needed.
#include "platform/backends/sdl/SdlEventPump.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace salon {
namespace {

// Each test pushes hand-made mouse, finger, window and key events onto SDL's queue, runs one
// frame, and checks the resulting InputFrame and WindowEvents. The pump and the input state live
// in the fixture and carry over from frame to frame, so a drag or a touch can span several frames.
// Events pushed before the same frame are seen together and in order. The cases cover which device
// owns the pointer, the flip from SDL's y down to the game's y up, and how a resize affects the
// events queued after it.
constexpr int kWidth = 800;
constexpr int kHeight = 600;

class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            GTEST_SKIP() << "no SDL event queue: " << SDL_GetError();
        // Set only once SDL has started: TearDown runs after a skipped SetUp too, and must not
        // quit a subsystem that was not initialised.
        _started = true;
        // Starting the subsystem or an earlier test may have left events in the queue, and they
        // would be pumped into the first frame.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        if (!_started) return;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Positions are in pixels from the top left, y down. A `which` of 0 stands for an ordinary
    // mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL derived from a touch.
    static void Button(Uint32 type, int x, int y, Uint32 which = 0,
                       Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        // SDL_PushEvent returns 1 when the event is queued, 0 when a filter drops it and a
        // negative number on error. A failure here leaves only this helper, so the test body
        // carries on.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void Motion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Finger positions are fractions of the window from 0 to 1, y down, unlike the mouse's pixels.
    // The default touch id is just one that differs from SDL_MOUSE_TOUCHID.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // One frame: pump, then clear the edge flags as the window loop does.
    InputFrame Frame() {
        // Cleared before the pump, not after, so that the returned copy still holds this frame's
        // press and release. The held flag and the position are left as they were, since a frame
        // without events must keep them.
        _in.pointerPressed = _in.pointerReleased = false;
        _last = _pump.Pump(_in, kWidth, kHeight);
        return _in;
    }

    SdlEventPump _pump;
    InputFrame _in;
    // What the latest pump reported about the window itself: quit, and a resize with its new size.
    WindowEvents _last;
    bool _started = false;
};

TEST_F(SdlEventPumpTest, MouseDragHoldsThePointerWithYUp) {
    Button(SDL_MOUSEBUTTONDOWN, 100, 50);
    InputFrame f = Frame();
    EXPECT_TRUE(f.pointerPressed);
    EXPECT_TRUE(f.pointerHeld);
    EXPECT_FALSE(f.pointerReleased);
    EXPECT_FLOAT_EQ(f.pointerScreen.x, 100);
    EXPECT_FLOAT_EQ(f.pointerScreen.y, kHeight - 50);  // near the top of the window

    Motion(300, 500);
    f = Frame();
    EXPECT_FALSE(f.pointerPressed);
    EXPECT_TRUE(f.pointerHeld);
    EXPECT_FLOAT_EQ(f.pointerScreen.x, 300);
    EXPECT_FLOAT_EQ(f.pointerScreen.y, kHeight - 500);

    Button(SDL_MOUSEBUTTONUP, 310, 510);
    f = Frame();
    EXPECT_TRUE(f.pointerReleased);
    EXPECT_FALSE(f.pointerHeld);
    EXPECT_FLOAT_EQ(f.pointerScreen.x, 310);
    // The release carries its own position, which counts even without a motion event before it:
    // 600 - 510 = 90.
    EXPECT_FLOAT_EQ(f.pointerScreen.y, kHeight - 510);
}

TEST_F(SdlEventPumpTest, ClickInsideOneFrameIsAPressAndARelease) {
    Button(SDL_MOUSEBUTTONDOWN, 10, 10);
    Button(SDL_MOUSEBUTTONUP, 10, 10);
    InputFrame f = Frame();
    // Both edges must survive in one frame, or a quick click on a slow frame would be lost; only
    // the held flag shows the final state.
    EXPECT_TRUE(f.pointerPressed);
    EXPECT_TRUE(f.pointerReleased);
    EXPECT_FALSE(f.pointerHeld);
}

TEST_F(SdlEventPumpTest, OtherMouseButtonsDoNotPress) {
    Button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT);
    InputFrame f = Frame();
    EXPECT_FALSE(f.pointerPressed);
    EXPECT_FALSE(f.pointerHeld);
}

TEST_F(SdlEventPumpTest, OneTouchIsOnePressAtTheFingerEvenWithMadeUpMouseEvents) {
    // SDL reports a touch both as finger events and as mouse events marked as touch-made.
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.1f);
    Button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);
    InputFrame f = Frame();
    EXPECT_TRUE(f.pointerPressed);
    EXPECT_TRUE(f.pointerHeld);
    EXPECT_FLOAT_EQ(f.pointerScreen.x, 0.25f * kWidth);
    // A finger a tenth of the way down is nine tenths up: 0.9 * 600 = 540. Had the made-up mouse
    // event counted, the pointer would be at 1, 599.
    EXPECT_FLOAT_EQ(f.pointerScreen.y, 0.9f * kHeight);

    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Motion(2, 2, SDL_TOUCH_MOUSEID);
    f = Frame();
    EXPECT_FALSE(f.pointerPressed);
    EXPECT_FLOAT_EQ(f.pointerScreen.x, 0.5f * kWidth);
    EXPECT_FLOAT_EQ(f.pointerScreen.y, 0.5f * kHeight);

    // A made-up mouse release must not end the touch early.
    Button(SDL_MOUSEBUTTONUP, 2, 2, SDL_TOUCH_MOUSEID);
    f = Frame();
    EXPECT_FALSE(f.pointerReleased);
    EXPECT_TRUE(f.pointerHeld);

    Finger(SDL_FINGERUP, 7, 0.75f, 0.5f);
    f = Frame();
    EXPECT_TRUE(f.pointerReleased);
    EXPECT_FALSE(f.pointerHeld);
    EXPECT_FLOAT_EQ(f.pointerScreen.x, 0.75f * kWidth);
}

TEST_F(SdlEventPumpTest, OnlyTheFirstFingerDrivesThePointer) {
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    // Uses up the first finger's press, so that a press seen in the next frame could only come
    // from the second finger.
    Frame();
    Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f);
    InputFrame f = Frame();
    EXPECT_FALSE(f.pointerPressed);
    // Still 0.1 * 800 = 80; following the second finger would give 640.
    EXPECT_FLOAT_EQ(f.pointerScreen.x, 0.1f * kWidth);

    Finger(SDL_FINGERUP, 2, 0.8f, 0.8f);  // the second finger lifts: the first still holds
    f = Frame();
    EXPECT_FALSE(f.pointerReleased);
    EXPECT_TRUE(f.pointerHeld);

    Finger(SDL_FINGERUP, 1, 0.2f, 0.2f);
    f = Frame();
    EXPECT_TRUE(f.pointerReleased);
    EXPECT_FALSE(f.pointerHeld);

    // With the first finger gone, the next touch is a new press.
    Finger(SDL_FINGERDOWN, 2, 0.6f, 0.6f);
    f = Frame();
    EXPECT_TRUE(f.pointerPressed);
    EXPECT_FLOAT_EQ(f.pointerScreen.x, 0.6f * kWidth);
}

TEST_F(SdlEventPumpTest, TouchesMadeUpFromTheMouseAreNotASecondPress) {
    Button(SDL_MOUSEBUTTONDOWN, 100, 100);
    Finger(SDL_FINGERDOWN, 0, 0.9f, 0.9f, SDL_MOUSE_TOUCHID);
    InputFrame f = Frame();
    EXPECT_TRUE(f.pointerPressed);
    // The mouse's own position stays; the made-up touch would have put the pointer at 0.9 * 800 =
    // 720.
    EXPECT_FLOAT_EQ(f.pointerScreen.x, 100);
    Button(SDL_MOUSEBUTTONUP, 100, 100);
    Finger(SDL_FINGERUP, 0, 0.9f, 0.9f, SDL_MOUSE_TOUCHID);
    f = Frame();
    EXPECT_TRUE(f.pointerReleased);
    // A later real touch still presses: the made-up one left no finger behind.
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    f = Frame();
    EXPECT_TRUE(f.pointerPressed);
}

TEST_F(SdlEventPumpTest, ResizeIsReportedAndLaterEventsUseTheNewGameSize) {
    struct Case {
        int windowW, windowH;
        // The expected game area: 400x400 keeps its width and gets 400 * 3 / 4 = 300 rows, while
        // 1000x400 is wider than 4:3 and is used whole.
        float gameW, gameH;  // a window narrower than 4:3 is letterboxed
    };
    for (Case c :
         {Case{1000, 400, 1000, 400}, Case{400, 300, 400, 300}, Case{400, 400, 400, 300}}) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = c.windowW;
        e.window.data2 = c.windowH;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        Button(SDL_MOUSEBUTTONDOWN, 50, 100);
        InputFrame f = Frame();
        EXPECT_TRUE(_last.resized);
        EXPECT_EQ(_last.width, c.windowW);
        EXPECT_EQ(_last.height, c.windowH);
        // Mouse positions are taken as already relative to the game area: in the 400x400 window y
        // 100 becomes 300 - 100 = 200, with no allowance for the 50-row bar.
        EXPECT_FLOAT_EQ(f.pointerScreen.y, c.gameH - 100);

        // Frame passes the pump the constant 800x600 each time, so the resize has to be queued
        // again for the finger events to be scaled by the new size.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
        Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
        f = Frame();
        EXPECT_FLOAT_EQ(f.pointerScreen.x, c.gameW / 2);
        EXPECT_FLOAT_EQ(f.pointerScreen.y, c.gameH / 2);
    }
}

TEST_F(SdlEventPumpTest, QuitAndKeysWithoutRepeats) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    key.key.keysym.sym = SDLK_SPACE;
    // A nonzero repeat marks a key press that the keyboard generates while a key is held down,
    // which must not count as a new one.
    key.key.repeat = 1;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    InputFrame f = Frame();
    EXPECT_TRUE(_last.quit);
    EXPECT_TRUE(f.keys[static_cast<int>(Key::Escape)]);
    EXPECT_FALSE(f.keys[static_cast<int>(Key::Space)]);
}

}  // namespace
}  // namespace salon
