/*
 * Drains SDL's event queue into the caller's input frame and reports quit and resize through the
 * returned WindowEvents. Mouse and touch end in the same pointer fields, so a reader of the frame
 * cannot tell them apart. The frame is only added to: held state, position and flags stay as the
 * caller left them unless an event changes them. The finger being followed is remembered in the
 * pump, so a drag may span many calls.
 */
#include "platform/backends/sdl/SdlEventPump.h"

#include <SDL.h>

#include "platform/backends/sdl/SdlWindowDevice.h"

namespace salon {

namespace {

// Only ever sets a flag, as key releases are not handled here; a key outside the list leaves the
// frame untouched.
void SetKey(InputFrame& in, SDL_Keycode key) {
    switch (key) {
        case SDLK_r:
            in.keys[static_cast<int>(Key::R)] = true;
            break;
        case SDLK_ESCAPE:
            in.keys[static_cast<int>(Key::Escape)] = true;
            break;
        case SDLK_SPACE:
            in.keys[static_cast<int>(Key::Space)] = true;
            break;
        case SDLK_RETURN:
            in.keys[static_cast<int>(Key::Return)] = true;
            break;
        case SDLK_F1:
            in.keys[static_cast<int>(Key::F1)] = true;
            break;
        default:
            break;
    }
}

}  // namespace

WindowEvents SdlEventPump::Pump(InputFrame& in, int screenWidth, int screenHeight) {
    WindowEvents out;
    SDL_Event e;
    // Captures the screen size by reference, so a resize handled earlier in the loop already
    // counts here. With a height of 600, y = 100 becomes 500.
    auto mouseAt = [&](int x, int y) {
        in.pointerScreen = {static_cast<float>(x), static_cast<float>(screenHeight - y)};
    };
    // Finger positions are fractions of the window, y down.
    auto fingerAt = [&](float x, float y) {
        // On an 800x600 screen a touch at (0.25, 0.25) lands on (200, 450).
        in.pointerScreen = {x * static_cast<float>(screenWidth),
                            (1.0f - y) * static_cast<float>(screenHeight)};
    };
    // The ids keep their old values after a lift, so they mean something only while _fingerDown is
    // set.
    auto isPointerFinger = [&](const SDL_TouchFingerEvent& f) {
        return _fingerDown && f.touchId == _touchId && f.fingerId == _fingerId;
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Several resizes in one call leave the last size, which is the event's own
                    // and not the one GameSize works out.
                    out.resized = true;
                    out.width = e.window.data1;
                    out.height = e.window.data2;
                    // The window device may letterbox; later events are in the game's pixels.
                    SdlWindowDevice::GameSize(e.window.data1, e.window.data2, &screenWidth,
                                              &screenHeight);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT) {
                    in.pointerHeld = true;
                    in.pointerPressed = true;
                    mouseAt(e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // A press and release within one call end with held false but both edge flags
                    // set, so a quick click still shows.
                    in.pointerHeld = false;
                    in.pointerReleased = true;
                    mouseAt(e.button.x, e.button.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                mouseAt(e.motion.x, e.motion.y);
                break;
            case SDL_FINGERDOWN:
                // Touches SDL makes up from the mouse are already the mouse's presses.
                if (_fingerDown || e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                _fingerDown = true;
                _touchId = e.tfinger.touchId;
                _fingerId = e.tfinger.fingerId;
                in.pointerHeld = true;
                in.pointerPressed = true;
                fingerAt(e.tfinger.x, e.tfinger.y);
                break;
            case SDL_FINGERMOTION:
                if (isPointerFinger(e.tfinger)) fingerAt(e.tfinger.x, e.tfinger.y);
                break;
            case SDL_FINGERUP:
                if (!isPointerFinger(e.tfinger)) break;
                // A second finger already resting on the screen does not take over: only a new
                // finger-down event starts a pointer.
                _fingerDown = false;
                in.pointerHeld = false;
                in.pointerReleased = true;
                fingerAt(e.tfinger.x, e.tfinger.y);
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) SetKey(in, e.key.keysym.sym);
                break;
            default:
                break;
        }
    }
    return out;
}

}  // namespace salon
